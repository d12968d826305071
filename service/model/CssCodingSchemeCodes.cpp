// Key-code proposals of CssCodingScheme, by the scopes of CssKeyCodeScopes.
#include "CssCodingScheme.h"
#include "CssKeyCodeProposer.h"
#include "CssKeyCodeScopes.h"
#include "ZRCCssBehavior.h"

#include <algorithm>
#include <set>

namespace {

// Proposes start and stop codes for elements without storing them. Both proposal methods gather
// the codes in use in a CssTakenCodes, whole indexes as sources and single codes as extras, then
// pass it to CssKeyCodeProposer with the element's name and a length clamped to
// 1..kMaxKeyCodeLength. Subjects and behaviors draw on one common index, modifiers on a list per
// parent. Start codes use the lower alphabet, stop codes the upper.
int ProposalLength(const ZRCCodingSchemeSettings& settings)
{
    return std::clamp(settings.GetKeyCodeLength(), 1, ZRCCodingSchemeSettings::kMaxKeyCodeLength);
}

} // namespace

std::wstring CssCodingScheme::GetNewStartCode(long id) const
{
    const ZRCCssElement* element = Find(id);
    // A group that shows no code gets none proposed.
    if (element == nullptr || !element->TakesKeyCode()) {
        return {};
    }
    // An active element's own code is in the index; it does not stand in its own way.
    static const std::wstring none;
    const std::wstring& own = element->IsInactive() ? none : element->GetStartCode();
    CssTakenCodes taken;
    if (element->GetElemType() != Css::Modifier) {
        taken.AddSource(m_subjectBehaviorCodes, own);
        if (element->GetElemType() == Css::Behavior && !element->IsGroup()) {
            const auto* behavior = static_cast<const ZRCCssBehavior*>(element);
            // The start code must differ from the behavior's own stop code, which therefore counts
            // as taken even while the behavior is inactive.
            if (NeedsStopCode(id) && !behavior->GetStopCode().empty()) {
                taken.extra.push_back(behavior->GetStopCode());
            }
        }
    } else {
        std::set<long> lists;
        const auto addList = [&](long parent, const std::wstring& ownCode) {
            const auto found = m_modifierCodes.find(parent);
            // A parent without a list is skipped, and each list is added once. The element's own
            // list must come first: it is the one passed with the own code, and a later call for
            // the same parent does nothing.
            if (found != m_modifierCodes.end() && lists.insert(parent).second) {
                taken.AddSource(found->second, ownCode);
            }
        };
        addList(element->GetParentId(), own);
        if (!element->IsGroup()) {
            const CssKeyCodeScopes scopes(*this, &GetLinkLookup());
            std::vector<long> groups;
            std::vector<long> values;
            for (const CssKeyCodeScope& scope : scopes.ScopesOf(id)) {
                if (scope.kind != CssKeyCodeScope::Kind::LinkedModifiers) {
                    continue;
                }
                scopes.LinkedSources(scope.owner, groups, values);
                for (long group : groups) {
                    addList(group, {});
                }
                for (long value : values) {
                    const ZRCCssElement* linked = Find(value);
                    // The element itself, inactive values and values without a code block nothing.
                    if (value != id && !linked->IsInactive() && !linked->GetStartCode().empty()) {
                        taken.extra.push_back(linked->GetStartCode());
                    }
                }
            }
        }
    }
    return CssKeyCodeProposer::Propose(element->GetName(true), CssKeyCodeIndex::Alphabet::Lower,
                                       ProposalLength(m_settings), taken);
}

bool CssCodingScheme::GetNewStopCode(long id, std::wstring& code) const
{
    // Cleared first, so an unknown id returns false with an empty code. An element that needs no
    // stop code returns true, also with an empty code.
    code.clear();
    if (Find(id) == nullptr) {
        return false;
    }
    if (!NeedsStopCode(id)) {
        return true;
    }
    const ZRCCssBehavior* behavior = GetBehavior(id);
    CssTakenCodes taken;
    taken.AddSource(m_subjectBehaviorCodes,
                    behavior->IsInactive() ? std::wstring() : behavior->GetStopCode());
    if (!behavior->GetStartCode().empty()) {
        taken.extra.push_back(behavior->GetStartCode());
    }
    code = CssKeyCodeProposer::Propose(behavior->GetName(true), CssKeyCodeIndex::Alphabet::Upper,
                                       ProposalLength(m_settings), taken);
    return !code.empty();
}

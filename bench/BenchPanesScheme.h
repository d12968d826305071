#pragma once
// The scheme of the editor benchmarks, also loaded by the service's own: the shape the panes are measured on.
#include "model/CssCodingScheme.h"

#include <memory>
#include <string>
#include <vector>

constexpr long kGroupSize = 50;

// n elements (groups counted): a twentieth subjects, three quarters behaviors (one in four a state event)
// and the rest modifiers, in groups of kGroupSize. Every behavior group is linked with one modifier group
// and every subject may show every behavior group (a new group is allowed for every subject already there):
// 7.3 million restrictions at 100 000 elements.
inline std::unique_ptr<CssCodingScheme> GenerateScheme(long n)
{
    auto scheme = std::make_unique<CssCodingScheme>();
    const auto fill = [&scheme](Css::ZRCssElemType kind, long count, const std::wstring& word) {
        std::vector<long> groups;
        long group = -1;
        for (long i = 0; i < count; ++i) {
            if (i % (kGroupSize + 1) == 0) {
                group = scheme->AddNewGroup(kind);
                scheme->SetElementName(group, word + L" group " + std::to_wstring(groups.size()));
                groups.push_back(group);
                continue;
            }
            const long id = scheme->AddNewElement(kind, group);
            scheme->SetElementName(id, word + L" " + std::to_wstring(i));
            scheme->SetElementDescription(id, L"Description of " + word + L" " + std::to_wstring(i));
            if (kind == Css::Behavior) {
                scheme->SetBehaviorState(id, i % 4 == 0);
            }
        }
        return groups;
    };
    const std::vector<long> subjectGroups = fill(Css::Subject, n / 20, L"Subject");
    const std::vector<long> behaviorGroups = fill(Css::Behavior, n * 3 / 4, L"Behavior");
    const std::vector<long> modifierGroups = fill(Css::Modifier, n - n / 20 - n * 3 / 4, L"Modifier");
    for (std::size_t i = 0; i < behaviorGroups.size() && !modifierGroups.empty(); ++i) {
        scheme->AddNewConnection(behaviorGroups[i], modifierGroups[i % modifierGroups.size()]);
    }
    for (const long subjectGroup : subjectGroups) {
        for (const long behaviorGroup : behaviorGroups) {
            scheme->AddNewRestriction(subjectGroup, behaviorGroup);
        }
    }
    scheme->SetModified(false);
    return scheme;
}

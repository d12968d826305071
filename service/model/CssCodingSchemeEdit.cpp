// The write side of CssCodingScheme: creation, deletion, properties, moves, links and pane state.
#include "CssClipboard.h"
#include "CssCodingScheme.h"
#include "CssWizardImporter.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRICssMessageSink.h"

#include <algorithm>
#include <cmath>

namespace {

// Carries out the edits of the scheme. Creation and moves pass through PlacementRefusal before
// anything changes, so a refused request leaves the scheme as it was. A move first reparents the
// element and then places it in m_order, because the list key is built from the new parent.
// Property setters look the element up and ignore an unknown id. Where undo records are written
// here, they go to m_journal before the old values are lost, and m_modified marks the scheme as
// changed.
std::wstring Cut(const std::wstring& code)
{
    // substr limits the count itself, so a shorter or empty code comes back whole.
    return code.substr(0, ZRCCodingSchemeSettings::kMaxKeyCodeLength);
}

} // namespace

void CssCodingScheme::SetSettings(const ZRCCodingSchemeSettings& settings)
{
    if (!(settings == m_settings)) {
        // The record has to be made before the assignment, as it holds the old values. It carries
        // the settings, the sampling method and m_foreign together, the same record that
        // SetSamplingMethod writes.
        if (m_journal.Recording() && m_journal.FirstSchemeValues()) {
            m_journal.Add(CssUndo::SchemeValues{m_settings, m_samplingMethod, m_foreign});
        }
        m_settings = settings;
        m_modified = true;
    }
}

void CssCodingScheme::SetSamplingMethod(int method)
{
    // A method outside SamplingContinuous..SamplingBoth is ignored in silence, just like the one
    // already set.
    if (method >= Css::SamplingContinuous && method <= Css::SamplingBoth && method != m_samplingMethod) {
        if (m_journal.Recording() && m_journal.FirstSchemeValues()) {
            m_journal.Add(CssUndo::SchemeValues{m_settings, m_samplingMethod, m_foreign});
        }
        m_samplingMethod = method;
        m_modified = true;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Placement rules

std::wstring CssCodingScheme::PlacementRefusal(Css::ZRCssElemType kind, bool group, bool numericValue,
                                               long parent, long levelsBelow) const
{
    // The answer is the reason for the refusal; an empty string means the place is allowed. Parent
    // -1 stands for the top level, which is open to behaviors and modifiers but not to subjects.
    if (parent == -1) {
        if (kind == Css::Subject) {
            return L"Subjects belong to one of the two sampling groups.";
        }
    } else {
        const ZRCCssElement* target = Find(parent);
        if (target == nullptr) {
            return L"The target group does not exist.";
        }
        if (target->GetElemType() != kind) {
            return L"The target group holds another kind of element.";
        }
        if (!target->IsGroup()) {
            return L"The target is not a group.";
        }
        if (kind == Css::Modifier) {
            // The kind check above has shown that the target is a modifier, which this cast relies
            // on. The numeric flag has to match in both directions: a numeric group takes numeric
            // values only, and only in predefined mode, while a nominal group takes none.
            const auto* attribute = static_cast<const ZRCCssAttribute*>(target);
            if (attribute->IsNumeric()) {
                if (!attribute->IsPredefined()) {
                    return L"A numeric modifier group in range mode holds no values.";
                }
                if (group) {
                    return L"A numeric modifier group holds values only, no groups.";
                }
                if (!numericValue) {
                    return L"A numeric modifier group holds numeric values only.";
                }
            } else if (numericValue) {
                return L"A nominal modifier group holds no numeric values.";
            }
        }
    }
    if (!IdsLeft(1)) {
        return L"The scheme has used up its element ids.";
    }
    // The element itself lands one level below its parent, and its deepest descendant levelsBelow
    // further down. With GetLevel(parent) at 2 and levelsBelow at 1 the sum is 4, which passes for
    // an m_maxDepth of 4 and is refused for 3.
    if (GetLevel(parent) + 1 + levelsBelow > m_maxDepth) {
        return L"The hierarchy would be deeper than " + std::to_wstring(m_maxDepth) + L" levels.";
    }
    return {};
}

// Adds the rules that matter only for an existing element, then leaves the rest to
// PlacementRefusal with the element's own kind, group flag and depth. As there, an empty string
// means the move is allowed.
std::wstring CssCodingScheme::MoveRefusal(long elementId, long parent) const
{
    const ZRCCssElement* element = Find(elementId);
    if (element == nullptr) {
        return L"The element does not exist.";
    }
    if (IsFixedGroup(elementId)) {
        return L"The sampling groups of the subjects cannot be moved.";
    }
    // Such a move would make the element its own ancestor and cut the tree off from the top level.
    if (parent != -1 && IsInSubtree(parent, elementId)) {
        return L"A group cannot be moved into itself or into one of its own groups.";
    }
    // Only a single numeric value counts here. A numeric group is passed on as a group with this
    // flag false.
    const bool numericValue = element->GetElemType() == Css::Modifier && !element->IsGroup() &&
                              static_cast<const ZRCCssAttribute*>(element)->IsNumeric();
    return PlacementRefusal(element->GetElemType(), element->IsGroup(), numericValue, parent,
                            GetSubLevels(elementId));
}

// Subjects cannot stand at the top level, so -1 means for them the sampling group they already
// belong to; the membership value serves as the index into m_fixedGroups. For other kinds the
// group id passes through unchanged.
long CssCodingScheme::ResolveMoveTarget(long groupId, long elementId) const
{
    if (groupId == -1 && GetSubject(elementId) != nullptr) {
        return m_fixedGroups[GetSubjectGroupMembership(elementId)];
    }
    return groupId;
}

// Expects an existing element and a parent that MoveRefusal has accepted; nothing is checked again
// here. The scheme is marked as modified even if the parent stays the same, since the callers go
// on to change the position in the list.
void CssCodingScheme::Reparent(long id, long parent)
{
    ZRCCssElement* element = Find(id);
    if (element->GetParentId() != parent) {
        ChangeParent(id, parent);
        // Inactivity is taken over from the new parent, but activity is not: an inactive element
        // moved into an active group stays inactive.
        if (IsElementInactive(parent) && !element->IsInactive()) {
            element->SetInactive(true);
        }
    }
    m_modified = true;
}

void CssCodingScheme::ChangeParent(long id, long parent)
{
    ZRCCssElement* element = Find(id);
    // Has to come before the parent changes, while the old place can still be read.
    RecordPlace(id);
    // The linked behavior elements of the moved tree leave the sets of the old ancestors for the new
    // ones.
    std::vector<long> linked;
    if (element->GetElemType() == Css::Behavior) {
        // The ids are copied into a vector because MarkLinkedInside changes such sets while the
        // loops below run.
        const std::set<long>& inside = LinkedInside(id);
        linked.assign(inside.begin(), inside.end());
        // LinkedInside covers what lies below the element, so the element adds itself if it has
        // links of its own.
        if (m_connections.HasAny(id)) {
            linked.push_back(id);
        }
    }
    for (long behavior : linked) {
        MarkLinkedInside(behavior, false);
    }
    // MarkLinkedInside(false) also cleared entries of the moved tree's own groups; put those back below.
    Unindex(id);
    // The parent may change only between Unindex and Index: modifier codes are kept in a list per
    // parent, so the entries have to leave under the old parent and return under the new one. The
    // links are marked again after that, when the ancestors are the new ones.
    element->SetParentId(parent);
    Index(id);
    for (long behavior : linked) {
        MarkLinkedInside(behavior, true);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Creation and deletion

long CssCodingScheme::AddNewElement(Css::ZRCssElemType kind, long parentId)
{
    // Returns the new id, or -1 if the kind is invalid or the place is refused; in both cases
    // nothing has been created.
    if (!Css::IsElementKind(kind)) {
        return -1;
    }
    // A subject without a given parent goes into the first sampling group, as the top level is
    // closed to subjects.
    const long parent = (kind == Css::Subject && parentId == -1) ? m_fixedGroups[0] : parentId;
    // In a numeric group the new element has to be a numeric value, so the flag is worked out
    // before the placement check. It also decides which kind of free name is used.
    const bool numericValue = kind == Css::Modifier && IsNumericAttribGroup(parent);
    if (!PlacementRefusal(kind, false, numericValue, parent, 0).empty()) {
        return -1;
    }
    const std::wstring name = numericValue ? FreeNumericValueName(parent) : GetNewElementName(kind, 0);
    ZRCCssElement* element = CreateElement(kind, parent, false, name);
    if (numericValue) {
        // CreateElement is not told about the numeric flag, so it is set afterwards.
        static_cast<ZRCCssAttribute*>(element)->SetNumeric(true);
    }
    return element->GetID();
}

// New subject groups start in the first sampling group, the other groups at the top level. The
// result is -1 if the kind is invalid or the place is refused, for example when the element ids
// are used up.
long CssCodingScheme::AddNewGroup(Css::ZRCssElemType kind)
{
    if (!Css::IsElementKind(kind)) {
        return -1;
    }
    const long parent = kind == Css::Subject ? m_fixedGroups[0] : -1;
    if (!PlacementRefusal(kind, true, false, parent, 0).empty()) {
        return -1;
    }
    const wchar_t* base = kind == Css::Subject    ? L"New subject group"
                          : kind == Css::Behavior ? L"New behavior group"
                                                  : L"New modifier group";
    return CreateElement(kind, parent, true, UniqueName(base, kind, 1))->GetID();
}

// Expects an existing id. Fixed sampling groups are not checked for here, so that is up to the
// caller.
void CssCodingScheme::EraseSubtree(long id)
{
    // The ids are collected before the first element goes, since erasing changes the order lists
    // that hold the tree together.
    std::vector<long> ids;
    CollectSubtree(id, ids);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const long current = *it;
        const Css::ZRCssElemType kind = Find(current)->GetElemType();
        // The index entries go first, while the element still has its codes and its parent.
        Unindex(current);
        // The loop runs over a copy, because Disconnect changes the list being read. Both
        // directions are cleared, as the element may stand on either side of a link: behaviors
        // come first, modifiers second.
        for (long modifier : CssLinkStore::Ids(m_connections.SecondsOf(current))) {
            Disconnect(current, modifier);
        }
        for (long behavior : CssLinkStore::Ids(m_connections.FirstsOf(current))) {
            Disconnect(behavior, current);
        }
        // Last first: each link comes off the end of the element's own list (a group may be allowed for
        // thousands of subjects).
        const CssLinkStore::Ids behaviors = m_restrictions.SecondsOf(current);
        for (auto behavior = behaviors.rbegin(); behavior != behaviors.rend(); ++behavior) {
            Unrestrict(current, *behavior);
        }
        const CssLinkStore::Ids subjects = m_restrictions.FirstsOf(current);
        for (auto subject = subjects.rbegin(); subject != subjects.rend(); ++subject) {
            Unrestrict(*subject, current);
        }
        if (m_journal.Recording()) {
            // The snapshot has to be taken before m_elements.Erase, while the element can still be
            // found. By now its links are already gone.
            m_journal.Add(CssUndo::Erased{CssElementSnapshot::Capture(*Find(current))});
        }
        m_order.Remove(current);
        m_idsByKind[kind].erase(current);
        m_elements.Erase(current);
    }
    m_modified = true;
}

// An unknown id and the fixed sampling groups are ignored. The second argument has no effect.
void CssCodingScheme::DeleteElement(long id, bool)
{
    if (Find(id) != nullptr && !IsFixedGroup(id)) {
        EraseSubtree(id);
    }
}

// Unlike DeleteElement, this accepts a fixed sampling group: the group stays and loses what it
// holds. The second argument has no effect.
void CssCodingScheme::DeleteChildren(long id, bool)
{
    if (Find(id) == nullptr) {
        return;
    }
    for (long child : m_order.Children(id)) {
        EraseSubtree(child);
    }
}

bool CssCodingScheme::AddWizardElements(const std::vector<std::int32_t>& order,
                                        const WizardElementRecordMap& records)
{
    return CssWizardImporter(*this).Import(order, records);
}

// ---------------------------------------------------------------------------------------------------------
// Properties

void CssCodingScheme::SetElementName(long id, const std::wstring& name)
{
    ZRCCssElement* element = Find(id);
    // The fixed sampling groups keep their names. An unchanged name does not reach the element, so
    // no change is set off.
    if (element != nullptr && !IsFixedGroup(id) && element->GetName() != name) {
        element->SetName(name);
    }
}

void CssCodingScheme::SetElementStartCode(long id, const std::wstring& code)
{
    ZRCCssElement* element = Find(id);
    // The comparison uses the cut code. An overlong code whose first kMaxKeyCodeLength characters
    // are already stored therefore counts as unchanged.
    if (element != nullptr && element->GetStartCode() != Cut(code)) {
        element->SetStartCode(Cut(code));
    }
}

// False means only that the id is unknown; a text that was already set also returns true.
bool CssCodingScheme::SetElementDescription(long id, const std::wstring& text)
{
    ZRCCssElement* element = Find(id);
    if (element == nullptr) {
        return false;
    }
    if (element->GetDescription() != text) {
        element->SetDescription(text);
    }
    return true;
}

void CssCodingScheme::SetElementFill(long id, std::uint32_t colour, long pattern)
{
    if (ZRCCssElement* element = Find(id)) {
        element->SetFillColor(colour);
        element->SetFillPattern(pattern);
    }
}

// Treats the element and everything below it.
void CssCodingScheme::SetInactiveTree(long id, bool inactive)
{
    std::vector<long> ids;
    CollectSubtree(id, ids);
    for (long current : ids) {
        ZRCCssElement* element = Find(current);
        // The state is read anew for each element, since the observer may have switched it already
        // when an earlier one was set.
        if (element->IsInactive() != inactive) {
            element->SetInactive(inactive);
        }
    }
}

void CssCodingScheme::SetInactive(long id, bool inactive)
{
    // The observer takes inactivity down the tree and activity up to the ancestors; activating a group
    // here also activates what it holds.
    if (Find(id) != nullptr && !IsFixedGroup(id)) {
        SetInactiveTree(id, inactive);
    }
}

bool CssCodingScheme::SetGroup(long id, bool group)
{
    ZRCCssElement* element = Find(id);
    if (element == nullptr) {
        return false;
    }
    // Asking for the state the element already has succeeds, even for a fixed sampling group.
    if (element->IsGroup() == group) {
        return true;
    }
    // A group that still holds elements cannot become a single element, as its children would have
    // a parent that is no group.
    if (IsFixedGroup(id) || (!group && m_order.HasChildren(id))) {
        return false;
    }
    // Keeps the rule of PlacementRefusal that a numeric group holds values only.
    if (group && element->GetElemType() == Css::Modifier && IsNumericAttribGroup(element->GetParentId())) {
        return false;
    }
    element->SetGroup(group);
    if (group && element->GetElemType() == Css::Modifier) {
        // A group made from a value starts as a nominal group.
        static_cast<ZRCCssAttribute*>(element)->SetNumeric(false);
    }
    return true;
}

void CssCodingScheme::SetBehaviorState(long id, bool state)
{
    ZRCCssBehavior* behavior = GetBehavior(id);
    if (behavior != nullptr && behavior->GetIsState() != state) {
        behavior->SetIsState(state);
    }
}

void CssCodingScheme::SetBehaviorStopCode(long id, const std::wstring& code)
{
    ZRCCssBehavior* behavior = GetBehavior(id);
    // Compared in cut form, as with the start code.
    if (behavior != nullptr && behavior->GetStopCode() != Cut(code)) {
        behavior->SetStopCode(Cut(code));
    }
}

// Applies to behavior groups only: a single behavior, another kind or an unknown id gives false.
// True also covers the case that the value was already set.
bool CssCodingScheme::SetMutExclusiveBehTree(long id, bool mutExclusive)
{
    ZRCCssBehavior* behavior = GetBehavior(id);
    if (behavior == nullptr || !behavior->IsGroup()) {
        return false;
    }
    if (behavior->GetMutualExclusive() != mutExclusive) {
        behavior->SetMutualExclusive(mutExclusive);
    }
    return true;
}

bool CssCodingScheme::SetExhaustive(long id, bool exhaustive)
{
    ZRCCssBehavior* behavior = GetBehavior(id);
    if (behavior == nullptr || !behavior->IsGroup()) {
        return false;
    }
    if (behavior->GetExhaustive() != exhaustive) {
        behavior->SetExhaustive(exhaustive);
    }
    return true;
}

void CssCodingScheme::SetAttribNumeric(long id, bool numeric)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    if (attribute == nullptr || attribute->IsNumeric() == numeric) {
        return;
    }
    // A value follows its group; only a value without a group decides for itself. The observer switches
    // a group's values along.
    if (!attribute->IsGroup() && GetAttribute(attribute->GetParentId()) != nullptr) {
        return;
    }
    // Only groups and values without a modifier group get this far. A value below a group has been
    // turned away above and keeps its group's setting.
    attribute->SetNumeric(numeric);
}

void CssCodingScheme::SetAttribPredefined(long id, bool predefined)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    // Predefined mode belongs to groups, so a single value is left alone.
    if (attribute != nullptr && attribute->IsGroup() && attribute->IsPredefined() != predefined) {
        attribute->SetPredefined(predefined);
    }
}

void CssCodingScheme::SetAttribRequired(long id, bool required)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    if (attribute != nullptr && attribute->IsRequired() != required) {
        attribute->SetRequired(required);
    }
}

void CssCodingScheme::SetAttribMutExclusive(long id, bool mutExclusive)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    if (attribute != nullptr && attribute->IsMutExclusive() != mutExclusive) {
        attribute->SetMutExclusive(mutExclusive);
    }
}

void CssCodingScheme::SetAttribRangeFrom(long id, float value)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    // NaN compares unequal to everything, itself included, so without the finite check it would
    // count as a change on every call.
    if (attribute != nullptr && std::isfinite(value) && attribute->GetRangeFrom() != value) {
        attribute->SetRangeFrom(value);
    }
}

void CssCodingScheme::SetAttribRangeTo(long id, float value)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    if (attribute != nullptr && std::isfinite(value) && attribute->GetRangeTo() != value) {
        attribute->SetRangeTo(value);
    }
}

void CssCodingScheme::SetAttribPrecision(long id, long precision)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    // The comparison uses the clamped precision. A request for -1 is compared as 0, so an
    // attribute already at 0 is left as it is.
    if (attribute != nullptr &&
        attribute->GetPrecision() != std::clamp(precision, 0L, ZRCCssAttribute::kMaxPrecision)) {
        attribute->SetPrecision(precision);
    }
}

void CssCodingScheme::SetSubjectGroupMembership(long subjectId, Css::ECssSubjectGroup group)
{
    // The group has to be one of the two sampling groups, because it is used below as an index
    // into m_fixedGroups. The fixed groups themselves cannot change sides.
    if (GetSubject(subjectId) == nullptr || IsFixedGroup(subjectId) ||
        (group != Css::ContinuousSampling && group != Css::InstantaneousSampling) ||
        GetSubjectGroupMembership(subjectId) == group) {
        return;
    }
    // The subject ends up directly below the sampling group, at the end of its list, and so leaves
    // any subject group it was in.
    MoveElementUnder(m_fixedGroups[group], subjectId);
}

void CssCodingScheme::SetScored(long id, bool scored)
{
    ZRCCssElement* element = Find(id);
    if (element != nullptr && element->IsScored() != scored) {
        element->SetScored(scored);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Moves and order

bool CssCodingScheme::MoveElementUnder(long groupId, long elementId)
{
    // Works like MoveUnderGroup but refuses without a message, for callers that need only the
    // result.
    const long target = ResolveMoveTarget(groupId, elementId);
    if (!MoveRefusal(elementId, target).empty()) {
        return false;
    }
    Reparent(elementId, target);
    // Runs even if the parent has not changed: moving an element into the group it is already in
    // puts it at the end of the list.
    m_order.Append(elementId, ListKey(Find(elementId)->GetElemType(), target));
    return true;
}

bool CssCodingScheme::MoveUnderGroup(long groupId, long elementId)
{
    const long target = ResolveMoveTarget(groupId, elementId);
    const std::wstring refusal = MoveRefusal(elementId, target);
    if (!refusal.empty()) {
        // The reason is reported only if a sink is set; the return value is false either way.
        if (m_sink != nullptr) {
            m_sink->Report(ZRICssMessageSink::kMoveRefused, {refusal});
        }
        return false;
    }
    Reparent(elementId, target);
    m_order.Append(elementId, ListKey(Find(elementId)->GetElemType(), target));
    return true;
}

bool CssCodingScheme::MoveElementBetween(long a, long b, long d)
{
    const ZRCCssElement* moved = Find(d);
    if (moved == nullptr || a == d) {
        return false;
    }
    // If a is given, the element goes right after it and b is not looked at; b counts only when a
    // is -1. With a = 5, b = 9, d = 7, element 7 follows 5; with a = -1 it is put before 9.
    const bool before = a == -1;
    const long anchor = before ? b : a;
    const ZRCCssElement* anchorElement = Find(anchor);
    if (anchor == d || anchorElement == nullptr || anchorElement->GetElemType() != moved->GetElemType()) {
        return false;
    }
    // The anchor decides the group as well as the position, so this call can also move the element
    // to another parent.
    const long parent = anchorElement->GetParentId();
    if (!MoveRefusal(d, parent).empty()) {
        return false;
    }
    Reparent(d, parent);
    const long listKey = ListKey(moved->GetElemType(), parent);
    if (before) {
        m_order.InsertBefore(d, listKey, anchor);
    } else {
        m_order.InsertAfter(d, listKey, anchor);
    }
    return true;
}

// Changes the order only and keeps the parent, so no placement check is needed. The scheme counts
// as modified even if the element was already first.
bool CssCodingScheme::MoveToFirstPosInGroup(long id)
{
    const ZRCCssElement* element = Find(id);
    if (element == nullptr || IsFixedGroup(id)) {
        return false;
    }
    m_order.Prepend(id, ListKey(element->GetElemType(), element->GetParentId()));
    m_modified = true;
    return true;
}

void CssCodingScheme::SetDragOrder(long id, double order)
{
    const ZRCCssElement* element = Find(id);
    // An order of NaN could not be sorted against the others, so only finite values are taken.
    if (element != nullptr && std::isfinite(order) && element->GetOrder() != order) {
        // Places the element within the list of its present parent; the group does not change.
        m_order.Place(id, ListKey(element->GetElemType(), element->GetParentId()), order);
        m_modified = true;
    }
}

void CssCodingScheme::FitToPlace(long id)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    // Only a value inside a modifier group has something to adapt to. Groups and values at the top
    // level keep their own settings.
    if (attribute == nullptr || attribute->IsGroup() || GetAttribute(attribute->GetParentId()) == nullptr) {
        return;
    }
    const bool numeric = IsNumericAttribGroup(attribute->GetParentId());
    if (attribute->IsNumeric() != numeric) {
        attribute->SetNumeric(numeric);
    }
    // The name of a numeric value is its number, so it is brought into the format of its group. It
    // is set only if the formatted text differs.
    if (numeric) {
        const std::wstring formatted =
            GetAttribute(attribute->GetParentId())->FormatNumAttrValue(attribute->GetName());
        if (formatted != attribute->GetName()) {
            attribute->SetName(formatted);
        }
    }
}

void CssCodingScheme::ResetElement(long id)
{
    if (Find(id) == nullptr) {
        return;
    }
    // The order matters: ConnectionFits reads the numeric flag that FitToPlace may change. A
    // nominal value that now sits in a numeric group first becomes numeric and then loses its
    // links to behaviors.
    FitToPlace(id);
    DropUnfitLinks(id);
}

// ---------------------------------------------------------------------------------------------------------
// Links

bool CssCodingScheme::ConnectionFits(long behaviorId, long modifierId) const
{
    const ZRCCssAttribute* modifier = GetAttribute(modifierId);
    // Modifier groups can be linked whether numeric or nominal. Single values can be linked only
    // if they are nominal, both by their own flag and by their group.
    return GetBehavior(behaviorId) != nullptr && modifier != nullptr &&
           (modifier->IsGroup() || (!modifier->IsNumeric() && !IsNumericAttribValue(modifierId)));
}

// The order of the arguments counts: the subject comes first, the behavior second. Groups are
// accepted on both sides.
bool CssCodingScheme::RestrictionFits(long subjectId, long behaviorId) const
{
    return GetSubject(subjectId) != nullptr && GetBehavior(behaviorId) != nullptr;
}

void CssCodingScheme::DropUnfitLinks(long id)
{
    // Copied because Disconnect changes the stored list during the loop. The element may be the
    // behavior or the modifier of a link, so both sides are gone through.
    const CssLinkStore::Ids modifiers = m_connections.SecondsOf(id);
    for (long modifier : modifiers) {
        if (!ConnectionFits(id, modifier)) {
            Disconnect(id, modifier);
            m_modified = true;
        }
    }
    const CssLinkStore::Ids behaviors = m_connections.FirstsOf(id);
    for (long behavior : behaviors) {
        if (!ConnectionFits(behavior, id)) {
            Disconnect(behavior, id);
            m_modified = true;
        }
    }
}

bool CssCodingScheme::AddNewConnection(long behaviorId, long modifierId)
{
    // Connect is tried only for a pair that fits, and m_modified is set only if it reports
    // success.
    if (!ConnectionFits(behaviorId, modifierId) || !Connect(behaviorId, modifierId)) {
        return false;
    }
    m_modified = true;
    return true;
}

bool CssCodingScheme::RemoveConnection(long behaviorId, long modifierId)
{
    if (!Disconnect(behaviorId, modifierId)) {
        return false;
    }
    m_modified = true;
    return true;
}

bool CssCodingScheme::AddNewRestriction(long subjectId, long otherId)
{
    // The two ids may come in either order. If neither is a subject, the swap does not help and
    // RestrictionFits refuses the pair.
    if (GetSubject(subjectId) == nullptr) {
        std::swap(subjectId, otherId);
    }
    if (!RestrictionFits(subjectId, otherId) || !Restrict(subjectId, otherId)) {
        return false;
    }
    m_modified = true;
    return true;
}

bool CssCodingScheme::RemoveRestriction(long subjectId, long otherId)
{
    // Accepts both orders, as AddNewRestriction does, because the store keeps the subject first.
    if (GetSubject(subjectId) == nullptr) {
        std::swap(subjectId, otherId);
    }
    if (!Unrestrict(subjectId, otherId)) {
        return false;
    }
    m_modified = true;
    return true;
}

void CssCodingScheme::SetAllRestrictions(long id)
{
    if (GetSubject(id) != nullptr) {
        for (long group : GetBehaviorGroupIds(true)) {
            // Restrict has to stand on the left of the ||. The other way round, an already set
            // m_modified would skip the call and the remaining links would not be made.
            m_modified = Restrict(id, group) || m_modified;
        }
    } else if (GetBehavior(id) != nullptr) {
        for (long subject : m_idsByKind[Css::Subject]) {
            // Only single subjects get the link; subject groups are passed over.
            if (!Find(subject)->IsGroup()) {
                m_modified = Restrict(subject, id) || m_modified;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Panes and clipboard

void CssCodingScheme::SetPaneVisible(int pane, bool visible)
{
    // Panes are numbered from 1 to 3 and stored from 0 to 2, so pane 3 is entry 2. Other numbers
    // are ignored.
    if (pane >= 1 && pane <= 3 && m_panes.visible[pane - 1] != visible) {
        m_panes.visible[pane - 1] = visible;
        m_modified = true;
    }
}

void CssCodingScheme::SetPaneWidth(int pane, double fraction)
{
    // The clamped width is compared and stored: 1.4 becomes 1.0, and a second call with 1.4
    // changes nothing. NaN would pass through clamp unchanged, hence the finite check.
    if (pane >= 1 && pane <= 3 && std::isfinite(fraction) &&
        m_panes.width[pane - 1] != std::clamp(fraction, 0.0, 1.0)) {
        m_panes.width[pane - 1] = std::clamp(fraction, 0.0, 1.0);
        m_modified = true;
    }
}

void CssCodingScheme::SetPropertiesPaneState(bool state)
{
    if (m_panes.propertiesExpanded != state) {
        m_panes.propertiesExpanded = state;
        m_modified = true;
    }
}

bool CssCodingScheme::Paste(std::vector<long>& newIds, const std::vector<CDSClipboardElement>& records,
                            long targetId, Css::ZRCssElemType kind)
{
    // The paster works directly on this scheme and lives for this one call, so its reason for a
    // refusal has to be read before returning.
    CssClipboardPaster paster(*this);
    if (paster.Paste(newIds, records, targetId, kind)) {
        return true;
    }
    // A paste can fail without giving a reason; then the caller gets false and nothing is
    // reported.
    if (m_sink != nullptr && !paster.Refusal().empty()) {
        m_sink->Report(ZRICssMessageSink::kPasteRefused, {paster.Refusal()});
    }
    return false;
}

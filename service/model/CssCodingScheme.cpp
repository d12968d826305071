/*
 * Keeps a coding scheme consistent while its elements are edited. New and loaded elements enter
 * through Adopt, which stores them, places them in the display order and indexes them by name,
 * count and key code. From then on the elements report their changes to the scheme:
 * OnElementChanging hands the old value to the undo journal, and OnElementChanged updates the
 * indexes and then corrects values that break a rule, which may call back into it. m_indexed
 * remembers how each element was counted, so that the entry can be taken out after the element has
 * changed. The lookups in the rest of the code read these indexes or walk the tree through parent
 * ids and the display order.
 */
#include "CssCodingScheme.h"

#include "CssClipboard.h"
#include "CssKeyCodeScopes.h"
#include "CssTextFit.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "check/CssErrorManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// ---------------------------------------------------------------------------------------------------------
// Construction

CssCodingScheme::CssCodingScheme(Blank)
{
    // The display order may give a neighbour a new order value, and the element keeps a copy of
    // it. RecordPlace has to run before SetOrder, because it reads the old order from the element.
    m_order.SetOrderChanged([this](long id, double order) {
        if (ZRCCssElement* element = Find(id)) {
            RecordPlace(id);
            element->SetOrder(order);
        }
    });
    m_errorManager = std::make_unique<CssErrorManager>(*this);
}

// Builds a new scheme with its two fixed subject groups. A sampling method outside the known range
// is ignored and the member keeps its initial value.
CssCodingScheme::CssCodingScheme(int samplingMethod) : CssCodingScheme(Blank{})
{
    if (samplingMethod >= Css::SamplingContinuous && samplingMethod <= Css::SamplingBoth) {
        m_samplingMethod = samplingMethod;
    }
    const wchar_t* groupNames[2] = {L"Continuous sampling", L"Instantaneous sampling"};
    // Both groups are created whatever the method is; this decides which get a first subject. With
    // both methods the groups receive "Subject 1" and "Subject 2", with one method only its own
    // group receives "Subject 1".
    const bool shown[2] = {m_samplingMethod != Css::SamplingInstantaneous,
                           m_samplingMethod != Css::SamplingContinuous};
    int subjects = 0;
    for (int membership = 0; membership < 2; ++membership) {
        ZRCCssElement* group = CreateElement(Css::Subject, -1, true, groupNames[membership]);
        m_fixedGroups[membership] = group->GetID();
        // CreateElement indexed the group before its id was stored in m_fixedGroups, and so
        // counted it as an ordinary group. Indexing it again takes it out of the group count.
        Reindex(group->GetID());
        if (shown[membership]) {
            CreateElement(Css::Subject, group->GetID(), false, L"Subject " + std::to_wstring(++subjects));
        }
    }
    // CreateElement has set the modified flag, yet a new scheme counts as unchanged. The journal
    // starts only here, so the fixed groups and first subjects cannot be undone.
    m_modified = false;
    m_journal.Enable();
}

// Takes over already built elements and their links. Names and codes are adopted as they are,
// without being fitted; FitNamesAndCodes does that as a separate step.
std::unique_ptr<CssCodingScheme> CssCodingScheme::FromData(CssSchemeData&& data)
{
    std::unique_ptr<CssCodingScheme> scheme(new CssCodingScheme(Blank{}));
    scheme->m_settings = data.settings;
    scheme->m_samplingMethod = data.samplingMethod;
    scheme->m_panes = data.panes;
    // Set before the elements are adopted, because Index compares each id with these two to leave
    // the fixed groups out of the group count.
    scheme->m_fixedGroups[0] = data.continuousGroup;
    scheme->m_fixedGroups[1] = data.instantaneousGroup;
    long highest = 0;
    scheme->m_elements.Reserve(data.elements.size());
    scheme->m_indexed.reserve(data.elements.size());
    scheme->m_order.Reserve(data.elements.size());
    // In id order, so that every element goes in at the end of the map.
    std::sort(data.elements.begin(), data.elements.end(),
              [](const auto& a, const auto& b) { return a->GetID() < b->GetID(); });
    for (auto& element : data.elements) {
        highest = std::max(highest, element->GetID());
        scheme->Adopt(std::move(element));
    }
    // The next id must lie above all ids in use, whatever the data says: a stored 5 with a highest
    // element id of 9 gives 10.
    scheme->m_ids.Reset(std::max(data.nextId, highest + 1));
    for (const auto& [behavior, modifier] : data.connections) {
        scheme->Connect(behavior, modifier);
    }
    scheme->m_restrictions.Assign(std::move(data.restrictions));
    scheme->m_foreign = std::move(data.foreign);
    for (auto& [link, json] : data.connectionForeign) {
        scheme->SetConnectionForeign(link.first, link.second, json);
    }
    scheme->m_modified = false;
    scheme->m_journal.Enable();
    return scheme;
}

CssCodingScheme::~CssCodingScheme()
{
    // The error manager reads the scheme; it goes first.
    m_errorManager.reset();
    for (const auto& [id, element] : m_elements) {
        element->SetObserver(nullptr);
    }
}

// Takes ownership of an element that is not yet in the scheme. Storage and placement come before
// Index, which looks the element up by id.
void CssCodingScheme::Adopt(std::unique_ptr<ZRCCssElement> element)
{
    // Read now because the pointer is moved from below.
    const long id = element->GetID();
    const Css::ZRCssElemType kind = element->GetElemType();
    const long parent = element->GetParentId();
    const double order = element->GetOrder();
    if (m_journal.Recording()) {
        m_journal.FirstTouch(id, CssUndoJournal::TouchCreated);
        m_journal.Add(CssUndo::Created{id});
    }
    element->SetObserver(this);
    // Ids mostly come in ascending order (new elements, files): the end is the right hint.
    m_idsByKind[kind].emplace_hint(m_idsByKind[kind].end(), id);
    m_elements.Insert(std::move(element));
    m_order.Place(id, ListKey(kind, parent), order);
    Index(id);
    // Children adopted before their group (files and undo need not list groups first) took no account of
    // a group whose states end each other.
    const auto* behavior = kind == Css::Behavior ? static_cast<const ZRCCssBehavior*>(Find(id)) : nullptr;
    // The parent's flags take part in deciding whether a child's stop code counts, so children
    // indexed without their group are counted again now.
    if (behavior != nullptr && behavior->IsGroup() && behavior->GetMutualExclusive() &&
        behavior->GetExhaustive()) {
        ReindexChildren(id);
    }
}

// Creates an element as the last child of parent, or last at the top level for -1. The parent is
// not checked here; Paste, for example, settles the placement first. Kinds other than behavior and
// modifier produce a plain subject element.
ZRCCssElement* CssCodingScheme::CreateElement(Css::ZRCssElemType kind, long parent, bool group,
                                              const std::wstring& name)
{
    // The counter value is recorded before Next advances it, so that undo can put it back.
    if (m_journal.Recording() && m_journal.FirstNextId(m_ids.Peek())) {
        m_journal.Add(CssUndo::NextId{m_ids.Peek()});
    }
    const long id = m_ids.Next();
    std::unique_ptr<ZRCCssElement> element;
    switch (kind) {
    case Css::Behavior:
        element = std::make_unique<ZRCCssBehavior>(id);
        break;
    case Css::Modifier:
        element = std::make_unique<ZRCCssAttribute>(id);
        break;
    default:
        element = std::make_unique<ZRCCssElement>(id, Css::Subject);
        break;
    }
    element->SetName(name);
    element->SetGroup(group);
    element->SetParentId(parent);
    ZRCCssElement* created = element.get();
    Adopt(std::move(element));
    // Adopt placed the element by the order value it was built with; this moves it behind its
    // siblings.
    m_order.Append(id, ListKey(kind, parent));
    // The name was set before the scheme observed the element; the naming rules apply to it now.
    if (std::wstring fitted = FittedName(id); fitted != name) {
        created->SetName(fitted);
    }
    // Keeps the rule that an inactive group holds no active element. A parent of -1 matches no
    // element and leaves the new one active.
    if (IsElementInactive(parent)) {
        created->SetInactive(true);
    }
    // Every way of making a behavior group (the pane, a paste, the wizard, an import) comes through here: a
    // new group is allowed for every subject, as a new subject is allowed every group.
    if (kind == Css::Behavior && group) {
        SetAllRestrictions(id);
    }
    m_modified = true;
    return created;
}

// The three kinds have separate top-level lists, and -1 alone could not tell them apart. An
// element id is unique in the scheme, so it serves as the key by itself.
long CssCodingScheme::ListKey(Css::ZRCssElemType kind, long parent)
{
    return parent == -1 ? CssDisplayOrder::TopLevelKey(kind) : parent;
}

// ---------------------------------------------------------------------------------------------------------
// Indexes

CssKeyCodeIndex& CssCodingScheme::ModifierCodes(long parent)
{
    // Creates an empty index for a group that has none yet; Unindex removes it again once its last
    // code is gone.
    return m_modifierCodes[parent];
}

// Adds the element to the name, count and code indexes and stores in m_indexed the facts that
// decided how. It must not run twice in a row for one id, since the counters would then count the
// element twice.
void CssCodingScheme::Index(long id)
{
    const ZRCCssElement* element = Find(id);
    Indexed entry;
    entry.kind = element->GetElemType();
    entry.parent = element->GetParentId();
    entry.active = !element->IsInactive();
    entry.group = element->IsGroup();
    entry.fixed = id == m_fixedGroups[0] || id == m_fixedGroups[1];
    const auto* behavior =
        entry.kind == Css::Behavior ? static_cast<const ZRCCssBehavior*>(element) : nullptr;
    // Whether a code counts can depend on flags that change later, also on the parent's. The
    // answer is therefore stored, and Unindex removes what was added rather than what would be
    // added now.
    entry.countsStartCode = element->TakesKeyCode();
    entry.countsStopCode =
        behavior != nullptr && CssKeyCodeScopes::CountsStopCode(*behavior, GetBehavior(entry.parent));

    m_byName[entry.kind][element->GetName()].insert(id);
    ++m_count[entry.kind];
    if (entry.active) {
        ++m_activeCount[entry.kind];
    }
    if (entry.group && !entry.fixed) {
        ++m_groupCount[entry.kind];
    }
    // Inactive elements take up no key codes. Modifier codes are kept per parent, while subjects
    // and behaviors share a single index.
    if (entry.active) {
        if (entry.kind == Css::Modifier) {
            if (entry.countsStartCode && !element->GetStartCode().empty()) {
                ModifierCodes(entry.parent).Add(element->GetStartCode());
            }
        } else {
            if (entry.countsStartCode) {
                m_subjectBehaviorCodes.Add(element->GetStartCode());
            }
            if (entry.countsStopCode) {
                m_subjectBehaviorCodes.Add(behavior->GetStopCode());
            }
        }
    }
    m_indexed[id] = entry;
}

// Removes an entry after the element has already changed. For a changed text the old value
// therefore comes in as previous: after renaming A to B the element says B, but the index still
// lists it under A.
void CssCodingScheme::Unindex(long id, Field changed, const std::wstring& previous)
{
    const auto found = m_indexed.find(id);
    if (found == m_indexed.end()) {
        return;
    }
    const Indexed& entry = found->second;
    const ZRCCssElement* element = Find(id);
    const std::wstring& name = changed == Field::Name ? previous : element->GetName();
    const std::wstring& startCode = changed == Field::StartCode ? previous : element->GetStartCode();
    auto& names = m_byName[entry.kind];
    if (auto byName = names.find(name); byName != names.end()) {
        byName->second.erase(id);
        // An empty set must not stay behind: NameTaken tests only for the key, and the name
        // lookups read the first id without checking.
        if (byName->second.empty()) {
            names.erase(byName);
        }
    }
    --m_count[entry.kind];
    if (entry.active) {
        --m_activeCount[entry.kind];
    }
    if (entry.group && !entry.fixed) {
        --m_groupCount[entry.kind];
    }
    if (entry.active && entry.countsStartCode) {
        if (entry.kind == Css::Modifier) {
            if (auto codes = m_modifierCodes.find(entry.parent); codes != m_modifierCodes.end()) {
                codes->second.Remove(startCode);
                if (codes->second.DistinctCodes() == 0) {
                    m_modifierCodes.erase(codes);
                }
            }
        } else {
            m_subjectBehaviorCodes.Remove(startCode);
            if (entry.countsStopCode) {
                const auto* behavior = static_cast<const ZRCCssBehavior*>(element);
                m_subjectBehaviorCodes.Remove(changed == Field::StopCode ? previous
                                                                         : behavior->GetStopCode());
            }
        }
    }
    // entry is a reference into this map, so the erase has to come last.
    m_indexed.erase(found);
}

void CssCodingScheme::Reindex(long id, Field changed, const std::wstring& previous)
{
    Unindex(id, changed, previous);
    Index(id);
}

// Children that are not indexed at the moment are left out; they are counted when they are put in.
// Reindexing does not touch the display order, so it can run during the walk.
void CssCodingScheme::ReindexChildren(long group)
{
    m_order.ForEachChild(group, [this](long child) {
        if (m_indexed.count(child) != 0) {
            Reindex(child);
        }
    });
}

// Runs while the element still holds its old value, which is what the journal needs. FirstTouch
// lets the first old value through, so going from A to B to C records A.
void CssCodingScheme::OnElementChanging(const ZRCCssElement& element, Field field)
{
    if (field == Field::Expanded || !m_journal.Recording()) {
        return;
    }
    // A change of one text keeps only that text; any other change the whole fields. Elements not indexed
    // yet are being adopted, and recorded as created already.
    const long id = element.GetID();
    switch (field) {
    case Field::Name:
        if (m_journal.FirstTouch(id, CssUndoJournal::TouchName) && m_indexed.count(id) != 0) {
            m_journal.Add(CssUndo::Text{id, CssUndo::Text::Name, element.GetName()});
        }
        break;
    case Field::StartCode:
        if (m_journal.FirstTouch(id, CssUndoJournal::TouchStartCode) && m_indexed.count(id) != 0) {
            m_journal.Add(CssUndo::Text{id, CssUndo::Text::StartCode, element.GetStartCode()});
        }
        break;
    case Field::StopCode:
        if (m_journal.FirstTouch(id, CssUndoJournal::TouchStopCode) && m_indexed.count(id) != 0) {
            m_journal.Add(CssUndo::Text{id, CssUndo::Text::StopCode,
                                        static_cast<const ZRCCssBehavior&>(element).GetStopCode()});
        }
        break;
    default:
        if (m_journal.FirstTouch(id, CssUndoJournal::TouchFields) && m_indexed.count(id) != 0) {
            m_journal.Add(CssUndo::Fields{CssElementSnapshot::Capture(element)});
        }
        break;
    }
}

// Has to be called before the parent or the order changes, since it copies both from the element
// as they are now.
void CssCodingScheme::RecordPlace(long id)
{
    if (m_journal.Recording() && m_journal.FirstTouch(id, CssUndoJournal::TouchPlace)) {
        const ZRCCssElement* element = Find(id);
        m_journal.Add(CssUndo::Placed{id, element->GetParentId(), element->GetOrder()});
    }
}

// Works in two stages: the indexes follow the change, then a rule that was broken is repaired
// through the ordinary setters. These report back here, and the recursion ends when a value needs
// no further correction. Elements outside the indexes are ignored, which lets the scheme alter
// them freely before it indexes them.
void CssCodingScheme::OnElementChanged(const ZRCCssElement& element, Field field,
                                       const std::wstring& previousText)
{
    const long id = element.GetID();
    const auto indexed = m_indexed.find(id);
    if (field == Field::Expanded || indexed == m_indexed.end()) {
        return;
    }
    if (field == Field::Place) {
        // Parent and order follow the tree, which only the moves change; the scheme's own changes are made
        // while the element is out of the indexes, or after the display order already holds the new value.
        // Anything else is put back, so the indexes by parent and by order never disagree with the element.
        ZRCCssElement* writable = Find(id);
        // Each restoring setter reports a Place change again; by then the values agree and the
        // nested call does nothing.
        if (element.GetParentId() != indexed->second.parent) {
            writable->SetParentId(indexed->second.parent);
        }
        const std::optional<double> order = m_order.OrderOf(id);
        if (order && !(element.GetOrder() == *order)) {
            writable->SetOrder(*order);
        }
        return;
    }
    m_modified = true;
    switch (field) {
    case Field::Name:
    case Field::StartCode:
    case Field::StopCode:
    case Field::Group:
    case Field::Inactive:
    case Field::Behavior:
    case Field::Attribute: // a modifier group's code counts once the group is numeric
        Reindex(id, field, previousText);
        // A behavior group's flags decide whether its children's stop codes count.
        if (field == Field::Behavior && element.IsGroup()) {
            ReindexChildren(id);
        }
        break;
    default:
        break;
    }
    // While replaying, the modified flag and the indexes still follow, but values are left exactly
    // as they are set.
    if (m_replaying) {
        return;
    }

    // Undo what would break the tree or what the file cannot hold; each correcting setter comes back here
    // with the indexes already following the first change.
    ZRCCssElement* writable = Find(id);
    const bool fixed = id == m_fixedGroups[0] || id == m_fixedGroups[1];
    const std::size_t maxCode = ZRCCodingSchemeSettings::kMaxKeyCodeLength;
    switch (field) {
    case Field::Group:
        // A fixed group, or a group that still has children, cannot stop being a group; its
        // children would otherwise hang under a plain element.
        if (!element.IsGroup() && (fixed || m_order.HasChildren(id))) {
            // Numeric modifier groups hold plain values only, so an element inside one cannot
            // become a group.
            writable->SetGroup(true);
        } else if (element.IsGroup() && element.GetElemType() == Css::Modifier &&
                   IsNumericAttribGroup(element.GetParentId())) {
            writable->SetGroup(false);
        } else if (element.GetElemType() == Css::Modifier) {
            FitModifier(id);
        }
        break;
    case Field::Inactive:
        if (fixed && element.IsInactive()) {
            writable->SetInactive(false);
        } else if (element.IsInactive()) {
            // No active element inside an inactive group: inactivity goes down the tree, activity up.
            m_order.ForEachChild(id, [this](long child) {
                // Each child reports its own change and passes it on to its children, so
                // inactivity reaches the whole subtree level by level.
                if (!Find(child)->IsInactive()) {
                    Find(child)->SetInactive(true);
                }
            });
        } else if (ZRCCssElement* parent = Find(element.GetParentId());
                   parent != nullptr && parent->IsInactive()) {
            parent->SetInactive(false);
        }
        break;
    case Field::Name:
        if (std::wstring fitted = FittedName(id); fitted != element.GetName()) {
            writable->SetName(fitted);
        }
        break;
    case Field::StartCode:
        if (std::wstring fitted = CssTextFit::FitCode(element.GetStartCode(), maxCode);
            fitted != element.GetStartCode()) {
            writable->SetStartCode(fitted);
        }
        break;
    case Field::StopCode: {
        const auto& stop = static_cast<const ZRCCssBehavior&>(element).GetStopCode();
        if (std::wstring fitted = CssTextFit::FitCode(stop, maxCode); fitted != stop) {
            static_cast<ZRCCssBehavior*>(writable)->SetStopCode(fitted);
        }
        break;
    }
    case Field::Attribute: {
        auto* attribute = static_cast<ZRCCssAttribute*>(writable);
        // A JSON number cannot express infinity or NaN, so such a range end falls back to 0.
        if (!std::isfinite(attribute->GetRangeFrom())) {
            attribute->SetRangeFrom(0.0f);
        }
        if (!std::isfinite(attribute->GetRangeTo())) {
            attribute->SetRangeTo(0.0f);
        }
        FitModifier(id);
        break;
    }
    default:
        break;
    }
}

// Returns the name as the rules allow it without changing the element. A name that fitting reduces
// to nothing is replaced by the fallback name, but one that was empty from the start stays empty.
std::wstring CssCodingScheme::FittedName(long id) const
{
    const ZRCCssElement* element = Find(id);
    // The fixed groups keep the names the system gave them, whatever the limit.
    std::wstring fitted = CssTextFit::FitName(element->GetName(), IsFixedGroup(id) ? 0 : m_maxNameLength);
    if (fitted.empty() && !element->GetName().empty()) {
        fitted = GetFallbackName(id);
    }
    return fitted;
}

// Applies the text rules to all elements and returns the ids of those that changed. The setters
// report to the scheme as any edit does, so indexes and journal follow along.
std::vector<long> CssCodingScheme::FitNamesAndCodes()
{
    const std::size_t maxCode = ZRCCodingSchemeSettings::kMaxKeyCodeLength;
    std::vector<long> changed;
    for (const auto& [id, element] : m_elements) {
        // All fitted texts are worked out before the first setter runs, so the comparisons below
        // use the values found at the start of the round.
        const std::wstring name = FittedName(id);
        const std::wstring start = CssTextFit::FitCode(element->GetStartCode(), maxCode);
        auto* behavior =
            element->GetElemType() == Css::Behavior ? static_cast<ZRCCssBehavior*>(element) : nullptr;
        const std::wstring stop = behavior ? CssTextFit::FitCode(behavior->GetStopCode(), maxCode) : L"";
        bool fitted = false;
        if (name != element->GetName()) {
            element->SetName(name);
            fitted = true;
        }
        if (start != element->GetStartCode()) {
            element->SetStartCode(start);
            fitted = true;
        }
        if (behavior && stop != behavior->GetStopCode()) {
            behavior->SetStopCode(stop);
            fitted = true;
        }
        if (fitted) {
            changed.push_back(id);
        }
    }
    return changed;
}

// Makes a modifier and its group agree on being numeric. A value takes the flag from its group, a
// group hands its flag down to its values. The id must belong to a modifier; the result of the
// lookup is not tested.
void CssCodingScheme::FitModifier(long id)
{
    ZRCCssAttribute* attribute = GetAttribute(id);
    if (!attribute->IsGroup()) {
        // A value is numeric exactly when its group is.
        const ZRCCssAttribute* group = GetAttribute(attribute->GetParentId());
        if (group != nullptr && attribute->IsNumeric() != group->IsNumeric()) {
            attribute->SetNumeric(group->IsNumeric());
        }
        DropUnfitLinks(id);
        return;
    }
    if (attribute->IsNumeric()) {
        bool holdsGroups = false;
        m_order.ForEachChild(id, [&](long child) { holdsGroups = holdsGroups || Find(child)->IsGroup(); });
        // A group that contains other groups cannot be numeric, so the flag is taken back. The
        // remaining work is left to the nested call that this setter's change report brings about.
        if (holdsGroups) {
            attribute->SetNumeric(false);
            return;
        }
    }
    for (long child : m_order.Children(id)) {
        ZRCCssAttribute* value = GetAttribute(child);
        // Only differing values are set, which also stops the recursion: the value's own report
        // leads back here and finds both flags equal.
        if (!value->IsGroup() && value->IsNumeric() != attribute->IsNumeric()) {
            value->SetNumeric(attribute->IsNumeric());
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Elements

const ZRCCssElement* CssCodingScheme::GetElement(long id) const
{
    return Find(id);
}

ZRCCssElement* CssCodingScheme::GetElement(long id)
{
    return Find(id);
}

const ZRCCssElement* CssCodingScheme::GetSubject(long id) const
{
    const ZRCCssElement* element = Find(id);
    return element != nullptr && element->GetElemType() == Css::Subject ? element : nullptr;
}

// Returns null for an unknown id and for another kind alike, so callers can pass any parent id,
// including -1, and test just the result. The cast relies on CreateElement building this class for
// the behavior kind.
const ZRCCssBehavior* CssCodingScheme::GetBehavior(long id) const
{
    const ZRCCssElement* element = Find(id);
    return element != nullptr && element->GetElemType() == Css::Behavior
               ? static_cast<const ZRCCssBehavior*>(element)
               : nullptr;
}

ZRCCssBehavior* CssCodingScheme::GetBehavior(long id)
{
    ZRCCssElement* element = Find(id);
    return element != nullptr && element->GetElemType() == Css::Behavior
               ? static_cast<ZRCCssBehavior*>(element)
               : nullptr;
}

const ZRCCssAttribute* CssCodingScheme::GetAttribute(long id) const
{
    const ZRCCssElement* element = Find(id);
    return element != nullptr && element->GetElemType() == Css::Modifier
               ? static_cast<const ZRCCssAttribute*>(element)
               : nullptr;
}

ZRCCssAttribute* CssCodingScheme::GetAttribute(long id)
{
    ZRCCssElement* element = Find(id);
    return element != nullptr && element->GetElemType() == Css::Modifier
               ? static_cast<ZRCCssAttribute*>(element)
               : nullptr;
}

std::vector<long> CssCodingScheme::GetElementIds(Css::ZRCssElemType kind) const
{
    if (!Css::IsElementKind(kind)) {
        return {};
    }
    return {m_idsByKind[kind].begin(), m_idsByKind[kind].end()};
}

long CssCodingScheme::GetNrOfElements(Css::ZRCssElemType kind, bool activeOnly) const
{
    if (!Css::IsElementKind(kind)) {
        return 0;
    }
    return activeOnly ? m_activeCount[kind] : m_count[kind];
}

long CssCodingScheme::GetNrOfGroups(Css::ZRCssElemType kind) const
{
    return Css::IsElementKind(kind) ? m_groupCount[kind] : 0;
}

// Counts the plain subjects at all depths below a group, not the group itself. A parentId of 0 or
// less stands for the fixed group of the sampling method. A parent that belongs to the other
// method, or is no subject, gives 0.
long CssCodingScheme::CountSubjects(bool instantaneous, long parentId, bool activeOnly) const
{
    const long root = parentId <= 0 ? m_fixedGroups[instantaneous ? 1 : 0] : parentId;
    if (GetSubject(root) == nullptr ||
        GetSubjectGroupMembership(root) !=
            (instantaneous ? Css::InstantaneousSampling : Css::ContinuousSampling)) {
        return 0;
    }
    std::vector<long> ids;
    CollectSubtree(root, ids);
    long count = 0;
    for (long id : ids) {
        const ZRCCssElement* element = Find(id);
        // Testing the element alone is enough for activeOnly, because an inactive group holds no
        // active elements.
        if (id != root && !element->IsGroup() && (!activeOnly || !element->IsInactive())) {
            ++count;
        }
    }
    return count;
}

// Lists behavior groups in display order, each before the groups inside it, using an explicit
// stack.
std::vector<long> CssCodingScheme::GetBehaviorGroupIds(bool includeInactive) const
{
    std::vector<long> groups;
    std::vector<long> pending;
    const auto pushChildren = [&](long listKey) {
        const std::size_t first = pending.size();
        m_order.ForEachChild(listKey, [&](long child) { pending.push_back(child); });
        // Only the part just pushed is turned round, so that the first child is popped first:
        // children 4 and 7 lie on the stack as 7, 4.
        std::reverse(pending.begin() + static_cast<long>(first), pending.end());
    };
    pushChildren(CssDisplayOrder::TopLevelKey(Css::Behavior));
    while (!pending.empty()) {
        const long id = pending.back();
        pending.pop_back();
        const ZRCCssElement* element = Find(id);
        if (!element->IsGroup()) {
            continue;
        }
        if (includeInactive || !element->IsInactive()) {
            groups.push_back(id);
        }
        pushChildren(id);
    }
    return groups;
}

// ---------------------------------------------------------------------------------------------------------
// Structure

bool CssCodingScheme::IsGroup(long id) const
{
    const ZRCCssElement* element = Find(id);
    return element != nullptr && element->IsGroup();
}

bool CssCodingScheme::IsFixedGroup(long id) const
{
    return id != -1 && (id == m_fixedGroups[0] || id == m_fixedGroups[1]);
}

long CssCodingScheme::GetParentId(long id) const
{
    const ZRCCssElement* element = Find(id);
    return element == nullptr ? -1 : element->GetParentId();
}

// Counts the element and its ancestors: 0 for an unknown id, 1 at the top level, 2 for a subject
// directly in a fixed group.
long CssCodingScheme::GetLevel(long id) const
{
    long level = 0;
    for (const ZRCCssElement* element = Find(id); element != nullptr;
         element = Find(element->GetParentId())) {
        ++level;
    }
    return level;
}

// Height of the subtree below the element, the counterpart of GetLevel: 0 for an element without
// children, 1 for a group of plain elements. Each stack entry carries its depth, and the largest
// one seen is the result.
long CssCodingScheme::GetSubLevels(long id) const
{
    if (Find(id) == nullptr) {
        return 0;
    }
    long height = 0;
    std::vector<std::pair<long, long>> pending{{id, 0}};
    while (!pending.empty()) {
        const long current = pending.back().first;
        const long depth = pending.back().second;
        pending.pop_back();
        height = std::max(height, depth);
        m_order.ForEachChild(current, [&](long child) { pending.emplace_back(child, depth + 1); });
    }
    return height;
}

bool CssCodingScheme::HasSubElements(long id) const
{
    return Find(id) != nullptr && m_order.HasChildren(id);
}

std::vector<long> CssCodingScheme::GetChildIds(long id) const
{
    if (Find(id) == nullptr) {
        return {};
    }
    return m_order.Children(id);
}

// Fills the map with positions counted afresh from 0, not with the stored order values. If the
// second of three children is inactive and left out, the first and third get 0 and 1.
void CssCodingScheme::GetOrderedChildren(long id, Css::OrderedIdMap& children, bool includeInactive) const
{
    children.clear();
    if (Find(id) == nullptr) {
        return;
    }
    long position = 0;
    m_order.ForEachChild(id, [&](long child) {
        if (includeInactive || !Find(child)->IsInactive()) {
            children.emplace_hint(children.end(), position++, child);
        }
    });
}

void CssCodingScheme::GetTopLevelElements(Css::ZRCssElemType kind, Css::OrderedIdMap& elements,
                                          bool includeInactive) const
{
    elements.clear();
    if (!Css::IsElementKind(kind)) {
        return;
    }
    long position = 0;
    m_order.ForEachChild(CssDisplayOrder::TopLevelKey(kind), [&](long child) {
        if (includeInactive || !Find(child)->IsInactive()) {
            elements.emplace_hint(elements.end(), position++, child);
        }
    });
}

void CssCodingScheme::GetTopLevelSubjects(Css::OrderedIdMap& elements, bool includeInactive) const
{
    GetTopLevelElements(Css::Subject, elements, includeInactive);
}

void CssCodingScheme::GetTopLevelAttributes(Css::OrderedIdMap& elements, bool includeInactive) const
{
    GetTopLevelElements(Css::Modifier, elements, includeInactive);
}

// The two sampling values double as indexes into m_fixedGroups; anything else gives -1.
long CssCodingScheme::GetSubjectGroupId(Css::ECssSubjectGroup membership) const
{
    return (membership == Css::ContinuousSampling || membership == Css::InstantaneousSampling)
               ? m_fixedGroups[membership]
               : -1;
}

long CssCodingScheme::RootOf(long id) const
{
    long root = -1;
    for (const ZRCCssElement* element = Find(id); element != nullptr;
         element = Find(element->GetParentId())) {
        root = element->GetID();
    }
    return root;
}

// Decided by the topmost ancestor alone. An unknown id or another kind also reports continuous
// sampling, so a caller that must tell these apart checks GetSubject first, as CountSubjects does.
Css::ECssSubjectGroup CssCodingScheme::GetSubjectGroupMembership(long id) const
{
    if (GetSubject(id) == nullptr) {
        return Css::ContinuousSampling;
    }
    return RootOf(id) == m_fixedGroups[1] ? Css::InstantaneousSampling : Css::ContinuousSampling;
}

// Appends the element and all its descendants, a parent always before its children. Siblings come
// out last first, so the result is not in display order. The id itself is added without checking
// that it exists.
void CssCodingScheme::CollectSubtree(long id, std::vector<long>& ids) const
{
    std::vector<long> pending{id};
    while (!pending.empty()) {
        const long current = pending.back();
        pending.pop_back();
        ids.push_back(current);
        m_order.ForEachChild(current, [&](long child) { pending.push_back(child); });
    }
}

// Walks up from the element, so the cost depends on its depth and not on the size of the subtree.
// An element counts as part of its own subtree.
bool CssCodingScheme::IsInSubtree(long id, long root) const
{
    for (const ZRCCssElement* element = Find(id); element != nullptr;
         element = Find(element->GetParentId())) {
        if (element->GetID() == root) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Flags

bool CssCodingScheme::IsElementInactive(long id) const
{
    const ZRCCssElement* element = Find(id);
    return element != nullptr && element->IsInactive();
}

bool CssCodingScheme::IsElementScored(long id) const
{
    const ZRCCssElement* element = Find(id);
    return element != nullptr && element->IsScored();
}

bool CssCodingScheme::IsStateBehavior(long id) const
{
    const ZRCCssBehavior* behavior = GetBehavior(id);
    return behavior != nullptr && !behavior->IsGroup() && behavior->GetIsState();
}

// Uses the same test as Index, so the answer matches which stop codes take part in the key code
// index.
bool CssCodingScheme::NeedsStopCode(long id) const
{
    const ZRCCssBehavior* behavior = GetBehavior(id);
    return behavior != nullptr &&
           CssKeyCodeScopes::CountsStopCode(*behavior, GetBehavior(behavior->GetParentId()));
}

bool CssCodingScheme::IsBehaviorDefault(long id) const
{
    const ZRCCssBehavior* behavior = GetBehavior(id);
    return behavior != nullptr && behavior->GetIsDefault();
}

std::wstring CssCodingScheme::GetBehaviorStopCode(long id) const
{
    const ZRCCssBehavior* behavior = GetBehavior(id);
    return behavior == nullptr ? std::wstring() : behavior->GetStopCode();
}

// For a plain behavior element the flag of its group is reported, not its own. One at the top
// level has no group and gives false.
bool CssCodingScheme::IsMutExclusiveGroup(long id) const
{
    const ZRCCssBehavior* behavior = GetBehavior(id);
    if (behavior != nullptr && !behavior->IsGroup()) {
        behavior = GetBehavior(behavior->GetParentId());
    }
    return behavior != nullptr && behavior->GetMutualExclusive();
}

bool CssCodingScheme::IsExhaustiveGroup(long id) const
{
    const ZRCCssBehavior* behavior = GetBehavior(id);
    if (behavior != nullptr && !behavior->IsGroup()) {
        behavior = GetBehavior(behavior->GetParentId());
    }
    return behavior != nullptr && behavior->GetExhaustive();
}

// Accepts a group or one of its members and returns the group's default element. If several are
// marked, the first in display order wins, since found is not overwritten.
long CssCodingScheme::GetDefaultBehavior(long id) const
{
    const ZRCCssBehavior* behavior = GetBehavior(id);
    if (behavior == nullptr) {
        return -1;
    }
    const long group = behavior->IsGroup() ? id : behavior->GetParentId();
    if (GetBehavior(group) == nullptr) {
        return -1;
    }
    long found = -1;
    m_order.ForEachChild(group, [&](long child) {
        const ZRCCssBehavior* candidate = GetBehavior(child);
        if (found == -1 && !candidate->IsGroup() && candidate->GetIsDefault()) {
            found = child;
        }
    });
    return found;
}

// An unknown id gives 0, which cannot be told from black.
std::uint32_t CssCodingScheme::GetElementColor(long id) const
{
    const ZRCCssElement* element = Find(id);
    return element == nullptr ? 0u : element->GetFillColor();
}

// ---------------------------------------------------------------------------------------------------------
// Modifiers

bool CssCodingScheme::IsAttribNumeric(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && attribute->IsNumeric();
}

bool CssCodingScheme::IsNumericAttribGroup(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && attribute->IsGroup() && attribute->IsNumeric();
}

// The group's flag decides, not the value's own.
bool CssCodingScheme::IsNumericAttribValue(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && !attribute->IsGroup() && IsNumericAttribGroup(attribute->GetParentId());
}

// Nominal groups can hold values whether predefined or not, numeric groups only when predefined;
// Paste applies the same rule to group records.
bool CssCodingScheme::CanHoldAttribValues(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && attribute->IsGroup() &&
           (!attribute->IsNumeric() || attribute->IsPredefined());
}

bool CssCodingScheme::IsFreeAttribGroup(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && attribute->IsGroup() && !attribute->IsPredefined();
}

bool CssCodingScheme::HasAttribValueList(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && attribute->IsGroup() && attribute->IsPredefined() &&
           m_order.HasChildren(id);
}

bool CssCodingScheme::HasNoAttribFill(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && attribute->IsGroup() && !attribute->IsNumeric();
}

// One scored value, or a score on the group itself, fixes the kind for the whole group. Asking for
// a value therefore gives the same answer as asking for its group.
bool CssCodingScheme::IsAttribValueKindFixed(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    if (attribute != nullptr && !attribute->IsGroup()) {
        attribute = GetAttribute(attribute->GetParentId());
    }
    if (attribute == nullptr) {
        return false;
    }
    bool scored = attribute->IsScored();
    m_order.ForEachChild(attribute->GetID(), [&](long child) { scored = scored || Find(child)->IsScored(); });
    return scored;
}

bool CssCodingScheme::IsAttribRequired(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && attribute->IsRequired();
}

bool CssCodingScheme::IsAttribMutExclusive(long id) const
{
    const ZRCCssAttribute* attribute = GetAttribute(id);
    return attribute != nullptr && attribute->IsMutExclusive();
}

// ---------------------------------------------------------------------------------------------------------
// Names

const ZRCCssElement* CssCodingScheme::FindElementByKindAndName(Css::ZRCssElemType kind,
                                                               const std::wstring& name) const
{
    if (!Css::IsElementKind(kind)) {
        return nullptr;
    }
    const auto found = m_byName[kind].find(name);
    // Several elements of a kind may share a name; the first id in the set is taken. The set is
    // never empty, because Unindex drops it with its last id.
    return found == m_byName[kind].end() ? nullptr : Find(*found->second.begin());
}

// Searches all three kinds and returns the lowest of the first ids found, so the order in which
// the kinds are tried does not matter.
long CssCodingScheme::FindElementByName(const std::wstring& name) const
{
    long best = -1;
    for (auto kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
        const auto found = m_byName[kind].find(name);
        if (found != m_byName[kind].end() && (best == -1 || *found->second.begin() < best)) {
            best = *found->second.begin();
        }
    }
    return best;
}

// Peek is the id that would be given next, hence the minus one: with 10 next and 3 elements to
// come, the last id used is 12. The limit is the 32-bit id of a clipboard record.
bool CssCodingScheme::IdsLeft(std::size_t count) const
{
    return m_ids.Peek() - 1 + static_cast<long>(count) <=
           static_cast<long>(std::numeric_limits<std::int32_t>::max());
}

bool CssCodingScheme::NameTaken(Css::ZRCssElemType kind, const std::wstring& name) const
{
    return m_byName[kind].count(name) != 0;
}

// Number 1 stands for the bare base name, and values below 1 are treated as 1. With "X" and "X 2"
// taken, starting at 1 gives "X 3"; starting at 5 tries "X 5" first and never the bare name.
std::wstring CssCodingScheme::UniqueName(const std::wstring& base, Css::ZRCssElemType kind,
                                         int firstNumber) const
{
    for (long number = std::max(firstNumber, 1);; ++number) {
        const std::wstring name = number == 1 ? base : base + L" " + std::to_wstring(number);
        if (!NameTaken(kind, name)) {
            return name;
        }
    }
}

std::wstring CssCodingScheme::GetFallbackName(long id) const
{
    const ZRCCssElement* element = Find(id);
    if (element == nullptr) {
        return {};
    }
    const Css::ZRCssElemType kind = element->GetElemType();
    for (long number = id;; ++number) {
        const std::wstring name =
            std::wstring(ZRCCssElement::GetKindWord(kind)) + L" " + std::to_wstring(number);
        const auto found = m_byName[kind].find(name);
        // A name held by this element alone counts as free, so asking again for an element that
        // already carries its fallback name returns the same one.
        if (found == m_byName[kind].end() || (found->second.size() == 1 && *found->second.begin() == id)) {
            return name;
        }
    }
}

std::wstring CssCodingScheme::GetNewElementName(Css::ZRCssElemType kind, int n) const
{
    if (!Css::IsElementKind(kind)) {
        return {};
    }
    std::wstring base = L"New ";
    const wchar_t* word = ZRCCssElement::GetKindWord(kind);
    for (const wchar_t* c = word; *c != 0; ++c) {
        // Lowers the first letter by adding 32, as from S (83) to s (115). This holds for A to Z
        // only, so the kind word has to begin with such a capital.
        base.push_back(c == word ? static_cast<wchar_t>(*c + (L'a' - L'A')) : *c);
    }
    return UniqueName(base, kind, n);
}

std::wstring CssCodingScheme::GetElementDisplayName(long id, bool qualified) const
{
    const ZRCCssElement* element = Find(id);
    if (element == nullptr) {
        return {};
    }
    const ZRCCssElement* parent = Find(element->GetParentId());
    // A fixed group is not used as a prefix, so its direct subjects show their bare name even when
    // a qualified one is asked for.
    if (!qualified || parent == nullptr || IsFixedGroup(parent->GetID())) {
        return element->GetName(true);
    }
    return parent->GetName(true) + L": " + element->GetName(true);
}

// Finds the lowest whole number from 1 whose formatted text no child of the group uses as its
// name. Names elsewhere in the scheme do not matter. The id must belong to a modifier group, as
// its precision is read without a test.
std::wstring CssCodingScheme::FreeNumericValueName(long group) const
{
    const ZRCCssAttribute* attribute = GetAttribute(group);
    std::set<std::wstring> used;
    m_order.ForEachChild(group, [&](long child) { used.insert(Find(child)->GetName()); });
    for (long value = 1;; ++value) {
        std::wstring name =
            ZRCCssAttribute::FormatNumber(static_cast<double>(value), attribute->GetPrecision());
        if (used.count(name) == 0) {
            return name;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Panes and clipboard

bool CssCodingScheme::IsPaneVisible(int pane) const
{
    // Panes are numbered from 1 to 3 while the array starts at 0; other numbers count as not
    // visible.
    return pane >= 1 && pane <= 3 && m_panes.visible[pane - 1];
}

double CssCodingScheme::GetPaneWidth(int pane) const
{
    return pane >= 1 && pane <= 3 ? m_panes.width[pane - 1] : 0.0;
}

void CssCodingScheme::Copy(const std::vector<long>& ids, std::vector<CDSClipboardElement>& records) const
{
    CssClipboardCopy(*this, ids, records);
}

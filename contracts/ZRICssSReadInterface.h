#pragma once

#include "CDSClipboardElement.h"
#include "CssTypes.h"
#include "ZRCCssElementMap.h"

#include <map>
#include <string>
#include <vector>

class ZRCCssAttribute;
class ZRCCssBehavior;
class ZRCCssElement;
class ZRCCssErrorManager;
class ZRCCodingSchemeSettings;

// Read access to a coding scheme. Ids are positive; -1 means none. Unknown ids give null, false, -1, 0 or
// empty results, never a failure. Lists of ids are in display order unless stated otherwise.
class ZRICssSReadInterface
{
public:
    virtual ~ZRICssSReadInterface() = default;

    // Settings and checking
    virtual const ZRCCodingSchemeSettings& GetSettings() const = 0;
    // The error manager may run checks (it updates error lists and flags, not the scheme).
    virtual ZRCCssErrorManager* GetErrorManager() const = 0;
    // Sampling method of the observation settings (1 continuous, 2 instantaneous, 3 both).
    virtual int GetSamplingMethod() const = 0;
    // Shortcut for the setting of the same name.
    virtual bool CanDeleteScoredElements() const = 0;

    // Elements
    virtual const ZRCCssElement* GetElement(long id) const = 0;
    // The element when it is a subject (or subject group), else null; likewise for the other two kinds.
    virtual const ZRCCssElement* GetSubject(long id) const = 0;
    virtual const ZRCCssBehavior* GetBehavior(long id) const = 0;
    virtual const ZRCCssAttribute* GetAttribute(long id) const = 0;
    // Every element by ascending id.
    virtual const ZRCCssElementMap& GetElementMap() const = 0;
    // The ids of every element of a kind, groups included, by ascending id.
    virtual std::vector<long> GetElementIds(Css::ZRCssElemType kind) const = 0;
    // Every element of the kind, groups included (the two fixed subject groups too); activeOnly skips inactive.
    virtual long GetNrOfElements(Css::ZRCssElemType kind, bool activeOnly) const = 0;
    // Groups of the kind that the user made (the fixed subject groups are not counted).
    virtual long GetNrOfGroups(Css::ZRCssElemType kind) const = 0;
    // Subjects (not groups) of one sampling group: instantaneous false counts continuous sampling.
    // parentId 0 or -1 counts the whole sampling group, else only below that group; activeOnly skips inactive.
    virtual long CountSubjects(bool instantaneous, long parentId, bool activeOnly) const = 0;
    // Active behavior groups, or all with includeInactive.
    virtual std::vector<long> GetBehaviorGroupIds(bool includeInactive) const = 0;

    // Structure
    virtual bool IsGroup(long id) const = 0;
    virtual bool IsFixedGroup(long id) const = 0;
    virtual long GetParentId(long id) const = 0;
    // 0 for -1, 1 for a top-level element, 2 for its children, ...
    virtual long GetLevel(long id) const = 0;
    // Height of the tree below the element: 0 without children, 1 for a group whose children have none.
    virtual long GetSubLevels(long id) const = 0;
    // The group has at least one child.
    virtual bool HasSubElements(long id) const = 0;
    // Direct children in display order, inactive ones included.
    virtual std::vector<long> GetChildIds(long id) const = 0;
    virtual void GetOrderedChildren(long id, Css::OrderedIdMap& children, bool includeInactive) const = 0;
    virtual void GetTopLevelElements(Css::ZRCssElemType kind, Css::OrderedIdMap& elements,
                                     bool includeInactive) const = 0;
    virtual void GetTopLevelSubjects(Css::OrderedIdMap& elements, bool includeInactive) const = 0;
    virtual void GetTopLevelAttributes(Css::OrderedIdMap& elements, bool includeInactive) const = 0;
    // The fixed subject group of a sampling group.
    virtual long GetSubjectGroupId(Css::ECssSubjectGroup membership) const = 0;
    // The sampling group a subject or subject group belongs to (continuous for anything else).
    virtual Css::ECssSubjectGroup GetSubjectGroupMembership(long id) const = 0;

    // Flags
    virtual bool IsElementInactive(long id) const = 0;
    virtual bool IsElementScored(long id) const = 0;
    virtual bool IsStateBehavior(long id) const = 0;
    // Whether the behavior's stop code counts (in conflicts, length checks and generation): a state event
    // that is not a group, outside a group that is both mutually exclusive and exhaustive (there a state
    // ends when the next one starts). A stop code that another behavior holds (from a file) is kept as it
    // is and counts nowhere.
    virtual bool NeedsStopCode(long id) const = 0;
    virtual bool IsBehaviorDefault(long id) const = 0;
    virtual std::wstring GetBehaviorStopCode(long id) const = 0;
    // For a group its own flag; for a behavior its group's.
    virtual bool IsMutExclusiveGroup(long id) const = 0;
    virtual bool IsExhaustiveGroup(long id) const = 0;
    // The default behavior of the group of id (id may be the group or one of its behaviors), or -1.
    virtual long GetDefaultBehavior(long id) const = 0;
    virtual std::uint32_t GetElementColor(long id) const = 0;

    // Modifiers
    virtual bool IsAttribNumeric(long id) const = 0;
    virtual bool IsNumericAttribGroup(long id) const = 0;
    // A value whose group is numeric.
    virtual bool IsNumericAttribValue(long id) const = 0;
    // Nominal groups, and numeric groups holding a list of values (not in range mode).
    virtual bool CanHoldAttribValues(long id) const = 0;
    // A group that takes free entry (not predefined).
    virtual bool IsFreeAttribGroup(long id) const = 0;
    // A predefined group with at least one value.
    virtual bool HasAttribValueList(long id) const = 0;
    // Nominal groups: the fill belongs to their values.
    virtual bool HasNoAttribFill(long id) const = 0;
    // The value-or-range choice of the group may no longer change (the group or a value of it is scored).
    virtual bool IsAttribValueKindFixed(long id) const = 0;
    virtual bool IsAttribRequired(long id) const = 0;
    virtual bool IsAttribMutExclusive(long id) const = 0;

    // Names
    // First element of the kind with exactly this name, or null.
    virtual const ZRCCssElement* FindElementByKindAndName(Css::ZRCssElemType kind,
                                                           const std::wstring& name) const = 0;
    // First element of any kind with exactly this name, or -1.
    virtual long FindElementByName(const std::wstring& name) const = 0;
    // A unique "Subject 3" style name for the element.
    virtual std::wstring GetFallbackName(long id) const = 0;
    // "New behavior", "New behavior 2", ...: the first free one from number n on (0 and 1 both start plain).
    virtual std::wstring GetNewElementName(Css::ZRCssElemType kind, int n) const = 0;
    // The name to show; with qualified, a value or member is prefixed with its group: "Group: Name".
    virtual std::wstring GetElementDisplayName(long id, bool qualified) const = 0;

    // Key codes
    // A free start code for the element, empty when none is free or when the element takes no key code
    // (ZRCCssElement::TakesKeyCode: a group other than a numeric modifier group).
    virtual std::wstring GetNewStartCode(long id) const = 0;
    // A free stop code for a state behavior; true with an empty code for elements that need none.
    virtual bool GetNewStopCode(long id, std::wstring& code) const = 0;

    // Links
    virtual bool HasConnection(long behaviorId, long modifierId) const = 0;
    // The behavior takes part in at least one connection (also through its group).
    virtual bool HasConnections(long behaviorId) const = 0;
    // Modifier ids linked to the behavior: with groups the linked groups, with values the linked single
    // values; ascending ids.
    virtual void GetConnectedAttributes(std::vector<long>& ids, long behaviorId, bool groups,
                                        bool values) const = 0;
    // Either order of subject and behavior element.
    virtual bool HasRestriction(long a, long b) const = 0;
    // The behavior elements a subject is restricted to, ascending ids.
    virtual void GetRestrictions(std::vector<long>& ids, long subjectId) const = 0;
    // Subjects that could take a restriction: empty when the scheme has no subject or no behavior group.
    virtual std::vector<long> GetRestrictionCandidates() const = 0;

    // Panes
    virtual bool IsPaneVisible(int pane) const = 0;
    // Width as a fraction of the split view's client width.
    virtual double GetPaneWidth(int pane) const = 0;
    virtual bool GetPropertiesPaneState() const = 0;

    // Clipboard: one record per id, in the order of ids; unknown ids are skipped.
    virtual void Copy(const std::vector<long>& ids, std::vector<CDSClipboardElement>& records) const = 0;
};

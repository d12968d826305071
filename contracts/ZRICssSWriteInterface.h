#pragma once

#include "CDSClipboardElement.h"
#include "CssTypes.h"
#include "WizardElementRecord.h"

#include <string>
#include <vector>

class ZRCCssAttribute;
class ZRCCssBehavior;
class ZRCCssElement;
class ZRCCodingSchemeSettings;
class ZRICssMessageSink;
class ZRICssUndoInterface;

// Write access to a coding scheme. Every change marks the scheme modified. Refusals are results (false or
// -1); refusals the user must see are also reported to the message sink when one is set.
class ZRICssSWriteInterface
{
public:
    virtual ~ZRICssSWriteInterface() = default;

    virtual void SetMessageSink(ZRICssMessageSink* sink) = 0;
    virtual void SetSettings(const ZRCCodingSchemeSettings& settings) = 0;
    virtual void SetSamplingMethod(int method) = 0;

    // Writable element objects for the property setters; null for unknown ids or another kind.
    virtual ZRCCssElement* GetElement(long id) = 0;
    virtual ZRCCssBehavior* GetBehavior(long id) = 0;
    virtual ZRCCssAttribute* GetAttribute(long id) = 0;

    // Creation and deletion
    // A new element of the kind under parentId (-1: top level; subjects then go under the continuous
    // sampling group). -1 when the parent is not a group of the kind.
    virtual long AddNewElement(Css::ZRCssElemType kind, long parentId) = 0;
    // A new, empty top-level group.
    virtual long AddNewGroup(Css::ZRCssElemType kind) = 0;
    // Deletes the element with its subtree, links and restrictions (the fixed subject groups stay).
    virtual void DeleteElement(long id, bool updateViews) = 0;
    virtual void DeleteChildren(long id, bool updateViews) = 0;
    // Creates the wizard's groups and behaviors in order and proposes their start codes.
    virtual bool AddWizardElements(const std::vector<std::int32_t>& order, const WizardElementRecordMap& records) = 0;

    // Properties
    virtual void SetElementName(long id, const std::wstring& name) = 0;
    virtual void SetElementStartCode(long id, const std::wstring& code) = 0;
    virtual bool SetElementDescription(long id, const std::wstring& text) = 0;
    virtual void SetElementFill(long id, std::uint32_t colour, long pattern) = 0;
    virtual void SetInactive(long id, bool inactive) = 0;
    // Makes an element a group or back; false when that would break the structure.
    virtual bool SetGroup(long id, bool group) = 0;
    virtual void SetBehaviorState(long id, bool state) = 0;
    virtual void SetBehaviorStopCode(long id, const std::wstring& code) = 0;
    virtual bool SetMutExclusiveBehTree(long id, bool mutExclusive) = 0;
    virtual bool SetExhaustive(long id, bool exhaustive) = 0;
    virtual void SetAttribNumeric(long id, bool numeric) = 0;
    virtual void SetAttribPredefined(long id, bool predefined) = 0;
    virtual void SetAttribRequired(long id, bool required) = 0;
    virtual void SetAttribMutExclusive(long id, bool mutExclusive) = 0;
    virtual void SetAttribRangeFrom(long id, float value) = 0;
    virtual void SetAttribRangeTo(long id, float value) = 0;
    virtual void SetAttribPrecision(long id, long precision) = 0;
    virtual void SetSubjectGroupMembership(long subjectId, Css::ECssSubjectGroup group) = 0;
    // Marks an element as used in an observation (kept in the file).
    virtual void SetScored(long id, bool scored) = 0;

    // Moves and order. Moves that would break a rule (a fixed group, a group into its own subtree, another
    // kind, a nominal value under a numeric group, the depth limit) are refused with false.
    virtual bool MoveElementUnder(long groupId, long elementId) = 0;
    // As MoveElementUnder, for subjects and modifiers; reports its refusal to the message sink.
    virtual bool MoveUnderGroup(long groupId, long elementId) = 0;
    // Puts d right after sibling a (before b when b is not -1), taking a's parent when needed.
    virtual bool MoveElementBetween(long a, long b, long d) = 0;
    virtual bool MoveToFirstPosInGroup(long id) = 0;
    virtual void SetDragOrder(long id, double order) = 0;
    // Fits a moved or pasted element to its new place: values under a numeric group become numeric, a
    // subject takes its new sampling group, links that no longer fit are dropped.
    virtual void ResetElement(long id) = 0;

    // Links
    virtual bool AddNewConnection(long behaviorId, long modifierId) = 0;
    virtual bool RemoveConnection(long behaviorId, long modifierId) = 0;
    virtual bool AddNewRestriction(long subjectId, long otherId) = 0;
    virtual bool RemoveRestriction(long subjectId, long otherId) = 0;
    // A subject gets every behavior group; a behavior group every subject; -1 does nothing.
    virtual void SetAllRestrictions(long id) = 0;

    // Panes
    virtual void SetPaneVisible(int pane, bool visible) = 0;
    virtual void SetPaneWidth(int pane, double fraction) = 0;
    virtual void SetPropertiesPaneState(bool state) = 0;
    // The editor was switched away from.
    virtual void NotifyDeactivated() = 0;

    // Clipboard: recreates the records under targetId (a group, or -1) with new ids, keeping their order,
    // hierarchy and the links to elements that exist in this scheme; newIds gets the new ids in record order.
    // A refusal is reported to the message sink with its reason.
    virtual bool Paste(std::vector<long>& newIds, const std::vector<CDSClipboardElement>& records, long targetId,
                       Css::ZRCssElemType kind) = 0;

    // The scheme's undo history; null where the scheme keeps none.
    virtual ZRICssUndoInterface* GetUndoInterface() { return nullptr; }
};

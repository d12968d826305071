/*
 * Sits between the document and a real writer, so edits take effect while their order stays
 * visible. Each logged method writes its event and then forwards the same arguments, so whatever
 * the write sets off comes later in the log. Work the real writer does by calling itself bypasses
 * the spy, and one call from the document gives one event. The events carry no arguments; tests
 * check those in the scheme.
 */
#pragma once

#include "DocTestSupport.h"
#include "ZRICssSWriteInterface.h"

// A write interface that passes every call on to a real one and writes "write:<operation>" to the event
// log first, so that tests see what the document wrote and where the write falls among the checks, hints
// and aspects. Fetching a writable element (to set a property on it) is logged as well.
class WriteSpy : public ZRICssSWriteInterface
{
public:
    // Holds a reference only; the real interface must outlive the spy.
    explicit WriteSpy(ZRICssSWriteInterface& real) : m_real(real) {}

    // This call and the two below it are forwarded without an event, so they never show in a
    // compared log.
    void SetMessageSink(ZRICssMessageSink* sink) override { m_real.SetMessageSink(sink); }
    void SetSettings(const ZRCCodingSchemeSettings& settings) override { m_real.SetSettings(settings); }
    void SetSamplingMethod(int method) override { m_real.SetSamplingMethod(method); }
    // Only the fetch is visible: a change made through the returned pointer goes straight to the
    // real element and adds no event. In a text paste with a description, "write:GetElement" falls
    // between "write:SetElementName" and "write:SetElementStartCode".
    ZRCCssElement* GetElement(long id) override
    {
        Log("write:GetElement");
        return m_real.GetElement(id);
    }
    // Has an event name of its own, so the log tells which kind of element was fetched.
    ZRCCssBehavior* GetBehavior(long id) override
    {
        Log("write:GetBehavior");
        return m_real.GetBehavior(id);
    }
    ZRCCssAttribute* GetAttribute(long id) override
    {
        Log("write:GetAttribute");
        return m_real.GetAttribute(id);
    }
    // The new id is not in the log. Tests find it in the scheme, for example by comparing a
    // group's children before and after.
    long AddNewElement(Css::ZRCssElemType kind, long parentId) override
    {
        Log("write:AddNewElement");
        return m_real.AddNewElement(kind, parentId);
    }
    long AddNewGroup(Css::ZRCssElemType kind) override
    {
        Log("write:AddNewGroup");
        return m_real.AddNewGroup(kind);
    }
    // One event however many elements go; updateViews is forwarded but not logged.
    void DeleteElement(long id, bool updateViews) override
    {
        Log("write:DeleteElement");
        m_real.DeleteElement(id, updateViews);
    }
    void DeleteChildren(long id, bool updateViews) override
    {
        Log("write:DeleteChildren");
        m_real.DeleteChildren(id, updateViews);
    }
    // The whole batch is one event, with no separate event for each record.
    bool AddWizardElements(const std::vector<std::int32_t>& order, const WizardElementRecordMap& records) override
    {
        Log("write:AddWizardElements");
        return m_real.AddWizardElements(order, records);
    }
    void SetElementName(long id, const std::wstring& name) override
    {
        Log("write:SetElementName");
        m_real.SetElementName(id, name);
    }
    // A test counts this exact text to show that values of a numeric group get no pasted key code.
    // If the wording changed here alone, the count would stay 0 and prove nothing.
    void SetElementStartCode(long id, const std::wstring& code) override
    {
        Log("write:SetElementStartCode");
        m_real.SetElementStartCode(id, code);
    }
    // Logged before the result is known, so the event means the write was asked for, not that it
    // succeeded. The same holds for the other methods returning bool.
    bool SetElementDescription(long id, const std::wstring& text) override
    {
        Log("write:SetElementDescription");
        return m_real.SetElementDescription(id, text);
    }
    void SetElementFill(long id, std::uint32_t colour, long pattern) override
    {
        Log("write:SetElementFill");
        m_real.SetElementFill(id, colour, pattern);
    }
    void SetInactive(long id, bool inactive) override
    {
        Log("write:SetInactive");
        m_real.SetInactive(id, inactive);
    }
    bool SetGroup(long id, bool group) override
    {
        Log("write:SetGroup");
        return m_real.SetGroup(id, group);
    }
    void SetBehaviorState(long id, bool state) override
    {
        Log("write:SetBehaviorState");
        m_real.SetBehaviorState(id, state);
    }
    void SetBehaviorStopCode(long id, const std::wstring& code) override
    {
        Log("write:SetBehaviorStopCode");
        m_real.SetBehaviorStopCode(id, code);
    }
    bool SetMutExclusiveBehTree(long id, bool mutExclusive) override
    {
        Log("write:SetMutExclusiveBehTree");
        return m_real.SetMutExclusiveBehTree(id, mutExclusive);
    }
    bool SetExhaustive(long id, bool exhaustive) override
    {
        Log("write:SetExhaustive");
        return m_real.SetExhaustive(id, exhaustive);
    }
    // Expect this event only for calls by the document; EditFixture makes its numeric group
    // directly in the scheme.
    void SetAttribNumeric(long id, bool numeric) override
    {
        Log("write:SetAttribNumeric");
        m_real.SetAttribNumeric(id, numeric);
    }
    void SetAttribPredefined(long id, bool predefined) override
    {
        Log("write:SetAttribPredefined");
        m_real.SetAttribPredefined(id, predefined);
    }
    void SetAttribRequired(long id, bool required) override
    {
        Log("write:SetAttribRequired");
        m_real.SetAttribRequired(id, required);
    }
    void SetAttribMutExclusive(long id, bool mutExclusive) override
    {
        Log("write:SetAttribMutExclusive");
        m_real.SetAttribMutExclusive(id, mutExclusive);
    }
    void SetAttribRangeFrom(long id, float value) override
    {
        Log("write:SetAttribRangeFrom");
        m_real.SetAttribRangeFrom(id, value);
    }
    void SetAttribRangeTo(long id, float value) override
    {
        Log("write:SetAttribRangeTo");
        m_real.SetAttribRangeTo(id, value);
    }
    void SetAttribPrecision(long id, long precision) override
    {
        Log("write:SetAttribPrecision");
        m_real.SetAttribPrecision(id, precision);
    }
    void SetSubjectGroupMembership(long subjectId, Css::ECssSubjectGroup group) override
    {
        Log("write:SetSubjectGroupMembership");
        m_real.SetSubjectGroupMembership(subjectId, group);
    }
    void SetScored(long id, bool scored) override
    {
        Log("write:SetScored");
        m_real.SetScored(id, scored);
    }
    // The group comes first and the moved element second. Both are longs, so the compiler does not
    // notice a swap.
    bool MoveElementUnder(long groupId, long elementId) override
    {
        Log("write:MoveElementUnder");
        return m_real.MoveElementUnder(groupId, elementId);
    }
    bool MoveUnderGroup(long groupId, long elementId) override
    {
        Log("write:MoveUnderGroup");
        return m_real.MoveUnderGroup(groupId, elementId);
    }
    // The three ids are forwarded in the order given.
    bool MoveElementBetween(long a, long b, long d) override
    {
        Log("write:MoveElementBetween");
        return m_real.MoveElementBetween(a, b, d);
    }
    bool MoveToFirstPosInGroup(long id) override
    {
        Log("write:MoveToFirstPosInGroup");
        return m_real.MoveToFirstPosInGroup(id);
    }
    void SetDragOrder(long id, double order) override
    {
        Log("write:SetDragOrder");
        m_real.SetDragOrder(id, order);
    }
    // Logged once for each id: a record paste given two ids writes this event twice before
    // "write:Paste".
    void ResetElement(long id) override
    {
        Log("write:ResetElement");
        m_real.ResetElement(id);
    }
    bool AddNewConnection(long behaviorId, long modifierId) override
    {
        Log("write:AddNewConnection");
        return m_real.AddNewConnection(behaviorId, modifierId);
    }
    bool RemoveConnection(long behaviorId, long modifierId) override
    {
        Log("write:RemoveConnection");
        return m_real.RemoveConnection(behaviorId, modifierId);
    }
    // Takes the subject first, as RemoveRestriction does; AddNewConnection takes the behavior
    // first.
    bool AddNewRestriction(long subjectId, long otherId) override
    {
        Log("write:AddNewRestriction");
        return m_real.AddNewRestriction(subjectId, otherId);
    }
    bool RemoveRestriction(long subjectId, long otherId) override
    {
        Log("write:RemoveRestriction");
        return m_real.RemoveRestriction(subjectId, otherId);
    }
    void SetAllRestrictions(long id) override
    {
        Log("write:SetAllRestrictions");
        m_real.SetAllRestrictions(id);
    }
    // Pane settings leave no write event. What a log shows about panes comes from
    // TestElementsArea, as "show:", "hide:" and "width:".
    void SetPaneVisible(int pane, bool visible) override { m_real.SetPaneVisible(pane, visible); }
    void SetPaneWidth(int pane, double fraction) override { m_real.SetPaneWidth(pane, fraction); }
    void SetPropertiesPaneState(bool state) override { m_real.SetPropertiesPaneState(state); }
    // Forwarded without an event too.
    void NotifyDeactivated() override { m_real.NotifyDeactivated(); }
    // A refused paste is logged as well: when the service cannot place the records, the log holds
    // just "write:Paste" and the result is false. The new ids come back through the first
    // argument.
    bool Paste(std::vector<long>& newIds, const std::vector<CDSClipboardElement>& records, long targetId,
               Css::ZRCssElemType kind) override
    {
        Log("write:Paste");
        return m_real.Paste(newIds, records, targetId, kind);
    }

private:
    // Not const, as every forwarded write needs. In EditFixture the spy is a member of the derived
    // class and the scheme comes from its base, so the scheme is destroyed after the spy.
    ZRICssSWriteInterface& m_real;
};

/*
 * Lets a document under test work on real scheme data while it leaves a trace. The document reads
 * through ReadSpy, which passes questions to the real interface but hands out the given error
 * manager; with a CountingErrorManager there, each requested check is logged before the real one
 * runs. Hints arrive at HintRecorder, and the frame's fake windows log what they are told to do.
 * The wrappers hold references only, so the real objects must outlive them.
 */
#pragma once

// Test support for the coding-scheme document: one event log that hints, aspects, consistency checks and
// the frame's windows write to, so that tests can check what happened and in which order; a read interface
// that counts the checks; and stand-ins for the windows of the coding-scheme frame.
#include "ZRCCssErrorManager.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRCCdsHintElements.h"
#include "document/ZRICdsElementsArea.h"
#include "document/ZRICdsElementsPane.h"
#include "document/ZRICdsErrorsWindow.h"
#include "document/ZRICdsPropertiesExpander.h"
#include "document/ZRICdsPropertiesPanel.h"
#include "framework/ZCGuiView.h"
#include "framework/ZRCGuiComponentFrameWnd.h"

#include <QString>
#include <array>
#include <map>
#include <string>
#include <vector>

using EventLog = std::vector<std::string>;

// The one log of a test.
EventLog& DocLog();
// Appends at the end, so an event's position is its place in time. Tests compare whole logs, so a
// reworded or additional event breaks their expectations.
void Log(const std::string& event);

// Writes "check:all" and "check:<id>" for the checks it passes on to the real error manager.
class CountingErrorManager : public ZRCCssErrorManager
{
public:
    // Keeps a reference and owns nothing.
    explicit CountingErrorManager(ZRCCssErrorManager& real) : m_real(real) {}

    // Logged before the real check starts, so events raised during the check follow it. Calls the
    // real manager makes on itself do not come back through this wrapper, so a full check adds one
    // "check:all" and no "check:<id>" of its own.
    bool CheckAllElements() override
    {
        Log("check:all");
        return m_real.CheckAllElements();
    }
    // Id 42 gives "check:42", whatever the check returns. EditFixture::Normalised rewrites the id
    // of a new element to "check:el", since a test cannot know that id beforehand.
    bool CheckElement(long id) override
    {
        Log("check:" + std::to_string(id));
        return m_real.CheckElement(id);
    }
    // Asking for known errors is no check and leaves no event; the same goes for the other const
    // methods.
    std::vector<ZRCCssError> GetErrorsForElement(long id) const override
    {
        return m_real.GetErrorsForElement(id);
    }
    // Hands on the real manager's reference without a copy.
    const std::multimap<long, ZRCCssError>& GetAllErrors() const override { return m_real.GetAllErrors(); }
    std::wstring GetErrorDescr(const ZRCCssError& error) const override
    {
        return m_real.GetErrorDescr(error);
    }
    bool ContainsError(const ZRCCssError& error) const override { return m_real.ContainsError(error); }

private:
    // Not const, because running a check goes through non-const methods.
    ZRCCssErrorManager& m_real;
};

// A read interface that answers from a real one, except that its error manager counts the checks.
class ReadSpy : public ZRICssSReadInterface
{
public:
    // The error manager is a separate argument and not taken from the real interface, so the
    // caller decides which manager the document gets to see.
    ReadSpy(const ZRICssSReadInterface& real, ZRCCssErrorManager& errorManager)
        : m_real(real), m_errorManager(errorManager)
    {
    }

    // The one answer that does not come from the real interface; it is never null. A check asked
    // directly of the scheme's own manager goes past the wrapper and is not logged.
    ZRCCssErrorManager* GetErrorManager() const override { return &m_errorManager; }
    const ZRCCodingSchemeSettings& GetSettings() const override { return m_real.GetSettings(); }
    int GetSamplingMethod() const override { return m_real.GetSamplingMethod(); }
    bool CanDeleteScoredElements() const override { return m_real.CanDeleteScoredElements(); }
    // Reading leaves no event. The writable GetElement on WriteSpy does log, so the trace tells a
    // look at an element from a fetch for changing it.
    const ZRCCssElement* GetElement(long id) const override { return m_real.GetElement(id); }
    const ZRCCssElement* GetSubject(long id) const override { return m_real.GetSubject(id); }
    const ZRCCssBehavior* GetBehavior(long id) const override { return m_real.GetBehavior(id); }
    const ZRCCssAttribute* GetAttribute(long id) const override { return m_real.GetAttribute(id); }
    const ZRCCssElementMap& GetElementMap() const override { return m_real.GetElementMap(); }
    std::vector<long> GetElementIds(Css::ZRCssElemType kind) const override
    {
        return m_real.GetElementIds(kind);
    }
    // The flag is passed on as it is. Mind that this one is called activeOnly, while the listing
    // methods below take includeInactive.
    long GetNrOfElements(Css::ZRCssElemType kind, bool activeOnly) const override
    {
        return m_real.GetNrOfElements(kind, activeOnly);
    }
    long GetNrOfGroups(Css::ZRCssElemType kind) const override { return m_real.GetNrOfGroups(kind); }
    long CountSubjects(bool instantaneous, long parentId, bool activeOnly) const override
    {
        return m_real.CountSubjects(instantaneous, parentId, activeOnly);
    }
    std::vector<long> GetBehaviorGroupIds(bool includeInactive) const override
    {
        return m_real.GetBehaviorGroupIds(includeInactive);
    }
    bool IsGroup(long id) const override { return m_real.IsGroup(id); }
    bool IsFixedGroup(long id) const override { return m_real.IsFixedGroup(id); }
    long GetParentId(long id) const override { return m_real.GetParentId(id); }
    long GetLevel(long id) const override { return m_real.GetLevel(id); }
    long GetSubLevels(long id) const override { return m_real.GetSubLevels(id); }
    bool HasSubElements(long id) const override { return m_real.HasSubElements(id); }
    std::vector<long> GetChildIds(long id) const override { return m_real.GetChildIds(id); }
    // Fills the caller's map by reference and adds no clearing of its own. Returning the void call
    // is legal and gives the caller nothing.
    void GetOrderedChildren(long id, Css::OrderedIdMap& children, bool includeInactive) const override
    {
        return m_real.GetOrderedChildren(id, children, includeInactive);
    }
    void GetTopLevelElements(Css::ZRCssElemType kind, Css::OrderedIdMap& elements,
                             bool includeInactive) const override
    {
        return m_real.GetTopLevelElements(kind, elements, includeInactive);
    }
    void GetTopLevelSubjects(Css::OrderedIdMap& elements, bool includeInactive) const override
    {
        return m_real.GetTopLevelSubjects(elements, includeInactive);
    }
    void GetTopLevelAttributes(Css::OrderedIdMap& elements, bool includeInactive) const override
    {
        return m_real.GetTopLevelAttributes(elements, includeInactive);
    }
    long GetSubjectGroupId(Css::ECssSubjectGroup membership) const override
    {
        return m_real.GetSubjectGroupId(membership);
    }
    Css::ECssSubjectGroup GetSubjectGroupMembership(long id) const override
    {
        return m_real.GetSubjectGroupMembership(id);
    }
    bool IsElementInactive(long id) const override { return m_real.IsElementInactive(id); }
    bool IsElementScored(long id) const override { return m_real.IsElementScored(id); }
    bool IsStateBehavior(long id) const override { return m_real.IsStateBehavior(id); }
    bool NeedsStopCode(long id) const override { return m_real.NeedsStopCode(id); }
    bool IsBehaviorDefault(long id) const override { return m_real.IsBehaviorDefault(id); }
    std::wstring GetBehaviorStopCode(long id) const override { return m_real.GetBehaviorStopCode(id); }
    bool IsMutExclusiveGroup(long id) const override { return m_real.IsMutExclusiveGroup(id); }
    bool IsExhaustiveGroup(long id) const override { return m_real.IsExhaustiveGroup(id); }
    long GetDefaultBehavior(long id) const override { return m_real.GetDefaultBehavior(id); }
    std::uint32_t GetElementColor(long id) const override { return m_real.GetElementColor(id); }
    bool IsAttribNumeric(long id) const override { return m_real.IsAttribNumeric(id); }
    bool IsNumericAttribGroup(long id) const override { return m_real.IsNumericAttribGroup(id); }
    bool IsNumericAttribValue(long id) const override { return m_real.IsNumericAttribValue(id); }
    bool CanHoldAttribValues(long id) const override { return m_real.CanHoldAttribValues(id); }
    bool IsFreeAttribGroup(long id) const override { return m_real.IsFreeAttribGroup(id); }
    bool HasAttribValueList(long id) const override { return m_real.HasAttribValueList(id); }
    bool HasNoAttribFill(long id) const override { return m_real.HasNoAttribFill(id); }
    bool IsAttribValueKindFixed(long id) const override { return m_real.IsAttribValueKindFixed(id); }
    bool IsAttribRequired(long id) const override { return m_real.IsAttribRequired(id); }
    bool IsAttribMutExclusive(long id) const override { return m_real.IsAttribMutExclusive(id); }
    // Gives an element pointer, whereas FindElementByName takes no kind and gives an id.
    const ZRCCssElement* FindElementByKindAndName(Css::ZRCssElemType kind,
                                                  const std::wstring& name) const override
    {
        return m_real.FindElementByKindAndName(kind, name);
    }
    long FindElementByName(const std::wstring& name) const override { return m_real.FindElementByName(name); }
    std::wstring GetFallbackName(long id) const override { return m_real.GetFallbackName(id); }
    std::wstring GetNewElementName(Css::ZRCssElemType kind, int n) const override
    {
        return m_real.GetNewElementName(kind, n);
    }
    std::wstring GetElementDisplayName(long id, bool qualified) const override
    {
        return m_real.GetElementDisplayName(id, qualified);
    }
    std::wstring GetNewStartCode(long id) const override { return m_real.GetNewStartCode(id); }
    // Has two results: the bool, and the code written through the reference. A caller has to look
    // at both.
    bool GetNewStopCode(long id, std::wstring& code) const override
    {
        return m_real.GetNewStopCode(id, code);
    }
    bool HasConnection(long behaviorId, long modifierId) const override
    {
        return m_real.HasConnection(behaviorId, modifierId);
    }
    bool HasConnections(long behaviorId) const override { return m_real.HasConnections(behaviorId); }
    // The output vector comes first, ahead of the id it is asked about, as in GetRestrictions.
    void GetConnectedAttributes(std::vector<long>& ids, long behaviorId, bool groups,
                                bool values) const override
    {
        return m_real.GetConnectedAttributes(ids, behaviorId, groups, values);
    }
    bool HasRestriction(long a, long b) const override { return m_real.HasRestriction(a, b); }
    void GetRestrictions(std::vector<long>& ids, long subjectId) const override
    {
        return m_real.GetRestrictions(ids, subjectId);
    }
    std::vector<long> GetRestrictionCandidates() const override { return m_real.GetRestrictionCandidates(); }
    // The pane is a plain int here, while the elements area takes a ZRCssElemType.
    bool IsPaneVisible(int pane) const override { return m_real.IsPaneVisible(pane); }
    double GetPaneWidth(int pane) const override { return m_real.GetPaneWidth(pane); }
    bool GetPropertiesPaneState() const override { return m_real.GetPropertiesPaneState(); }
    // Copying counts as a read and leaves no event; the matching Paste belongs to the write
    // interface, where WriteSpy logs it.
    void Copy(const std::vector<long>& ids, std::vector<CDSClipboardElement>& records) const override
    {
        return m_real.Copy(ids, records);
    }

private:
    // Const, so nothing can be written to the scheme through this wrapper's own calls.
    const ZRICssSReadInterface& m_real;
    // Not const, since GetErrorManager is a const method that must still give out a manager able
    // to run checks.
    ZRCCssErrorManager& m_errorManager;
};

// Writes "hint:<n>" for every hint the document sends.
class HintRecorder : public ZCGuiView
{
    Q_OBJECT

public:
    // Has no parent widget, so whoever creates it must also destroy it. EditFixture resets the
    // recorder before it replaces the document it is attached to.
    explicit HintRecorder(ZCGuiDocument* document) : ZCGuiView(document) {}

    // The sending view is ignored; the number goes to the log and the ids go to m_named.
    void OnUpdate(ZCGuiView*, long hint, QObject* object) override
    {
        Log("hint:" + std::to_string(hint));
        // Null when the object carries no element ids; the hint then gets an empty list, so that
        // m_named still grows by one for each hint.
        const ZRCCdsHintElements* named = ZRCCdsHintElements::Of(object);
        // Entry i belongs to the i-th hint since this recorder was made. Clearing DocLog does not
        // clear m_named, so after a clear the two no longer line up by index.
        m_named.push_back(named ? named->GetIds() : std::vector<long>{});
    }

    // The ids each hint named, in the order of the hints (empty for a hint that names none).
    std::vector<std::vector<long>> m_named;
};

// The windows of the coding-scheme frame. The elements area is the frame's top view; it holds the three
// element panes, the properties view and the properties header, all attached to the document. They write
// "show:<kind>", "hide:<kind>", "width:<kind>=<fraction>", "lock:<kind>", "unlock:<kind>",
// "properties:<id>", "controls:on|off" and "expanded:0|1".
class TestCdsFrame : public ZRCGuiComponentFrameWnd
{
    Q_OBJECT

public:
    // The same number is given to the template in ScopedCdsFrameTemplate; keep the two equal.
    explicit TestCdsFrame(QWidget* parent) : ZRCGuiComponentFrameWnd(11684, parent) {}
};

// One column of the elements area. The view base must stay first in the list, because Qt's moc
// expects the QObject-derived class there; the same holds for the other windows with two bases.
class TestElementsPane : public ZCGuiView, public ZRICdsElementsPane
{
    Q_OBJECT

public:
    // The kind only labels the events; the area passes 1, 2 and 3.
    TestElementsPane(ZCGuiDocument* document, QWidget* parent, int kind)
        : ZCGuiView(document, parent), m_kind(kind)
    {
    }

    // Locking the second pane gives "lock:2". No state is kept, so locking twice logs twice.
    void SetLocked(bool locked) override { Log((locked ? "lock:" : "unlock:") + std::to_string(m_kind)); }

private:
    int m_kind;
};

// Stands in for the properties view with no controls and no memory: what it was told can be read
// only from the log.
class TestPropertiesPanel : public ZCGuiView, public ZRICdsPropertiesPanel
{
    Q_OBJECT

public:
    using ZCGuiView::ZCGuiView;

    // The id is logged unchecked, so -1 appears as "properties:-1".
    void ShowElement(long id) override { Log("properties:" + std::to_string(id)); }
    void EnableControls(bool enable) override { Log(enable ? "controls:on" : "controls:off"); }
};

// Unlike the panel, this one remembers its state, so code that reads the expansion back gets what
// was last set.
class TestPropertiesHeader : public ZCGuiView, public ZRICdsPropertiesExpander
{
    Q_OBJECT

public:
    using ZCGuiView::ZCGuiView;

    bool IsPropertiesExpanded() const override { return m_expanded; }
    // Logs even when the value does not change, so a needless call shows up in the trace.
    void SetPropertiesExpanded(bool expanded) override
    {
        m_expanded = expanded;
        // The std::string is needed because two character pointers cannot be added.
        Log(std::string("expanded:") + (expanded ? "1" : "0"));
    }

private:
    // A new header starts collapsed, without an "expanded:0" event.
    bool m_expanded = false;
};

class TestElementsArea : public ZCGuiView, public ZRICdsElementsArea
{
    Q_OBJECT

public:
    // A new area shows all three columns, 0.2, 0.5 and 0.3 of its width.
    TestElementsArea(ZCGuiDocument* document, QWidget* parent);

    // True as well for a kind outside 1 to 3.
    bool IsPaneHidden(Css::ZRCssElemType kind) const override;
    // Changes only the hidden flag. After ShowPane(2, false), GetPaneWidth(2) still gives 0.5, so
    // showing the pane again brings its old width back.
    void ShowPane(Css::ZRCssElemType kind, bool show) override;
    double GetPaneWidth(Css::ZRCssElemType kind) const override;
    // The fraction is stored as given: it is not clamped, and the other two columns are not
    // adjusted to keep a sum of 1.
    void SetPaneWidth(Css::ZRCssElemType kind, double fraction) override;

    // Sets all three widths without an event, so a test can arrange a layout, as if the user had
    // dragged the columns, and keep the log for what the document does.
    void SetWidths(double subjects, double behaviors, double modifiers);

private:
    // The braces set all flags to false, which means every pane is shown. Slot 0 is kind 1.
    std::array<bool, 3> m_hidden{};
    std::array<double, 3> m_width{0.2, 0.5, 0.3};
};

// The document with its protected parts opened for tests.
class TestableDoc : public ZRCCdsDoc
{
public:
    using ZRCCdsDoc::GetHierarchicalLevel;
    using ZRCCdsDoc::GetNrOfGroups;
    using ZRCCdsDoc::SetErrorsWindow;
    using ZRCCdsDoc::ZRCCdsDoc;
};

// The errors window: writes "errors:refresh" and "errors:hide".
class TestErrorsWindow : public ZRICdsErrorsWindow
{
public:
    // The starting visibility is set without an "errors:show" event.
    explicit TestErrorsWindow(bool visible) : m_visible(visible) {}

    bool IsWindowVisible() const override { return m_visible; }
    // Also writes "errors:show", each time it is called, even if the window is already visible.
    void ShowWindow() override
    {
        m_visible = true;
        Log("errors:show");
    }
    // Logs whether or not the window is visible, so a refresh of a hidden window can be noticed.
    void Refresh() override { Log("errors:refresh"); }
    // The state changes before the event is written, and IsWindowVisible answers false from then
    // on.
    void HideWindow() override
    {
        m_visible = false;
        Log("errors:hide");
    }

private:
    bool m_visible;
};

// Registers the stand-in frame classes and the template of the coding-scheme frame for its lifetime.
class ScopedCdsFrameTemplate
{
public:
    // Registers the two classes first and then the template that refers to them by name. Keep one
    // instance at a time: the constructor expects the template id to be free and fails the test
    // otherwise.
    ScopedCdsFrameTemplate();
    // Undoes the registration in reverse order, so the template is gone before the classes it
    // names.
    ~ScopedCdsFrameTemplate();
    // A copy would unregister the template and classes in its destructor while the first object
    // still relied on them.
    ScopedCdsFrameTemplate(const ScopedCdsFrameTemplate&) = delete;
    ScopedCdsFrameTemplate& operator=(const ScopedCdsFrameTemplate&) = delete;
};

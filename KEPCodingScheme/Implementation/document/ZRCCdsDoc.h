#pragma once

#include "CDSClipboardElement.h"
#include "CssTypes.h"
#include "ZRCCdsHints.h"
#include "framework/ZRCGuiBaseDoc.h"
#include "shell/ZRCCdsExport.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class ZCGuiCmdUI;
class ZCGuiDlgInformation;
class ZRCCdsDialogLauncher;
class ZRCCodingSchemeSettings;
class ZRCCssElement;
class ZRCCssErrorManager;
class ZRCGuiComponentFrameWnd;
class ZRIApStNonConstInterface;
class ZRICdsElementsArea;
class ZRICdsErrorsWindow;
class ZRICdsPropertiesExpander;
class ZRICdsPropertiesPanel;
class ZRICssSReadInterface;
class ZRICssSWriteInterface;
class ZRICssUndoInterface;
struct CssUndoOutcome;
class ZRIPrjSConstInterface;

// The coding-scheme document: the controller of the editor component. Every change to the coding scheme
// goes through it: it checks the configuration lock and the limits, writes through the service's write
// interface, runs the automatic consistency check, sends one update hint to its views (UpdateAllViews with
// a Hint value and no sender) and, for changes the other components must see, an aspect code through the
// doc/view manager. Views and dialogs read through GetCSInterface and change nothing themselves.
//
// The document finds the windows of its frame among its views by what they are (ZRICdsElementsArea,
// ZRICdsElementsPane, ZRICdsPropertiesPanel, ZRICdsPropertiesExpander); where one does not exist, the
// steps that concern it are left out.
class KEPCDS_EXPORT ZRCCdsDoc : public ZRCGuiBaseDoc
{
public:
    // The component id of the coding-scheme editor and of its frame's document template.
    static constexpr long kTemplateId = 1206;

    // The update hints sent to the views (ZRCCdsHints.h), also named as members of the document.
    using Hint = ZRCCdsHint;
    using enum ZRCCdsHint;

    // What a modifier group dialog is opened for; it also chooses the title of the choice of kind.
    enum EDialogType : int
    {
        DialogTypeNewGroup = 0,
        DialogTypeEditGroup = 1,
        DialogTypeNewGroupForBehavior = 2,
        DialogTypeEditGroupForBehavior = 3,
    };
    // The answers of the choices of ShowAddBehaviorTypeDlg and AddNewAttributeGroup (2 is Cancel).
    static constexpr int kChoiceFirst = 11783;
    static constexpr int kChoiceSecond = 11785;

    // readInterface and writeInterface must not be null; none of the four is owned, and the host keeps
    // them alive as long as the document. Hides the modifiers pane in the stored pane state when the rights
    // service hides that function, then runs the full consistency check.
    ZRCCdsDoc(const ZRICssSReadInterface* readInterface, ZRICssSWriteInterface* writeInterface,
              const ZRIPrjSConstInterface* projectInterface, ZRIApStNonConstInterface* appStorageInterface);
    ~ZRCCdsDoc() override;

    const ZRICssSReadInterface* GetCSInterface() const { return m_readInterface; }
    ZRICssSWriteInterface* GetCSWInterface() const { return m_writeInterface; }
    ZRIApStNonConstInterface* GetAppStWriteIF() const { return m_appStorageInterface; }
    // The read interface's error manager.
    ZRCCssErrorManager* GetErrorManager() const;

    // Whether elements may be deleted; the host forbids and allows it (aspects 4 and 5).
    bool CanDeleteElement() const { return m_deleteAllowed; }
    void EnableDelete(bool enable) { m_deleteAllowed = enable; }

    // Component callbacks
    // Opens the panes (OnOpenCds).
    void OnStartComponent() override;
    // Unless activation is suppressed or this is the active component already: becomes the active
    // component, sends aspect 311 and runs the full check.
    void OnActivateComponent() override;
    // Only while this is the active component: stores the pane state, closes the windows and tells the
    // service (NotifyDeactivated).
    void OnDeactivateComponent(ZRCGuiComponentDoc* other) override;
    void OnSaveComponent() override;
    // Closes the coding-scheme frame and hides the errors window.
    void OnCloseAllWindows() override;
    bool OnUpdateComponent(long long code, QObject* object) override;
    // Reacts to the aspect codes that the host and the other components send, answering true for them:
    //   4, 5    forbid, allow deleting
    //   31      close the frame
    //   32-34   show the subjects, behaviors, modifiers pane; 35-37 hide it (37 then reloads the views)
    //   38-40   reload the views (hint 212)
    //   41, 42  add a behavior group, a modifier group (through their dialogs)
    //   87, 88  lock, unlock
    //   119     reopen the panes
    //   120     re-activate and reopen, only while this is the active component
    //   303     reload the subjects (hint 241)
    //   309     the settings were edited; only while this is the active component
    // 31 to 37 also suppress activation until the panes are reopened. Other codes get the base answer.
    bool UpdateGUIComponent(const ZRCGuiUpdateAspect& aspect) override;

    // Lock
    // Sends aspect 120, then hint 232, then passes the state to the element panes and the properties view.
    void UpdateLockCds(bool lock);
    void OnLockCds(bool lock);
    // After the coding-scheme settings were edited: hint 200, the full check when the automatic check is
    // on, and the lock state of the rights service.
    void UpdateAfterEditSettings();
    // The settings dialog's changes: the settings and the sampling method are written to the scheme, which
    // keeps and saves them; the observation settings follow the scheme's method (a method the scheme
    // refuses changes neither); then, while this is the active component, UpdateAfterEditSettings.
    void SetCodingSchemeSettings(const ZRCCodingSchemeSettings& settings, int samplingMethod);
    // The host's observation settings take the scheme's sampling method; the scheme is its one home.
    void FollowSamplingMethod() const;

    // Checking
    // The full check: by the errors window's refresh while it is visible, else by the error manager.
    void CheckAllElem();
    void CheckOneElem(long id);
    // While a batch is open, the automatic checks for single elements are gathered and run once per element
    // when the last batch ends: a dialog that writes many links of one behavior checks it once. Batches
    // nest; every Begin needs its End.
    void BeginCheckBatch();
    void EndCheckBatch();
    // While a hint batch is open, the hints that name elements are gathered: a run of hints of one code goes
    // out as one hint naming all their elements (each once, in the order first named), then aspect 118 once
    // when any of them came with it, then the properties form shows its element again when the run touched
    // it. A hint or an aspect of another kind sends the gathered run first, so the order of hints and
    // aspects stays as the operations give it. Batches nest; every Begin needs its End (ZRCCdsHintBatch).
    // Key-code generation runs in one: a batch of n codes sends one hint, not n.
    void BeginHintBatch();
    void EndHintBatch();
    // The check commands: create the errors window on first use (owned by the document, modeless), show
    // it and refresh it.
    void OnCheckCodingScheme();
    void OnClickedRebarCheckCds();

    // Commands of the coding-scheme menu and tool bar (pane toggles, column choosers, settings, check,
    // help). OnCommand answers true for the commands it carries out; OnCommandUI answers the state of the
    // document's commands and false for any other id.
    bool OnCommand(unsigned id) override;
    bool OnCommandUI(ZCGuiCmdUI& cmdUI) override;
    // 1 while the main window's tool bar (the control bar named kMainToolBarName) is shown, else 0.
    int GetShowToolbar() const;
    // The object name under which the main window keeps the tool bar that command 11676 shows and hides.
    static constexpr const char* kMainToolBarName = "controlBar59398";
    // Unless the configuration is locked: runs the new-element wizard. Refused, and reported, when the
    // behavior or group limit leaves no room for a group with one behavior. On Finish its records go to
    // the service in one call (AddWizardElements), the full check runs (through the errors window while
    // it is visible) and hint 212 and aspects 111 and 114 go out; Cancel writes nothing. Either way the
    // wizard's "do not show again" box is stored as warning 108 (false: not offered for a new scheme).
    void NewElementWizard();
    // Ask the host to show the coding-scheme settings (aspect 305).
    void OnShowCodingSchemeSettings();
    void OnClickedRebarSettings();
    // Unless the configuration is locked: a new element next to the selection of the active element pane
    // (InsertNewElement of its kind). OnAddGroupBelow adds a group through its dialog for the behaviors
    // pane (AddNewBehaviorGroup) and the modifiers pane (AddNewAttributeGroup).
    void OnAddElementBelow();
    void OnAddGroupBelow();

    // Creation, deletion and moves. Every editing operation is refused silently while the configuration
    // is locked (ZRCRmSService::IsConfigLocked): -1 or false, nothing changed, nothing sent.
    //
    // A new element of kind under parentId (-1: top level), named name unless name is empty. Refused (-1)
    // at an element limit (reported), for a name that is taken (subjects and behaviors; modifiers only
    // when the element of that name is a predefined nominal one) unless allowDuplicateName, under a
    // numeric modifier group that cannot hold values, or by the service. Under a numeric modifier group the
    // name is formatted as the group's number and the value marked numeric. Sends hint 217, 222 or 230 and
    // aspect 110, 111 or 112 by kind, then runs the automatic check for the new element.
    long AddNewElement(Css::ZRCssElemType kind, long parentId, const QString& name, bool allowDuplicateName);
    // A new, empty top-level group; refused (-1) at an element limit (reported) or by the service. Hints
    // and aspects as AddNewElement. The group limit is the caller's to check.
    long AddNewGroup(Css::ZRCssElemType kind);
    // Deletes the element (or its children) through the service, runs the automatic full check, sends
    // hint 214 (updateViews true) or 216 (false, the caller has updated its view) and aspect 115.
    bool DeleteElement(long id, bool updateViews);
    bool DeleteChildren(long id, bool updateViews);
    // An element added for the user to name, whose naming was cancelled, goes again without leaving a step:
    // the newest undo step is taken back when it is what added the element (nothing to redo is left), else
    // the element is deleted as DeleteElement (id, false) does. Notifications as DeleteElement (id, false).
    bool DiscardNewElement(long id);
    // Deletes the elements as DeleteElement (id, true) does, with one full check, one hint 214 naming
    // them all and one aspect 115 for the batch.
    bool DeleteElements(const std::vector<long>& ids);
    // Sets the elements inactive or active in order, runs the full check on the error manager when the
    // automatic check is on, sends hints 240 and 234 and aspect 118 (also for an empty list).
    bool InactivateElement(const std::vector<long>& ids, bool inactive);
    // Moves the element under groupId (-1: top level) as its first child. Refused, and reported, at the
    // group limit (when the target has no children yet, so that the move may make a new group) and at the
    // depth limit; a refusal of the service is displayed from the service's own report. Runs the automatic
    // check for the element and sends hint 213 and aspect 118 whether moved or not (not for an unknown
    // element).
    bool MoveElementUnder(long groupId, long elementId);
    // Forwarded to the write interface; no hint, no check.
    bool MoveElementBetween(long a, long b, long d);
    bool MoveToFirstPosInGroup(long id);
    void SetDragOrder(long id, double order);
    bool SetGroup(long id, bool group);

    // Element properties. Each writes one property of one element through the service, then sends its
    // hint; some also run the automatic check for the element (or in full) and send aspect 118. Most answer
    // false, with nothing written or sent, for an element that is not there (or not of the kind the
    // property belongs to); those that answer with the service's result leave that test to the service
    // and send their hint whatever it answers.
    //
    // An empty name is replaced by the service's fallback name. updateViews false (the caller has shown
    // the name already) sends only aspect 118: no hint, no check.
    bool SetElementName(long id, const QString& name, bool updateViews);
    bool SetElementLongName(long id, const QString& text);
    // The service's answer.
    bool SetElementDesription(long id, const QString& text);
    // Hint 204 with updateViews, else 205 (inside a batch; no view reacts). check runs the automatic check
    // for the element.
    bool SetElementStartCode(long id, const QString& code, bool updateViews, bool check);
    bool SetElementFill(long id, std::uint32_t colour, long pattern);
    bool SetMediaFileName(long id, const QString& path);
    bool SetPicture(long id, const QString& path);
    bool SetSoundFileName(long id, const QString& path);
    // Also refreshes the properties view for the element when it is open.
    bool SetAlwaysAddComment(long id, bool addComment);
    bool SetBehaviorState(long id, bool state);
    bool SetBehaviorDefault(long id, bool isDefault);
    // False for an element that is not a behavior. The check always runs (when the automatic check is on);
    // check is kept for the callers and not used.
    bool SetBehaviorStopCode(long id, const QString& code, bool check);
    // The service's answer (false for an element that is not a behavior group).
    bool SetMutExclusiveBehTree(long id, bool mutExclusive);
    bool SetExhaustive(long id, bool exhaustive);
    // Nothing is written or sent when the flag has the value already.
    bool SetAttribNumeric(long id, bool numeric);
    // Nothing is written or sent when the flag has the value already. A group that becomes free entry
    // loses its values (each deleted as DeleteElement (value, false) does).
    bool SetAttribPredefined(long id, bool predefined);
    bool SetAttribRequired(long id, bool required);
    bool SetAttribMutExclusive(long id, bool mutExclusive);
    bool SetAttribRangeFrom(long id, float value);
    bool SetAttribRangeTo(long id, float value);
    bool SetAttribPrecision(long id, long precision);
    // A value of a numeric modifier group takes only names made of digits, '-', '.' and ',' (refused and
    // reported otherwise, also when empty) and gets a fresh start code; any other element is renamed as
    // SetElementName (id, name, true) does.
    bool SetAttributeName(long id, const QString& name);

    // Display texts. The values of a predefined group joined with "; ", the free-entry description of a
    // free numeric group, else nothing.
    QString GetAttributeValueText(long id) const;
    // The names of every modifier (values of numeric groups only with includeNumericValues), or of every
    // element of kind (top-level ones only with topLevelOnly), in ascending id order, separated by
    // separator.
    QString GetAllAttribNames(const QString& separator, bool includeNumericValues) const;
    QString GetAllElementNames(Css::ZRCssElemType kind, const QString& separator, bool topLevelOnly) const;

    // Links. A connection links a behavior (first) with a modifier; a restriction a subject with a behavior
    // element, given in either order. Adding an existing link is reported and refused; removing an absent
    // one answers false.
    bool AddNewConnection(long behaviorId, long modifierId);
    bool RemoveConnection(long behaviorId, long modifierId);
    bool AddNewRestriction(long a, long b);
    bool RemoveRestriction(long a, long b);
    // Many restrictions at once, each pair in either order: the missing ones of added are added, the
    // present ones of removed are removed (the rest is left as it is, without a report). One hint and one
    // aspect for what was added, one for what was removed, one automatic check: the cost of a check does not
    // grow with the number of pairs. True when anything changed.
    bool ApplyRestrictions(const std::vector<std::pair<long, long>>& added,
                           const std::vector<std::pair<long, long>>& removed);
    // Forwarded to the service; no hint, no check.
    void SetAllRestrictions(long id);
    void SetSubjectGroupMembership(long subjectId, Css::ECssSubjectGroup group);

    // Key codes. An inactive element neither loses nor gets a code.
    //
    // A free start code from the service, stored as SetElementStartCode (id, code, updateViews, check);
    // false when the element is inactive or the service has none.
    bool GenerateStartCode(long id, bool updateViews, bool check);
    // A free stop code stored as SetBehaviorStopCode; false for inactive elements, when the service has
    // none, and for elements that are not behaviors. A behavior that needs no stop code (NeedsStopCode of the
    // read interface) gets none and keeps the one it holds: true, nothing written.
    bool GenerateStopCode(long id, bool check);
    // Under the wait cursor: clears the codes of every active element of kind (of the stop codes, only those
    // of behaviors that need one), then gives them new ones in the service's order, stopping (reported) at
    // the first that gets none; the elements after it keep an empty code. True when every active element got
    // a code. Each sends one hint for the batch (205 for the start codes, 221 for the stop codes) naming
    // every element whose code it cleared or gave, and one aspect 118. The start codes are followed by the
    // full check whatever the automatic-check setting; the stop codes check each behavior once. The calling
    // view refreshes the rows the quiet hint 205 names.
    bool GenerateAllStartCodes(Css::ZRCssElemType kind);
    bool GenerateAllStopCodes(Css::ZRCssElemType kind);

    // Clipboard
    // The service's records for ids, in the order of ids.
    void Copy(const std::vector<long>& ids, std::vector<CDSClipboardElement>& records) const;
    // Places the records under targetId (next to it when it is not a group; -1: top level); newIds gets
    // the new ids. Refused as a whole, reported and with nothing changed, when the element, depth or group
    // limit would be exceeded; refused by the service, with nothing changed and nothing sent. Runs the
    // automatic full check and sends hint 212 (no aspect).
    bool Paste(std::vector<long>& newIds, const std::vector<CDSClipboardElement>& records, long targetId,
               Css::ZRCssElemType kind);
    // One new element of kind per non-empty line (LF separated, a CR before the LF dropped) with up to
    // three tab-separated fields: name, description, start key code (its first three characters, up to
    // the next tab). The elements go under targetId, or next to it when it is not a group; lines whose
    // element cannot be added are skipped. Ends with hints 212, 223 and 226.
    bool Paste(const QString& text, long targetId, Css::ZRCssElemType kind);

    // Panes
    // (Re)opens the panes: activation, the stored pane visibility and widths, the frame's layout, an empty
    // properties form.
    void OnOpenCds();
    // Shows (activating or opening the frame) or closes the coding-scheme frame.
    void OnShowCodingScheme(bool show);
    // Show or hide one pane; showing opens the frame when it is not open, hiding the last visible pane
    // closes it.
    void OnShowSubjects(bool show);
    void OnShowBehaviors(bool show);
    void OnShowAttributes(bool show);
    // Gives the panes their stored widths and the properties area its stored state.
    void InitPanes();
    // Stores the pane widths, the pane visibility (hidden without frame) and the properties-area state.
    void SavePanesInfo();
    // True when the kind's column is hidden, and for every kind while the frame is closed.
    bool IsPaneHidden(Css::ZRCssElemType kind) const;
    // Makes the element view of kind the frame's active view; false when there is none.
    bool ActivateCdsPane(Css::ZRCssElemType kind);
    // Shows the element's pane and selects the element there as the only selected row.
    void ActivateElement(long id);
    // The elements area of the frame: activates the open frame (existed true), or opens it when create
    // is true (existed false); null when there is no frame afterwards. existed may be null.
    ZRICdsElementsArea* GetForceFrame(bool create, bool* existed);
    // Shows the element (-1: none) in the properties view, and starts editing one of its fields there;
    // nothing without a properties view.
    void UpdatePropertiesView(long id);
    void EditProperty(Css::ZRCssElemType kind, int field);
    // Adds an element at the selection of the pane of kind.
    void InsertNewElement(Css::ZRCssElemType kind);

    // New groups, each through its dialog; nothing happens while the configuration is locked, and the
    // group limit (10018) is reported (0xA02B2E24) with nothing created.
    //
    // A new behavior group in the behavior group dialog (the instantaneous-sampling form under sampling
    // method 2). OK keeps it and restricts every subject to it; any other end deletes it. Then hint 234,
    // aspects 111 and 114 and the automatic full check. secondFlag is not read.
    void AddNewBehaviorGroup(bool offerExhaustive, bool secondFlag, bool exhaustive);
    // Asks nominal or numeric (a task dialog), creates the group and shows its dialog with (show back link,
    // blockOnErrors, type, behaviorId). OK: aspect 112, the automatic full check, the new id. Cancel deletes
    // the group: -1, unless the back link was used, which asks again. -1 also when the choice is cancelled.
    long AddNewAttributeGroup(bool blockOnErrors, EDialogType type, long behaviorId);

    // Undo. Every editing operation above is one undo step, named for the Edit menu; operations called
    // while a step is open (a user action of several operations, see ZRCCdsUndoStep) join that step. A
    // refused operation leaves no step. Without an undo history in the service all of this does nothing.
    void BeginUndoStep(const QString& name);
    // name is called only for a step that is not nested in another.
    void BeginUndoStep(const std::function<QString()>& name);
    void EndUndoStep();
    // Takes back what the open step has changed so far and shows the scheme as it is again.
    void AbandonUndoStep();
    // False while the configuration is locked.
    bool CanUndo() const;
    bool CanRedo() const;
    // The Edit menu's texts: "Undo Rename 'walk'", "Redo Paste 10 000 elements"; "Undo" and "Redo" alone
    // when there is nothing.
    QString GetUndoText() const;
    QString GetRedoText() const;
    // Takes back (makes again) the newest step, then sends the hints that make every pane and the
    // properties form show the result (hint 212 when the tree changed or many elements did), aspect 118,
    // and runs the full check. False when there was nothing to do or the configuration is locked.
    bool Undo();
    bool Redo();
    // For step names: the element's name in single quotes; "10 000 elements".
    QString QuotedName(long id) const;
    static QString CountOfElements(std::size_t count);
    // The one element's quoted name, else the count: "'walk'", "200 elements".
    QString NamesOf(const std::vector<long>& ids) const;

protected:
    // Asks how behaviors are to be added: kChoiceFirst (a group), kChoiceSecond (the wizard) or 2 (Cancel).
    int ShowAddBehaviorTypeDlg();

    // Shows the help window, building it for the scheme's sampling method when it is not open; it lives until
    // the user closes it or the document goes.
    void ShowHelpDlg();

    // Gives the document its errors window, owned from then on (replacing the one it had).
    void SetErrorsWindow(std::unique_ptr<ZRICdsErrorsWindow> window);

    // The deepest level among clipboard records: a record whose parent is an earlier record lies one
    // level below it; any other record (also a child listed before its parent) is at level 0.
    long GetHierarchicalLevel(const std::vector<CDSClipboardElement>& records) const;
    // The records that are the parent of a later record.
    long GetNrOfGroups(const std::vector<CDSClipboardElement>& records) const;

private:
    bool IsMaxElementCountReached(Css::ZRCssElemType kind);
    unsigned GetErrorMaxElementsID(Css::ZRCssElemType kind) const;
    void ShowErrorMaxElementsReached(Css::ZRCssElemType kind, int max) const;
    int CalculateNroSubjects() const;

    bool IsActiveComponent() const;
    bool IsEditingLocked() const;
    // The element whose property a setter writes: null while editing is locked or when there is none.
    ZRCCssElement* GetEditableElement(long id);
    bool IsAutomaticCheckOn() const;
    // The launcher that restricts subjects to behavior groups, while there is something to restrict.
    ZRCCdsDialogLauncher* RestrictionsLauncher() const;
    // The automatic check for one element, and the automatic full check (CheckAllElem).
    void RunAutomaticCheck(long id);
    void RunAutomaticFullCheck();
    void SendHint(Hint hint);
    // The hint naming the elements (ZRCCdsHintElements as its object); their kinds are read now, so that
    // a hint about a deletion is sent with the kinds taken before it.
    void SendHint(Hint hint, const std::vector<long>& ids);
    void SendHint(Hint hint, const std::vector<long>& ids, const std::vector<Css::ZRCssElemType>& kinds);
    std::vector<Css::ZRCssElemType> KindsOf(const std::vector<long>& ids) const;
    void SendAspect(long code);
    // Sends the run of hints that the open hint batch has gathered, if any.
    void SendGatheredHints();
    // Hint and aspect for an element or group added of kind.
    void SendAdded(Css::ZRCssElemType kind);
    // Reports errorId with the code location; displays the reports when the error service says so.
    static void ReportError(unsigned errorId, const QStringList& arguments, const char* function,
                            const char* file);

    // The element exists and is active.
    bool IsActiveElement(long id) const;
    // The element is active and takes a key code (ZRCCssElement::TakesKeyCode): generation gives it one.
    bool TakesGeneratedCode(long id) const;
    // The element is active and needs a stop code: the stop-code generations clear it and give it one.
    bool TakesGeneratedStopCode(long id) const;
    // Whether pasting records under targetId would exceed the element, depth or group limit; reports the
    // first limit it meets.
    bool IsPasteLimitReached(const std::vector<CDSClipboardElement>& records, long targetId,
                             Css::ZRCssElemType kind) const;
    // One line of a text paste: a new element under parent with the line's fields.
    void PasteTextLine(const QString& line, long parent, Css::ZRCssElemType kind);
    // Name, description and start code of a new element from the fields of one pasted line.
    void FillFromTextLine(long id, const QString& line);
    // AddNewElement without the automatic check, for callers that fill the element in first.
    long CreateNewElement(Css::ZRCssElemType kind, long parentId, const QString& name,
                          bool allowDuplicateName);

    ZRICssUndoInterface* UndoInterface() const;
    bool Replay(bool undo);
    // methodBefore: the scheme's sampling method before the step was replayed.
    void ShowUndoOutcome(const CssUndoOutcome& outcome, int methodBefore);

    ZRICdsElementsArea* ElementsArea() const;
    ZRICdsPropertiesPanel* PropertiesPanel() const;
    // A properties form showing the element shows what it holds now.
    void RefreshProperties(long id);
    ZRICdsPropertiesExpander* PropertiesExpander() const;
    // The frame open for this document, and the frame that holds its elements area.
    ZRCGuiComponentFrameWnd* CdsFrame() const;
    ZRCGuiComponentFrameWnd* ElementsAreaFrame() const;
    // Activates the frame when it is open (true) or opens it (false).
    bool ActivateOrOpenFrame();
    void HideSubjectsPane();
    void HideBehaviorsPane();
    void HideAttributesPane();
    // Stores one pane's width as the elements area has it.
    void StorePaneWidth(Css::ZRCssElemType kind);
    // Closes the frame of the elements area, or else the frame open for this document.
    void CloseCdsFrame();

    const ZRICssSReadInterface* m_readInterface;
    ZRICssSWriteInterface* m_writeInterface;
    const ZRIPrjSConstInterface* m_projectInterface; // kept for the host; the document does not use it
    ZRIApStNonConstInterface* m_appStorageInterface;
    std::unique_ptr<ZRICdsErrorsWindow> m_errorsDlg; // null until SetErrorsWindow gives it one
    // 1 while the host has asked for panes to be shown or hidden (aspects 31 to 37) and activation is not
    // to follow; reset by the next OnOpenCds or successful activation.
    int m_activationSuppressed = 0;
    bool m_deleteAllowed = true;
    int m_checkBatch = 0;
    std::set<long> m_batchedChecks;
    // The open hint batches and the run of hints they have gathered (hint 0: none).
    struct GatheredHints
    {
        long hint = 0;
        std::vector<long> ids;
        std::set<long> named;
        std::vector<Css::ZRCssElemType> kinds;
        bool aspectChanged = false;
        std::set<long> propertiesToRefresh;
    };
    int m_hintBatch = 0;
    GatheredHints m_gathered;
    // Modeless; cleared by Qt when the user closes it (the window deletes itself), deleted with the document.
    QPointer<ZCGuiDlgInformation> m_helpDlg;
};

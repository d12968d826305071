#pragma once

#include "CssDisplayOrder.h"
#include "CssIdAllocator.h"
#include "CssKeyCodeIndex.h"
#include "CssKeyCodeScopes.h"
#include "CssLinkStore.h"
#include "CssSchemeData.h"
#include "CssUndoJournal.h"
#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssElementObserver.h"
#include "ZRCCssErrorManager.h"
#include "ZRICssSReadInterface.h"
#include "ZRICssSWriteInterface.h"
#include "ZRICssUndoInterface.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// A coding scheme: the elements with their tree, display order, links, key codes, settings and pane state.
// Implements both service interfaces; the editor reads and writes the scheme only through them.
//
// Rules the scheme keeps (beyond the interface comments):
// - Ids are handed out ascending and never reused (the counter is kept in the file).
// - The two fixed subject groups (continuous 0, instantaneous 1) are the only top-level subjects; they cannot
//   be deleted, moved, renamed, inactivated or made plain elements. A subject's sampling group is the fixed
//   group its tree hangs from, so moving it under the other fixed group changes its membership.
// - Every parent is a group of the child's kind. A numeric modifier group holds only values, and nothing is
//   added to one in range mode; a value is numeric exactly when its group is (also after element setters).
// - Moves and pastes stay within the depth limit: level of the target + 1 + sub-levels of the moved tree
//   must not exceed GetMaxDepth().
// - No active element sits inside an inactive group: inactivating a group inactivates its subtree, activating
//   an element activates its inactive ancestors (SetInactive also activates the subtree), and an element
//   added, moved or pasted into an inactive group becomes inactive. The element setter keeps this too.
// - Names and key codes hold no control characters (tabs, line breaks): in names each run becomes one
//   blank, in codes they are dropped; names are cut to GetMaxNameLength(), and a name left empty takes the
//   fallback name. This holds for every setter, the element setters included.
// - Key codes are at most ZRCCodingSchemeSettings::kMaxKeyCodeLength characters; longer ones are cut.
//   The key-code length setting below that is the consistency check's to enforce. Proposals follow the
//   scopes of CssKeyCodeScopes (groups take part like any element) and the order of CssKeyCodeProposer, up to
//   the key-code length setting; codes of inactive elements do not block them.
// - Element objects stay at one address while the element exists. The scheme observes every element, so
//   its indexes and the modified flag follow any setter. Setting a structural flag through an element setter
//   in a way that would break the tree (a group with children made a plain element, a fixed group
//   inactivated) is undone at once; non-finite modifier ranges become 0. Parent and order belong to the scheme
//   and change only through the moves: SetParentId or SetOrder on an element of the scheme is put back.
// - The expanded state of rows is view state: kept and saved, but it does not mark the scheme modified.
//   Everything else does, when it changes a value (setting a value to what it is changes nothing).
// - Every change of the scheme's data (elements, tree, links, settings, the id counter) is recorded in the
//   undo journal as it is made; the pane state and the expanded state are view state and are not. Undo and
//   redo put the recorded values back through the same indexes, keeping element ids; the corrections above
//   are not made again then, since the state put back is one the scheme had.
//
// The scheme is neither copyable nor movable: its elements and its error manager point back to it.
class CssCodingScheme final : public ZRICssSReadInterface,
                              public ZRICssSWriteInterface,
                              public ZRICssUndoInterface,
                              private ZRCCssElementObserver,
                              private CssLinkLookup
{
public:
    static constexpr long kDefaultMaxDepth = 8;

    // A new scheme: the two fixed subject groups and one subject in each group that the sampling method
    // shows (continuous only, instantaneous only, or both), so that it holds nothing the panes hide.
    explicit CssCodingScheme(int samplingMethod = Css::SamplingContinuous);
    // A scheme from validated data (the file reader checks structure and values first).
    static std::unique_ptr<CssCodingScheme> FromData(CssSchemeData&& data);
    ~CssCodingScheme() override;
    CssCodingScheme(const CssCodingScheme&) = delete;
    CssCodingScheme& operator=(const CssCodingScheme&) = delete;

    // Whether anything was changed since the scheme was made, loaded or last marked saved.
    bool IsModified() const { return m_modified; }
    // Marking the scheme unmodified (saved) also marks the clean state of the undo history.
    void SetModified(bool modified)
    {
        m_modified = modified;
        if (!modified) {
            m_journal.MarkClean();
        }
    }

    // The deepest level an element may take (moves, pastes, additions). The host sets it from its rights.
    // At least 2: subjects always sit inside a sampling group.
    long GetMaxDepth() const { return m_maxDepth; }
    void SetMaxDepth(long depth) { m_maxDepth = depth < 2 ? 2 : depth; }

    // The most characters a name may have (0: no limit). The host sets it from its rights; every name set
    // afterwards, by any path, is fitted to it (see CssTextFit). Names already in the scheme stay until
    // FitNamesAndCodes.
    std::size_t GetMaxNameLength() const { return m_maxNameLength; }
    void SetMaxNameLength(long length)
    {
        m_maxNameLength = length > 0 ? static_cast<std::size_t>(length) : 0;
    }
    // Fits every name and key code of the scheme (a loaded file may hold what the editors would not let
    // in); returns the ids of the elements it changed, ascending.
    std::vector<long> FitNamesAndCodes();

    // For saving: the next id to be handed out, every link, the pane state.
    long PeekNextId() const { return m_ids.Peek(); }
    std::vector<std::pair<long, long>> GetAllConnections() const { return m_connections.All(); }
    std::vector<std::pair<long, long>> GetAllRestrictions() const { return m_restrictions.All(); }
    const CssPaneState& GetPaneState() const { return m_panes; }
    ZRICssMessageSink* GetMessageSink() const { return m_sink; }
    // Fields of other programs that the scheme has no place for (JSON object text, empty for none), kept
    // verbatim by the file: the document's own, and a connection's, dropped with the connection.
    const std::string& GetForeign() const { return m_foreign; }
    void SetForeign(const std::string& json);
    const std::string& GetConnectionForeign(long behaviorId, long modifierId) const;
    // Ignored when there is no such connection.
    void SetConnectionForeign(long behaviorId, long modifierId, const std::string& json);

    // Behavior elements with a direct connection to the modifier, ascending.
    std::vector<long> GetLinkedBehaviors(long modifierId) const;
    // The reverse connection lookups of this scheme, for CssKeyCodeScopes; valid as long as the scheme.
    const CssLinkLookup& GetLinkLookup() const { return *this; }

    // ZRICssSReadInterface
    const ZRCCodingSchemeSettings& GetSettings() const override { return m_settings; }
    ZRCCssErrorManager* GetErrorManager() const override { return m_errorManager.get(); }
    int GetSamplingMethod() const override { return m_samplingMethod; }
    bool CanDeleteScoredElements() const override { return m_settings.CanDeleteScoredElements(); }

    const ZRCCssElement* GetElement(long id) const override;
    const ZRCCssElement* GetSubject(long id) const override;
    const ZRCCssBehavior* GetBehavior(long id) const override;
    const ZRCCssAttribute* GetAttribute(long id) const override;
    const ZRCCssElementMap& GetElementMap() const override { return m_elements; }
    std::vector<long> GetElementIds(Css::ZRCssElemType kind) const override;
    long GetNrOfElements(Css::ZRCssElemType kind, bool activeOnly) const override;
    long GetNrOfGroups(Css::ZRCssElemType kind) const override;
    long CountSubjects(bool instantaneous, long parentId, bool activeOnly) const override;
    std::vector<long> GetBehaviorGroupIds(bool includeInactive) const override;

    bool IsGroup(long id) const override;
    bool IsFixedGroup(long id) const override;
    long GetParentId(long id) const override;
    long GetLevel(long id) const override;
    long GetSubLevels(long id) const override;
    bool HasSubElements(long id) const override;
    std::vector<long> GetChildIds(long id) const override;
    void GetOrderedChildren(long id, Css::OrderedIdMap& children, bool includeInactive) const override;
    void GetTopLevelElements(Css::ZRCssElemType kind, Css::OrderedIdMap& elements,
                             bool includeInactive) const override;
    void GetTopLevelSubjects(Css::OrderedIdMap& elements, bool includeInactive) const override;
    void GetTopLevelAttributes(Css::OrderedIdMap& elements, bool includeInactive) const override;
    long GetSubjectGroupId(Css::ECssSubjectGroup membership) const override;
    Css::ECssSubjectGroup GetSubjectGroupMembership(long id) const override;

    bool IsElementInactive(long id) const override;
    bool IsElementScored(long id) const override;
    bool IsStateBehavior(long id) const override;
    bool NeedsStopCode(long id) const override;
    bool IsBehaviorDefault(long id) const override;
    std::wstring GetBehaviorStopCode(long id) const override;
    bool IsMutExclusiveGroup(long id) const override;
    bool IsExhaustiveGroup(long id) const override;
    long GetDefaultBehavior(long id) const override;
    std::uint32_t GetElementColor(long id) const override;

    bool IsAttribNumeric(long id) const override;
    bool IsNumericAttribGroup(long id) const override;
    bool IsNumericAttribValue(long id) const override;
    bool CanHoldAttribValues(long id) const override;
    bool IsFreeAttribGroup(long id) const override;
    bool HasAttribValueList(long id) const override;
    bool HasNoAttribFill(long id) const override;
    bool IsAttribValueKindFixed(long id) const override;
    bool IsAttribRequired(long id) const override;
    bool IsAttribMutExclusive(long id) const override;

    const ZRCCssElement* FindElementByKindAndName(Css::ZRCssElemType kind,
                                                  const std::wstring& name) const override;
    long FindElementByName(const std::wstring& name) const override;
    // "Subject 12": the kind's word and the element's id, or the next free number when another element of
    // the kind already has that name.
    std::wstring GetFallbackName(long id) const override;
    std::wstring GetNewElementName(Css::ZRCssElemType kind, int n) const override;
    // Qualified names carry the parent's name ("Mood: happy"), except below the fixed subject groups.
    std::wstring GetElementDisplayName(long id, bool qualified) const override;

    std::wstring GetNewStartCode(long id) const override;
    bool GetNewStopCode(long id, std::wstring& code) const override;

    bool HasConnection(long behaviorId, long modifierId) const override;
    bool HasConnections(long behaviorId) const override;
    // Direct connections of the behavior element only (not those of its groups).
    void GetConnectedAttributes(std::vector<long>& ids, long behaviorId, bool groups,
                                bool values) const override;
    bool HasRestriction(long a, long b) const override;
    // For a subject element the behavior elements it is restricted to; for a behavior element its subjects.
    void GetRestrictions(std::vector<long>& ids, long subjectId) const override;
    // Every plain subject, ascending, when the scheme has at least one behavior group.
    std::vector<long> GetRestrictionCandidates() const override;

    bool IsPaneVisible(int pane) const override;
    double GetPaneWidth(int pane) const override;
    bool GetPropertiesPaneState() const override { return m_panes.propertiesExpanded; }

    void Copy(const std::vector<long>& ids, std::vector<CDSClipboardElement>& records) const override;

    // ZRICssSWriteInterface
    void SetMessageSink(ZRICssMessageSink* sink) override { m_sink = sink; }
    void SetSettings(const ZRCCodingSchemeSettings& settings) override;
    // 1, 2 or 3; other values are ignored.
    void SetSamplingMethod(int method) override;

    ZRCCssElement* GetElement(long id) override;
    ZRCCssBehavior* GetBehavior(long id) override;
    ZRCCssAttribute* GetAttribute(long id) override;

    // The new element is appended to its parent's children and named GetNewElementName (kind, 0); a value
    // under a numeric group is numeric and named with the first whole number its siblings do not use.
    long AddNewElement(Css::ZRCssElemType kind, long parentId) override;
    // Subject groups go under the continuous-sampling group.
    long AddNewGroup(Css::ZRCssElemType kind) override;
    void DeleteElement(long id, bool updateViews) override;
    void DeleteChildren(long id, bool updateViews) override;
    bool AddWizardElements(const std::vector<std::int32_t>& order,
                           const WizardElementRecordMap& records) override;

    void SetElementName(long id, const std::wstring& name) override;
    void SetElementStartCode(long id, const std::wstring& code) override;
    bool SetElementDescription(long id, const std::wstring& text) override;
    void SetElementFill(long id, std::uint32_t colour, long pattern) override;
    void SetInactive(long id, bool inactive) override;
    bool SetGroup(long id, bool group) override;
    void SetBehaviorState(long id, bool state) override;
    void SetBehaviorStopCode(long id, const std::wstring& code) override;
    bool SetMutExclusiveBehTree(long id, bool mutExclusive) override;
    bool SetExhaustive(long id, bool exhaustive) override;
    // Switching a group also switches its values; single links to values that became numeric are dropped.
    void SetAttribNumeric(long id, bool numeric) override;
    void SetAttribPredefined(long id, bool predefined) override;
    void SetAttribRequired(long id, bool required) override;
    void SetAttribMutExclusive(long id, bool mutExclusive) override;
    // Non-finite values are ignored.
    void SetAttribRangeFrom(long id, float value) override;
    void SetAttribRangeTo(long id, float value) override;
    void SetAttribPrecision(long id, long precision) override;
    // Moves the subject (or subject group) under the fixed group of the sampling group, at the end.
    void SetSubjectGroupMembership(long subjectId, Css::ECssSubjectGroup group) override;
    void SetScored(long id, bool scored) override;

    // Appends the element to the group's children. For subjects, -1 means the fixed group of the element's
    // own sampling group.
    bool MoveElementUnder(long groupId, long elementId) override;
    bool MoveUnderGroup(long groupId, long elementId) override;
    // b is where the caller expects d to end up before; d always goes right after a. With a = -1 and b set,
    // d goes right before b.
    bool MoveElementBetween(long a, long b, long d) override;
    bool MoveToFirstPosInGroup(long id) override;
    void SetDragOrder(long id, double order) override;
    void ResetElement(long id) override;

    bool AddNewConnection(long behaviorId, long modifierId) override;
    bool RemoveConnection(long behaviorId, long modifierId) override;
    // Either order of subject and behavior element is accepted.
    bool AddNewRestriction(long subjectId, long otherId) override;
    bool RemoveRestriction(long subjectId, long otherId) override;
    // A subject element gets every behavior group; a behavior element every plain subject.
    void SetAllRestrictions(long id) override;

    // Panes 1 (subjects), 2 (behaviors), 3 (modifiers); others are ignored. Widths are clamped to 0..1.
    void SetPaneVisible(int pane, bool visible) override;
    void SetPaneWidth(int pane, double fraction) override;
    void SetPropertiesPaneState(bool state) override;
    // Nothing to release: the scheme keeps no state per activation of the editor.
    void NotifyDeactivated() override {}

    bool Paste(std::vector<long>& newIds, const std::vector<CDSClipboardElement>& records, long targetId,
               Css::ZRCssElemType kind) override;
    ZRICssUndoInterface* GetUndoInterface() override { return this; }

    // ZRICssUndoInterface
    void BeginUndoStep(const std::wstring& name) override { m_journal.Begin(name); }
    void EndUndoStep() override { m_journal.End(); }
    void AbandonUndoStep() override;
    bool IsUndoStepOpen() const override { return m_journal.IsStepOpen(); }
    bool CanUndo() const override { return !m_journal.IsStepOpen() && m_journal.CanUndo(); }
    bool CanRedo() const override { return !m_journal.IsStepOpen() && m_journal.CanRedo(); }
    std::wstring GetUndoName() const override { return m_journal.UndoName(); }
    std::wstring GetRedoName() const override { return m_journal.RedoName(); }
    bool Undo(CssUndoOutcome& outcome) override;
    bool Redo(CssUndoOutcome& outcome) override;
    void ClearUndoHistory() override { m_journal.Clear(); }
    void ForgetRedo() override { m_journal.ClearRedo(); }
    void SetUndoLimits(std::size_t steps, std::size_t bytes) override { m_journal.SetLimits(steps, bytes); }
    std::size_t GetUndoMemory() const override { return m_journal.Bytes(); }
    const CssUndoJournal& GetUndoJournal() const { return m_journal; }

private:
    friend class CssClipboardPaster;
    friend class CssWizardImporter;

    // The flags the indexes were filled with for one element, so that a change can be taken out again
    // exactly. Texts are not copied: they are the element's own, except the one an observed change replaced.
    struct Indexed
    {
        Css::ZRCssElemType kind = Css::None;
        long parent = -1;
        bool active = true;
        bool group = false;
        bool fixed = false;
        bool countsStartCode = false;
        bool countsStopCode = false;
    };

    struct Blank
    {
    };
    explicit CssCodingScheme(Blank);

    void OnElementChanging(const ZRCCssElement& element, Field field) override;
    void OnElementChanged(const ZRCCssElement& element, Field field,
                          const std::wstring& previousText) override;
    const std::vector<long>& LinkedBehaviors(long modifierId) const override;
    const std::set<long>& LinkedInside(long behaviorElement) const override;

    // Every change of connections goes through these two, so that m_linkedInside stays right.
    bool Connect(long behaviorId, long modifierId);
    bool Disconnect(long behaviorId, long modifierId);
    // Every change of restrictions goes through these two, so that it is recorded.
    bool Restrict(long subjectId, long behaviorId);
    bool Unrestrict(long subjectId, long behaviorId);
    // Enters or removes a behavior element with links of its own in the sets of its ancestors.
    void MarkLinkedInside(long behaviorElement, bool linked);

    ZRCCssElement* Find(long id) const { return m_elements.Get(id); }
    static long ListKey(Css::ZRCssElemType kind, long parent);
    // Creates an element at the end of parent's children; the caller has checked that it may go there. A
    // behavior group is allowed for every subject.
    ZRCCssElement* CreateElement(Css::ZRCssElemType kind, long parent, bool group, const std::wstring& name);
    void Adopt(std::unique_ptr<ZRCCssElement> element);
    void Index(long id);
    // changed and previous name the text that an observed change has just replaced (Field::Expanded: none).
    void Unindex(long id, Field changed = Field::Expanded, const std::wstring& previous = {});
    void Reindex(long id, Field changed = Field::Expanded, const std::wstring& previous = {});
    // The children of a behavior group again: whether their stop codes count follows the group's flags.
    void ReindexChildren(long group);
    CssKeyCodeIndex& ModifierCodes(long parent);
    void EraseSubtree(long id);
    void CollectSubtree(long id, std::vector<long>& ids) const;
    bool IsInSubtree(long id, long root) const;
    long RootOf(long id) const;
    std::wstring UniqueName(const std::wstring& base, Css::ZRCssElemType kind, int firstNumber) const;
    bool NameTaken(Css::ZRCssElemType kind, const std::wstring& name) const;
    // Whether count more ids fit in 32 bits.
    bool IdsLeft(std::size_t count) const;
    std::wstring FreeNumericValueName(long group) const;

    // Why an element may not go under parent (empty when it may). parent -1 is the top level.
    std::wstring MoveRefusal(long elementId, long parent) const;
    // Why an element of the kind may not be created under parent; levelsBelow is the height of what goes
    // there.
    std::wstring PlacementRefusal(Css::ZRCssElemType kind, bool group, bool numericValue, long parent,
                                  long levelsBelow) const;
    long ResolveMoveTarget(long groupId, long elementId) const;
    void Reparent(long id, long parent);
    // The parent change itself, with the indexes and the linked-inside sets following.
    void ChangeParent(long id, long parent);

    // Undo journal: the element's place, before a step first changes it.
    void RecordPlace(long id);
    bool Replay(std::unique_ptr<CssUndoJournal::Step> step, CssUndoOutcome& outcome);
    // Takes back one record (and records how to make it again).
    void Apply(CssUndo::Record& record, CssUndoOutcome& outcome);
    void FitToPlace(long id);
    // Keeps the numeric flags of a modifier and its values in line: values follow their group, a group
    // holding subgroups stays nominal; single links that no longer fit are dropped.
    void FitModifier(long id);
    // The element's name as the naming rules allow it.
    std::wstring FittedName(long id) const;
    void DropUnfitLinks(long id);
    bool ConnectionFits(long behaviorId, long modifierId) const;
    bool RestrictionFits(long subjectId, long behaviorId) const;
    void SetInactiveTree(long id, bool inactive);

    ZRCCssElementMap m_elements; // owns the elements, in id order
    std::array<std::set<long>, 4> m_idsByKind;
    CssIdAllocator m_ids;
    long m_fixedGroups[2] = {-1, -1};
    CssDisplayOrder m_order;
    CssLinkStore m_connections; // behavior element -> modifier; change only through Connect, Disconnect
    // Behavior group -> the behavior elements below it that have connections of their own.
    std::unordered_map<long, std::set<long>> m_linkedInside;
    CssLinkStore m_restrictions; // subject element -> behavior element
    std::string m_foreign;
    std::map<std::pair<long, long>, std::string> m_connectionForeign;

    std::unordered_map<long, Indexed> m_indexed;
    std::array<std::unordered_map<std::wstring, std::set<long>>, 4> m_byName;
    std::array<long, 4> m_count{};
    std::array<long, 4> m_activeCount{};
    std::array<long, 4> m_groupCount{};
    CssKeyCodeIndex m_subjectBehaviorCodes;
    std::unordered_map<long, CssKeyCodeIndex> m_modifierCodes; // modifier parent (-1 top level) -> codes

    ZRCCodingSchemeSettings m_settings;
    int m_samplingMethod = Css::SamplingContinuous;
    CssPaneState m_panes;
    ZRICssMessageSink* m_sink = nullptr;
    long m_maxDepth = kDefaultMaxDepth;
    std::size_t m_maxNameLength = 0;
    bool m_modified = false;
    CssUndoJournal m_journal;
    bool m_replaying = false; // undo or redo is putting recorded values back
    std::unique_ptr<ZRCCssErrorManager> m_errorManager;
};

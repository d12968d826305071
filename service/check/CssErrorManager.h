#pragma once

#include "CssErrorStore.h"
#include "CssIdTable.h"
#include "CssSortedIndex.h"
#include "CssTypes.h"
#include "ZRCCssErrorManager.h"

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <tuple>
#include <utility>
#include <vector>

class ZRCCssElement;
class ZRICssSReadInterface;

// Error numbers of the consistency check (shown to the user as E<number>).
namespace CssCheck {
enum Rule : int
{
    // Two active elements of one key-code scope share a start code; a conflict.
    DuplicateStartCode = 1,
    // A stop code equals another start or stop code of its scope (a conflict), or its own start code.
    StopCodeClash = 2,
    // A start or stop code longer than the key-code length of the settings.
    KeyCodeTooLong = 3,
    // Two siblings of the same kind share a name; a conflict.
    DuplicateName = 4,
    // A behavior group without active behaviors, or a predefined modifier group without active values.
    EmptyGroup = 5,
    // A mutually exclusive and exhaustive behavior group without exactly one default behavior, or holding
    // point events. Not checked with instantaneous sampling only, where behaviors have no event type.
    ExclusiveGroupEvents = 6,
    // A numeric modifier group in range mode whose lower bound is not below its upper bound.
    InvalidRange = 7,
    // A value of a numeric modifier group whose name is not a number.
    NonNumericValue = 8,
    // A subject of instantaneous sampling without any behavior group (sampling methods 2 and 3 only).
    SubjectWithoutBehaviors = 9,
};
}  // namespace CssCheck

// The consistency check of one coding scheme.
//
// What is checked: key-code scopes follow CssKeyCodeScopes (the rule shared with the key-code proposals);
// codes and names compare exactly, and empty ones never clash. Inactive elements take part only in the name
// rule: they have no key-code conflicts, and their own properties are checked again once they are active.
// Only codes that count are checked for length (start codes of active elements, stop codes of active state
// behaviors). A group is empty when it has no active children. A sampled subject is covered by a restriction
// of its own or of one of its groups to any behavior element. Of several elements sharing a code or a name,
// each one is reported against the one with the lowest id, so n equal codes give n - 1 errors, not n².
//
// How it stays fast: the full check records, per element, the state it was checked in, and indexes the
// elements by name within their parent, by code within each key-code scope and by parent; the indexes are
// sorted vectors built with one sort, read in order. CheckElement compares the element with its record, moves
// its index entries and re-runs only the checks whose input changed: the element's own rules, the rules of
// its old and new group, the name and code buckets it left or joined. A group passes the re-check on to its
// children (their scopes and texts depend on it), a behavior element to the sampled subjects relying on it,
// a value to the behaviors linking it; the ancestors are verified. Index entries are verified against the
// live element before they are trusted; an element found changed or deleted since its last check is
// re-checked in the same run, and is never reached through memory of an earlier call. Before the first full
// check, CheckElement runs the full check.
//
// Every error is produced by one of these checks; the store keeps each error once, in canonical order, so a
// re-check leaves the same list as a full check would.
class CssErrorManager final : public ZRCCssErrorManager
{
public:
    explicit CssErrorManager(const ZRICssSReadInterface& scheme);
    ~CssErrorManager() override;
    CssErrorManager(const CssErrorManager&) = delete;
    CssErrorManager& operator=(const CssErrorManager&) = delete;

    bool CheckAllElements() override;
    bool CheckElement(long id) override;
    std::vector<ZRCCssError> GetErrorsForElement(long id) const override;
    const std::multimap<long, ZRCCssError>& GetAllErrors() const override;
    std::wstring GetErrorDescr(const ZRCCssError& error) const override;
    bool ContainsError(const ZRCCssError& error) const override;

private:
    // The state of an element as far as the indexes are concerned, taken when it was last checked.
    struct Record
    {
        Css::ZRCssElemType kind = Css::None;
        long parent = -1;
        bool group = false;
        bool active = false;
        bool isDefault = false;  // active behavior that is its group's default
        bool isPoint = false;    // active behavior that is a point event
        bool numeric = false;    // numeric modifier group
        std::wstring name;
        std::wstring startCode;  // empty for inactive elements
        std::wstring stopCode;   // empty unless the stop code counts (active state behavior)
        long linkScope = -1;     // the linked-modifiers scope this behavior element owns, or -1

        bool SameIndexedState(const Record& other) const;
    };

    // The scope of linked modifiers shared by every behavior element with the same links.
    struct LinkScope
    {
        std::vector<long> groups;   // linked modifier groups: their values take part
        std::vector<long> values;   // single linked values
        std::set<long> owners;      // behavior elements owning this scope
        std::set<std::wstring> codesWithErrors;
    };
    using LinkKey = std::pair<std::vector<long>, std::vector<long>>;

    // Index keys carry hashes of names and codes; evaluation compares the texts themselves.
    struct NameKey
    {
        long parent;
        int kind;
        std::size_t nameHash;
        auto operator<=>(const NameKey&) const = default;
    };
    struct ModifierKey
    {
        long parent;  // -1 for the top level
        std::size_t codeHash;
        auto operator<=>(const ModifierKey&) const = default;
    };
    static NameKey MakeNameKey(long parent, int kind, const std::wstring& name);
    static std::size_t HashOf(const std::wstring& text);

    // One check whose errors are kept together so that it can be re-run on its own.
    enum class CheckKind : std::uint8_t
    {
        Own,              // a: element; rules 3, 7, 8, 9
        Group,            // a: group; rules 5, 6
        Name,             // a: parent, b: kind, text: name; rule 4
        SubjectBehavior,  // text: code; rules 1, 2 in the scope of subjects and behaviors
        Modifier,         // a: modifier parent (-1 top level), text: code; rule 1 among siblings
        Linked,           // a: link scope, text: code; rule 1 among linked modifier values
    };
    struct CheckKey
    {
        CheckKind kind;
        long a = -1;
        long b = -1;
        std::wstring text;
        bool operator==(const CheckKey&) const = default;
    };
    struct CheckKeyHash
    {
        std::size_t operator()(const CheckKey& key) const;
    };

    void Reset();
    // Parts of a full run.
    void CheckSharedBuckets();
    void CheckLinkScopes();
    void Run();
    // Replaces the errors of one check by what it found now.
    void Settle(const CheckKey& key, std::vector<ZRCCssError>&& errors);
    void StorePending();
    void Process(long id);
    std::optional<Record> Capture(const ZRCCssElement* element) const;
    void Unindex(long id, const Record& record);
    void Index(long id, const Record& record);
    void Mark(CheckKind kind, long a, long b, const std::wstring& text);
    void MarkLinkedCodes(long id, const Record& record);
    // The record of an index entry when the live element still matches it; otherwise the element is queued
    // for a re-check and null is returned.
    const Record* Verified(long id);

    // The sources of the linked-modifiers scope of a behavior element with links of its own (linked).
    LinkKey LinksOf(long parent, std::vector<long> linked);
    long AcquireLinkScope(long owner, const LinkKey& key);
    void ReleaseLinkScope(long owner, long scope);

    std::vector<ZRCCssError> Evaluate(const CheckKey& key);
    void EvaluateOwn(long id, const ZRCCssElement* element, const Record* record, std::vector<ZRCCssError>& errors);
    void EvaluateGroup(long id, const ZRCCssElement* element, std::vector<ZRCCssError>& errors);
    void EvaluateName(const CheckKey& key, std::vector<ZRCCssError>& errors);
    void EvaluateSubjectBehaviorCode(const std::wstring& code, std::vector<ZRCCssError>& errors);
    void EvaluateModifierCode(const CheckKey& key, std::vector<ZRCCssError>& errors);
    void EvaluateLinkedCode(const CheckKey& key, std::vector<ZRCCssError>& errors);
    void EvaluateSiblingCodes(std::vector<long> holders, const std::wstring& code,
                              std::vector<ZRCCssError>& errors);

    void UpdateRestrictionWatch(long subject, std::vector<long> targets);
    const std::vector<long>& RestrictionsOf(long holder);
    void ApplyFlags(const std::vector<long>& ids);

    // "behavior 'Moves: Walk'": kind and name, with the group's name for behaviors and modifiers.
    std::wstring Label(long id);
    std::wstring PlainName(long id) const;

    const ZRICssSReadInterface& m_scheme;
    CssErrorStore m_store;
    bool m_checked = false;

    CssIdTable<Record> m_records;
    // (parent, kind, name) -> elements.
    CssSortedIndex<NameKey> m_names;
    // Parent -> children; and the active defaults and point events of behavior groups.
    CssSortedIndex<long> m_children;
    std::unordered_map<long, std::set<long>> m_defaults;
    std::unordered_map<long, std::set<long>> m_points;
    // Code -> subjects and behaviors using it, as id * 2 + (1 for a stop code).
    CssSortedIndex<std::size_t> m_subjectBehaviorCodes;
    // (modifier parent, code) -> modifiers directly under it with that start code.
    CssSortedIndex<ModifierKey> m_modifierCodes;
    std::unordered_map<long, LinkScope> m_linkScopes;
    std::map<LinkKey, long> m_linkScopeIds;
    long m_nextLinkScope = 1;
    std::unordered_map<long, std::set<long>> m_linkScopesOfGroup;
    std::unordered_map<long, std::set<long>> m_linkScopesOfValue;
    // Behavior element -> sampled subjects whose restriction check relied on it, and back.
    std::unordered_map<long, std::set<long>> m_watchers;
    std::unordered_map<long, std::vector<long>> m_watched;
    std::unordered_map<CheckKey, std::vector<CssErrorStore::Handle>, CheckKeyHash> m_found;

    // State of one run.
    bool m_fullRun = false;
    std::vector<long> m_queue;
    std::unordered_set<long> m_processed;
    std::unordered_set<long> m_verified;
    std::unordered_set<CheckKey, CheckKeyHash> m_dirty;
    std::unordered_map<long, std::vector<long>> m_restrictionsInRun;
    // A full run stores its findings in one go at its end.
    std::vector<ZRCCssError> m_pendingErrors;
    std::vector<std::size_t> m_pendingCheck;  // per pending error: its check in m_pendingKeys
    std::vector<CheckKey> m_pendingKeys;
};

/*
 * Checks a coding scheme for duplicate names, clashing or overlong key codes, empty groups, bad
 * number ranges and similar faults, and keeps the found errors up to date as single elements
 * change. Each element is captured as a record, and the records feed sorted indexes by parent,
 * name and code, so that clashes are looked for only among elements sharing a bucket. A full run
 * rebuilds everything, and CheckElement falls back to it when none has finished yet. After that,
 * CheckElement queues one id, Process swaps its record and index entries and marks the checks
 * affected, and Run evaluates the marks until neither ids nor marks are left. Settle then replaces
 * the earlier errors of a check with the new ones.
 */
#include "CssErrorManager.h"

#include "ZRCCodingSchemeSettings.h"
#include "ZRCCssAttribute.h"
#include "ZRCCssBehavior.h"
#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "model/CssKeyCodeScopes.h"

#include <algorithm>
#include <cwctype>
#include <functional>

namespace {

// std::unique drops only neighbouring equals, so the sort has to come first: 5, 3, 5 becomes 3, 5.
// The ascending order matters as well, since link lists are compared as keys and error lists take
// the first id as the reference.
void SortUnique(std::vector<long>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// The text is taken by value, so the caller's string stays as it was. An empty text comes back
// empty. Labels begin with a lower-case kind word, and this turns them into the start of a
// sentence.
std::wstring Capitalised(std::wstring text)
{
    if (!text.empty()) {
        text[0] = static_cast<wchar_t>(std::towupper(text[0]));
    }
    return text;
}

std::wstring Quoted(const std::wstring& text)
{
    return L"'" + text + L"'";
}

// The words are lower case because they also stand in the middle of messages. Callers that open a
// sentence with one pass the result through Capitalised.
const wchar_t* KindWord(Css::ZRCssElemType kind, bool group)
{
    switch (kind) {
    case Css::Subject:
        return group ? L"subject group" : L"subject";
    case Css::Behavior:
        return group ? L"behavior group" : L"behavior";
    case Css::Modifier:
        return group ? L"modifier group" : L"modifier";
    default:
        return L"element";
    }
}

// "'A', 'B', 'C' and 2 more"
std::wstring NameList(const std::vector<std::wstring>& names)
{
    constexpr std::size_t kShown = 3;
    std::wstring text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) {
        if (i > 0) {
            text += L", ";
        }
        text += Quoted(names[i]);
    }
    // Exactly three names need no tail. With five names the loop has written three, and 5 - 3 = 2
    // is the count given here.
    if (names.size() > kShown) {
        text += L" and " + std::to_wstring(names.size() - kShown) + L" more";
    }
    return text;
}

// These two kinds share one code index across the whole scheme, while modifiers are indexed per
// parent group. Index and Unindex both branch on this test and must agree, or entries would be
// removed from the wrong index.
bool IsSubjectOrBehavior(Css::ZRCssElemType kind)
{
    return kind == Css::Subject || kind == Css::Behavior;
}

}  // namespace

// Compares what the indexes and checks are built from. linkScope is left out on purpose: Capture
// does not fill it in, so comparing it would make a linked behavior look changed each time it is
// verified. A new Record field that Index reads belongs in this comparison too, or Verified would
// accept an outdated record.
bool CssErrorManager::Record::SameIndexedState(const Record& other) const
{
    return kind == other.kind && parent == other.parent && group == other.group && active == other.active &&
           isDefault == other.isDefault && isPoint == other.isPoint && numeric == other.numeric && name == other.name &&
           startCode == other.startCode && stopCode == other.stopCode;
}

// The key holds the hash of the name and not the name, so two different names can land in one
// bucket. Readers of the index therefore compare the text again. The kind is part of the key,
// which lets a subject and a behavior under one parent have the same name without an error.
CssErrorManager::NameKey CssErrorManager::MakeNameKey(long parent, int kind, const std::wstring& name)
{
    return {parent, kind, HashOf(name)};
}

std::size_t CssErrorManager::HashOf(const std::wstring& text)
{
    return std::hash<std::wstring>{}(text);
}

// Each field is folded into a seed that already contains the earlier ones, so the order of a and b
// influences the result. Equal keys give equal hashes, as the hash set and map need; two different
// keys with the same hash are still told apart by comparison.
std::size_t CssErrorManager::CheckKeyHash::operator()(const CheckKey& key) const
{
    std::size_t seed = std::hash<std::wstring>{}(key.text);
    seed ^= std::hash<long>{}(key.a) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    seed ^= std::hash<long>{}(key.b) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    seed ^= static_cast<std::size_t>(key.kind) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return seed;
}

CssErrorManager::CssErrorManager(const ZRICssSReadInterface& scheme) : m_scheme(scheme) {}

CssErrorManager::~CssErrorManager() = default;

// ---------------------------------------------------------------------------------------------------------
// Runs

bool CssErrorManager::CheckAllElements()
{
    // This also empties the queue and the marked checks, since the full run covers whatever they
    // were waiting for.
    Reset();
    // Must be set before the first call to Index or AcquireLinkScope. While it is set, Index
    // stages entries instead of inserting them, Mark does nothing, Verified returns records
    // without comparing them to the scheme, and Settle collects errors for StorePending.
    m_fullRun = true;
    // One pass records every element, reading it through the map's own pointer, and stages its index
    // entries; the indexes are sorted once; a second pass runs every check once, reading the sorted indexes
    // in order. Nothing is queued or verified: all records are fresh.
    const auto& elements = m_scheme.GetElementMap();
    m_records.Reserve(elements.size());
    // The elements of this run, in the order of their records, with their error flag before the run (kept
    // for this run only: each element is read once, and at the end written only when its flag changes).
    struct Checked
    {
        long id;
        ZRCCssElement* element;
        bool flagged;
    };
    std::vector<Checked> checked;
    checked.reserve(elements.size());
    // Behavior elements with links of their own: id, parent, linked modifiers.
    std::vector<std::tuple<long, long, std::vector<long>>> owners;
    for (const auto& [id, element] : elements) {
        // A null entry in the map yields no record and is skipped, so the element pointer can be
        // used without a test from here on.
        std::optional<Record> record = Capture(element);
        if (!record) {
            continue;
        }
        checked.push_back({id, element, element->HasError()});
        if (record->kind == Css::Behavior) {
            std::vector<long> linked;
            m_scheme.GetConnectedAttributes(linked, id, true, true);
            if (!linked.empty()) {
                // Only the ids are kept here. Resolving the links needs the records of ancestors
                // and modifiers, some of which may come later in the map. The parent is copied
                // because the record is moved away below.
                owners.push_back({id, record->parent, std::move(linked)});
            }
        }
        // Has to come before the move in the next statement, which leaves the record's strings
        // unspecified.
        Index(id, *record);
        m_records.Append(id, std::move(*record));
    }
    // Scopes of linked modifiers once every element has its record (the sources are told apart by them).
    for (auto& [id, parent, linked] : owners) {
        // Find is dereferenced without a test because each id in owners had its record appended in
        // the loop above.
        m_records.Find(id)->linkScope = AcquireLinkScope(id, LinksOf(parent, std::move(linked)));
    }
    // Staged entries have to be built before the checks below read them. The sets of default
    // behaviors and point events are plain maps filled directly by Index, so they need no such
    // step.
    m_names.Build();
    m_children.Build();
    m_subjectBehaviorCodes.Build();
    m_modifierCodes.Build();

    std::vector<ZRCCssError> errors;
    for (const auto& [id, element, flagged] : checked) {
        const Record* record = m_records.Find(id);
        // Settle may have moved the errors out of this vector. Clearing it gives a known empty
        // state before it is filled again.
        errors.clear();
        EvaluateOwn(id, element, record, errors);
        Settle({CheckKind::Own, id, -1, {}}, std::move(errors));
        if (record->group) {
            errors.clear();
            EvaluateGroup(id, element, errors);
            Settle({CheckKind::Group, id, -1, {}}, std::move(errors));
        }
    }
    // Both calls add to the pending errors, so they must finish before StorePending hands these
    // over to the store.
    CheckSharedBuckets();
    CheckLinkScopes();
    StorePending();
    // The cached restrictions hold for one run only. Keeping them would let the next re-check work
    // with restrictions that may have been edited since.
    m_restrictionsInRun.clear();
    m_fullRun = false;
    m_checked = true;
    // The touched ids are dropped unread, because the loop below compares the flag of each
    // recorded element with the store anyway. Left in place, they would be mixed into the flags of
    // the next single check.
    m_store.TakeTouched();
    for (const auto& [id, element, flagged] : checked) {
        if (m_store.IsInvolved(id) != flagged) {
            element->SetHasError(!flagged);
        }
    }
    return m_store.Empty();
}

// Turns each shared bucket into one check per distinct text. If names A, A and B met in one bucket
// through equal hashes, the set would give two checks: the one for A finds two members and reports
// them, the one for B finds a single member and reports nothing.
void CssErrorManager::CheckSharedBuckets()
{
    // Every name or code bucket of more than one element, one check per text (texts sharing a hash are told
    // apart here). Index entries of a full run all come from records, so the texts are read from them.
    std::set<std::wstring> texts;
    const auto settleTexts = [this, &texts](CheckKind kind, long a, long b) {
        for (const std::wstring& text : texts) {
            // The key must have the same shape as the one Index and Unindex pass to Mark for this
            // kind of check, with -1 for unused numbers. Settle looks up earlier errors by this
            // key, so a different shape would leave the errors of the full run in place after a
            // re-check.
            Settle({kind, a, b, text}, Evaluate({kind, a, b, text}));
        }
        texts.clear();
    };
    const auto collect = [this](const auto& ids, auto text) {
        for (const auto id : ids) {
            if (const Record* record = m_records.Find(static_cast<long>(id))) {
                text(*record);
            }
        }
    };
    m_names.ForEachShared([&](const NameKey& key, const auto& ids) {
        collect(ids, [&texts](const Record& record) { texts.insert(record.name); });
        settleTexts(CheckKind::Name, key.parent, key.kind);
    });
    m_subjectBehaviorCodes.ForEachShared([&](std::size_t, const auto& holders) {
        for (const auto holder : holders) {
            // A holder packs an element id and a flag into one number: 14 is the start code of
            // element 7 and 15 its stop code, since 15 / 2 = 7 with remainder 1.
            if (const Record* record = m_records.Find(static_cast<long>(holder / 2))) {
                texts.insert(holder % 2 == 1 ? record->stopCode : record->startCode);
            }
        }
        settleTexts(CheckKind::SubjectBehavior, -1, -1);
    });
    m_modifierCodes.ForEachShared([&](const ModifierKey& key, const auto& ids) {
        collect(ids, [&texts](const Record& record) { texts.insert(record.startCode); });
        settleTexts(CheckKind::Modifier, key.parent, -1);
    });
}

void CssErrorManager::CheckLinkScopes()
{
    // The members of each scope of linked modifiers, sorted by code; every run of one code is one check.
    std::vector<ZRCCssError> errors;
    std::vector<std::pair<const std::wstring*, long>> members;
    for (const auto& [id, scope] : m_linkScopes) {
        members.clear();
        for (long group : scope.groups) {
            // The group stays fixed while the hash runs from 0 to SIZE_MAX, so the walk covers the
            // codes of all modifiers indexed under that group.
            m_modifierCodes.ForEachEntry({group, 0}, {group, SIZE_MAX}, [&](const ModifierKey&, auto value) {
                if (const Record* record = m_records.Find(static_cast<long>(value))) {
                    members.emplace_back(&record->startCode, static_cast<long>(value));
                }
            });
        }
        for (long value : scope.values) {
            const Record* record = m_records.Find(value);
            // Singly linked values are read from their records and not from the code index, so the
            // filter that Index applies has to be repeated here. An element without a start code
            // takes part in no clash.
            if (record != nullptr && record->kind == Css::Modifier && !record->startCode.empty()) {
                members.emplace_back(&record->startCode, value);
            }
        }
        // The pairs hold pointers to the strings inside the records, so the texts are compared and
        // not the addresses. Ordering by id within one code makes the lowest id the one that the
        // others are reported against.
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return *a.first < *b.first || (*a.first == *b.first && a.second < b.second);
        });
        for (auto run = members.begin(); run != members.end();) {
            auto next = run + 1;
            std::vector<long> holders{run->second};
            for (; next != members.end() && *next->first == *run->first; ++next) {
                // A value can be linked by itself and also through its group. It then appears
                // twice, side by side after the sort, and must count once or it would clash with
                // itself.
                if (next->second != holders.back()) {
                    holders.push_back(next->second);
                }
            }
            // For the sorted members a/3, a/5 and b/4, the run for a has holders 3 and 5 and is
            // checked, while b has one holder and is passed over. Passing over is enough here,
            // because a full run has no earlier errors to withdraw.
            if (holders.size() > 1) {
                errors.clear();
                EvaluateSiblingCodes(std::move(holders), *run->first, errors);
                Settle({CheckKind::Linked, id, -1, *run->first}, std::move(errors));
            }
            run = next;
        }
    }
}

// Re-checks one element and whatever depends on it, and returns true when that element is involved
// in no error. Errors of other elements may appear or vanish in the same call, but they do not
// influence the result except where they involve this id.
bool CssErrorManager::CheckElement(long id)
{
    if (!m_checked) {
        // Without a first full check there are no indexes to re-check against.
        CheckAllElements();
        return !m_store.IsInvolved(id);
    }
    m_queue.push_back(id);
    Run();
    // Comes after Run, as the touched ids include other elements, for example the former partner
    // of a clash that has just been resolved.
    ApplyFlags(m_store.TakeTouched());
    return !m_store.IsInvolved(id);
}

// Records, indexes, link scopes, watches and found errors refer to one another by id, so they are
// emptied together. m_nextLinkScope is not set back, which keeps the ids of new scopes different
// from earlier ones.
void CssErrorManager::Reset()
{
    m_store.Clear();
    m_records.Clear();
    m_names.Clear();
    m_children.Clear();
    m_defaults.clear();
    m_points.clear();
    m_subjectBehaviorCodes.Clear();
    m_modifierCodes.Clear();
    m_linkScopes.clear();
    m_linkScopeIds.clear();
    m_linkScopesOfGroup.clear();
    m_linkScopesOfValue.clear();
    m_watchers.clear();
    m_watched.clear();
    m_found.clear();
    m_queue.clear();
    m_dirty.clear();
}

// Alternates between two phases: first all queued elements are brought up to date, then the marked
// checks read the refreshed records. A check can come across a changed element through Verified,
// which queues it, so the outer loop goes round again. This ends because Process handles an id
// once per run and Verified does not queue an id already processed.
void CssErrorManager::Run()
{
    while (!m_queue.empty() || !m_dirty.empty()) {
        while (!m_queue.empty()) {
            const long id = m_queue.back();
            m_queue.pop_back();
            Process(id);
        }
        std::unordered_set<CheckKey, CheckKeyHash> batch;
        // The swap leaves m_dirty empty, so it gathers only the marks of the next round while this
        // batch is evaluated.
        batch.swap(m_dirty);
        for (const CheckKey& key : batch) {
            Settle(key, Evaluate(key));
        }
    }
    // Both sets say what agreed with the scheme during this run. The scheme can be edited before
    // the next one, so nothing in them may be carried over.
    m_processed.clear();
    m_verified.clear();
    m_restrictionsInRun.clear();
}

// Makes the given errors the complete result of one check, replacing what the same key produced
// before. An empty list therefore withdraws the earlier errors, which is how a resolved clash
// disappears.
void CssErrorManager::Settle(const CheckKey& key, std::vector<ZRCCssError>&& errors)
{
    // The scope remembers which codes have errors, so that ReleaseLinkScope can withdraw exactly
    // those when the last owner goes. The scope may already be gone at this point, in which case
    // there is nothing to note.
    if (key.kind == CheckKind::Linked) {
        const auto scope = m_linkScopes.find(key.a);
        if (scope != m_linkScopes.end()) {
            if (errors.empty()) {
                scope->second.codesWithErrors.erase(key.text);
            } else {
                scope->second.codesWithErrors.insert(key.text);
            }
        }
    }
    if (m_fullRun) {
        // A full run starts from nothing: nothing to replace, and the store is filled at the end.
        if (!errors.empty()) {
            m_pendingKeys.push_back(key);
            for (ZRCCssError& error : errors) {
                m_pendingErrors.push_back(std::move(error));
                // Runs parallel to m_pendingErrors and holds the position of the key each error
                // belongs to. Two errors of the first key and one of the second give 0, 0, 1.
                m_pendingCheck.push_back(m_pendingKeys.size() - 1);
            }
        }
        return;
    }
    // Add before releasing, so that errors found again never leave the list in between.
    std::vector<CssErrorStore::Handle> handles;
    handles.reserve(errors.size());
    for (const ZRCCssError& error : errors) {
        handles.push_back(m_store.Add(error));
    }
    const auto found = m_found.find(key);
    if (found != m_found.end()) {
        for (CssErrorStore::Handle handle : found->second) {
            m_store.Release(handle);
        }
    }
    // Checks without errors have no entry in m_found, so an entry there means that a check holds
    // at least one handle.
    if (handles.empty()) {
        if (found != m_found.end()) {
            m_found.erase(found);
        }
    } else if (found != m_found.end()) {
        found->second = std::move(handles);
    } else {
        m_found.emplace(key, std::move(handles));
    }
}

// Hands over all errors of a full run in one call and then sorts the handles back to their checks.
// Handle i is matched to error i by position, so the three pending lists must stay in step until
// they are cleared together.
void CssErrorManager::StorePending()
{
    const std::vector<CssErrorStore::Handle> handles = m_store.AddAll(std::move(m_pendingErrors));
    m_found.reserve(m_pendingKeys.size());
    for (std::size_t i = 0; i < handles.size(); ++i) {
        m_found[m_pendingKeys[m_pendingCheck[i]]].push_back(handles[i]);
    }
    m_pendingErrors.clear();
    m_pendingCheck.clear();
    m_pendingKeys.clear();
}

void CssErrorManager::ApplyFlags(const std::vector<long>& ids)
{
    const auto& elements = m_scheme.GetElementMap();
    for (long id : ids) {
        // A touched id may belong to an element that has been deleted since, which has no flag
        // left to set.
        const auto found = elements.find(id);
        if (found != elements.end() && found->second != nullptr) {
            found->second->SetHasError(m_store.IsInvolved(id));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Records and indexes

std::optional<CssErrorManager::Record> CssErrorManager::Capture(const ZRCCssElement* element) const
{
    // Callers take an empty result to mean that the element does not exist, which is how Process
    // recognises a deletion.
    if (element == nullptr) {
        return std::nullopt;
    }
    Record record;
    record.kind = element->GetElemType();
    record.parent = element->GetParentId();
    record.group = element->IsGroup();
    // The scheme keeps no active element inside an inactive group, so the element's own flag is enough.
    record.active = !element->IsInactive();
    record.name = element->GetName(false);
    // The flag is kept on the group only. A value is judged by the record of its parent when its
    // name is tested for being a number.
    if (record.kind == Css::Modifier && record.group) {
        const auto* modifier = dynamic_cast<const ZRCCssAttribute*>(element);
        record.numeric = modifier != nullptr && modifier->IsNumeric();
    }
    // An inactive element leaves here with its kind, parent and name, but without codes, default
    // or point flag. It therefore still takes part in the check for duplicate names, yet enters no
    // code scope and does not count as a default behavior or point event.
    if (!record.active) {
        return record;
    }
    // A code that the element does not take (a group's, from a file) is in no scope and is not checked.
    if (element->TakesKeyCode()) {
        record.startCode = element->GetStartCode();
    }
    if (record.kind == Css::Behavior && !record.group) {
        if (const auto* behavior = dynamic_cast<const ZRCCssBehavior*>(element)) {
            // The default flag counts for state events only, so one behavior is not recorded as
            // both a default and a point event.
            record.isDefault = behavior->GetIsState() && behavior->GetIsDefault();
            record.isPoint = !behavior->GetIsState();
            // CssKeyCodeScopes::HasStopCode, asked of the element at hand and its group.
            if (CssKeyCodeScopes::CountsStopCode(*behavior, m_scheme.GetBehavior(behavior->GetParentId()))) {
                record.stopCode = behavior->GetStopCode();
            }
        }
    }
    return record;
}

void CssErrorManager::Mark(CheckKind kind, long a, long b, const std::wstring& text)
{
    // A full run evaluates every check once at its end; only re-checks collect what to re-run.
    if (!m_fullRun) {
        // The set folds repeated marks into one evaluation, for instance when several children of
        // a group are processed in the same round.
        m_dirty.insert({kind, a, b, text});
    }
}

// Index calls this with the new record and Unindex with the old one, so changing a code from a to
// b re-checks both codes in each scope concerned. There is no test for a shared bucket, because
// buckets are kept per group while a scope can span several groups.
void CssErrorManager::MarkLinkedCodes(long id, const Record& record)
{
    if (m_fullRun || record.kind != Css::Modifier || record.startCode.empty()) {
        return;
    }
    // A modifier takes part in the scopes linking its group and in those linking the modifier itself.
    const auto mark = [this, &record](const std::unordered_map<long, std::set<long>>& index, long member) {
        const auto found = index.find(member);
        if (found != index.end()) {
            for (long scope : found->second) {
                Mark(CheckKind::Linked, scope, -1, record.startCode);
            }
        }
    };
    mark(m_linkScopesOfGroup, record.parent);
    mark(m_linkScopesOfValue, id);
}

// Enters a record into the indexes and marks a check as soon as a bucket has a second holder,
// since a single holder cannot clash. The conditions for adding must match those for removing in
// Unindex, or entries would stay behind.
void CssErrorManager::Index(long id, const Record& record)
{
    // A full run stages the entries for one sort; a re-check inserts them and marks buckets now shared.
    const auto add = [this](auto& index, const auto& key, std::int64_t value) {
        if (m_fullRun) {
            index.Stage(key, value);
            return false;
        }
        index.Insert(key, value);
        return index.Count(key) > 1;
    };
    if (record.parent != -1) {
        if (m_fullRun) {
            m_children.Stage(record.parent, id);
        } else {
            m_children.Insert(record.parent, id);
        }
        if (record.isDefault) {
            m_defaults[record.parent].insert(id);
        }
        if (record.isPoint) {
            m_points[record.parent].insert(id);
        }
        // Marked for each child, whatever its flags, because a single active child decides whether
        // the group counts as empty.
        Mark(CheckKind::Group, record.parent, -1, {});
    }
    if (!record.name.empty() && add(m_names, MakeNameKey(record.parent, record.kind, record.name), id)) {
        Mark(CheckKind::Name, record.parent, record.kind, record.name);
    }
    if (IsSubjectOrBehavior(record.kind)) {
        for (const auto& [code, stop] : {std::pair{&record.startCode, 0}, std::pair{&record.stopCode, 1}}) {
            // Doubling the id leaves the lowest bit free to tell a stop code from a start code, so
            // a behavior using one code for both still has two entries. The id is widened before
            // it is multiplied, so that a 32-bit long does not overflow.
            if (!code->empty() && add(m_subjectBehaviorCodes, HashOf(*code), std::int64_t{id} * 2 + stop)) {
                Mark(CheckKind::SubjectBehavior, -1, -1, *code);
            }
        }
    } else if (record.kind == Css::Modifier && !record.startCode.empty()) {
        if (add(m_modifierCodes, ModifierKey{record.parent, HashOf(record.startCode)}, id)) {
            Mark(CheckKind::Modifier, record.parent, -1, record.startCode);
        }
        MarkLinkedCodes(id, record);
    }
}

// Takes the record that was last indexed, not the present state of the element: the keys are
// computed from it, and only the old values lead to the existing entries.
void CssErrorManager::Unindex(long id, const Record& record)
{
    // A bucket that held more than this element may have had errors that change now.
    const auto remove = [](auto& index, const auto& key, std::int64_t value) {
        // The count is read before the entry goes. With holders 3 and 5, removing 5 leaves a
        // single holder, yet the error between the two still has to be withdrawn.
        const bool shared = index.Count(key) > 1;
        index.Erase(key, value);
        return shared;
    };
    if (record.parent != -1) {
        m_children.Erase(record.parent, id);
        for (auto* index : {&m_defaults, &m_points}) {
            const auto found = index->find(record.parent);
            if (found != index->end()) {
                found->second.erase(id);
                // Empty sets are removed, so a group that is missing from the map simply has no
                // such members.
                if (found->second.empty()) {
                    index->erase(found);
                }
            }
        }
        Mark(CheckKind::Group, record.parent, -1, {});
    }
    if (!record.name.empty() && remove(m_names, MakeNameKey(record.parent, record.kind, record.name), id)) {
        Mark(CheckKind::Name, record.parent, record.kind, record.name);
    }
    if (IsSubjectOrBehavior(record.kind)) {
        for (const auto& [code, stop] : {std::pair{&record.startCode, 0}, std::pair{&record.stopCode, 1}}) {
            if (!code->empty() && remove(m_subjectBehaviorCodes, HashOf(*code), std::int64_t{id} * 2 + stop)) {
                Mark(CheckKind::SubjectBehavior, -1, -1, *code);
            }
        }
    } else if (record.kind == Css::Modifier && !record.startCode.empty()) {
        if (remove(m_modifierCodes, ModifierKey{record.parent, HashOf(record.startCode)}, id)) {
            Mark(CheckKind::Modifier, record.parent, -1, record.startCode);
        }
        MarkLinkedCodes(id, record);
    }
}

// Returns the stored record if it still matches the scheme. On a mismatch it queues the id and
// returns null, and callers have to carry on without the record: the later pass over that element
// marks the checks it affects again. It changes no records itself, so a caller's record pointers
// are not disturbed by further calls.
const CssErrorManager::Record* CssErrorManager::Verified(long id)
{
    const Record* found = m_records.Find(id);
    if (m_fullRun || m_processed.count(id) != 0 || (found != nullptr && m_verified.count(id) != 0)) {
        return found;
    }
    if (found != nullptr) {
        const std::optional<Record> live = Capture(m_scheme.GetElement(id));
        // A positive comparison is remembered for the rest of the run, so an element that is asked
        // for by many checks is captured from the scheme once.
        if (live && live->SameIndexedState(*found)) {
            m_verified.insert(id);
            return found;
        }
    }
    // Changed, deleted or never checked since the last check: re-check it in this run.
    m_queue.push_back(id);
    return nullptr;
}

// Brings one element into line with the scheme: marks what depends on it, removes the old index
// entries, settles its link scope, and enters the new record. A deleted element goes through the
// first steps and then has its traces removed.
void CssErrorManager::Process(long id)
{
    // An id can be queued several times, by its parent, a link or Verified. The later ones end
    // here, which also stops parents and children from queueing each other without end.
    if (!m_processed.insert(id).second) {
        return;
    }
    const Record* old = m_records.Find(id);
    std::optional<Record> live = Capture(m_scheme.GetElement(id));

    Mark(CheckKind::Own, id, -1, {});
    // Either state is enough, so the errors of a group are also withdrawn when the group has been
    // deleted.
    if ((old != nullptr && old->group) || (live && live->group)) {
        Mark(CheckKind::Group, id, -1, {});
    }
    if (!m_fullRun) {
        // What depends on this element beyond its own index entries: the children of a group (their
        // activity, stop codes, links and texts follow it) and the sampled subjects restricted to it.
        std::vector<CssSortedIndex<long>::Value> known;
        // Former and present children are both visited, so that moves are noticed at either end.
        // With 4 and 5 in the index and 5 and 6 in the scheme, the elements 4, 5 and 6 are
        // re-checked; the second entry for 5 is dropped when it is processed.
        m_children.Find(id, known);
        std::vector<long> next(known.begin(), known.end());
        if (live) {
            const std::vector<long> current = m_scheme.GetChildIds(id);
            next.insert(next.end(), current.begin(), current.end());
        }
        for (long child : next) {
            if (m_processed.count(child) == 0) {
                m_queue.push_back(child);
            }
        }
        const auto watchers = m_watchers.find(id);
        if (watchers != m_watchers.end()) {
            for (long subject : watchers->second) {
                Mark(CheckKind::Own, subject, -1, {});
            }
        }
        // A new behavior group comes with restrictions for every subject, which watch nothing yet.
        if (live && live->kind == Css::Behavior && live->group && old == nullptr) {
            for (long subject : RestrictionsOf(id)) {
                Mark(CheckKind::Own, subject, -1, {});
            }
        }
        // Edits may reach up the tree (activating an element activates its groups): verify the ancestors.
        if (live) {
            // The results are ignored, as the calls are made for their side effect of queueing
            // ancestors that have changed. The walk asks the scheme for parents, since the records
            // on the way may be outdated.
            for (long ancestor = live->parent; ancestor != -1; ancestor = m_scheme.GetParentId(ancestor)) {
                Verified(ancestor);
            }
        }
        // A link to a single value is dropped when the value goes or stops fitting; its owners see again.
        const auto scopes = m_linkScopesOfValue.find(id);
        if (scopes != m_linkScopesOfValue.end()) {
            for (long scope : scopes->second) {
                // The look-up with at relies on ReleaseLinkScope taking a scope out of the member
                // maps before it erases the scope, so an id found there still exists.
                for (long owner : m_linkScopes.at(scope).owners) {
                    if (m_processed.count(owner) == 0) {
                        m_queue.push_back(owner);
                    }
                }
            }
        }
    }

    // Must run while old still points to the previous record, which Remove or Put below replaces.
    if (old != nullptr) {
        Unindex(id, *old);
    }
    const long oldScope = old != nullptr ? old->linkScope : -1;
    if (!live) {
        if (oldScope != -1) {
            ReleaseLinkScope(id, oldScope);
        }
        // An empty list ends the watch, so that later changes to a behavior group no longer mark
        // this missing subject.
        UpdateRestrictionWatch(id, {});
        m_records.Remove(id);
        return;
    }
    if (live->kind == Css::Behavior) {
        std::vector<long> linked;
        m_scheme.GetConnectedAttributes(linked, id, true, true);
        // A behavior without links of its own gets an empty key even if its ancestors have links,
        // and so owns no scope.
        const LinkKey key = linked.empty() ? LinkKey{} : LinksOf(live->parent, std::move(linked));
        const auto current = m_linkScopes.find(oldScope);
        if (current != m_linkScopes.end() && current->second.groups == key.first &&
            current->second.values == key.second) {
            // Keeping an unchanged scope avoids giving it up and building it again, which would
            // mark all of its codes for a new check.
            live->linkScope = oldScope;
        } else {
            if (oldScope != -1) {
                ReleaseLinkScope(id, oldScope);
            }
            live->linkScope = key.first.empty() && key.second.empty() ? -1 : AcquireLinkScope(id, key);
        }
    } else if (oldScope != -1) {
        // Only behaviors own link scopes, so an element that has become another kind gives its
        // scope back.
        ReleaseLinkScope(id, oldScope);
    }
    Index(id, *live);
    // Comes last: the record is moved from, and by now its link scope has been set and Index has
    // read its codes.
    m_records.Put(id, std::move(*live));
}

// ---------------------------------------------------------------------------------------------------------
// Scopes of linked modifiers

CssErrorManager::LinkKey CssErrorManager::LinksOf(long parent, std::vector<long> linked)
{
    // CssKeyCodeScopes::LinkedSources of an element with links of its own: what it and its ancestors link,
    // groups apart from single values. The records tell parents and groups apart without look-ups in the
    // scheme (an element without a matching record is asked of the scheme).
    std::vector<long> above;
    // Climbs from the parent to the top level, where the parent id is -1, and collects the links
    // of each ancestor on the way. Where a record is outdated, the climb continues with the parent
    // id from the scheme, so it does not stop halfway.
    for (long holder = parent; holder != -1;) {
        m_scheme.GetConnectedAttributes(above, holder, true, true);
        linked.insert(linked.end(), above.begin(), above.end());
        const Record* record = Verified(holder);
        holder = record != nullptr ? record->parent : m_scheme.GetParentId(holder);
    }
    // Gives equal link sets one form, so that they share a scope: 7, 3 and 3, 7, 3 both become 3,
    // 7. The two halves of the key keep this order.
    SortUnique(linked);
    LinkKey key;
    for (long modifier : linked) {
        const Record* record = Verified(modifier);
        const bool group = record != nullptr ? record->group : m_scheme.IsGroup(modifier);
        (group ? key.first : key.second).push_back(modifier);
    }
    return key;
}

// Returns the scope for a set of linked modifiers, creating it for its first owner. Behaviors with
// the same links share one scope, so a clash among those modifiers is found once and not once per
// behavior.
long CssErrorManager::AcquireLinkScope(long owner, const LinkKey& key)
{
    auto [found, inserted] = m_linkScopeIds.try_emplace(key, m_nextLinkScope);
    const long id = found->second;
    if (inserted) {
        // The number is used up only when a scope was really inserted; for a known key, found
        // already carries the existing id.
        ++m_nextLinkScope;
        LinkScope& scope = m_linkScopes[id];
        scope.groups = key.first;
        scope.values = key.second;
        for (long group : scope.groups) {
            m_linkScopesOfGroup[group].insert(id);
        }
        for (long value : scope.values) {
            m_linkScopesOfValue[value].insert(id);
        }
        // A full run checks every scope at its end; a re-check marks the codes the new scope holds.
        if (!m_fullRun) {
            for (long group : scope.groups) {
                m_modifierCodes.ForEachEntry({group, 0}, {group, SIZE_MAX}, [this, id](const ModifierKey&, auto value) {
                    if (const Record* record = m_records.Find(static_cast<long>(value))) {
                        Mark(CheckKind::Linked, id, -1, record->startCode);
                    }
                });
            }
            for (long value : scope.values) {
                const Record* record = m_records.Find(value);
                if (record != nullptr && !record->startCode.empty()) {
                    Mark(CheckKind::Linked, id, -1, record->startCode);
                }
            }
        }
    }
    // Outside the branch above, as each further behavior sharing the scope must be entered too.
    // The scope lives as long as this set has members.
    m_linkScopes[id].owners.insert(owner);
    return id;
}

void CssErrorManager::ReleaseLinkScope(long owner, long id)
{
    const auto found = m_linkScopes.find(id);
    if (found == m_linkScopes.end()) {
        return;
    }
    LinkScope& scope = found->second;
    scope.owners.erase(owner);
    if (!scope.owners.empty()) {
        return;
    }
    // The marked checks are evaluated after the scope is gone. EvaluateLinkedCode then finds no
    // scope and returns no errors, and Settle releases the ones found earlier. Without these marks
    // the errors would stay in the store.
    for (const std::wstring& code : scope.codesWithErrors) {
        Mark(CheckKind::Linked, id, -1, code);
    }
    for (auto [members, index] : {std::pair{&scope.groups, &m_linkScopesOfGroup},
                                  std::pair{&scope.values, &m_linkScopesOfValue}}) {
        for (long member : *members) {
            const auto entry = index->find(member);
            if (entry != index->end()) {
                entry->second.erase(id);
                if (entry->second.empty()) {
                    index->erase(entry);
                }
            }
        }
    }
    // The key is built from the scope's own lists, so this has to happen before the scope is
    // erased. After the next statement the reference is no longer valid.
    m_linkScopeIds.erase({scope.groups, scope.values});
    m_linkScopes.erase(found);
}

// Keeps two maps that mirror each other: m_watched from a subject to its behavior groups, and
// m_watchers from a group back to its subjects. The first is needed to find the old entries in the
// second, so both must be changed together.
void CssErrorManager::UpdateRestrictionWatch(long subject, std::vector<long> targets)
{
    const auto watched = m_watched.find(subject);
    if (watched != m_watched.end()) {
        for (long target : watched->second) {
            const auto entry = m_watchers.find(target);
            if (entry != m_watchers.end()) {
                entry->second.erase(subject);
                if (entry->second.empty()) {
                    m_watchers.erase(entry);
                }
            }
        }
        m_watched.erase(watched);
    }
    if (targets.empty()) {
        return;
    }
    for (long target : targets) {
        m_watchers[target].insert(subject);
    }
    // The targets are moved last, after the loop has read them. The old entry was erased above, so
    // emplace does insert the new list.
    m_watched.emplace(subject, std::move(targets));
}

// The returned reference points into a cache that is emptied at the end of each run, so it must
// not be kept. A holder without restrictions is cached as well, with an empty list.
const std::vector<long>& CssErrorManager::RestrictionsOf(long holder)
{
    // Many subjects share their groups: ask the scheme once per group and run.
    const auto [found, inserted] = m_restrictionsInRun.try_emplace(holder);
    if (inserted) {
        m_scheme.GetRestrictions(found->second, holder);
    }
    return found->second;
}

// ---------------------------------------------------------------------------------------------------------
// The checks

std::vector<ZRCCssError> CssErrorManager::Evaluate(const CheckKey& key)
{
    // Computes the full result of one check from the present records and changes no stored errors;
    // the caller passes the result to Settle together with the same key.
    std::vector<ZRCCssError> errors;
    switch (key.kind) {
    case CheckKind::Own:
        // If the record is outdated, Verified returns null and this check reports nothing for now.
        // The element is then queued, and its pass through Process marks the same check again.
        EvaluateOwn(key.a, m_scheme.GetElement(key.a), Verified(key.a), errors);
        break;
    case CheckKind::Group:
        EvaluateGroup(key.a, m_scheme.GetElement(key.a), errors);
        break;
    case CheckKind::Name:
        EvaluateName(key, errors);
        break;
    case CheckKind::SubjectBehavior:
        EvaluateSubjectBehaviorCode(key.text, errors);
        break;
    case CheckKind::Modifier:
        EvaluateModifierCode(key, errors);
        break;
    case CheckKind::Linked:
        EvaluateLinkedCode(key, errors);
        break;
    }
    return errors;
}

void CssErrorManager::EvaluateOwn(long id, const ZRCCssElement* element, const Record* record,
                                  std::vector<ZRCCssError>& errors)
{
    // The record answers most questions; the element is read only for what the record does not keep.
    if (element == nullptr || record == nullptr || !record->active) {
        // An element that is inactive or missing is not sampled, so it has no restrictions to
        // watch. It comes back through Process when it changes.
        UpdateRestrictionWatch(id, {});
        return;
    }
    const Css::ZRCssElemType kind = record->kind;
    const std::size_t maxLength = static_cast<std::size_t>(m_scheme.GetSettings().GetKeyCodeLength());
    // The record holds the codes that count: those of active elements, stop codes of state behaviors only.
    for (const auto& [code, what] :
         {std::pair{&record->startCode, L"Start code "}, std::pair{&record->stopCode, L"Stop code "}}) {
        // A code as long as the limit is allowed. With a limit of 1, the code ab has 2 characters
        // and is reported, while a is not; empty codes pass too.
        if (code->size() > maxLength) {
            errors.emplace_back(CssCheck::KeyCodeTooLong,
                                what + Quoted(*code) + L" of " + Label(id) + L" is longer than " +
                                    std::to_wstring(maxLength) + (maxLength == 1 ? L" character" : L" characters"),
                                id);
        }
    }

    if (kind == Css::Modifier && record->group && record->numeric) {
        const auto* modifier = dynamic_cast<const ZRCCssAttribute*>(element);
        // Equal bounds are reported as well: 5 to 5 fails the comparison, 1 to 5 passes. Groups
        // with predefined values do not use the range and are left out.
        if (modifier != nullptr && !modifier->IsPredefined() && !(modifier->GetRangeFrom() < modifier->GetRangeTo())) {
            const long precision = modifier->GetPrecision();
            errors.emplace_back(CssCheck::InvalidRange,
                                Capitalised(Label(id)) + L" takes numbers from " +
                                    ZRCCssAttribute::FormatNumber(modifier->GetRangeFrom(), precision) + L" to " +
                                    ZRCCssAttribute::FormatNumber(modifier->GetRangeTo(), precision) +
                                    L": the lower bound is not below the upper bound",
                                id);
        }
    }
    if (kind == Css::Modifier && !record->group) {
        // If the group has changed, the record is null and the value is not judged here. The group
        // is queued instead, and processing it queues its children, so this check is run again
        // with the new numeric flag.
        const Record* group = Verified(record->parent);
        double number = 0.0;
        if (group != nullptr && group->numeric && !ZRCCssAttribute::ParseNumber(record->name, number)) {
            const std::wstring name = record->name.empty() ? PlainName(id) : record->name;
            errors.emplace_back(CssCheck::NonNumericValue,
                                L"Value " + Quoted(name) + L" of numeric " + Label(record->parent) +
                                    L" is not a number",
                                id);
        }
    }

    std::vector<long> targets;
    const int method = m_scheme.GetSamplingMethod();
    if (kind == Css::Subject && !record->group &&
        (method == Css::SamplingInstantaneous || method == Css::SamplingBoth)) {
        // The subject and its groups up to the fixed group of its sampling group, from the records while they
        // match the scheme; the restrictions of any of them hold for the subject.
        std::vector<long> chain{id};
        bool fromRecords = true;
        for (long parent = record->parent; parent != -1 && fromRecords;) {
            const Record* above = Verified(parent);
            fromRecords = above != nullptr;
            chain.push_back(parent);
            parent = fromRecords ? above->parent : -1;
        }
        // One outdated record on the way makes the collected chain unreliable, so it is thrown
        // away and built again from the scheme alone.
        if (!fromRecords) {
            chain.assign(1, id);
            for (long parent = m_scheme.GetParentId(id); parent != -1; parent = m_scheme.GetParentId(parent)) {
                chain.push_back(parent);
            }
        }
        // The last link is the topmost ancestor. Subjects below another top-level group are not
        // held to this rule, even when both sampling methods are in use.
        if (chain.back() == m_scheme.GetSubjectGroupId(Css::InstantaneousSampling)) {
            for (long holder : chain) {
                for (long target : RestrictionsOf(holder)) {
                    const Record* restricted = Verified(target);
                    if (restricted != nullptr ? restricted->kind == Css::Behavior
                                              : m_scheme.GetBehavior(target) != nullptr) {
                        targets.push_back(target);
                    }
                }
            }
            // One behavior group anywhere in the chain is enough, so a restriction set on a
            // subject group also satisfies the subjects inside it.
            if (targets.empty()) {
                errors.emplace_back(CssCheck::SubjectWithoutBehaviors,
                                    Capitalised(Label(id)) + L" is sampled instantaneously but has no behavior group",
                                    id);
            }
        }
    }
    // The subject and its groups can name the same behavior group, which should be watched once.
    SortUnique(targets);
    // Runs for every kind of active element. For those that are not sampled instantaneously the
    // list is empty, which ends a watch left from an earlier state.
    UpdateRestrictionWatch(id, std::move(targets));
}

// Checks what depends on a group's children, and so is marked again whenever a child is indexed or
// unindexed. Subject groups and inactive groups yield no errors.
void CssErrorManager::EvaluateGroup(long id, const ZRCCssElement* element, std::vector<ZRCCssError>& errors)
{
    if (element == nullptr || !element->IsGroup() || element->IsInactive()) {
        return;
    }
    const Css::ZRCssElemType kind = element->GetElemType();
    if (kind != Css::Behavior && kind != Css::Modifier) {
        return;
    }
    // A child whose record is outdated does not count as active here. It has been queued by
    // Verified, and indexing it again marks this group for another evaluation.
    const bool hasActive = m_children.AnyOf(id, [this](CssSortedIndex<long>::Value child) {
        const Record* record = Verified(static_cast<long>(child));
        return record != nullptr && record->active;
    });
    if (kind == Css::Modifier) {
        const auto* group = dynamic_cast<const ZRCCssAttribute*>(element);
        // Only groups with predefined values need children; one that takes a range or free text
        // may be empty.
        if (group != nullptr && group->IsPredefined() && !hasActive) {
            errors.emplace_back(CssCheck::EmptyGroup,
                                Capitalised(Label(id)) +
                                    (m_scheme.HasSubElements(id) ? L" has no active values" : L" has no values"),
                                id);
        }
        return;
    }
    if (!hasActive) {
        errors.emplace_back(CssCheck::EmptyGroup,
                            Capitalised(Label(id)) +
                                (m_scheme.HasSubElements(id) ? L" has no active behaviors" : L" has no behaviors"),
                            id);
        // Without active behaviors the tests for default and point events would only repeat the
        // same problem in other words, so they are left out.
        return;
    }
    const auto* group = dynamic_cast<const ZRCCssBehavior*>(element);
    if (m_scheme.GetSamplingMethod() == Css::SamplingInstantaneous || group == nullptr ||
        !group->GetMutualExclusive() || !group->GetExhaustive()) {
        return;
    }
    // Reads the names through the records and leaves out members that have changed, which are
    // queued and lead to another evaluation of the group.
    const auto verifiedNames = [this](const std::set<long>& ids) {
        std::vector<std::wstring> names;
        for (long child : ids) {
            if (const Record* record = Verified(child)) {
                names.push_back(record->name.empty() ? PlainName(child) : record->name);
            }
        }
        return names;
    };
    const std::wstring prefix = Capitalised(Label(id)) + L" is mutually exclusive and exhaustive but ";
    // Lets the next lambda return a reference in either case. An empty set created inside the
    // lambda would be gone by the time the caller reads it.
    static const std::set<long> kNone;
    const auto members = [id](const std::unordered_map<long, std::set<long>>& index) -> const std::set<long>& {
        const auto found = index.find(id);
        return found == index.end() ? kNone : found->second;
    };
    const std::vector<std::wstring> defaults = verifiedNames(members(m_defaults));
    // Missing or surplus defaults and point events are tested separately, so one group can have an
    // error of each sort at the same time.
    if (defaults.empty()) {
        errors.emplace_back(CssCheck::ExclusiveGroupEvents, prefix + L"has no default behavior", id);
    } else if (defaults.size() > 1) {
        errors.emplace_back(CssCheck::ExclusiveGroupEvents,
                            prefix + L"has " + std::to_wstring(defaults.size()) + L" default behaviors (" +
                                NameList(defaults) + L")",
                            id);
    }
    const std::vector<std::wstring> points = verifiedNames(members(m_points));
    if (points.size() == 1) {
        errors.emplace_back(CssCheck::ExclusiveGroupEvents, prefix + L"holds the point event " + Quoted(points[0]),
                            id);
    } else if (points.size() > 1) {
        errors.emplace_back(CssCheck::ExclusiveGroupEvents,
                            prefix + L"holds " + std::to_wstring(points.size()) + L" point events (" +
                                NameList(points) + L")",
                            id);
    }
}

void CssErrorManager::EvaluateName(const CheckKey& key, std::vector<ZRCCssError>& errors)
{
    std::vector<CssSortedIndex<NameKey>::Value> bucket;
    m_names.Find(MakeNameKey(key.a, static_cast<int>(key.b), key.text), bucket);
    if (bucket.size() < 2) {
        return;
    }
    std::vector<std::pair<long, const Record*>> members;
    for (const auto value : bucket) {
        const long id = static_cast<long>(value);
        const Record* record = Verified(id);
        // The bucket was found by hash, so names that merely share the hash are sorted out here.
        if (record != nullptr && record->name == key.text) {
            members.emplace_back(id, record);
        }
    }
    if (members.size() < 2) {
        return;
    }
    // All others are reported against the first member: if 3, 5 and 9 have the same name, there
    // are two errors, 5 with 3 and 9 with 3.
    const auto [first, firstRecord] = members.front();
    const std::wstring where = key.a == -1 ? L" at the top level" : L" in " + Label(key.a);
    const std::wstring firstWord = KindWord(firstRecord->kind, firstRecord->group);
    for (std::size_t i = 1; i < members.size(); ++i) {
        const auto [id, record] = members[i];
        const std::wstring word = KindWord(record->kind, record->group);
        // A group and a single element of one kind share a name bucket, so their words can differ.
        // The message then names the first element instead of saying another.
        const std::wstring other =
            word == firstWord ? L"another " + word : firstWord + L" " + Quoted(firstRecord->name);
        errors.emplace_back(CssCheck::DuplicateName,
                            Capitalised(word) + L" " + Quoted(record->name) + L" has the same name as " + other +
                                where,
                            id, first);
    }
}

// Evaluates one code over all active subjects and behaviors. Start codes are compared with start
// codes first, then each stop code with the start codes, and with other stop codes only if no
// other element starts with it.
void CssErrorManager::EvaluateSubjectBehaviorCode(const std::wstring& code, std::vector<ZRCCssError>& errors)
{
    std::vector<CssSortedIndex<std::size_t>::Value> bucket;
    m_subjectBehaviorCodes.Find(HashOf(code), bucket);
    if (bucket.size() < 2) {
        return;
    }
    std::vector<long> starts;
    std::vector<long> stops;
    for (const auto holder : bucket) {
        const long id = static_cast<long>(holder / 2);
        const bool stop = holder % 2 == 1;
        const Record* record = Verified(id);
        if (record != nullptr && (stop ? record->stopCode : record->startCode) == code) {
            (stop ? stops : starts).push_back(id);
        }
    }
    // Holders come ordered by id: the first start code is the one the others are reported against.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        errors.emplace_back(CssCheck::DuplicateStartCode,
                            L"Start code " + Quoted(code) + L" of " + Label(starts[i]) + L" is also used by " +
                                Label(starts[0]),
                            starts[i], starts[0]);
    }
    for (long stop : stops) {
        const std::wstring subject = L"Stop code " + Quoted(code) + L" of " + Label(stop);
        // The binary search needs ascending ids, which holds because starts was filled in the
        // order of the bucket.
        if (std::binary_search(starts.begin(), starts.end(), stop)) {
            errors.emplace_back(CssCheck::StopCodeClash, subject + L" equals its own start code", stop);
        }
        const auto other = std::find_if(starts.begin(), starts.end(), [stop](long id) { return id != stop; });
        // A stop code gets at most one error against another element. With start holders 3 and 5
        // and stop holders 5 and 7, both stop codes are reported against 3, and 5 also against its
        // own start code. With no start holders, only 7 is reported, against 5.
        if (other != starts.end()) {
            errors.emplace_back(CssCheck::StopCodeClash, subject + L" is also the start code of " + Label(*other),
                                stop, *other);
        } else if (stop != stops.front()) {
            errors.emplace_back(CssCheck::StopCodeClash,
                                subject + L" is also the stop code of " + Label(stops.front()), stop,
                                stops.front());
        }
    }
}

// Covers the modifiers directly in one group, given by key.a. Clashes across groups linked to the
// same behavior are left to EvaluateLinkedCode.
void CssErrorManager::EvaluateModifierCode(const CheckKey& key, std::vector<ZRCCssError>& errors)
{
    std::vector<CssSortedIndex<ModifierKey>::Value> bucket;
    m_modifierCodes.Find({key.a, HashOf(key.text)}, bucket);
    if (bucket.size() < 2) {
        return;
    }
    std::vector<long> holders;
    for (const auto value : bucket) {
        const long id = static_cast<long>(value);
        const Record* record = Verified(id);
        if (record != nullptr && record->startCode == key.text) {
            holders.push_back(id);
        }
    }
    EvaluateSiblingCodes(std::move(holders), key.text, errors);
}

void CssErrorManager::EvaluateLinkedCode(const CheckKey& key, std::vector<ZRCCssError>& errors)
{
    const auto scope = m_linkScopes.find(key.a);
    // The scope may have been released after its codes were marked. Returning no errors is what
    // makes Settle withdraw the old ones.
    if (scope == m_linkScopes.end()) {
        return;
    }
    std::vector<long> holders;
    std::vector<CssSortedIndex<ModifierKey>::Value> bucket;
    const std::size_t hash = HashOf(key.text);
    for (long group : scope->second.groups) {
        m_modifierCodes.Find({group, hash}, bucket);
        for (const auto value : bucket) {
            const long id = static_cast<long>(value);
            const Record* record = Verified(id);
            if (record != nullptr && record->startCode == key.text) {
                holders.push_back(id);
            }
        }
    }
    for (long value : scope->second.values) {
        const Record* record = Verified(value);
        if (record != nullptr && record->kind == Css::Modifier && record->startCode == key.text) {
            holders.push_back(value);
        }
    }
    // Groups are visited one after another, so the ids are neither in order nor distinct yet. A
    // value linked by itself and through its group would otherwise be reported as clashing with
    // itself.
    SortUnique(holders);
    EvaluateSiblingCodes(std::move(holders), key.text, errors);
}

// Expects distinct ids in ascending order and reports each later holder against the first: 3, 5
// and 9 give the pairs 5 with 3 and 9 with 3. With one holder or none, nothing is added.
void CssErrorManager::EvaluateSiblingCodes(std::vector<long> holders, const std::wstring& code,
                                           std::vector<ZRCCssError>& errors)
{
    for (std::size_t i = 1; i < holders.size(); ++i) {
        errors.emplace_back(CssCheck::DuplicateStartCode,
                            L"Start code " + Quoted(code) + L" of " + Label(holders[i]) + L" is also used by " +
                                Label(holders[0]),
                            holders[i], holders[0]);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Texts

std::wstring CssErrorManager::PlainName(long id) const
{
    // Serves as a fallback for elements whose recorded name is empty, so that messages can still
    // name them. A missing element gives an empty text, which Label takes to mean that no group
    // name should be put in front.
    const ZRCCssElement* element = m_scheme.GetElement(id);
    return element == nullptr ? std::wstring() : element->GetName(true);
}

std::wstring CssErrorManager::Label(long id)
{
    // Names come from the records when they still match the element (always so in a full run), which
    // saves a look-up in the scheme per name; an element found changed is re-checked in this run anyway.
    Css::ZRCssElemType kind = Css::None;
    bool group = false;
    long parent = -1;
    std::wstring name;
    // Building a text can queue an element, because Verified is asked for its record here, and
    // this is why the method is not const.
    if (const Record* record = Verified(id)) {
        kind = record->kind;
        group = record->group;
        parent = record->parent;
        name = record->name.empty() ? PlainName(id) : record->name;
    } else if (const ZRCCssElement* element = m_scheme.GetElement(id)) {
        kind = element->GetElemType();
        group = element->IsGroup();
        parent = element->GetParentId();
        name = element->GetName(true);
    } else {
        // Reached when the id has neither a matching record nor an element in the scheme, for
        // example after a deletion. The number is all that is left to show.
        return L"element " + std::to_wstring(id);
    }
    // Behaviors and modifier values carry their group's name, as names repeat across groups.
    if (kind != Css::Subject && parent != -1) {
        const Record* record = Verified(parent);
        std::wstring parentName = record != nullptr && !record->name.empty() ? record->name : PlainName(parent);
        if (!parentName.empty()) {
            name = parentName + L": " + name;
        }
    }
    return std::wstring(KindWord(kind, group)) + L" " + Quoted(name);
}

// ---------------------------------------------------------------------------------------------------------
// Queries

std::vector<ZRCCssError> CssErrorManager::GetErrorsForElement(long id) const
{
    return m_store.ForElement(id);
}

const std::multimap<long, ZRCCssError>& CssErrorManager::GetAllErrors() const
{
    return m_store.All();
}

bool CssErrorManager::ContainsError(const ZRCCssError& error) const
{
    return m_store.Contains(error);
}

std::wstring CssErrorManager::GetErrorDescr(const ZRCCssError& error) const
{
    const ZRCCssElement* element = m_scheme.GetElement(error.GetElement());
    // The kind only selects the wording for empty groups. If the element no longer exists, the
    // text for behavior groups is used.
    const Css::ZRCssElemType kind = element != nullptr ? element->GetElemType() : Css::None;
    switch (error.GetErrorID()) {
    case CssCheck::DuplicateStartCode:
        return L"While scoring, a start code must pick exactly one element, but these two active elements use "
               L"the same start code in one key-code scope. Subjects and behaviors share one scope; a modifier "
               L"shares a scope with the other modifiers of its group and with the values of every modifier group "
               L"linked to the same behavior. Type another start code for one of them, let the editor generate a "
               L"free code, or inactivate one of the elements.";
    case CssCheck::StopCodeClash:
        // One error id covers two situations, a clash with another element and a behavior whose
        // stop code equals its own start code. IsConflict selects the matching half-sentence.
        return std::wstring(L"The stop code of a state event ends it while scoring, so it must differ from every "
                            L"start and stop code of the active subjects and behaviors") +
               (error.IsConflict() ? L"; here it is also a code of the other element."
                                   : L"; here it equals the behavior's own start code.") +
               L" Type another stop code in the Stop code column or the properties, or generate a free one.";
    case CssCheck::KeyCodeTooLong: {
        // The limit is read when the description is requested, so the text follows the current
        // settings, while the message stored with the error keeps the limit that applied during
        // the check.
        const int length = m_scheme.GetSettings().GetKeyCodeLength();
        return L"Key codes may have at most " + std::to_wstring(length) +
               (length == 1 ? L" character" : L" characters") +
               L", the key-code length of the coding-scheme settings. Shorten the code, generate a new one, or "
               L"raise the key-code length in the settings.";
    }
    case CssCheck::DuplicateName:
        return L"Elements side by side in one group, or at the top level, need different names; otherwise they "
               L"cannot be told apart in lists, links and exported data. Rename one of the two elements.";
    case CssCheck::EmptyGroup:
        if (kind == Css::Modifier) {
            return L"A modifier group with predefined values needs at least one active value to choose from "
                   L"while scoring. Add values to the group or activate one, let a numeric group take a range or a "
                   L"nominal group take free text instead, or delete the group.";
        }
        return L"A behavior group without active behaviors offers nothing to score. Add behaviors to the group "
               L"or activate one of them, or delete or inactivate the group.";
    case CssCheck::ExclusiveGroupEvents:
        return L"In a mutually exclusive and exhaustive group one behavior is running at every moment: scoring "
               L"starts with the group's default behavior, and each behavior ends when the next one starts. The "
               L"group therefore needs exactly one default behavior and state events only. Make one behavior the "
               L"default state event, turn point events into state events or move them to another group, or "
               L"make the group not exhaustive.";
    case CssCheck::InvalidRange:
        return L"A numeric modifier group in range mode accepts any number from its lower to its upper bound, so "
               L"the lower bound must be below the upper bound. Correct the range in the group's dialog, or let "
               L"the group list predefined values instead.";
    case CssCheck::NonNumericValue:
        return L"The values of a numeric modifier group are numbers, written with a point or a comma as decimal "
               L"separator. Rename the value to a number, delete it, or move it to a nominal modifier group.";
    case CssCheck::SubjectWithoutBehaviors:
        return L"With instantaneous sampling each subject is scanned for the behaviors of the groups assigned to "
               L"it, so a subject without any behavior group cannot be sampled. Assign at least one behavior group "
               L"to the subject (behavior groups per subject), move the subject to continuous sampling, or "
               L"inactivate it.";
    default:
        return L"The coding scheme is not consistent here. Correct the element named in the error and check the "
               L"coding scheme again.";
    }
}

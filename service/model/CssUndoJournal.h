#pragma once

#include "CssElementSnapshot.h"
#include "ZRCCodingSchemeSettings.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

// One change to a coding scheme, kept as what takes it back.
namespace CssUndo {

struct Created // the element was created (taken back by deleting it)
{
    long id;
};
struct Erased // the element was deleted
{
    std::unique_ptr<CssElementSnapshot> element;
};
struct Fields // the element's fields before the step changed them
{
    std::unique_ptr<CssElementSnapshot> element;
};
// One text of the element before the step changed it, for steps that change only that text of many
// elements (renames, key codes): a fraction of a whole snapshot.
struct Text
{
    enum Which : std::uint8_t
    {
        Name,
        StartCode,
        StopCode,
    };
    long id;
    Which which;
    std::wstring text;
};
struct Placed // the element's parent and order value before the step moved it
{
    long id;
    long parent;
    double order;
};
struct Linked // a connection (behavior, modifier) or restriction (subject, behavior) was added or removed
{
    long first;
    long second;
    bool restriction;
    bool added;
    std::unique_ptr<std::string> foreign = {}; // a removed connection's fields of other programs
};
struct LinkForeign // a connection's fields of other programs before the step changed them
{
    long behavior;
    long modifier;
    std::string foreign;
};
struct SchemeValues // the settings, sampling method and the fields of other programs before the step
{
    ZRCCodingSchemeSettings settings;
    int samplingMethod;
    std::string foreign;
};
struct NextId // the id counter before the step
{
    long next;
};

using Record = std::variant<Created, Erased, Fields, Text, Placed, Linked, LinkForeign, SchemeValues, NextId>;

} // namespace CssUndo

// The undo history of one coding scheme: the steps that can be undone and redone, each the list of records
// that takes back one user action. The scheme records; the journal groups, names and bounds.
//
// A step costs what it changed: a record per created or deleted element, per element whose fields or place
// changed (once per step), per link, and one for the settings and one for the id counter.
// Each state of the scheme that a step leads to has a serial; saving marks one of them as the clean state.
// Changes made while no step is open gather in a loose step; one that outgrows the memory bound is given up
// with the whole history, so that the history stays bounded whoever writes.
class CssUndoJournal
{
public:
    struct Step
    {
        std::wstring name;
        std::vector<CssUndo::Record> records;
        std::size_t bytes = 0;
        std::uint64_t serial = 0;
    };

    static constexpr std::size_t kDefaultMaxSteps = 200;
    static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

    // Nothing is recorded until the scheme is complete (a scheme being built or read).
    void Enable() { m_enabled = true; }
    // While suspended nothing is recorded (an abandoned step being taken back).
    void Suspend(bool suspended) { m_suspended = suspended; }

    void Begin(const std::wstring& name);
    void End();
    bool IsStepOpen() const { return m_depth > 0; }
    // Whether a change made now is to be recorded (opens the loose step when no step is open).
    bool Recording();

    // What the scheme records. The element kinds are kept once per element and step: FirstTouch answers
    // whether this is the first change of that kind to the element in the open step (never for an element
    // the step created, nor for a text when the element's whole fields are kept already).
    enum Touch : std::uint8_t
    {
        TouchCreated = 1,
        TouchFields = 2,
        TouchPlace = 4,
        TouchName = 8,
        TouchStartCode = 16,
        TouchStopCode = 32,
    };
    bool FirstTouch(long id, Touch kind);
    bool FirstSchemeValues();
    // The first id handed out in the open step, after which ids are new: those elements are created by
    // the step without a look-up (ids are never reused). Replays create no new ids.
    bool FirstNextId(long next);
    void Add(CssUndo::Record record);
    // The records of the open step so far, newest last; for taking them back.
    std::vector<CssUndo::Record> TakeOpenRecords();

    bool CanUndo() const { return HasLoose() || !m_undo.empty(); }
    bool CanRedo() const { return !HasLoose() && !m_redo.empty(); }
    std::wstring UndoName() const;
    std::wstring RedoName() const;
    // Takes the newest step off the undo (redo) stack and opens the step that records its replay, named and
    // numbered as it; the replay's step goes on the other stack when FinishReplay closes it.
    std::unique_ptr<Step> StartUndo();
    std::unique_ptr<Step> StartRedo();
    void FinishReplay();

    void Clear();
    void ClearRedo();
    void SetLimits(std::size_t steps, std::size_t bytes);
    std::size_t Bytes() const { return m_bytes + (m_open ? m_open->bytes : 0); }
    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }

    // Saving: the current state is the clean one. IsClean answers whether undo or redo came back to it.
    void MarkClean();
    bool IsClean() const;

private:
    enum class Mode
    {
        Normal,
        Loose,
        Undoing,
        Redoing,
    };

    bool HasLoose() const { return m_mode == Mode::Loose && m_open != nullptr; }
    void Open(const std::wstring& name, Mode mode, std::uint64_t serial);
    void Close();
    void SealLoose();
    void Trim();
    std::uint64_t CurrentSerial() const;
    static std::size_t RecordBytes(const CssUndo::Record& record);

    std::deque<std::unique_ptr<Step>> m_undo;
    std::deque<std::unique_ptr<Step>> m_redo;
    std::unique_ptr<Step> m_open;
    std::unordered_map<long, std::uint8_t> m_touched; // of the open step
    bool m_schemeValuesKept = false;
    bool m_nextIdKept = false;
    long m_firstNewId = -1; // of the open step; -1 while it has handed out none
    Mode m_mode = Mode::Normal;
    int m_depth = 0;
    bool m_enabled = false;
    bool m_suspended = false;
    std::size_t m_bytes = 0; // of the closed steps on both stacks
    std::size_t m_maxSteps = kDefaultMaxSteps;
    std::size_t m_maxBytes = kDefaultMaxBytes;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_baseSerial = 0; // the state below the oldest step kept
    std::uint64_t m_cleanSerial = 0;
};

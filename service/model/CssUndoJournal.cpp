/*
 * Groups change records into steps and moves those steps between an undo and a redo stack. A
 * change first asks Recording, which opens a loose step if none is open, then a First... method
 * where a value is kept once per step, and then calls Add. Close files the open step according to
 * its mode: new work goes on the undo stack and clears redo, while a replay goes on the opposite
 * stack. The serial of the top undo step identifies the current state, and comparing it with the
 * clean serial tells whether the scheme is back at that state.
 */
#include "CssUndoJournal.h"

#include <type_traits>

void CssUndoJournal::Open(const std::wstring& name, Mode mode, std::uint64_t serial)
{
    m_open = std::make_unique<Step>();
    m_open->name = name;
    m_open->serial = serial;
    m_mode = mode;
    m_touched.clear();
    m_schemeValuesKept = false;
    m_nextIdKept = false;
    m_firstNewId = -1;
}

void CssUndoJournal::Close()
{
    // The step is taken out and the mode reset first, so the journal has no open step while this
    // one is filed.
    std::unique_ptr<Step> step = std::move(m_open);
    const Mode mode = m_mode;
    m_mode = Mode::Normal;
    m_touched.clear();
    m_firstNewId = -1;
    if (!step) {
        return;
    }
    switch (mode) {
    case Mode::Normal:
    case Mode::Loose:
        // A step that recorded nothing is dropped before ClearRedo, so it does not cost the user
        // the redo history.
        if (step->records.empty()) {
            return;
        }
        ClearRedo();
        step->serial = m_nextSerial++;
        m_bytes += step->bytes;
        m_undo.push_back(std::move(step));
        break;
    // A replayed step keeps its serial. With steps 1 and 2, undoing 2 makes 1 current, and redoing
    // it makes 2 current again, so a clean mark on 2 matches once more.
    case Mode::Undoing:
        m_bytes += step->bytes;
        m_redo.push_back(std::move(step));
        break;
    case Mode::Redoing:
        m_bytes += step->bytes;
        m_undo.push_back(std::move(step));
        break;
    }
    Trim();
}

void CssUndoJournal::SealLoose()
{
    if (m_depth == 0 && m_mode == Mode::Loose) {
        Close();
    }
}

void CssUndoJournal::Begin(const std::wstring& name)
{
    // Only the outermost Begin opens a step and gives it its name; nested calls just count. Loose
    // changes are sealed first so that they stay a separate, earlier step.
    if (m_depth++ == 0) {
        SealLoose();
        Open(name, Mode::Normal, 0);
    }
}

void CssUndoJournal::End()
{
    if (m_depth > 0 && --m_depth == 0) {
        Close();
    }
}

bool CssUndoJournal::Recording()
{
    if (!m_enabled || m_suspended) {
        return false;
    }
    if (!m_open) {
        // A change outside any step is a new step: what could be redone is gone.
        ClearRedo();
        Open(L"Edit", Mode::Loose, 0);
    }
    return true;
}

bool CssUndoJournal::FirstTouch(long id, Touch kind)
{
    if (m_firstNewId != -1 && id >= m_firstNewId) {
        return false;
    }
    std::uint8_t& touched = m_touched[id];
    // For TouchName the mask is 8 | 1 | 2 = 11, so a name already kept, a created element or kept
    // fields all make the record needless. For TouchPlace it is 4 | 1 = 5, so a place is still
    // recorded after the fields.
    const std::uint8_t covering = kind | TouchCreated | (kind >= TouchName ? TouchFields : 0);
    if ((touched & covering) != 0) {
        return false;
    }
    touched |= kind;
    return true;
}

bool CssUndoJournal::FirstSchemeValues()
{
    const bool first = !m_schemeValuesKept;
    m_schemeValuesKept = true;
    return first;
}

bool CssUndoJournal::FirstNextId(long next)
{
    const bool first = !m_nextIdKept;
    m_nextIdKept = true;
    // In a replay m_firstNewId stays -1, so FirstTouch goes by m_touched alone.
    if (first && m_mode != Mode::Undoing && m_mode != Mode::Redoing) {
        m_firstNewId = next;
    }
    return first;
}

std::size_t CssUndoJournal::RecordBytes(const CssUndo::Record& record)
{
    return sizeof(CssUndo::Record) +
           std::visit(
               [](const auto& r) -> std::size_t {
                   using R = std::decay_t<decltype(r)>;
                   if constexpr (std::is_same_v<R, CssUndo::Erased> || std::is_same_v<R, CssUndo::Fields>) {
                       return r.element->Bytes();
                   } else if constexpr (std::is_same_v<R, CssUndo::Linked>) {
                       return r.foreign ? sizeof(std::string) + r.foreign->capacity() : 0;
                   } else if constexpr (std::is_same_v<R, CssUndo::LinkForeign>) {
                       return r.foreign.capacity();
                   } else if constexpr (std::is_same_v<R, CssUndo::SchemeValues>) {
                       return r.foreign.capacity();
                   } else if constexpr (std::is_same_v<R, CssUndo::Text>) {
                       // Short texts live inside the string object itself.
                       return r.text.capacity() > 3 ? (r.text.capacity() + 1) * sizeof(wchar_t) : 0;
                   } else {
                       return 0;
                   }
               },
               record);
}

// Needs an open step, so Recording must have returned true beforehand. The size is taken before
// the record is moved away.
void CssUndoJournal::Add(CssUndo::Record record)
{
    m_open->bytes += RecordBytes(record);
    m_open->records.push_back(std::move(record));
    // Changes made outside any step have no end the journal could close them at; past the memory bound
    // they are given up, with the history before them (it could no longer be reached).
    if (m_mode == Mode::Loose && m_open->bytes > m_maxBytes) {
        // At depth 0 this also discards the open step, so Recording has to be called again before
        // the next Add.
        Clear();
    }
}

// The step stays open but forgets what it has kept, so later changes in it are recorded afresh.
std::vector<CssUndo::Record> CssUndoJournal::TakeOpenRecords()
{
    std::vector<CssUndo::Record> records;
    if (m_open) {
        records.swap(m_open->records);
        m_open->bytes = 0;
    }
    m_touched.clear();
    m_schemeValuesKept = false;
    m_nextIdKept = false;
    m_firstNewId = -1;
    return records;
}

std::wstring CssUndoJournal::UndoName() const
{
    if (HasLoose()) {
        return m_open->name;
    }
    return m_undo.empty() ? std::wstring() : m_undo.back()->name;
}

std::wstring CssUndoJournal::RedoName() const
{
    return CanRedo() ? m_redo.back()->name : std::wstring();
}

std::unique_ptr<CssUndoJournal::Step> CssUndoJournal::StartUndo()
{
    // Sealing first makes pending loose changes the newest step, and so the one undone.
    SealLoose();
    if (m_depth > 0 || m_undo.empty()) {
        return nullptr;
    }
    std::unique_ptr<Step> step = std::move(m_undo.back());
    m_undo.pop_back();
    m_bytes -= step->bytes;
    Open(step->name, Mode::Undoing, step->serial);
    // A depth of 1 keeps the replay's changes in this step, with any Begin and End pair nested
    // inside it. The caller must end with FinishReplay, which files the step.
    m_depth = 1;
    return step;
}

std::unique_ptr<CssUndoJournal::Step> CssUndoJournal::StartRedo()
{
    SealLoose();
    if (m_depth > 0 || m_redo.empty()) {
        return nullptr;
    }
    std::unique_ptr<Step> step = std::move(m_redo.back());
    m_redo.pop_back();
    m_bytes -= step->bytes;
    Open(step->name, Mode::Redoing, step->serial);
    m_depth = 1;
    return step;
}

void CssUndoJournal::FinishReplay()
{
    m_depth = 0;
    Close();
}

void CssUndoJournal::Clear()
{
    // The state now is where the history starts; it is clean when it was before.
    const bool clean = m_depth == 0 && IsClean();
    m_undo.clear();
    m_redo.clear();
    m_bytes = 0;
    // Within a step the open records survive and are still filed when it closes.
    if (m_depth == 0) {
        m_open.reset();
        m_mode = Mode::Normal;
        m_touched.clear();
    }
    m_baseSerial = m_nextSerial++;
    // Serials are handed out from 1, so 0 matches no state here and IsClean stays false until
    // MarkClean.
    m_cleanSerial = clean ? m_baseSerial : 0;
}

void CssUndoJournal::ClearRedo()
{
    for (const auto& undone : m_redo) {
        m_bytes -= undone->bytes;
    }
    m_redo.clear();
}

void CssUndoJournal::SetLimits(std::size_t steps, std::size_t bytes)
{
    m_maxSteps = steps < 1 ? 1 : steps;
    m_maxBytes = bytes;
    Trim();
}

void CssUndoJournal::Trim()
{
    // At least one step is kept even when it alone exceeds the memory bound, and only the oldest
    // undo steps are dropped, not redo steps.
    while (m_undo.size() + m_redo.size() > 1 &&
           (m_undo.size() + m_redo.size() > m_maxSteps || m_bytes > m_maxBytes) && !m_undo.empty()) {
        m_bytes -= m_undo.front()->bytes;
        // The state after the dropped step becomes the lowest one reachable: dropping 1 from 1, 2,
        // 3 leaves base 1, which is current again once 3 and 2 are undone.
        m_baseSerial = m_undo.front()->serial;
        m_undo.pop_front();
    }
}

std::uint64_t CssUndoJournal::CurrentSerial() const
{
    return m_undo.empty() ? m_baseSerial : m_undo.back()->serial;
}

void CssUndoJournal::MarkClean()
{
    // Sealing gives the loose changes a serial of their own to mark; later changes then open a new
    // step.
    SealLoose();
    m_cleanSerial = CurrentSerial();
}

bool CssUndoJournal::IsClean() const
{
    return !HasLoose() && CurrentSerial() == m_cleanSerial;
}

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What an undo or redo changed, for the editor to show it.
struct CssUndoOutcome
{
    std::wstring name;          // the step's name ("Rename 'walk'")
    std::vector<long> elements; // the elements it touched, ascending (some may be gone now)
    bool structure = false;     // elements were created, deleted or moved, or links changed
    bool settings = false;      // the scheme's settings or sampling method changed
};

// The undo history of a coding scheme. Every change to the scheme is recorded as it is made; the editor
// groups the changes of one user action into one step by opening and closing a step around it (steps opened
// inside an open step join it). Changes made while no step is open become a step of their own ("Edit"),
// closed by the next step, undo, redo or save.
class ZRICssUndoInterface
{
public:
    virtual ~ZRICssUndoInterface() = default;

    virtual void BeginUndoStep(const std::wstring& name) = 0;
    // Closes the step opened by the matching BeginUndoStep; a step that changed nothing is dropped.
    virtual void EndUndoStep() = 0;
    // Takes back what the open step has changed so far and drops it when it closes (an operation that
    // failed part-way).
    virtual void AbandonUndoStep() = 0;
    virtual bool IsUndoStepOpen() const = 0;

    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    // The names of the step that Undo and Redo would take back or make again; empty when there is none.
    virtual std::wstring GetUndoName() const = 0;
    virtual std::wstring GetRedoName() const = 0;
    // False when there is nothing to undo (redo) or a step is open.
    virtual bool Undo(CssUndoOutcome& outcome) = 0;
    virtual bool Redo(CssUndoOutcome& outcome) = 0;
    virtual void ClearUndoHistory() = 0;
    // Drops what could be redone (an undo the user is not to see as a step).
    virtual void ForgetRedo() = 0;

    // The history keeps at most this many steps and about this much memory; the oldest steps go first
    // (the newest is always kept).
    virtual void SetUndoLimits(std::size_t steps, std::size_t bytes) = 0;
    virtual std::size_t GetUndoMemory() const = 0;
};

#pragma once

#include <QString>
#include <functional>

class ZRCCdsDoc;

// One undo step around a user action for the guard's lifetime: every change the document makes meanwhile
// (its own operations open steps that join this one) is undone and redone as one, under this name. Views
// open one around actions that take several operations (a drag of many rows, deleting a selection).
class ZRCCdsUndoStep
{
public:
    ZRCCdsUndoStep(ZRCCdsDoc& document, const QString& name);
    // The name is only made when the step is the outermost one (operations called in bulk join a step).
    ZRCCdsUndoStep(ZRCCdsDoc& document, const std::function<QString()>& name);
    ~ZRCCdsUndoStep();
    ZRCCdsUndoStep(const ZRCCdsUndoStep&) = delete;
    ZRCCdsUndoStep& operator=(const ZRCCdsUndoStep&) = delete;

    // Takes back what the step has changed so far (the action failed part-way); nothing is left to undo.
    void Abandon();

private:
    ZRCCdsDoc& m_document;
};

/*
 * Forwards a scope to the document's undo step. Abandon does not close the step: the destructor
 * still calls EndUndoStep afterwards, so begin and end stay paired.
 */
#include "ZRCCdsUndoStep.h"

#include "ZRCCdsDoc.h"

ZRCCdsUndoStep::ZRCCdsUndoStep(ZRCCdsDoc& document, const QString& name) : m_document(document)
{
    m_document.BeginUndoStep(name);
}

ZRCCdsUndoStep::ZRCCdsUndoStep(ZRCCdsDoc& document, const std::function<QString()>& name)
    : m_document(document)
{
    m_document.BeginUndoStep(name);
}

ZRCCdsUndoStep::~ZRCCdsUndoStep()
{
    m_document.EndUndoStep();
}

void ZRCCdsUndoStep::Abandon()
{
    m_document.AbandonUndoStep();
}

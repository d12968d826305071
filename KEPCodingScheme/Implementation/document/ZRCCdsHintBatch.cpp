/*
 * Pairs BeginHintBatch with EndHintBatch, also when an exception leaves the scope.
 */
#include "ZRCCdsHintBatch.h"

#include "ZRCCdsDoc.h"

ZRCCdsHintBatch::ZRCCdsHintBatch(ZRCCdsDoc& document) : m_document(document)
{
    m_document.BeginHintBatch();
}

ZRCCdsHintBatch::~ZRCCdsHintBatch()
{
    m_document.EndHintBatch();
}

#pragma once

class ZRCCdsDoc;

// One batch of the document's hints for the guard's lifetime (ZRCCdsDoc::BeginHintBatch): the hints that
// name elements go out gathered, one per run of a code, when the outermost batch ends. Views open one
// around a loop of single-element operations (generating the codes of a selection).
class ZRCCdsHintBatch
{
public:
    explicit ZRCCdsHintBatch(ZRCCdsDoc& document);
    ~ZRCCdsHintBatch();
    ZRCCdsHintBatch(const ZRCCdsHintBatch&) = delete;
    ZRCCdsHintBatch& operator=(const ZRCCdsHintBatch&) = delete;

private:
    ZRCCdsDoc& m_document;
};

#pragma once

#include "CdsMessageSink.h"
#include "services/ZRCApStStorage.h"
#include "services/ZRCPrjSProject.h"

#include <QString>
#include <memory>

class CssCodingScheme;
class ZRCCdsDoc;

// One open coding scheme: the scheme, the project and storage objects the document needs, the message
// sink and the editor's document. Destroying the session closes the document's frame.
class CdsSession
{
public:
    // Takes the scheme; sets the host's sampling method from it and starts the component.
    CdsSession(std::unique_ptr<CssCodingScheme> scheme, QString filePath);
    ~CdsSession();
    CdsSession(const CdsSession&) = delete;
    CdsSession& operator=(const CdsSession&) = delete;

    CssCodingScheme& GetScheme() const { return *m_scheme; }
    ZRCCdsDoc& GetDocument() const { return *m_document; }
    const QString& GetFilePath() const { return m_filePath; }
    void SetFilePath(const QString& path);

private:
    std::unique_ptr<CssCodingScheme> m_scheme;
    QString m_filePath;
    CdsMessageSink m_sink;
    ZRCPrjSProject m_project;
    ZRCApStStorage m_storage;
    std::unique_ptr<ZRCCdsDoc> m_document;
};

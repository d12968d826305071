#include "CdsSession.h"

#include "document/ZRCCdsDoc.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "model/CssCodingScheme.h"
#include "services/Keprms.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "services/ZRCApStObsSettings.h"
#include "services/ZRCRmSService.h"

#include <QDir>
#include <QFileInfo>

namespace {

// File names in a scheme that are not absolute (a sound "sounds/cry.wav") are found beside the scheme's file,
// so its folder is the working folder while it is open.
void EnterFolderOf(const QString& filePath)
{
    if (!filePath.isEmpty()) {
        QDir::setCurrent(QFileInfo(filePath).absolutePath());
    }
}

} // namespace

CdsSession::CdsSession(std::unique_ptr<CssCodingScheme> scheme, QString filePath)
    : m_scheme(std::move(scheme)), m_filePath(std::move(filePath))
{
    m_scheme->SetMessageSink(&m_sink);
    m_scheme->SetMaxNameLength(ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxNameLength));
    m_project.SetProjectFilePath(m_filePath.toStdWString());
    EnterFolderOf(m_filePath);
    ZRCApStObsSettings::GetGeneralObsSettings().SetSamplingMethod(m_scheme->GetSamplingMethod());
    m_document = std::make_unique<ZRCCdsDoc>(m_scheme.get(), m_scheme.get(), &m_project, &m_storage);
    m_document->OnStartComponent();
}

CdsSession::~CdsSession()
{
    ZRCGuiDocViewManager::Instance().CloseFrames(m_document.get());
    m_document.reset();
    m_scheme->SetMessageSink(nullptr);
}

void CdsSession::SetFilePath(const QString& path)
{
    m_filePath = path;
    m_project.SetProjectFilePath(path.toStdWString());
    EnterFolderOf(path);
}

#include "CdsSession.h"

#include "document/ZRCCdsDoc.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "model/CssCodingScheme.h"
#include "services/Keprms.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "services/ZRCApStObsSettings.h"
#include "services/ZRCRmSService.h"

CdsSession::CdsSession(std::unique_ptr<CssCodingScheme> scheme, QString filePath)
    : m_scheme(std::move(scheme)), m_filePath(std::move(filePath))
{
    m_scheme->SetMessageSink(&m_sink);
    m_scheme->SetMaxNameLength(ZRCRmSService::Instance().GetRestrictionValue(Keprms::MaxNameLength));
    m_project.SetProjectFilePath(m_filePath.toStdWString());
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
}

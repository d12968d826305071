#pragma once

#include "document/ZRCCdsDoc.h"
#include "framework/ZCGuiSharedMultiDocTemplate.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "model/CssCodingScheme.h"
#include "services/ZRCApStGeneralObsSettings.h"
#include "services/ZRCApStObsSettings.h"
#include "shell/ZRCCdsCdsSplitView.h"
#include "shell/ZRCCdsElementsFrameWnd.h"
#include "shell/ZRCCdsModule.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <memory>

// A coding-scheme document on a new scheme of the real service, with the shell's classes and the frame's
// template registered as the module registers them, and its own rights, error reporting, observation
// settings and settings store.
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZRCCdsModule::RegisterClasses();
        m_previousTemplate = Manager().UnregisterDocTemplate(ZRCCdsDoc::kTemplateId);
        Manager().RegisterDocTemplate(ZRCCdsDoc::kTemplateId,
                                      std::make_unique<ZCGuiSharedMultiDocTemplate>(
                                          11684, "ZRCCdsElementsFrameWnd", "ZRCCdsMainSplitView"));
        m_doc = std::make_unique<ZRCCdsDoc>(&m_scheme, &m_scheme, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (m_doc) {
            Manager().CloseFrames(m_doc.get());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_doc.reset();
        Manager().SetActiveComponent(nullptr);
        Manager().UnregisterDocTemplate(ZRCCdsDoc::kTemplateId);
        if (m_previousTemplate) {
            Manager().RegisterDocTemplate(ZRCCdsDoc::kTemplateId, std::move(m_previousTemplate));
        }
    }

    static ZRCGuiDocViewManager& Manager() { return ZRCGuiDocViewManager::Instance(); }

    ZRCGuiComponentFrameWnd* Frame() const { return Manager().GetFrame(m_doc.get()); }
    ZRCCdsCdsSplitView* Area() const { return Manager().GetView<ZRCCdsCdsSplitView>(m_doc.get()); }

    // Shows the open frame at a known size, so that widths and heights are laid out.
    void ShowFrame(int width = 1200, int height = 800)
    {
        ZRCGuiComponentFrameWnd* frame = Frame();
        ASSERT_NE(frame, nullptr);
        frame->resize(width, height);
        frame->show();
        QCoreApplication::processEvents();
    }

    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ScopedObsSettings m_observation;
    ScopedSettingsStore m_settingsStore;
    CssCodingScheme m_scheme;
    std::unique_ptr<ZRCCdsDoc> m_doc;
    std::unique_ptr<ZCGuiSharedMultiDocTemplate> m_previousTemplate;
};

#pragma once

#include "DocTestSupport.h"
#include "ZRCCodingSchemeSettings.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "model/CssCodingScheme.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCRecordingComponent.h"

#include <QCoreApplication>
#include <QEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A coding-scheme document on a new scheme of the real service, with its own rights, error reporting,
// observation settings and settings store; another component that logs the aspects it receives; a view
// that logs the hints; and the stand-in frame of the coding scheme registered under template 1206.
class DocFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocLog().clear();
        m_other.OnAspect = [](long code) { Log("aspect:" + std::to_string(code)); };
        MakeDoc();
    }
    void TearDown() override
    {
        if (m_doc) {
            Manager().CloseFrames(m_doc.get());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_hints.reset();
        m_doc.reset();
        Manager().SetActiveComponent(nullptr);
    }

    // (Re)creates the document and the hint log; the log is empty afterwards.
    void MakeDoc()
    {
        m_hints.reset();
        m_doc.reset();
        m_doc = std::make_unique<TestableDoc>(&m_read, &m_scheme, nullptr, nullptr);
        m_hints = std::make_unique<HintRecorder>(m_doc.get());
        DocLog().clear();
    }

    static ZRCGuiDocViewManager& Manager() { return ZRCGuiDocViewManager::Instance(); }

    void ChangeSettings(const std::function<void(ZRCCodingSchemeSettings&)>& change)
    {
        ZRCCodingSchemeSettings settings = m_scheme.GetSettings();
        change(settings);
        m_scheme.SetSettings(settings);
    }
    void SetAutomaticCheck(bool on)
    {
        ChangeSettings([on](ZRCCodingSchemeSettings& settings) { settings.SetAutomaticCheck(on); });
    }

    // Opens the coding-scheme frame (all three panes shown) and clears the log.
    TestElementsArea* OpenFrame()
    {
        m_doc->OnShowCodingScheme(true);
        DocLog().clear();
        return Area();
    }
    TestElementsArea* Area() const { return Manager().GetView<TestElementsArea>(m_doc.get()); }
    void ProcessDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ScopedObsSettings m_observation;
    ScopedSettingsStore m_settingsStore;
    ScopedCdsFrameTemplate m_frameTemplate;
    CssCodingScheme m_scheme;
    CountingErrorManager m_checks{*m_scheme.GetErrorManager()};
    ReadSpy m_read{m_scheme, m_checks};
    ZRCRecordingComponent m_other;
    std::unique_ptr<TestableDoc> m_doc;
    std::unique_ptr<HintRecorder> m_hints;
};

#pragma once

// A properties form on a real coding scheme (the bundled example), inside a frame shown offscreen, with
// the services every properties test needs.
#include "ZRIApStNonConstInterface.h"
#include "document/ZRCCdsDoc.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "model/CssCodingScheme.h"
#include "properties/ZRCCdsPropertiesView.h"
#include "services/ZRCApStSettings.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class PropertiesTestStorage : public ZRIApStNonConstInterface
{
public:
    ZRCApStSettings* GetSettings() override { return &settings; }

    ZRCApStSettings settings;
};

class PropertiesFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A named control of the form.
    template <class T> T* Control(const char* name) const
    {
        T* control = m_view->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << "no control " << name;
        return control;
    }
    bool Shown(const char* name) const { return !Control<QWidget>(name)->isHidden(); }
    bool Enabled(const char* name) const { return Control<QWidget>(name)->isEnabled(); }
    // Shows id and lets the layout settle.
    void Show(long id);

    ScopedSettingsStore m_store;
    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ScopedObsSettings m_observation;
    ZRCGuiScriptedInteraction m_ui;
    std::unique_ptr<CssCodingScheme> m_scheme;
    PropertiesTestStorage m_storage;
    std::unique_ptr<ZRCCdsDoc> m_doc;
    std::unique_ptr<ZRCGuiComponentFrameWnd> m_frame;
    ZRCCdsPropertiesView* m_view = nullptr;
};

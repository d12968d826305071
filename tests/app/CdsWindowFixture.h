#pragma once

#include "CdsMainWindow.h"
#include "framework/ZCGenModuleManager.h"
#include "framework/ZRCGuiDocViewManager.h"
#include "shell/ZRCCdsLibraryEntry.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The application's main window for one test, on fresh rights, errors, observation settings and settings
// store, with the scripted interaction and a temporary folder. Base is the gtest fixture class to build on
// (::testing::Test, or ::testing::TestWithParam for a parameterised suite).
template <class Base = ::testing::Test> class CdsWindowFixture : public Base
{
protected:
    static void SetUpTestSuite()
    {
        KEPCodingSchemeAttach();
        ZCGenModuleManager::InitInstances();
    }

    // The window goes, and no component stays active.
    void TearDown() override
    {
        CloseWindow();
        ZRCGuiDocViewManager::Instance().SetActiveComponent(nullptr);
    }

    // The window goes first, then what it left to delete later.
    void CloseWindow()
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The main window, made at 1200 x 800 the first time it is asked for.
    CdsMainWindow& Window()
    {
        if (!m_window) {
            m_window = std::make_unique<CdsMainWindow>();
            m_window->resize(1200, 800);
        }
        return *m_window;
    }

    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ScopedObsSettings m_observation;
    ScopedSettingsStore m_settingsStore;
    ZRCGuiScriptedInteraction m_ui;
    QTemporaryDir m_dir;
    std::unique_ptr<CdsMainWindow> m_window;
};

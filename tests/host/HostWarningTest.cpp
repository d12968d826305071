#include "gui/ZRCGuiDlgWarning.h"
#include "services/Txts.h"
#include "services/ZRCApStSettings.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"

#include <gtest/gtest.h>

TEST(HostWarning, DontAskAgainIsHonouredNextTime)
{
    ScopedSettingsStore store;
    ZRCApStSettings settings;
    {
        ZRCGuiScriptedInteraction ui;
        ui.ExpectWarning(100).Accept().DontAskAgain();
        EXPECT_TRUE(ZRCGuiDlgWarning::WarningMessage(&settings, 100, 11541u, false));
        ASSERT_EQ(ui.Asked().size(), 1u);
        EXPECT_EQ(ui.Asked()[0].text, Txts::GetString(11541));
        EXPECT_TRUE(ui.Asked()[0].dontAskAgainOffered);
    }
    // Nothing is scripted: a second question would fail the test. A fresh settings object reads the answer
    // from the store.
    ZRCGuiScriptedInteraction ui;
    ZRCApStSettings later;
    EXPECT_TRUE(ZRCGuiDlgWarning::WarningMessage(&later, 100, 11541u, false));
    EXPECT_TRUE(ui.Asked().empty());
}

TEST(HostWarning, AnswersThatAreNotKept)
{
    ScopedSettingsStore store;
    ZRCApStSettings settings;
    ZRCGuiScriptedInteraction ui;

    // Yes without the tick: asked again.
    ui.ExpectWarning(103).Accept();
    ui.ExpectWarning(103).Decline();
    EXPECT_TRUE(ZRCGuiDlgWarning::WarningMessage(&settings, 103, QStringLiteral("Generate all?"), false));
    EXPECT_FALSE(ZRCGuiDlgWarning::WarningMessage(&settings, 103, QStringLiteral("Generate all?"), false));

    // No with the tick is not kept either: the operation must not become silently impossible.
    ui.ExpectWarning(104).Decline().DontAskAgain();
    ui.ExpectWarning(104).Accept();
    EXPECT_FALSE(ZRCGuiDlgWarning::WarningMessage(&settings, 104, QStringLiteral("Generate?"), false));
    EXPECT_EQ(settings.GetWarning(104), std::nullopt);
    EXPECT_TRUE(ZRCGuiDlgWarning::WarningMessage(&settings, 104, QStringLiteral("Generate?"), false));
}

TEST(HostWarning, WithoutSettingsEveryCallAsksAndOffersNoChoice)
{
    ZRCGuiScriptedInteraction ui;
    ui.ExpectWarning(107).Accept();
    ui.ExpectWarning(107).Decline();
    EXPECT_TRUE(ZRCGuiDlgWarning::WarningMessage(nullptr, 107, 33451u, false));
    EXPECT_FALSE(ZRCGuiDlgWarning::WarningMessage(nullptr, 107, 33451u, false));
    ASSERT_EQ(ui.Asked().size(), 2u);
    EXPECT_FALSE(ui.Asked()[0].dontAskAgainOffered);
}

TEST(HostWarning, StoredAnswerOfAnotherToolIsReturned)
{
    ScopedSettingsStore store;
    ZRCApStSettings settings;
    settings.SetWarning(106, false);
    ZRCGuiScriptedInteraction ui;
    EXPECT_FALSE(ZRCGuiDlgWarning::WarningMessage(&settings, 106, 33450u, false));
    // An OK-only notice always lets the operation go on.
    EXPECT_TRUE(ZRCGuiDlgWarning::WarningMessage(&settings, 106, 33450u, true));
}

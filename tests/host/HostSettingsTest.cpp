/*
 * Checks that column records, dialog placements and warning answers survive a round trip through
 * the settings file. A test that stores something first creates a ScopedSettingsStore, which
 * redirects the settings to a temporary file for its lifetime, and then reads back through a fresh
 * object so that the answer has to come from the store. Reads that find nothing usable report it
 * and leave the caller's value as it was.
 */
#include "services/ZCWPeBaseWndSettings.h"
#include "services/ZCWPeWndSettings.h"
#include "services/ZRCApStSettings.h"
#include "services/ZRCSettingsStore.h"
#include "testing/ScopedSettingsStore.h"

#include <QDialog>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

TEST(HostSettings, ColumnRecordsRoundTripThroughTheFile)
{
    ScopedSettingsStore store;
    const ZCWPeBaseWndSettings frame(QStringLiteral("CodingSchemeFrame"));

    struct Case
    {
        long key;
        Wpe::ColumnInfo record;
        QString section; // empty: the default section
    };
    // Negative keys and values must survive too, and so must a section name with a slash, which
    // QSettings otherwise takes as a group separator.
    const Case cases[] = {
        {200, {120, 0, true}, {}},
        {208, {45, 8, false}, {}},
        {301, {0, 1, true}, QStringLiteral("Alternative")},
        {-7, {-1, -2, false}, QStringLiteral("odd/section")},
    };
    for (const Case& c : cases) {
        frame.SaveColumnInfo(c.key, c.record, c.section);
    }

    // A second object on the same window reads what the first one wrote, from the temporary file.
    ASSERT_TRUE(QFileInfo::exists(store.FileName()));
    const ZCWPeBaseWndSettings reopened(QStringLiteral("CodingSchemeFrame"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // No case has a width of 999, so a read that reports success without filling the record is
        // caught.
        Wpe::ColumnInfo read{999, 999, true};
        ASSERT_TRUE(reopened.GetColumnInfo(c.key, read, c.section));
        EXPECT_EQ(read, c.record);
    }

    // The default section is the one used without a section name.
    Wpe::ColumnInfo read;
    ASSERT_TRUE(reopened.GetColumnInfo(208, read));
    EXPECT_EQ(read, (Wpe::ColumnInfo{45, 8, false}));
    EXPECT_TRUE(reopened.GetColumnInfo(208, read, reopened.GetDefaultSectionName()));
}

TEST(HostSettings, ColumnRecordsAreKeptApartByWindowSectionAndKey)
{
    ScopedSettingsStore store;
    const ZCWPeBaseWndSettings frame(QStringLiteral("Frame"));
    frame.SaveColumnInfo(200, {100, 3, true});

    // Each lookup below differs from the stored record in one part only: key 201, section Other or
    // window OtherFrame. A miss must not write to the record passed in.
    const Wpe::ColumnInfo untouched{7, 7, false};
    Wpe::ColumnInfo record = untouched;
    EXPECT_FALSE(frame.GetColumnInfo(201, record));
    EXPECT_FALSE(frame.GetColumnInfo(200, record, QStringLiteral("Other")));
    EXPECT_FALSE(ZCWPeBaseWndSettings(QStringLiteral("OtherFrame")).GetColumnInfo(200, record));
    EXPECT_EQ(record, untouched);
}

TEST(HostSettings, UnreadableColumnRecordIsRefused)
{
    ScopedSettingsStore store;
    const ZCWPeBaseWndSettings frame(QStringLiteral("Frame"));
    frame.SaveColumnInfo(200, {100, 3, true});
    {
        // Overwrites the width with text behind the settings object's back. The block ends before
        // the read because QSettings writes pending changes when it is destroyed. One bad field
        // must refuse the whole record, though the other two are still readable.
        QSettings raw(store.FileName(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("WindowSettings/Frame/Columns/200/width"), QStringLiteral("wide"));
    }
    Wpe::ColumnInfo record{1, 2, false};
    EXPECT_FALSE(frame.GetColumnInfo(200, record));
    EXPECT_EQ(record, (Wpe::ColumnInfo{1, 2, false}));
}

TEST(HostSettings, WindowSettingsNeedAName)
{
    EXPECT_THROW(ZCWPeBaseWndSettings{QString()}, std::invalid_argument);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_THROW((ZCWPeBaseWndSettings{QStringLiteral("Frame"), QString()}), std::invalid_argument);
}

TEST(HostSettings, DialogPlacementRoundTrip)
{
    ScopedSettingsStore store;
    const ZCWPeWndSettings placement(11619);
    {
        QDialog dialog;
        // Nothing is stored under 11619 yet, so restoring reports false. This dialog is gone
        // before the next one restores, which then has to grow from 100 by 100 to the saved 432 by
        // 321.
        EXPECT_FALSE(placement.RestoreWindowPlacement(dialog));
        dialog.resize(432, 321);
        placement.SaveWindowPlacement(dialog);
    }
    QDialog dialog;
    dialog.resize(100, 100);
    ASSERT_TRUE(placement.RestoreWindowPlacement(dialog));
    EXPECT_EQ(dialog.size(), QSize(432, 321));

    QDialog other;
    other.resize(100, 100);
    // Placements are kept per id: 11654 has none, and the dialog keeps its size.
    EXPECT_FALSE(ZCWPeWndSettings(11654).RestoreWindowPlacement(other));
    EXPECT_EQ(other.size(), QSize(100, 100));
}

TEST(HostSettings, WarningAnswersPersistAndReset)
{
    ScopedSettingsStore store;
    {
        ZRCApStSettings settings;
        // No answer is nullopt, which is distinct from a stored false such as the one for 105.
        EXPECT_EQ(settings.GetWarning(100), std::nullopt);
        settings.SetWarning(100, true);
        settings.SetWarning(105, false);
    }
    ZRCApStSettings settings;
    EXPECT_EQ(settings.GetWarning(100), true);
    EXPECT_EQ(settings.GetWarning(105), false);
    EXPECT_EQ(settings.GetWarning(104), std::nullopt);
    EXPECT_TRUE(
        QSettings(store.FileName(), QSettings::IniFormat).contains(QStringLiteral("SwitchableWarnings/100")));

    // Resetting one warning must leave the others answered; 105 goes only with ResetAllWarnings.
    settings.ResetWarning(100);
    EXPECT_EQ(settings.GetWarning(100), std::nullopt);
    EXPECT_EQ(settings.GetWarning(105), false);
    settings.ResetAllWarnings();
    EXPECT_EQ(settings.GetWarning(105), std::nullopt);
}

TEST(HostSettings, ScopedStoreIsPutBack)
{
    const QString before = ZRCSettingsStore::FileName();
    QString inside;
    {
        ScopedSettingsStore store;
        inside = ZRCSettingsStore::FileName();
        EXPECT_EQ(inside, store.FileName());
        EXPECT_NE(inside, before);
    }
    EXPECT_EQ(ZRCSettingsStore::FileName(), before);
    // The temporary file is removed with its guard, so nothing is left on disk.
    EXPECT_FALSE(QFileInfo::exists(inside));
}

/*
 * Checks how a duration in microseconds is turned into text by a mask, and which masks are
 * refused. A refused mask leaves the one in use unchanged.
 */
#include "testing/ScopedService.h"

#include <gtest/gtest.h>
#include <limits>

TEST(HostTimeSettings, DurationsByMask)
{
    struct Case
    {
        QString mask;
        std::int64_t microseconds;
        QString expected;
    };
    constexpr std::int64_t second = 1000000;
    // The largest unit in the mask takes everything above it: 2 h 5 s under mm:ss is 120:05, and
    // hours may outgrow two digits. Fractions are cut, not rounded, so 999999 microseconds under a
    // single z gives 9. Quoted text is copied as it stands, and two quotes in a row give one.
    const Case cases[] = {
        {QStringLiteral("hh:mm:ss.zzz"), 0, QStringLiteral("00:00:00.000")},
        {QStringLiteral("hh:mm:ss.zzz"), 3723 * second + 456789, QStringLiteral("01:02:03.456")},
        {QStringLiteral("hh:mm:ss.zzz"), 100 * 3600 * second, QStringLiteral("100:00:00.000")},
        {QStringLiteral("hh:mm:ss.zzz"), -(61 * second + 500000), QStringLiteral("-00:01:01.500")},
        {QStringLiteral("mm:ss"), 2 * 3600 * second + 5 * second, QStringLiteral("120:05")},
        {QStringLiteral("h:m:s"), 3600 * second + 60 * second + 1 * second, QStringLiteral("1:1:1")},
        {QStringLiteral("ss.z"), 12 * second + 999999, QStringLiteral("12.9")},
        {QStringLiteral("s.zzzzzz"), 7, QStringLiteral("0.000007")},
        {QStringLiteral("hh 'h' mm 'min'"), 2 * 3600 * second + 3 * 60 * second,
         QStringLiteral("02 h 03 min")},
        {QStringLiteral("ss''"), 5 * second, QStringLiteral("05'")},
        {QStringLiteral("'it''s' s"), 5 * second, QStringLiteral("it's 5")},
    };
    ZRCApStTimeDisplaySettings settings;
    for (const Case& c : cases) {
        ASSERT_TRUE(settings.SetDurationTimeMask(c.mask)) << c.mask.toStdString();
        EXPECT_EQ(settings.FormatDuration(c.microseconds), c.expected) << c.mask.toStdString();
    }
    ASSERT_TRUE(settings.SetDurationTimeMask(QStringLiteral("hh:mm:ss")));
    // The lowest 64-bit value has no positive counterpart, so plain negation would overflow. Only
    // the sign is checked.
    EXPECT_TRUE(settings.FormatDuration(std::numeric_limits<std::int64_t>::min()).startsWith(u'-'));
}

TEST(HostTimeSettings, BadMasksAreRefused)
{
    ScopedTimeSettings time;
    EXPECT_EQ(ZRCApStTimeSettings::GetTimeSettings().GetDurationTimeMask(), QStringLiteral("hh:mm:ss.zzz"));
    // Refused are masks with no unit or only a fraction, a fraction straight after minutes, more
    // than six fraction digits, and an unclosed quote.
    for (const QString& mask :
         {QString(), QStringLiteral(".zzz"), QStringLiteral("-:-"), QStringLiteral("mm.zzz"),
          QStringLiteral("ss.zzzzzzz"), QStringLiteral("hh 'unclosed")}) {
        EXPECT_FALSE(time->SetDurationTimeMask(mask)) << mask.toStdString();
    }
    EXPECT_EQ(time->GetDurationTimeMask(), QStringLiteral("hh:mm:ss.zzz"));
}

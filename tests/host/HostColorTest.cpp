/*
 * Checks the conversions between stored COLORREF values and Qt colours, between hatch numbers and
 * Qt brush styles, and the sequence of generated colours. The tables are run in both directions,
 * so a value must survive the round trip. The generator keeps a position in its sequence, which is
 * why its test works on a scoped instance and resets it before asking for the same colours again.
 */
#include "services/ZRCGuiColorRef.h"
#include "testing/ScopedService.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

TEST(HostColor, ColorRefChannelOrderAndRoundTrip)
{
    struct Case
    {
        COLORREF stored;
        QColor color;
    };
    // Red sits in the lowest byte: 0x00DDD4D0 splits into blue 0xDD, green 0xD4 and red 0xD0,
    // which is QColor(208, 212, 221).
    const Case cases[] = {
        {0x000000FF, QColor(255, 0, 0)},        {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)},        {0x00DDD4D0, QColor(208, 212, 221)},
        {0x00000000, QColor(0, 0, 0)},          {0x00FFFFFF, QColor(255, 255, 255)},
        {0x00EFE6DE, QColor(0xDE, 0xE6, 0xEF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ZRCGuiColorRef::ToQColor(c.stored), c.color);
        EXPECT_EQ(ZRCGuiColorRef::FromQColor(c.color), c.stored);
    }
    EXPECT_EQ(ZRCGuiColorRef::Rgb(208, 212, 221), 0x00DDD4D0u);
    // The top byte carries nothing; alpha and invalid colours do not leak into the stored value.
    EXPECT_EQ(ZRCGuiColorRef::ToQColor(0xFF0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ZRCGuiColorRef::FromQColor(QColor(1, 2, 3, 4)), 0x00030201u);
    EXPECT_EQ(ZRCGuiColorRef::FromQColor(QColor()), 0u);
    // A colour given as HSV must be converted to RGB first; hue 0 at full saturation and value is
    // pure red.
    EXPECT_EQ(ZRCGuiColorRef::FromQColor(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
}

TEST(HostColor, HatchPatterns)
{
    const Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // The position in the array is the hatch number, so the order of the styles above matters.
    for (int pattern = 0; pattern < 6; ++pattern) {
        EXPECT_EQ(ZRCGuiColorRef::HatchToBrushStyle(pattern), styles[pattern]);
        EXPECT_EQ(ZRCGuiColorRef::BrushStyleToHatch(styles[pattern]), pattern);
    }
    // Numbers outside 0 to 5 mean no hatch and fill solidly. The way back gives -1 for both a
    // solid brush and no brush, so those two cannot be told apart afterwards.
    for (int none : {-1, 6, -2}) {
        EXPECT_EQ(ZRCGuiColorRef::HatchToBrushStyle(none), Qt::SolidPattern) << none;
    }
    EXPECT_EQ(ZRCGuiColorRef::BrushStyleToHatch(Qt::SolidPattern), -1);
    EXPECT_EQ(ZRCGuiColorRef::BrushStyleToHatch(Qt::NoBrush), -1);

    const QBrush brush = ZRCGuiColorRef::FillBrush(0x0000FF00, 4);
    EXPECT_EQ(brush.color(), QColor(0, 255, 0));
    EXPECT_EQ(brush.style(), Qt::CrossPattern);
}

TEST(HostColor, GeneratedColorsAreDistinctSoftAndRepeatable)
{
    ScopedColorGenerator generator;
    std::vector<COLORREF> first;
    for (int i = 0; i < 40; ++i) {
        first.push_back(ZRCGenColorGenerator::Instance().GetNextColor());
    }
    // Soft enough for black text, never grey, and far apart from each other.
    for (std::size_t i = 0; i < first.size(); ++i) {
        const QColor color = ZRCGuiColorRef::ToQColor(first[i]);
        EXPECT_GT(color.lightness(), 110) << i;
        EXPECT_GT(color.hsvSaturation(), 40) << i;
        // Compares each pair once, 780 pairs for 40 colours.
        for (std::size_t j = 0; j < i; ++j) {
            const QColor other = ZRCGuiColorRef::ToQColor(first[j]);
            // Sum of the channel differences: (200, 150, 150) and (210, 160, 155) are 25 apart and
            // just pass.
            const int distance = std::abs(color.red() - other.red()) +
                                 std::abs(color.green() - other.green()) +
                                 std::abs(color.blue() - other.blue());
            EXPECT_GT(distance, 24) << "colours " << j << " and " << i;
        }
    }
    // Starts the sequence over, so the same 40 colours must come again in the same order.
    generator->Reset();
    for (COLORREF expected : first) {
        EXPECT_EQ(ZRCGenColorGenerator::Instance().GetNextColor(), expected);
    }
}

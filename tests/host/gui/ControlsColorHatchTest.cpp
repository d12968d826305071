/*
 * Tests the dialog that picks a colour and hatch pattern for named rows, and the swatch control it
 * is built from. Fixture fills a dialog with three rows and records each FillChanged signal; the
 * tests find swatches, list and buttons by object name, click them and compare the recorded
 * changes with the stored rows. The modal test scripts the user's answers before the dialog is
 * run. The last test samples pixels of a painted swatch instead.
 */
#include "ControlsTestInput.h"
#include "gui/ZCGuiColorHatchPainter.h"
#include "gui/ZCGuiDlgColorHatch.h"
#include "gui/ZRCGuiControlColorHatch.h"
#include "testing/ZRCGuiScriptedInteraction.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

constexpr COLORREF kRed = ZRCGuiColorRef::Rgb(200, 40, 40);
constexpr COLORREF kGreen = ZRCGuiColorRef::Rgb(40, 160, 60);
constexpr COLORREF kBlue = ZRCGuiColorRef::Rgb(40, 70, 200);

using Change = std::tuple<int, COLORREF, int>;

// A dialog with three behaviors, as a view fills it, recording every FillChanged.
struct Fixture
{
    // The dialog starts with a fill of its own, which applies while no row is current.
    Fixture() : dialog(kGreen, 4)
    {
        // Arguments are name, colour, pattern and a caller's number that GetElement returns as
        // data. Pattern -1 means no hatch. "Run" and "run" differ only in case, so a lookup that
        // ignored case would find the wrong row.
        dialog.AddElement(QStringLiteral("Walk"), kRed, -1, 101);
        dialog.AddElement(QStringLiteral("Run"), kGreen, 4, 102);
        dialog.AddElement(QStringLiteral("run"), kBlue, 2, 103);
        QObject::connect(
            &dialog, &ZCGuiDlgColorHatch::FillChanged, &dialog,
            [this](int index, COLORREF color, int pattern) { changes.emplace_back(index, color, pattern); });
    }
    // Gives null for an unknown name or a different type.
    template <typename T> T* Child(const QString& name) { return dialog.findChild<T*>(name); }
    // A palette colour that none of the rows has.
    ZRCGuiControlColorHatch* OtherPaletteColour()
    {
        // Ends at the first number without a swatch, so the palette names must count up from 0
        // without a gap. Skipping the three row colours makes sure that a click on the result is a
        // real change.
        for (int i = 0;; ++i) {
            auto* swatch = Child<ZRCGuiControlColorHatch>(QStringLiteral("paletteColor%1").arg(i));
            if (!swatch) {
                return nullptr;
            }
            if (swatch->GetColor() != kRed && swatch->GetColor() != kGreen && swatch->GetColor() != kBlue) {
                return swatch;
            }
        }
    }

    ZCGuiDlgColorHatch dialog;
    std::vector<Change> changes;
};

QColor PixelAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

TEST(ControlsColorHatchDialog, CurrentRowIsFoundByExactNameAndShowsItsFill)
{
    Fixture f;
    EXPECT_EQ(f.dialog.GetCurrentIndex(), -1);
    EXPECT_EQ(f.dialog.GetColor(), kGreen);
    EXPECT_EQ(f.dialog.GetPattern(), 4);

    const std::vector<std::pair<QString, int>> names = {
        {QStringLiteral("Run"), 1},
        {QStringLiteral("run"), 2},
        {QStringLiteral("Walk"), 0},
        {QStringLiteral("Walk "), -1},
        {QString(), -1},
    };
    for (const auto& [name, index] : names) {
        EXPECT_EQ(f.dialog.FindElement(name), index) << name.toStdString();
    }

    // Setting the row from code moves the list selection and the checked pattern swatch along with
    // it, without announcing a change.
    f.dialog.SetCurrentIndex(2);
    EXPECT_EQ(f.dialog.GetCurrentIndex(), 2);
    EXPECT_EQ(f.dialog.GetColor(), kBlue);
    EXPECT_EQ(f.dialog.GetPattern(), 2);
    EXPECT_EQ(f.Child<QListWidget>(QStringLiteral("elementList"))->currentRow(), 2);
    EXPECT_TRUE(f.Child<ZRCGuiControlColorHatch>(QStringLiteral("pattern2"))->isChecked());
    EXPECT_TRUE(f.changes.empty()) << "making a row current changes no fill";

    // The user picks another row in the list: the choices follow it, still without a change.
    f.Child<QListWidget>(QStringLiteral("elementList"))->setCurrentRow(0);
    EXPECT_EQ(f.dialog.GetCurrentIndex(), 0);
    EXPECT_EQ(f.dialog.GetColor(), kRed);
    EXPECT_EQ(f.dialog.GetPattern(), -1);
    EXPECT_TRUE(f.Child<ZRCGuiControlColorHatch>(QStringLiteral("patternNone"))->isChecked());
    EXPECT_TRUE(f.changes.empty());
}

TEST(ControlsColorHatchDialog, EachChangeOfTheCurrentRowFiresTheCallback)
{
    Fixture f;
    f.dialog.SetCurrentIndex(1);
    ZRCGuiControlColorHatch* swatch = f.OtherPaletteColour();
    ASSERT_NE(swatch, nullptr);
    // Kept in a variable because the stored row is compared with it after another row has become
    // current.
    const COLORREF chosen = swatch->GetColor();

    swatch->click();
    f.Child<ZRCGuiControlColorHatch>(QStringLiteral("pattern0"))->click();
    // The same choice again is no change.
    f.Child<ZRCGuiControlColorHatch>(QStringLiteral("pattern0"))->click();
    swatch->click();
    // Row 1 starts as green with pattern 4. The colour click changes only the colour, the pattern
    // click only the pattern, and the two repeated clicks add no entry.
    EXPECT_EQ(f.changes, (std::vector<Change>{{1, chosen, 4}, {1, chosen, 0}}));
    EXPECT_TRUE(swatch->isChecked());

    // The row keeps what it was given; another row's change is announced with its index.
    f.Child<QListWidget>(QStringLiteral("elementList"))->setCurrentRow(2);
    f.Child<ZRCGuiControlColorHatch>(QStringLiteral("patternNone"))->click();
    EXPECT_EQ(f.changes.back(), (Change{2, kBlue, -1}));
    // Row 1 still has its new fill after row 2 became current and was changed, and its data is
    // untouched.
    const ZCGuiDlgColorHatch::Element row1 = f.dialog.GetElement(1);
    EXPECT_EQ(row1.color, chosen);
    EXPECT_EQ(row1.pattern, 0);
    EXPECT_EQ(row1.data, 102);
    EXPECT_EQ(f.dialog.GetElement(2).pattern, -1);

    // Without a current row the dialog's own fill changes, announced with index -1.
    f.dialog.SetCurrentIndex(-1);
    f.Child<ZRCGuiControlColorHatch>(QStringLiteral("pattern5"))->click();
    // The colour is blue, not the green the dialog was built with: the dialog's own fill carries
    // on from row 2, the last current row. Row 2 itself keeps pattern -1.
    EXPECT_EQ(f.changes.back(), (Change{-1, kBlue, 5}));
    EXPECT_EQ(f.dialog.GetElement(2).pattern, -1);
}

TEST(ControlsColorHatchDialog, ModalRunsGoThroughTheInteractionSeam)
{
    Fixture f;
    f.dialog.SetCurrentIndex(0);
    const QColor other(12, 34, 56);
    ZRCGuiScriptedInteraction ui;
    // The handlers are queued before DoModal and stand in for the user. This one runs while the
    // dialog is open, and its two clicks on the colour button use up the two colour dialog
    // handlers below in order.
    ui.ExpectModal(QStringLiteral("ZCGuiDlgColorHatch"), [&](QDialog& shown) {
        // The other-colour button asks the standard colour dialog, modally, through the seam as well.
        shown.findChild<QPushButton*>(QStringLiteral("otherColorButton"))->click();
        shown.findChild<QPushButton*>(QStringLiteral("otherColorButton"))->click();
        shown.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
        // The click on Ok has already closed the dialog with Accepted, and that result is handed
        // back to DoModal.
        return shown.result();
    });
    ui.ExpectModal(QStringLiteral("otherColorDialog"), [&](QDialog& colorDialog) {
        auto& standard = static_cast<QColorDialog&>(colorDialog);
        // The colour dialog opens on the current row's colour, here the red of row 0.
        EXPECT_EQ(standard.currentColor(), ZRCGuiColorRef::ToQColor(kRed));
        standard.setCurrentColor(other);
        return static_cast<int>(QDialog::Accepted);
    });
    ui.ExpectModal(QStringLiteral("otherColorDialog"), [](QDialog& colorDialog) {
        // Picks a colour and then cancels, to show that a rejected choice is dropped.
        static_cast<QColorDialog&>(colorDialog).setCurrentColor(Qt::yellow);
        return static_cast<int>(QDialog::Rejected);
    });

    EXPECT_EQ(f.dialog.DoModal(), QDialog::Accepted);
    EXPECT_TRUE(ui.Done());
    const COLORREF expected = ZRCGuiColorRef::FromQColor(other);
    // Two colour dialogs but one change: the accepted colour, with the row's pattern -1 kept.
    EXPECT_EQ(f.changes, (std::vector<Change>{{0, expected, -1}}));
    EXPECT_EQ(f.dialog.GetCurrentIndex(), 0);
    EXPECT_EQ(f.dialog.GetColor(), expected);
}

TEST(ControlsSwatch, PaintsColourAndPatternAndWashesOutWhenDisabled)
{
    // Sample points inside the fill: a solid fill is the colour everywhere; a hatch has white between its
    // lines; horizontal lines run along a row, vertical ones down a column.
    ZRCGuiControlColorHatch swatch;
    swatch.resize(60, 40);
    // Renders the widget into an image without needing it on screen.
    const auto grab = [&swatch] { return swatch.grab().toImage(); };

    swatch.SetColorHatch(kRed, -1);
    QImage solid = grab();
    EXPECT_EQ(PixelAt(solid, 30, 20), ZRCGuiColorRef::ToQColor(kRed));

    for (const int pattern : {0, 1}) {
        SCOPED_TRACE(pattern);
        swatch.SetColorHatch(kRed, pattern);
        const QImage hatch = grab();
        int red = 0;
        int white = 0;
        for (int i = 8; i < 32; ++i) {
            // Samples 24 points across the lines: for pattern 0 down column 30 from y 8 to 31, for
            // pattern 1 along row 20 from x 18 to 41. Sampling along the lines could hit a single
            // colour throughout.
            const QColor c = pattern == 0 ? PixelAt(hatch, 30, i) : PixelAt(hatch, i + 10, 20);
            // The comparison adds 1 or 0. Pixels that match neither colour exactly are not
            // counted.
            red += c == ZRCGuiColorRef::ToQColor(kRed);
            white += c == QColor(Qt::white);
        }
        EXPECT_GT(red, 0);
        EXPECT_GT(white, red) << "lines, not a solid fill";
        // Along the lines' direction the colour does not change.
        const QColor along1 = pattern == 0 ? PixelAt(hatch, 15, 20) : PixelAt(hatch, 30, 12);
        const QColor along2 = pattern == 0 ? PixelAt(hatch, 45, 20) : PixelAt(hatch, 30, 28);
        EXPECT_EQ(along1, along2);
    }

    swatch.SetColorHatch(kRed, -1);
    swatch.setEnabled(false);
    const QColor washed = PixelAt(grab(), 30, 20);
    EXPECT_NE(washed, ZRCGuiColorRef::ToQColor(kRed));
    // A disabled swatch is lighter than the full colour, yet red stays its strongest channel
    // against green.
    EXPECT_GT(washed.lightness(), ZRCGuiColorRef::ToQColor(kRed).lightness());
    EXPECT_GT(washed.red(), washed.green()) << "the hue stays recognisable";

    // Disabled swatches do not answer clicks.
    int clicks = 0;
    QObject::connect(&swatch, &QAbstractButton::clicked, &swatch, [&clicks] { ++clicks; });
    swatch.show();
    ControlsTestInput::Click(&swatch, QPoint(30, 20));
    swatch.setEnabled(true);
    ControlsTestInput::Click(&swatch, QPoint(30, 20));
    // Two clicks were sent, but only the one after enabling the swatch again counts.
    EXPECT_EQ(clicks, 1);
}

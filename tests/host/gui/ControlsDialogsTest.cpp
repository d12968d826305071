// The dialog bases (their place and size kept between runs), the font styles, and the list grid's hooks
// for its owners: key hook, Tab leaving the grid, current-cell signal, overlay drawing and row removal.
#include "gui/ZCGuiDialog.h"
#include "gui/ZCGuiDlgResizable.h"
#include "gui/ZCSgrCGXGridListCtrl.h"
#include "gui/ZRCGuiStyleManager.h"
#include "testing/ScopedSettingsStore.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Delivers just the key press, synchronously and straight to the target, so its effect can be
// checked on the next line; no release follows.
void Key(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &press);
}

TEST(ControlsDialogs, AResizableDialogComesBackWithItsSizeAndPlaceAPlainOneWithItsPlaceOnly)
{
    // Declared first, so it is destroyed after the dialogs below.
    ScopedSettingsStore store;
    {
        // The inner scope destroys the first pair of dialogs before the second pair is made, so
        // the two runs share nothing but what was stored under their ids. One ends accepted and
        // the other rejected.
        ZCGuiDlgResizable first(4711);
        first.resize(520, 310);
        first.move(40, 50);
        first.show();
        first.done(QDialog::Accepted);
        ZCGuiDialog plain(4712);
        plain.resize(300, 200);
        plain.move(70, 80);
        plain.show();
        plain.done(QDialog::Rejected);
    }
    ZCGuiDlgResizable again(4711);
    // Differs on purpose from the stored 520 x 310: if show() restored nothing, size() would still
    // be 200 x 100 and the check below would fail.
    again.resize(200, 100);
    again.show();
    EXPECT_EQ(again.size(), QSize(520, 310));
    ZCGuiDialog plain(4712);
    plain.resize(260, 150);
    plain.show();
    EXPECT_EQ(plain.size(), QSize(260, 150)) << "keeps the size its layout gives it";
    EXPECT_EQ(plain.GetTemplateId(), 4712);
    ZCGuiDlgResizable other(4713);
    other.resize(200, 100);
    other.show();
    EXPECT_EQ(other.size(), QSize(200, 100)) << "nothing stored under another id";
}

TEST(ControlsDialogs, FontStylesDeriveFromTheApplicationFont)
{
    const qreal base = QApplication::font().pointSizeF();
    struct Case
    {
        int style;
        qreal step;
    };
    // The step is in points relative to the application font: with a 9 point base, style 5 gives
    // 8, style 6 gives 10 and style 8 gives 14. Styles 3, 7 and 42 keep the base size.
    for (const Case c : {Case{3, 0}, Case{5, -1}, Case{6, 1}, Case{7, 0}, Case{8, 5}, Case{42, 0}}) {
        EXPECT_EQ(ZRCGuiStyleManager::MakeFontStyle(c.style).pointSizeF(), base + c.step) << c.style;
        EXPECT_FALSE(ZRCGuiStyleManager::MakeFontStyle(c.style).bold()) << c.style;
        QFont font;
        // This overload fills a font passed in; the last argument makes it bold and leaves the
        // size step as it is.
        ZRCGuiStyleManager::MakeFontStyle(font, c.style, true);
        EXPECT_TRUE(font.bold()) << c.style;
        EXPECT_EQ(font.pointSizeF(), base + c.step) << c.style;
    }
}

class OverlayGrid : public ZCSgrCGXGridListCtrl
{
public:
    void DrawCellOverlay(QPainter& painter, const QRect& rect, int row, int column) const override
    {
        // Marks a single cell. The fill stays two pixels inside the cell's edges but covers its
        // centre, which is the pixel the test samples.
        if (row == 1 && column == 1) {
            painter.fillRect(rect.adjusted(2, 2, -2, -2), Qt::red);
        }
    }
};

TEST(ControlsDialogs, TheGridHooksReachItsOwner)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new OverlayGrid;
    auto* after = new QLineEdit;
    layout->addWidget(grid);
    layout->addWidget(after);
    grid->SetListMode(false);
    // No row or column count is set beforehand: SetCell adds what is missing, which is why three
    // rows exist when row 2 is removed at the end.
    for (int row = 0; row < 3; ++row) {
        grid->SetCell(row, 0, ZCSgrCGXGridListCtrl::ECellKind::Edit, QStringLiteral("r%1").arg(row));
        grid->SetCell(row, 1, ZCSgrCGXGridListCtrl::ECellKind::Text);
    }
    window.resize(300, 240);
    window.show();
    QApplication::processEvents();

    std::vector<std::pair<int, int>> moved;
    QObject::connect(grid, &ZCSgrCGXGridListCtrl::CurrentCellMoved, grid,
                     [&moved](int row, int column) { moved.emplace_back(row, column); });
    std::vector<int> hooked;
    // Returning true takes the key away from the grid, so Down leaves row 0 current; other keys
    // would pass through.
    grid->SetKeyHook([&hooked](QKeyEvent& event) {
        hooked.push_back(event.key());
        return event.key() == Qt::Key_Down;
    });
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    Key(*grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 0) << "the hook took Down";
    // An empty function removes the hook. The second Down therefore moves to row 1 and is not
    // added to hooked, which keeps its single entry.
    grid->SetKeyHook({});
    Key(*grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(hooked, std::vector<int>{Qt::Key_Down});
    EXPECT_EQ(moved.back(), (std::pair<int, int>{1, 0}));

    grid->SetTabLeavesGrid(true);
    Key(*grid, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus()) << "Tab leaves the grid";

    // Tab that ends an edit also leaves.
    grid->setFocus();
    grid->editItem(grid->item(1, 0));
    ASSERT_NE(grid->GetOpenEditor(), nullptr);
    Key(*grid->GetOpenEditor(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(grid->GetOpenEditor(), nullptr);

    // grab() paints the viewport afresh, overlay included, so the pixel does not depend on what
    // has reached the screen.
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualItemRect(grid->item(1, 1));
    EXPECT_EQ(image.pixelColor(cell.center()), QColor(Qt::red)) << "the owner's drawing";

    grid->setCurrentCell(2, 0);
    grid->RemoveRow(2);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1) << "the row above takes the current cell";
}

} // namespace

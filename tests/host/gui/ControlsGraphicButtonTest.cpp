/*
 * Checks the size and the look of the graphic buttons without comparing whole pictures. The size
 * test derives the expected width from the button's own font metrics; the panel test builds a
 * button for each look, sends it hover events and compares one rendered pixel with the background
 * colour. That pixel is read idle, hot, disabled while hot and idle again, so the order of the
 * steps matters. A click at the end shows that the button still works after these changes.
 */
#include "ControlsTestInput.h"
#include "gui/ZCGuiCtrlGraphicBtn.h"
#include "gui/ZCGuiCtrlGraphicXPBtn.h"

#include <QEnterEvent>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The side of 16 is the image width that the expected content widths in the size test count on.
QIcon Square()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(53, 110, 170));
    return QIcon(pixmap);
}

// Sends the enter or leave event directly, so the hover state does not depend on where the real
// mouse pointer is.
void Hover(QWidget* widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

// A pixel of the panel away from image and text.
QColor PanelPixel(QWidget* button)
{
    // For the 80 x 24 buttons of the panel test this is the pixel (3, 12). grab() also renders a
    // hidden widget, which matters because the colours are read before show().
    return button->grab().toImage().pixelColor(3, button->height() / 2);
}

} // namespace

TEST(ControlsGraphicButton, SizesToImageAndText)
{
    ZCGuiCtrlGraphicBtn button;
    const int text = button.fontMetrics().horizontalAdvance(QStringLiteral("Add behavior"));
    struct Case
    {
        bool image;
        QString caption;
        int content;
    };
    // The gap of 5 counts just when image and text are both there: the image alone gives 16 and a
    // hint of 28, while an empty button gives 0 and a hint of 12.
    const std::vector<Case> cases = {
        {true, QString(), 16},
        {false, QStringLiteral("Add behavior"), text},
        {true, QStringLiteral("Add behavior"), 16 + 5 + text},
        {false, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + (c.image ? " with image" : ""));
        // One button serves all cases, so image and text are both set each time and nothing is
        // left over from the case before.
        button.SetImage(c.image ? Square() : QIcon());
        button.setText(c.caption);
        EXPECT_EQ(button.ContentWidth(), c.content);
        EXPECT_EQ(button.sizeHint().width(), c.content + 12);
        EXPECT_GE(button.sizeHint().height(), 22);
    }
}

TEST(ControlsGraphicButton, PanelShowsWhenHotAndNeverWhenDisabled)
{
    const QColor bar(0xFC, 0xFC, 0xFC);
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<ZCGuiCtrlGraphicBtn>()> make;
        bool panelWhenIdle;
    };
    const std::vector<Case> cases = {
        {"flat", [] { return std::make_unique<ZCGuiCtrlGraphicBtn>(); }, false},
        {"raised",
         [] {
             auto button = std::make_unique<ZCGuiCtrlGraphicBtn>();
             button->SetFlat(false);
             button->SetBorder(true);
             return button;
         },
         true},
        {"themed tool-bar",
         [] {
             auto button = std::make_unique<ZCGuiCtrlGraphicXPBtn>();
             button->SetToolBarLook(true);
             return std::unique_ptr<ZCGuiCtrlGraphicBtn>(std::move(button));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZCGuiCtrlGraphicBtn> button = c.make();
        button->SetBackgroundColor(bar);
        button->setText(QStringLiteral("Add"));
        button->resize(80, 24);
        const QColor idle = PanelPixel(button.get());
        // A pixel equal to the bar colour means that no panel is drawn; the raised button is the
        // one case that shows a panel when idle.
        EXPECT_EQ(idle != bar, c.panelWhenIdle);

        Hover(button.get(), true);
        EXPECT_TRUE(button->IsHovered());
        EXPECT_NE(PanelPixel(button.get()), bar) << "a hot button shows its panel";
        // Disabled while still hot, with no leave event sent: the button has to drop its hover
        // state by itself.
        button->setEnabled(false);
        EXPECT_FALSE(button->IsHovered());
        EXPECT_EQ(PanelPixel(button.get()) != bar, c.panelWhenIdle) << "disabled buttons do not look hot";
        button->setEnabled(true);
        Hover(button.get(), false);
        // Compares with the exact idle colour, so a raised button must also lose its hot shade,
        // not merely keep some panel.
        EXPECT_EQ(PanelPixel(button.get()), idle);

        int clicks = 0;
        QObject::connect(button.get(), &QAbstractButton::clicked, button.get(), [&clicks] { ++clicks; });
        button->show();
        ControlsTestInput::Click(button.get(), QPoint(40, 12));
        EXPECT_EQ(clicks, 1);
    }
}

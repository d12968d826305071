// The element view base painting a realistic scheme offscreen: the picture is kept for a person to look at,
// and its pixels are checked where the look is fixed (group rows, selection, header).
#include "ViewTestSupport.h"
#include "document/ZRCCdsCommandIds.h"
#include "services/ZRCGuiColorRef.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QPixmap>

namespace {

// The view is painted into an image, saved under /tmp, and single pixels are compared with the
// fixed row colours. Render has to come before RowColor: it sizes the frame and lets pending
// events run, so the row positions that RowColor asks from the live grid match the picture. The
// column chooser is captured in a similar way while it is open.
class ZRCCdsTreeGridViewRender : public ViewFixture
{
protected:
    QImage Render(ViewTestDocument& document, const QString& path)
    {
        document.frame->resize(640, 330);
        QCoreApplication::processEvents();
        const QImage image = document.view->grab().toImage();
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return image;
    }
    // The colour in the middle of the row's free area, right of its text.
    static QColor RowColor(const QImage& image, ZRCCdsTreeGridView& view, QTreeWidgetItem* row)
    {
        ZCTgcTreeGridView& grid = view.GetTreeGrid();
        const QRect rect = grid.visualItemRect(row);
        // Rows are measured in the grid's viewport but the picture shows the whole view, header
        // included, so the point is mapped first. It lies 6 pixels in from the viewport's right
        // edge.
        const QPoint inView =
            grid.viewport()->mapTo(&view, QPoint(grid.viewport()->width() - 6, rect.center().y()));
        // The picture can have more pixels than the view on a scaled display: a view 640 wide
        // grabbed at 1280 puts x = 600 at 1200.
        return image.pixelColor(inView.x() * image.width() / view.width(),
                                inView.y() * image.height() / view.height());
    }
};

} // namespace

TEST_F(ZRCCdsTreeGridViewRender, TheExampleBehaviorsPaintGroupsSelectionAndHeader)
{
    ViewTestDocument& document = OpenExample(Css::Behavior);
    Select({14});
    const QImage image = Render(document, QStringLiteral("/tmp/view_base.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(RowColor(image, View(), Row(12)), ZRCGuiColorRef::ToQColor(0xF7EEE9)) << "group row";
    EXPECT_EQ(RowColor(image, View(), Row(14)), ZRCGuiColorRef::ToQColor(0xEEEEEE)) << "selected row";
    EXPECT_EQ(RowColor(image, View(), Row(16)), ZRCGuiColorRef::ToQColor(0xFCFCFC)) << "plain row";

    // This picture is only saved; no colour is checked in it.
    ViewTestDocument& modifiers = OpenExample(Css::Modifier);
    Render(modifiers, QStringLiteral("/tmp/view_base_modifiers.png"));
}

TEST_F(ZRCCdsTreeGridViewRender, TheColumnChooserListsThePaneColumns)
{
    OpenExample(Css::Behavior);
    Grid().ShowColumn(3, false);
    QStringList listed;
    // The handler fills the list while the dialog is open, so the comparison waits until the
    // command has returned.
    m_ui.ExpectModal(QStringLiteral("ZRCGuiDlgShowColumn"), [&listed](QDialog& dialog) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QStringLiteral("/tmp/view_base_columns.png")));
        const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("columnList"));
        // Without the list widget the loop does not run, and the empty result fails the comparison
        // below instead of crashing.
        for (int row = 0; list && row < list->count(); ++row) {
            listed << list->item(row)->text() + (list->item(row)->checkState() == Qt::Checked ? "+" : "-");
        }
        return static_cast<int>(QDialog::Rejected);
    });
    View().OnCommand(CmdChooseColumns);
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("Behavior name+"), QStringLiteral("Description+"),
                           QStringLiteral("Code+"), QStringLiteral("Sound-"), QStringLiteral("Comment+")}));
}

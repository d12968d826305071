// The element view base: copy and paste through the clipboard (the records block and the text), within and
// between documents, a clipboard block that is not readable, pasting into an open editor, and moving rows by
// drag and drop.
#include "CDSClipboardElement.h"
#include "ClipboardBlockCodec.h"
#include "ViewTestSupport.h"
#include "ZRCCssElement.h"
#include "document/ZRCCdsCommandIds.h"
#include "services/Txts.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

namespace {

using V = ZRCCdsTreeGridView;

// Tests of copy and paste. Ids refer to the example scheme: behavior group 7 holds 8 to 11, group
// 12 holds 13 and 14, and group 15 holds 16 to 18.
class ZRCCdsTreeGridViewClipboard : public ViewFixture
{
protected:
    // The clipboard is shared by the whole process, so what an earlier test copied would otherwise
    // still be there.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    static const QMimeData* Clipboard() { return QGuiApplication::clipboard()->mimeData(); }
    static void PutOnClipboard(const QString& format, const QByteArray& bytes, const QString& text = {})
    {
        auto* mime = new QMimeData;
        mime->setData(format, bytes);
        if (!text.isEmpty()) {
            mime->setText(text);
        }
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    static long Named(CssCodingScheme& scheme, Css::ZRCssElemType kind, const wchar_t* name)
    {
        const ZRCCssElement* element = scheme.FindElementByKindAndName(kind, name);
        // Returns -1 when no element has that name, which the tests use as the mark for not found.
        return element ? element->GetID() : -1;
    }
};

// A move takes two steps that depend on each other: DragOver sets the dragged rows and lets the
// view highlight the target, then Drop uses both. Calling Drop without a DragOver before it leaves
// it nothing to work on.
class ZRCCdsTreeGridViewDragDrop : public ViewFixture
{
protected:
    // A point in the upper or lower half of a row, in viewport coordinates.
    QPoint At(long id, bool upper) const
    {
        const QRect rect = Grid().visualItemRect(Row(id));
        // Two pixels inside the edge keeps the point within the row and clearly in the wanted
        // half, which decides whether the rows go before or after it.
        return {rect.center().x(), upper ? rect.top() + 2 : rect.bottom() - 2};
    }
    // Drags the rows of ids (as OnBeginDrag keeps them) over the pane to pos and drops them there.
    Qt::DropAction DragOver(const std::vector<long>& ids, const QPoint& pos)
    {
        std::vector<QTreeWidgetItem*> rows;
        for (const long id : ids) {
            rows.push_back(Row(id));
        }
        // Sets the rows directly instead of calling OnBeginDrag, which would start a real drag and
        // wait for the mouse.
        Grid().SetDraggedItems(rows);
        const std::unique_ptr<QMimeData> mime(View().CreateDragData());
        return View().OnDragOver(mime.get(), Qt::NoModifier, pos);
    }
    bool Drop(const QPoint& pos)
    {
        const std::unique_ptr<QMimeData> mime(View().CreateDragData());
        return View().OnDrop(mime.get(), Qt::MoveAction, pos);
    }
};

} // namespace

// ---- Copy and paste ---------------------------------------------------------------------------------------

TEST_F(ZRCCdsTreeGridViewClipboard, CopyPutsTheRecordsAndATabSeparatedText)
{
    std::unique_ptr<CssCodingScheme> scheme = LoadExample();
    // Only element 14 gets the comment flag, so the two copied lines show both the set and the
    // unset text.
    scheme->GetElement(14)->SetAddComment(true);
    Open(std::move(scheme));
    Doc().SetElementDesription(14, QStringLiteral("Tears"));
    // Element 14 is selected before 12, although 12 is its group and stands above it in the tree.
    // The records and the text lines must both keep this order.
    Select({14, 12});
    View().OnCommand(CmdCopy);
    const QMimeData* mime = Clipboard();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasFormat(View().GetClipboardMimeType()));
    EXPECT_EQ(View().GetClipboardMimeType(),
              QStringLiteral("application/x-qt-windows-mime;value=\"Test coding scheme clipboard format\""));

    const QByteArray bytes = mime->data(View().GetClipboardMimeType());
    std::vector<CDSClipboardElement> records;
    std::string why;
    ASSERT_TRUE(ClipboardBlockCodec::Decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())},
        records, why))
        << why;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_id.m_key, 14) << "selection order";
    EXPECT_EQ(records[1].m_id.m_key, 12);

    const QString tab = QStringLiteral("\t");
    // Each field ends with a tab, the last one too, and each line with CR LF. Crying is indented
    // by two spaces as a child of Affect; its code is y, its sound is empty, and text 11589 stands
    // for the set flag, 11590 for the unset one.
    const QString expected = QStringLiteral("Behavior name\tDescription\tCode\tSound\tComment\t\r\n") +
                             QStringLiteral("  Crying\tTears\ty\t\t") + Txts::GetString(11589) + tab +
                             QStringLiteral("\r\n") + QStringLiteral("Affect\t\t\t\t") +
                             Txts::GetString(11590) + tab + QStringLiteral("\r\n");
    EXPECT_EQ(mime->text(), expected);
}

TEST_F(ZRCCdsTreeGridViewClipboard, CopyWithoutSelectionLeavesTheClipboardAlone)
{
    OpenExample();
    // A known text to start from, so that a copy which merely cleared the clipboard would fail as
    // well.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    Grid().clearSelection();
    View().OnCommand(CmdCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
}

TEST_F(ZRCCdsTreeGridViewClipboard, RecordsPasteWithinAndBetweenDocumentsOfOneKind)
{
    OpenExample();
    Select({13});
    View().OnCommand(CmdCopy);

    // Within the document: into another group.
    Select({15});
    View().OnCommand(CmdPaste);
    std::vector<long> talk = Children(15);
    // Group 15 held three behaviors, so the copy makes four, and it is added at the end, where
    // back() finds it.
    ASSERT_EQ(talk.size(), 4u);
    const ZRCCssElement* copy = Scheme().GetElement(talk.back());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), L"Smiling");
    // The original stays in place, so the copy needs an id of its own although it keeps the name.
    EXPECT_NE(copy->GetID(), 13);
    EXPECT_NE(Row(copy->GetID()), nullptr) << "the pane was rebuilt";

    // Into a second document of the same kind: the same format, so the records.
    ViewTestDocument& other = Open(std::make_unique<CssCodingScheme>(), Css::Behavior);
    const long group = other.scheme->AddNewGroup(Css::Behavior);
    // The group was added straight to the scheme, so the pane has no row for it until this reload;
    // Select needs that row.
    other.doc->UpdateAllViews(nullptr, ZRCCdsDoc::HintReloadAll, nullptr);
    Select({group}, &other);
    other.view->OnCommand(CmdPaste);
    const long pasted = Named(*other.scheme, Css::Behavior, L"Smiling");
    ASSERT_NE(pasted, -1);
    EXPECT_EQ(other.scheme->GetParentId(pasted), group);
    // The key code shows that the records were used and not merely the name.
    EXPECT_EQ(other.scheme->GetElement(pasted)->GetStartCode(), L"m") << "records carry every field";
}

TEST_F(ZRCCdsTreeGridViewClipboard, ADifferentPaneFormatIsPastedAsText)
{
    OpenExample();
    Select({16});
    View().OnCommand(CmdCopy);

    ViewTestDocument& subjects = Open(LoadExample(), Css::Subject);
    // Giving this view another format name makes the records on the clipboard unusable for it,
    // which leaves only the text.
    subjects.view->formatName = QStringLiteral("Test coding scheme clipboard format: Subjects");
    ASSERT_FALSE(Clipboard()->hasFormat(subjects.view->GetClipboardMimeType()));
    const long before = subjects.scheme->GetNrOfElements(Css::Subject, false);
    Select({1}, &subjects);
    subjects.view->OnCommand(CmdPaste);
    // Two lines of text: the header line and Praise, each one new subject.
    EXPECT_EQ(subjects.scheme->GetNrOfElements(Css::Subject, false), before + 2);
    long praise = -1;
    for (const long id : subjects.scheme->GetElementIds(Css::Subject)) {
        // Searched by key code, because the copied name carries the indent of its row; for the
        // same reason the name is trimmed before it is compared.
        if (subjects.scheme->GetElement(id)->GetStartCode() == L"i") {
            praise = id;
        }
    }
    ASSERT_NE(praise, -1) << "the line's third field is the key code";
    EXPECT_EQ(QStr(subjects.scheme->GetElement(praise)->GetName()).trimmed(), QStringLiteral("Praise"));
    EXPECT_EQ(subjects.scheme->GetParentId(praise), 1);
    EXPECT_NE(Named(*subjects.scheme, Css::Subject, L"Behavior name"), -1) << "the header line is a line too";
}

TEST_F(ZRCCdsTreeGridViewClipboard, AnUnreadableBlockIsRefusedAndNothingChanges)
{
    OpenExample();
    const long count = Scheme().GetNrOfElements(Css::Behavior, false);
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // A record count far beyond the bytes, a block cut short, and text whose length runs past the end.
    QByteArray huge(8, '\0');
    huge[7] = '\x7f';
    std::vector<CDSClipboardElement> one(1);
    one[0].m_id = {2, 8, L"Solitary play"};
    const std::vector<std::uint8_t> good = ClipboardBlockCodec::Encode(one);
    // Half of a valid block, so its beginning reads correctly and the end is missing.
    QByteArray truncated(reinterpret_cast<const char*>(good.data()), static_cast<qsizetype>(good.size() / 2));
    QByteArray overlong(reinterpret_cast<const char*>(good.data()), static_cast<qsizetype>(good.size()));
    // The size stays that of the valid block and only these two bytes change, so the error lies in
    // the content and not in the number of bytes.
    overlong[16] = '\xff';
    overlong[17] = '\xff';
    for (const Case& c :
         {Case{"record count", huge}, Case{"cut short", truncated}, Case{"text length", overlong}}) {
        // Readable text is offered beside the bad block. The unchanged count then also proves that
        // paste does not fall back to the text when the records fail.
        PutOnClipboard(View().GetClipboardMimeType(), c.bytes, QStringLiteral("Not\tthis\r\n"));
        Select({7});
        View().OnCommand(CmdPaste);
        EXPECT_EQ(Scheme().GetNrOfElements(Css::Behavior, false), count) << c.what << ": nothing pasted";
        ASSERT_FALSE(m_errors->ReportedIds().empty()) << c.what;
        EXPECT_EQ(m_errors->ReportedIds().back(), 0xA02B2E3Au) << c.what;
        EXPECT_FALSE(m_errors->Displays().empty()) << c.what << ": shown to the user";
    }
    // One report for each of the three blocks: a refused paste is reported once and does not stop
    // the next one from being tried.
    EXPECT_EQ(m_errors->ReportedIds().size(), 3u);
}

TEST_F(ZRCCdsTreeGridViewClipboard, TextPastedIntoAnOpenEditorKeepsWithinTheColumnLimit)
{
    OpenExample();
    // Limits names to 6 characters, so "Wandering about" must end up as "Wander".
    m_rights->SetRestrictionValue(10019, 6);
    Select({8});
    View().InvokeItemEditing(Row(8), 0);
    ASSERT_TRUE(Grid().IsEditing());
    QGuiApplication::clipboard()->setText(QStringLiteral("Wandering about\r\nsecond line"));
    // The same command that pastes elements goes to the editor while one is open, so the second
    // line of the text must not become an element.
    View().OnCommand(CmdPaste);
    ASSERT_TRUE(Grid().IsEditing()) << "the editor stays open";
    Grid().EndInPlaceEdit(true);
    EXPECT_EQ(Scheme().GetElement(8)->GetName(), L"Wander");
    // Three groups and nine behaviors, the same twelve as before the paste.
    EXPECT_EQ(Scheme().GetNrOfElements(Css::Behavior, false), 12) << "no element was pasted";

    // The key-code editor takes the settings' key-code length.
    View().InvokeItemEditing(Row(8), 2);
    ASSERT_TRUE(Grid().IsEditing());
    QGuiApplication::clipboard()->setText(QStringLiteral("wxyz"));
    View().OnCommand(CmdPaste);
    Grid().EndInPlaceEdit(true);
    // The key code allows three characters here, so "wxyz" loses its last one.
    EXPECT_EQ(Scheme().GetElement(8)->GetStartCode(), L"wxy");
}

// ---- Drag and drop ----------------------------------------------------------------------------------------

TEST_F(ZRCCdsTreeGridViewDragDrop, DraggingOverShowsWhereTheRowsWouldGo)
{
    OpenExample();
    struct Case
    {
        const char* what;
        std::vector<long> dragged;
        long over;
        bool upper;
        Qt::DropAction action;
        long highlight; // -1 none
    };
    // The highlight names the row after which the dragged rows would go. Over the upper half of 9
    // that is therefore 8, the row above, the same target as the lower half of 8.
    const std::vector<Case> cases = {
        {"lower half: after the row", {10}, 8, false, Qt::MoveAction, 8},
        {"upper half: after the row above", {10}, 9, true, Qt::MoveAction, 8},
        {"a scored element into another group", {13}, 9, false, Qt::IgnoreAction, -1},
        {"a scored element beside its sibling", {13}, 14, false, Qt::MoveAction, 14},
        {"a scored element onto its own group", {13}, 12, false, Qt::MoveAction, 12},
        {"onto an inactive element", {16}, 18, false, Qt::IgnoreAction, -1},
        {"no dragged rows", {}, 8, false, Qt::IgnoreAction, -1},
    };
    // The cases share one pane, so their order matters: a refused case after an accepted one also
    // proves that the old highlight is removed.
    for (const Case& c : cases) {
        EXPECT_EQ(DragOver(c.dragged, At(c.over, c.upper)), c.action) << c.what;
        EXPECT_EQ(ZCTgcTreeGridView::GetItemData(Grid().GetDropHilightItem()), c.highlight) << c.what;
    }
    // Data of another format is no drop at all.
    QMimeData foreign;
    foreign.setText(QStringLiteral("Walk"));
    EXPECT_EQ(View().OnDragOver(&foreign, Qt::NoModifier, At(8, false)), Qt::IgnoreAction);
}

TEST_F(ZRCCdsTreeGridViewDragDrop, DroppingMovesTheRowsAfterTheHighlightInTheirOrder)
{
    OpenExample();
    // One row comes from the target group itself and one from group 15, so the move covers
    // reordering and changing the group in a single drop.
    ASSERT_EQ(DragOver({11, 16}, At(8, false)), Qt::MoveAction);
    EXPECT_TRUE(Drop(At(8, false)));
    EXPECT_EQ(Children(7), (std::vector<long>{8, 11, 16, 9, 10}));
    QTreeWidgetItem* group = Row(7);
    ASSERT_EQ(group->childCount(), 5);
    const std::vector<long> shown = {8, 11, 16, 9, 10};
    for (int i = 0; i < 5; ++i) {
        // The rows of the pane are compared as well as the scheme, since the view moves them
        // itself.
        EXPECT_EQ(ZCTgcTreeGridView::GetItemData(group->child(i)), shown[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Grid().GetItemHeight(Row(11)), 18) << "moved rows";
    EXPECT_EQ(Grid().GetItemHeight(Row(9)), 20);
    EXPECT_EQ(Grid().GetDropHilightItem(), nullptr);
    EXPECT_EQ(Children(15), (std::vector<long>{17, 18}));
    // Each pair names the row before and the row moved. 11 goes after 8, then 16 after 11; placing
    // both after 8 would reverse their order.
    EXPECT_EQ(View().movedBetween, (std::vector<std::pair<long, long>>{{8, 11}, {11, 16}}));
}

TEST_F(ZRCCdsTreeGridViewDragDrop, DroppingAnElementOnAGroupPutsItFirstInIt)
{
    OpenExample();
    ASSERT_EQ(DragOver({9}, At(15, false)), Qt::MoveAction);
    EXPECT_TRUE(Drop(At(15, false)));
    EXPECT_EQ(Children(15).front(), 9);
    EXPECT_EQ(ZCTgcTreeGridView::GetItemData(Row(15)->child(0)), 9);
    EXPECT_TRUE(Row(15)->isExpanded());
    // Dropping on a group is reported as a move under it, group first, and not as a move after a
    // neighbour.
    EXPECT_EQ(View().movedUnder, (std::vector<std::pair<long, long>>{{15, 9}}));

    // A group dropped after an element moves nothing.
    ASSERT_EQ(DragOver({12}, At(8, false)), Qt::MoveAction);
    // The drop still returns true, so its result does not tell whether something moved; the parent
    // and the row are checked for that.
    EXPECT_TRUE(Drop(At(8, false)));
    EXPECT_EQ(Scheme().GetParentId(12), -1);
    EXPECT_EQ(Row(12)->parent(), nullptr);
}

TEST_F(ZRCCdsTreeGridViewDragDrop, GroupsReorderAmongThemselves)
{
    OpenExample();
    // Over a group, the kind of the dragged row decides: a behavior goes into group 15, as in the
    // test above, but a group goes after it on the same level.
    ASSERT_EQ(DragOver({7}, At(15, false)), Qt::MoveAction);
    EXPECT_TRUE(Drop(At(15, false)));
    // A parent of -1 stands for the top level, where the order was 7, 12, 15.
    EXPECT_EQ(Children(-1), (std::vector<long>{12, 15, 7}));
    EXPECT_EQ(Rows(Grid()).first(), QStringLiteral("Affect"));
    EXPECT_EQ(Row(7)->childCount(), 4) << "the group moved with its behaviors";
}

TEST_F(ZRCCdsTreeGridViewDragDrop, NoDragStartsWhileLockedOrWithOnlyInactiveRows)
{
    OpenExample();
    // Should a drag start after all, Escape ends it instead of leaving the test waiting.
    QTimer escape;
    escape.setInterval(200);
    QObject::connect(&escape, &QTimer::timeout, []() {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(qApp, &key);
    });
    // Must run before the first OnBeginDrag, because a started drag would not return to the test
    // until it had ended.
    escape.start();

    // Element 18 is inactive, so with it alone selected no row is left to drag.
    Select({18});
    View().OnBeginDrag();
    EXPECT_TRUE(Grid().GetDraggedItems().empty());
    m_rights->SetConfigLocked(true);
    // Rows 8 and 9 are active and could be dragged, so here it is the lock that stops the drag.
    Select({8, 9});
    View().OnBeginDrag();
    EXPECT_TRUE(Grid().GetDraggedItems().empty());
}

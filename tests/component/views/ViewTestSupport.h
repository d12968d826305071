#pragma once

// Test support for the element view base: a small concrete pane, stand-ins for the properties view and the
// application storage, and a fixture that shows one pane of a real coding scheme in a frame.
#include "ZRIApStNonConstInterface.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsDoc.h"
#include "document/ZRICdsPropertiesPanel.h"
#include "framework/ZRCGuiComponentFrameWnd.h"
#include "model/CssCodingScheme.h"
#include "services/ZRCApStSettings.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSettingsStore.h"
#include "testing/ZRCGuiScriptedInteraction.h"
#include "views/ZRCCdsTreeGridView.h"

#include <QString>
#include <QStringList>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline QString QStr(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

// A key press and release, as the keyboard sends them to the focus widget.
void SendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A pane of the base with the columns the base fills (0 name, 1 description, 2 start code, 3 sound) and a
// check-box column 4 (always add comment), as the derived panes have them.
class TestElementView : public ZRCCdsTreeGridView
{
    Q_OBJECT

public:
    enum : int
    {
        ColumnComment = 4,
        ColumnCount = 5,
    };

    TestElementView(ZCGuiDocument* document, Css::ZRCssElemType kind, QWidget* parent = nullptr);

    // What the tests drive directly.
    using ZRCCdsTreeGridView::AcceptDropUnderGroup;
    using ZRCCdsTreeGridView::CanEdit;
    using ZRCCdsTreeGridView::CreateContextMenu;
    using ZRCCdsTreeGridView::CreateDragData;
    using ZRCCdsTreeGridView::DeleteSelection;
    using ZRCCdsTreeGridView::GetClipboardMimeType;
    using ZRCCdsTreeGridView::GetContextMenu;
    using ZRCCdsTreeGridView::GetMaxTextLength;
    using ZRCCdsTreeGridView::InsertElementItem;
    using ZRCCdsTreeGridView::InvokeItemEditing;
    using ZRCCdsTreeGridView::IsSelectionInActiveGroup;
    using ZRCCdsTreeGridView::LoadContextMenu;
    using ZRCCdsTreeGridView::MoveItemsAfter;
    using ZRCCdsTreeGridView::OnBeginDrag;
    using ZRCCdsTreeGridView::OnContextMenu;
    using ZRCCdsTreeGridView::OnDragOver;
    using ZRCCdsTreeGridView::OnDrop;
    using ZRCCdsTreeGridView::OnGetDispInfo;
    using ZRCCdsTreeGridView::PasteElements;
    using ZRCCdsTreeGridView::RecalcColumns;
    using ZRCCdsTreeGridView::ReinsertElementsAfter;
    using ZRCCdsTreeGridView::SaveColumnLayout;
    using ZRCCdsTreeGridView::TrackColumnResize;

    void OnUpdate(ZCGuiView* sender, long hint, QObject* object) override;

    QString formatName = QStringLiteral("Test coding scheme clipboard format");
    // The tree column's width as SetUpTreeColumn left it, before any fitting.
    int treeWidthAfterSetUp = -1;
    // Pane ids the last drop took into a group, and after an anchor (the hooks of the derived panes).
    std::vector<std::pair<long, long>> movedUnder;
    std::vector<std::pair<long, long>> movedBetween;

protected:
    QString GetClipboardFormatName() const override { return formatName; }
    void PopulateTree() override;
    void UpdateItemColumn(QTreeWidgetItem* row, int column) override;
    void OnMovedBetween(long anchorId, long movedId) override
    {
        movedBetween.emplace_back(anchorId, movedId);
    }
    void OnMovedUnder(long groupId, long movedId) override { movedUnder.emplace_back(groupId, movedId); }
};

// Records what the panes show in the properties view.
class ViewTestPropertiesPanel : public ZCGuiView, public ZRICdsPropertiesPanel
{
    Q_OBJECT

public:
    using ZCGuiView::ZCGuiView;

    void ShowElement(long id) override { shown.push_back(id); }
    void EnableControls(bool) override {}
    void FocusProperty(Css::ZRCssElemType kind, int field) override { focused.emplace_back(kind, field); }

    long Last() const { return shown.empty() ? -2 : shown.back(); }

    std::vector<long> shown;
    std::vector<std::pair<Css::ZRCssElemType, int>> focused;
};

// The application storage of a document: the answers of switchable warnings.
class ViewTestAppStorage : public ZRIApStNonConstInterface
{
public:
    ZRCApStSettings* GetSettings() override { return &settings; }

    ZRCApStSettings settings;
};

// One document over a real coding scheme, shown by one test pane inside a frame.
struct ViewTestDocument
{
    ViewTestDocument(std::unique_ptr<CssCodingScheme> scheme, Css::ZRCssElemType kind);
    ~ViewTestDocument();

    // Shows the frame (offscreen) at a fixed size and lets the layout settle.
    void Show();

    std::unique_ptr<CssCodingScheme> scheme;
    ViewTestAppStorage storage;
    std::unique_ptr<ZRCCdsDoc> doc;
    std::unique_ptr<ZRCGuiComponentFrameWnd> frame;
    ViewTestPropertiesPanel* properties = nullptr;
    TestElementView* view = nullptr;
};

// The services every test of the panes needs, with its own settings store and a scripted interaction.
class ViewFixture : public ::testing::Test
{
protected:
    void TearDown() override;

    // The bundled example scheme.
    static std::unique_ptr<CssCodingScheme> LoadExample();
    // Opens a document on scheme with a pane of kind, shown; the pane has had its initial update.
    ViewTestDocument& Open(std::unique_ptr<CssCodingScheme> scheme, Css::ZRCssElemType kind = Css::Behavior);
    ViewTestDocument& OpenExample(Css::ZRCssElemType kind = Css::Behavior)
    {
        return Open(LoadExample(), kind);
    }
    // Destroys the documents (and their panes), newest first.
    void CloseAll();

    // The row of an element in the first document's pane.
    QTreeWidgetItem* Row(long id) const;
    // The names of the rows in display order, each indented by two blanks per level.
    static QStringList Rows(const ZCTgcTreeGridView& grid);
    // Selects the rows of ids in this order (the first one becomes the caret).
    void Select(const std::vector<long>& ids, ViewTestDocument* in = nullptr);
    // The pane command's enabled state.
    static bool Enabled(ZRCCdsTreeGridView& view, unsigned command);

    ZCTgcTreeGridView& Grid() const { return m_docs.front()->view->GetTreeGrid(); }
    TestElementView& View() const { return *m_docs.front()->view; }
    ViewTestDocument& First() const { return *m_docs.front(); }
    CssCodingScheme& Scheme() const { return *m_docs.front()->scheme; }
    ZRCCdsDoc& Doc() const { return *m_docs.front()->doc; }
    // Display-ordered children of a group in the service (-1: the top level of kind).
    std::vector<long> Children(long id, Css::ZRCssElemType kind = Css::Behavior) const;

    ScopedSettingsStore m_store;
    ScopedRmSService m_rights;
    ScopedErrorService m_errors;
    ScopedObsSettings m_observation;
    ZRCGuiScriptedInteraction m_ui;
    std::vector<std::unique_ptr<ViewTestDocument>> m_docs;
};

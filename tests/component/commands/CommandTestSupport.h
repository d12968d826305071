#pragma once

// Test support for the document's commands: a fixture on DocFixture with element panes of the three
// kinds inside the coding-scheme frame, and what a test needs to read the answer of OnCommandUI.
#include "document/DocFixture.h"
#include "framework/ZCGuiCmdUI.h"
#include "gui/ZCGuiDlgInformation.h"
#include "views/ZRCCdsTreeGridView.h"

#include <QApplication>
#include <QString>
#include <optional>
#include <vector>

// An element pane that writes "columns:<kind>" for its column chooser and "insert:<kind>" for an element
// added at its selection.
class CommandTestPane : public ZRCCdsTreeGridView
{
public:
    CommandTestPane(ZCGuiDocument* document, Css::ZRCssElemType kind, QWidget* parent)
        : ZRCCdsTreeGridView(document, kind, parent)
    {
    }

    void OnChooseColumns() override { Log("columns:" + std::to_string(GetElementKind())); }
    void InsertElementAtSelection() override { Log("insert:" + std::to_string(GetElementKind())); }

protected:
    QString GetClipboardFormatName() const override { return QStringLiteral("Command test panes"); }
    void PopulateTree() override {}
};

// The state of one command as the document answers it.
struct CommandState
{
    bool answered = false;
    bool enabled = false;
    int check = 0;
    std::optional<QString> text;
};

inline CommandState AskState(ZRCCdsDoc& doc, unsigned id)
{
    ZCGuiCmdUI cmdUI(id);
    CommandState state;
    state.answered = doc.OnCommandUI(cmdUI);
    state.enabled = cmdUI.IsEnabled();
    state.check = cmdUI.GetCheck();
    if (cmdUI.HasText()) {
        state.text = cmdUI.GetText();
    }
    return state;
}

// The help windows that are open (not closing).
inline std::vector<ZCGuiDlgInformation*> OpenHelpWindows()
{
    std::vector<ZCGuiDlgInformation*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<ZCGuiDlgInformation*>(widget); help && help->isVisible()) {
            windows.push_back(help);
        }
    }
    return windows;
}

class CommandFixture : public DocFixture
{
protected:
    void TearDown() override
    {
        for (ZCGuiDlgInformation* help : OpenHelpWindows()) {
            help->reject();
        }
        DocFixture::TearDown();
    }

    // Opens the frame with the three test panes in it; the log is empty afterwards.
    void OpenFrameWithPanes()
    {
        OpenFrame();
        ZRCGuiComponentFrameWnd* frame = Manager().GetFrame(m_doc.get());
        ASSERT_NE(frame, nullptr);
        for (const Css::ZRCssElemType kind : {Css::Subject, Css::Behavior, Css::Modifier}) {
            m_panes.push_back(new CommandTestPane(m_doc.get(), kind, frame));
        }
        DocLog().clear();
    }
    CommandTestPane* Pane(Css::ZRCssElemType kind) const { return m_panes.at(kind - 1); }
    ZRCGuiComponentFrameWnd* Frame() const { return Manager().GetFrame(m_doc.get()); }

    bool Logged(const std::string& event) const
    {
        return std::find(DocLog().begin(), DocLog().end(), event) != DocLog().end();
    }

    std::vector<CommandTestPane*> m_panes;
};

#pragma once

#include "document/ZRICdsErrorsWindow.h"

#include <QDialog>
#include <memory>

class QItemSelection;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ZRCCdsDoc;
class ZRCCdsErrorsGrid;

// The coding-scheme errors window: a modeless, resizable window with the list of every consistency error
// of the scheme, the description of the selected error, and push cells that take the user to the element
// of an error (or the element it conflicts with) in its pane. The list shows the state of the last
// refresh; the selection and the push cells look each error up again, so that an error that a later check
// removed is told as gone and leads nowhere.
//
// The document has it made (no parent) through ZRCCdsErrorsWindowFactory, where the library installs Make,
// and owns it; closing it only hides it.
class ZRCCdsErrorsDlg : public QDialog, public ZRICdsErrorsWindow
{
    Q_OBJECT

public:
    // document must outlive the window (the document owns it).
    explicit ZRCCdsErrorsDlg(ZRCCdsDoc& document);
    ~ZRCCdsErrorsDlg() override;

    // The errors window's maker for ZRCCdsErrorsWindowFactory.
    static std::unique_ptr<ZRICdsErrorsWindow> Make(ZRCCdsDoc& document);

    // Runs the full check and refills the list; selects the first error when there is one.
    void RefreshErrors();

    ZRCCdsErrorsGrid& GetGrid() const { return *m_grid; }
    QString GetDescription() const;

    // The document's view of the window.
    bool IsWindowVisible() const override;
    void ShowWindow() override;
    void Refresh() override;
    void HideWindow() override;

private:
    void OnSelectionChanged(const QItemSelection& selected);
    void OnPushCellClicked(int row, int column);
    void ShowDescription(int row);

    ZRCCdsDoc& m_document;
    ZRCCdsErrorsGrid* m_grid = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_checkButton = nullptr;
    QLabel* m_hint = nullptr;
};

#pragma once

#include "services/ZRCGuiColorRef.h"

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QListWidget;
class ZRCGuiControlColorHatch;

// The colour-and-pattern dialog: a list of elements, each with its fill (colour and hatch pattern), one
// of them current; a colour choice (a palette and "Other colour...", which asks the standard colour
// dialog) and a pattern choice, both for the current row. Every change of the current row's colour or
// pattern is stored in its row and announced with FillChanged at once, so that an owner can write the
// fill while the dialog is open; after OK the owner reads GetCurrentIndex, GetColor and GetPattern.
//
// Run it with DoModal, which goes through the interaction seam.
class ZCGuiDlgColorHatch : public QDialog
{
    Q_OBJECT

public:
    // One row of the list. data is the owner's (an element id, say), returned by GetElementData.
    struct Element
    {
        QString name;
        COLORREF color = 0;
        int pattern = -1;
        qint64 data = -1;
    };

    // The dialog opens on color and pattern; they stay the chosen fill while no row is current.
    explicit ZCGuiDlgColorHatch(COLORREF color, int pattern, QWidget* parent = nullptr);
    ~ZCGuiDlgColorHatch() override;

    // Appends a row; returns its index. Rows are added before the dialog is run.
    int AddElement(const QString& name, COLORREF color, int pattern, qint64 elementData = -1);
    int GetElementCount() const { return static_cast<int>(m_elements.size()); }
    // The row at index as it is now (with the fill the user gave it); an empty row for a bad index.
    Element GetElement(int index) const;
    qint64 GetElementData(int index) const { return GetElement(index).data; }
    // The first row whose name equals name (exact, case-sensitive), or -1.
    int FindElement(const QString& name) const;

    // Makes the row at index current (-1: none) and shows its fill; FillChanged is not sent.
    void SetCurrentIndex(int index);
    int GetCurrentIndex() const { return m_current; }

    // The chosen fill: the current row's, or the dialog's own when no row is current.
    COLORREF GetColor() const { return m_color; }
    int GetPattern() const { return m_pattern; }

    // Runs the dialog modally through the interaction seam; QDialog::Accepted for OK.
    int DoModal();

signals:
    // The user changed the colour or the pattern; index is the current row (-1 when none).
    void FillChanged(int index, COLORREF color, int pattern);

private:
    void BuildLayout();
    // The user chose color and pattern: store them in the current row and announce them.
    void ChooseFill(COLORREF color, int pattern);
    void ChooseOtherColor();
    void ShowFill();
    void OnRowChanged(int row);

    std::vector<Element> m_elements;
    int m_current = -1;
    COLORREF m_color = 0;
    int m_pattern = -1;

    QListWidget* m_list = nullptr;
    std::vector<ZRCGuiControlColorHatch*> m_palette;
    std::vector<ZRCGuiControlColorHatch*> m_patterns; // index 0 is "none", then patterns 0..5
    ZRCGuiControlColorHatch* m_preview = nullptr;
    QLabel* m_previewName = nullptr;
    bool m_updating = false;
};

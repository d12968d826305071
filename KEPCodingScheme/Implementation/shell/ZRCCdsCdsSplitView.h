#pragma once

#include "document/ZRICdsElementsArea.h"
#include "framework/ZCGuiView.h"

#include <array>

class ZRCCdsElementsSplitView;
class ZRCCdsTreeGridView;
class ZRCGuiSplitterWnd;

// The elements area of the coding-scheme frame: the subjects, behaviors and modifiers panes side by side
// in columns 0, 1 and 2, which can be hidden and whose bars can be dragged.
class ZRCCdsCdsSplitView : public ZCGuiView, public ZRICdsElementsArea
{
    Q_OBJECT

public:
    ZRCCdsCdsSplitView(ZCGuiDocument* document, QWidget* parent = nullptr);

    // The column of a kind (1, 2, 3 → 0, 1, 2), or -1.
    static int ColumnOf(Css::ZRCssElemType kind);

    bool IsPaneHidden(Css::ZRCssElemType kind) const override;
    // Shows or hides the column, then gives the first visible column 25 % of the width and, with three
    // visible columns, the second 45 %.
    void ShowPane(Css::ZRCssElemType kind, bool show) override;
    double GetPaneWidth(Css::ZRCssElemType kind) const override;
    void SetPaneWidth(Css::ZRCssElemType kind, double fraction) override;

    ZRCCdsElementsSplitView* GetPane(Css::ZRCssElemType kind) const;
    ZRCCdsTreeGridView* GetElementView(Css::ZRCssElemType kind) const;
    // The column of the pane that holds the frame's active view (or the focus when there is none); -1.
    int GetActivePane() const;
    ZRCGuiSplitterWnd* GetSplitter() const { return m_splitter; }
    // The width the fractions refer to.
    int GetClientWidth() const { return width(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Gives the visible columns their fraction of the client width; the last visible column takes the rest.
    void ApplyFractions();
    int LastVisibleColumn() const;

    ZRCGuiSplitterWnd* m_splitter;
    std::array<ZRCCdsElementsSplitView*, 3> m_panes{};
    // The layout as last set or dragged, by column, as fractions of the client width. Size changes keep
    // the fractions, not the pixels: the stored layout is restored while the frame is still small, where
    // whole pixels and the panes' minimum widths would bend it.
    std::array<double, 3> m_fractions = {0.25, 0.45, 0.30};
};

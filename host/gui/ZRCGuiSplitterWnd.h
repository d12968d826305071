#pragma once

#include <QColor>
#include <QSplitter>

// A splitter whose columns (or rows) can be hidden and shown again, and whose bars can be fixed. Its look
// comes from three style values and four colours:
//   border x, border y: the width of the frame drawn around the panes (left/right, top/bottom);
//   gap: the width of a bar between two panes;
//   colours: the frame's dark and light edges, the bar's fill and the background behind the panes.
class ZRCGuiSplitterWnd : public QSplitter
{
    Q_OBJECT

public:
    explicit ZRCGuiSplitterWnd(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetStyleValues(int borderX, int borderY, int gap);
    int GetBorderX() const { return m_borderX; }
    int GetBorderY() const { return m_borderY; }
    int GetGap() const { return m_gap; }
    void SetColors(const QColor& shadow, const QColor& highlight, const QColor& bar, const QColor& face);
    QColor GetBarColor() const { return m_bar; }

    // Bars that cannot be dragged ignore the mouse; applies to bars created later too.
    void SetBarsDraggable(bool draggable);
    bool AreBarsDraggable() const { return m_draggable; }

    // Hiding keeps the pane and its size for when it is shown again.
    void HideColumn(int index);
    void ShowColumn(int index);
    bool IsColumnHidden(int index) const;
    int GetVisibleCount() const;

    // The space the panes share: the splitter's extent along its orientation minus the frame and the bars
    // between the visible panes.
    int GetPaneSpace() const;

protected:
    QSplitterHandle* createHandle() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyDraggable();

    int m_borderX = 0;
    int m_borderY = 0;
    int m_gap = 4;
    QColor m_shadow;
    QColor m_highlight;
    QColor m_bar;
    QColor m_face;
    bool m_draggable = true;
};

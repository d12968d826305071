#pragma once

#include "CssTypes.h"
#include "document/ZRICdsElementsPane.h"
#include "framework/ZCGuiView.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <cstdint>

class ZRCCdsDoc;
class ZRCCdsFooterView;
class ZRCCdsHeaderView;
class ZRCCdsTreeGridView;
class ZRCGuiSplitterWnd;

// One element pane of the coding-scheme frame: a header bar, a footer bar with the add buttons and the
// element view of one kind, stacked in a splitter whose bars cannot be dragged. The derived panes say
// what the bars show and what their buttons do.
class ZRCCdsElementsSplitView : public ZCGuiView, public ZRICdsElementsPane
{
    Q_OBJECT

public:
    // What the header bar shows (colours are COLORREF 0x00BBGGRR).
    struct HeaderInfo
    {
        std::uint32_t background1 = 0;
        std::uint32_t background2 = 0;
        std::uint32_t captionColor = 0;
        QString caption;
        QString closeToolTip;
        bool closeShown = false;
        int menuId = 0;
    };
    struct FooterButton
    {
        QString caption;
        QString toolTip;
        bool shown = false;
        int width = 0; // scaled pixels
    };
    // What the footer bar shows.
    struct FooterInfo
    {
        std::uint32_t background1 = 0;
        std::uint32_t background2 = 0;
        FooterButton button1;
        FooterButton button2;
        int menuId = 0;
    };

    static constexpr int kHeaderHeight = 30;
    static constexpr int kFooterHeight = 26;

    ZRCCdsElementsSplitView(ZCGuiDocument* document, QWidget* parent = nullptr);
    ~ZRCCdsElementsSplitView() override;

    virtual void GetHeaderInfo(HeaderInfo& info) const;
    virtual void GetFooterInfo(FooterInfo& info) const;
    virtual void HidePane();
    virtual void OnFooterButton1();
    virtual void OnFooterButton2();

    // The element view of the pane, or null while its class is not available.
    ZRCCdsTreeGridView* GetElementView() const;
    // The widget in the element row: the element view, or an empty area.
    QWidget* GetElementArea() const { return m_elementArea; }
    ZRCCdsHeaderView* GetHeader() const { return m_header; }
    ZRCCdsFooterView* GetFooter() const { return m_footer; }
    ZRCCdsDoc* GetCdsDocument() const;

    // Makes the element view the frame's active view.
    void ActivateElementView();
    // The menu the header and footer bars pop up: the element view's item menu while it has a selected row,
    // otherwise barMenuId, the bar's own menu (HeaderInfo / FooterInfo).
    int GetBarContextMenu(int barMenuId) const;
    // Pops that menu up at globalPos; its commands go to the element view. False when nothing was shown.
    bool ShowBarContextMenu(int barMenuId, const QPoint& globalPos);
    // Header and footer follow the lock; the frame's title too.
    void SetLocked(bool locked) override;

protected:
    // Builds the three rows; called by the derived constructors, when their virtual operations answer.
    void CreateContent(const char* elementViewClass);
    void resizeEvent(QResizeEvent* event) override;

private:
    ZRCGuiSplitterWnd* m_splitter = nullptr;
    ZRCCdsHeaderView* m_header = nullptr;
    ZRCCdsFooterView* m_footer = nullptr;
    QPointer<QWidget> m_elementArea;
};

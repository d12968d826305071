#pragma once

#include "framework/ZCGuiView.h"

class ZRCCdsCdsSplitView;
class ZRCCdsPropertiesSplitView;
class ZRCGuiSplitterWnd;

// The top view of the coding-scheme frame: the elements area above the properties area, whose height
// follows whether the properties are expanded.
class ZRCCdsMainSplitView : public ZCGuiView
{
    Q_OBJECT

public:
    static constexpr int kExpandedHeight = 263;
    static constexpr int kCollapsedHeight = 73;

    ZRCCdsMainSplitView(ZCGuiDocument* document, QWidget* parent = nullptr);

    bool IsPropertiesExpanded() const { return m_expanded; }
    void SetPropertiesExpanded(bool expanded);

    ZRCCdsCdsSplitView* GetElementsArea() const { return m_elements; }
    ZRCCdsPropertiesSplitView* GetPropertiesArea() const { return m_properties; }
    ZRCGuiSplitterWnd* GetSplitter() const { return m_splitter; }

    // The properties area starts collapsed; the document restores the stored state afterwards.
    void OnInitialUpdate() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The properties area gets its height when the view is tall enough; otherwise the rows stay.
    void RecalcLayout();

    ZRCGuiSplitterWnd* m_splitter;
    ZRCCdsCdsSplitView* m_elements;
    ZRCCdsPropertiesSplitView* m_properties;
    bool m_expanded = true;
};

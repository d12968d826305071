#pragma once

#include "ZRCCdsElementsSplitView.h"

// The modifiers pane: its header can hide it, its footer adds a modifier group and a modifier.
class ZRCCdsAttributesSplitView : public ZRCCdsElementsSplitView
{
    Q_OBJECT

public:
    ZRCCdsAttributesSplitView(ZCGuiDocument* document, QWidget* parent = nullptr);

    void GetHeaderInfo(HeaderInfo& info) const override;
    void GetFooterInfo(FooterInfo& info) const override;
    void HidePane() override;
    void OnFooterButton1() override;
    void OnFooterButton2() override;
};

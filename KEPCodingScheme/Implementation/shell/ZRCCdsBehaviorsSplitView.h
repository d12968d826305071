#pragma once

#include "ZRCCdsElementsSplitView.h"

// The behaviors pane: it cannot be hidden from its header; its footer adds a group and a behavior (a
// sample group and a sample under instantaneous sampling).
class ZRCCdsBehaviorsSplitView : public ZRCCdsElementsSplitView
{
    Q_OBJECT

public:
    ZRCCdsBehaviorsSplitView(ZCGuiDocument* document, QWidget* parent = nullptr);

    void GetHeaderInfo(HeaderInfo& info) const override;
    void GetFooterInfo(FooterInfo& info) const override;
    void HidePane() override;
    void OnFooterButton1() override;
    void OnFooterButton2() override;
};

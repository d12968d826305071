#pragma once

#include "ZRCCdsElementsSplitView.h"

// The subjects pane: its header can hide it, its footer adds a subject.
class ZRCCdsSubjectsSplitView : public ZRCCdsElementsSplitView
{
    Q_OBJECT

public:
    ZRCCdsSubjectsSplitView(ZCGuiDocument* document, QWidget* parent = nullptr);

    void GetHeaderInfo(HeaderInfo& info) const override;
    void GetFooterInfo(FooterInfo& info) const override;
    void HidePane() override;
    void OnFooterButton1() override;
    void OnFooterButton2() override;
};

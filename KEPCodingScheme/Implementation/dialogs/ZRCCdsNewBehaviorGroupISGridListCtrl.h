#pragma once

#include "ZRCCdsNewBehaviorGroupGridListCtrl.h"

// The behaviors grid of the instantaneous-sampling group dialog: the same rows as the behavior group grid,
// but only the hidden row header and the name column, which takes the whole width; no event type, no
// example and no statistics.
class ZRCCdsNewBehaviorGroupISGridListCtrl : public ZRCCdsNewBehaviorGroupGridListCtrl
{
    Q_OBJECT

public:
    explicit ZRCCdsNewBehaviorGroupISGridListCtrl(QWidget* parent = nullptr);

    void SetUpLayout(int clientWidth) override;
    bool HasExample() const override { return false; }
    void UpdateStatistics() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;
};

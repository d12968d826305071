#pragma once

#include "ZRCGuiDlgShowColumnImpl.h"

// The column chooser for a pane of class View: the pane's own operations show the chosen columns and lay
// them out again.
//
//     ZRCGuiDlgShowColumn<MyPane> dialog(*this, columns, {0}, &MyPane::ShowChosenColumns,
//                                        &MyPane::RecalcColumns, this);
//     dialog.DoModal();
template <class View> class ZRCGuiDlgShowColumn : public ZRCGuiDlgShowColumnImpl
{
public:
    using ApplyMember = void (View::*)(const ZCGuiColHeaderList&);
    using RecalcMember = void (View::*)(bool);

    ZRCGuiDlgShowColumn(View& view, const ZCGuiColHeaderList& columns, const std::vector<int>& fixedColumns,
                        ApplyMember apply, RecalcMember recalc, QWidget* parent = nullptr)
        : ZRCGuiDlgShowColumnImpl(
              columns, fixedColumns,
              [&view, apply](const ZCGuiColHeaderList& chosen) { (view.*apply)(chosen); },
              [&view, recalc]() { (view.*recalc)(true); }, parent)
    {
    }
};

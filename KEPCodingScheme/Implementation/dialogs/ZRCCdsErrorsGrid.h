#pragma once

#include "ZRCCssError.h"
#include "gui/ZCSgrCGXGridListCtrl.h"

#include <map>
#include <optional>

class ZRICssSReadInterface;

// The list of the errors window: one row per consistency error with the error text, the element (a push
// cell with its name; a disabled empty cell for an error of the scheme as a whole) and, for a conflict,
// the conflicting element (a push cell). Each row keeps a copy of its error, so that a row stays valid
// while later checks replace the error manager's lists.
//
// Column 0 takes the width that columns 1 and 2 leave (at least 100 pixels); after the user has resized a
// column, column 2 takes what columns 0 and 1 leave (at least 80 pixels).
class ZRCCdsErrorsGrid : public ZCSgrCGXGridListCtrl
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnError = 0,
        ColumnElement = 1,
        ColumnConflict = 2,
    };
    static constexpr int kRowHeight = 20;

    explicit ZRCCdsErrorsGrid(QWidget* parent = nullptr);
    ~ZRCCdsErrorsGrid() override;

    // One row per error in the order of errors; the element names come from read.
    void SetErrors(const std::multimap<long, ZRCCssError>& errors, const ZRICssSReadInterface& read);
    void ClearErrors();
    // The copy of the error that row shows; nothing for a row that is not there.
    std::optional<ZRCCssError> GetError(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitErrorColumn();
    void OnColumnResized();

    // Set while the grid sizes its columns itself, so that only the user's resizing refits column 2.
    bool m_sizing = false;
};

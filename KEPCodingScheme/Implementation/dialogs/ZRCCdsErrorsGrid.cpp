/*
 * Fills a three-column table from a multimap of errors and keeps a copy of each error as data of
 * its error cell, where GetError reads it back by row number. Column widths are refitted from two
 * sides, a resize of the widget and a resize of a header section. The shared m_sizing flag keeps a
 * fit made by the grid from being taken for one made by the user.
 */
#include "ZRCCdsErrorsGrid.h"

#include "ZRCCssElement.h"
#include "ZRICssSReadInterface.h"
#include "document/ZRCCdsTextIds.h"
#include "services/Txts.h"

#include <QHeaderView>
#include <QMetaType>
#include <QResizeEvent>

// Lets a QVariant hold an error by value; the fromValue, canConvert and value calls below depend
// on it.
Q_DECLARE_METATYPE(ZRCCssError)

namespace {

constexpr int kErrorWidth = 200;
constexpr int kElementWidth = 150;
constexpr int kConflictWidth = 150;
constexpr int kMinErrorWidth = 100;
constexpr int kMinConflictWidth = 80;

// The display name of an element; empty when it is not there.
QString ElementName(const ZRICssSReadInterface& read, long id)
{
    // The id -1 stands for no element and is not looked up.
    const ZRCCssElement* element = id == -1 ? nullptr : read.GetElement(id);
    return element ? QString::fromStdWString(element->GetName(true)) : QString();
}

} // namespace

ZRCCdsErrorsGrid::ZRCCdsErrorsGrid(QWidget* parent) : ZCSgrCGXGridListCtrl(parent)
{
    setObjectName(QStringLiteral("errorsGrid"));
    SetListMode(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setColumnCount(3);
    setHorizontalHeaderLabels({Txts::GetString(TextErrorColumn), Txts::GetString(TextElementColumn),
                               Txts::GetString(TextConflictColumn)});

    m_sizing = true;
    setColumnWidth(ColumnError, kErrorWidth);
    setColumnWidth(ColumnElement, kElementWidth);
    setColumnWidth(ColumnConflict, kConflictWidth);
    m_sizing = false;
    // Connected after the initial widths are set, so those do not reach OnColumnResized.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { OnColumnResized(); });
}

ZRCCdsErrorsGrid::~ZRCCdsErrorsGrid() = default;

void ZRCCdsErrorsGrid::SetErrors(const std::multimap<long, ZRCCssError>& errors,
                                 const ZRICssSReadInterface& read)
{
    ClearErrors();
    setRowCount(static_cast<int>(errors.size()));
    int row = 0;
    // Rows come in ascending key order, and errors with equal keys keep their insertion order.
    for (const auto& [elementId, error] : errors) {
        SetCell(row, ColumnError, ECellKind::Text, QString::fromStdWString(error.GetErrorStr()));
        SetCellData(row, ColumnError, QVariant::fromValue(error));

        const QString element = ElementName(read, error.GetElement());
        // An element that can no longer be found is treated like an error without an element.
        if (element.isEmpty()) {
            SetCell(row, ColumnElement, ECellKind::Text);
            SetCellEnabled(row, ColumnElement, false);
        } else {
            SetCell(row, ColumnElement, ECellKind::Push, element);
        }

        const QString conflict =
            error.IsConflict() ? ElementName(read, error.GetConflictElement()) : QString();
        SetCell(row, ColumnConflict, conflict.isEmpty() ? ECellKind::Text : ECellKind::Push, conflict);
        setRowHeight(row, kRowHeight);
        ++row;
    }
}

void ZRCCdsErrorsGrid::ClearErrors()
{
    clearSelection();
    clearContents();
    setRowCount(0);
}

std::optional<ZRCCssError> ZRCCdsErrorsGrid::GetError(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return std::nullopt;
    }
    const QVariant cellData = GetCellData(row, ColumnError);
    // Without this check a row that has no stored error would yield a default-constructed one
    // instead of nothing.
    if (!cellData.canConvert<ZRCCssError>()) {
        return std::nullopt;
    }
    return cellData.value<ZRCCssError>();
}

void ZRCCdsErrorsGrid::resizeEvent(QResizeEvent* event)
{
    ZCSgrCGXGridListCtrl::resizeEvent(event);
    FitErrorColumn();
}

void ZRCCdsErrorsGrid::FitErrorColumn()
{
    // While the flag is set, OnColumnResized returns at once, so widening the error column does
    // not refit the conflict column.
    m_sizing = true;
    FitColumnToClient(ColumnError, kMinErrorWidth);
    m_sizing = false;
}

void ZRCCdsErrorsGrid::OnColumnResized()
{
    if (m_sizing) {
        return;
    }
    m_sizing = true;
    FitColumnToClient(ColumnConflict, kMinConflictWidth);
    m_sizing = false;
}

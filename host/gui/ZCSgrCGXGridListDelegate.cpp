/*
 * Paints grid cells by their kind and turns mouse input and finished edits into calls on the grid.
 * Cell state is read from the grid and from the roles of the index; what the delegate itself
 * remembers between events is the push cell being pressed. One paint goes from the ground through
 * the content of the kind and the grid's overlay to the grid lines, so a later layer covers an
 * earlier one. A click on a check, radio or push cell passes through editorEvent to ActivateCell.
 * An edit passes from createEditor through setEditorData to setModelData, which gives the text to
 * the grid's CommitEdit.
 */
#include "ZCSgrCGXGridListDelegate.h"

#include "ZCGuiCheckPainter.h"
#include "ZCSgrCGXGridListCtrl.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

using ECellKind = ZCSgrCGXGridListCtrl::ECellKind;

namespace {

// Pixels between text and cell edge. They also widen the strip of a check or radio mark that has a
// label beside it.
constexpr int kTextPadding = 4;

// Mixes channel by channel: amount 0 gives under, 1 gives over. A white ground (1.0) under a
// channel of 0 at amount 0.22 becomes 0.78, about 199 of 255. Alpha is not carried over, so the
// result is opaque.
QColor Blend(const QColor& under, const QColor& over, qreal amount)
{
    return QColor::fromRgbF(under.redF() * (1 - amount) + over.redF() * amount,
                            under.greenF() * (1 - amount) + over.greenF() * amount,
                            under.blueF() * (1 - amount) + over.blueF() * amount);
}

// Goes through option.widget and not m_grid, so the repaint reaches the view that got the event,
// be it the grid or its frozen rows. Cells are drawn on the viewport, so that is the widget to
// update.
void RepaintCell(const QStyleOptionViewItem& option)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        view->viewport()->update(option.rect);
    }
}

} // namespace

// The grid is the Qt parent as well as the back pointer, so the delegate is deleted along with the
// grid it calls.
ZCSgrCGXGridListDelegate::ZCSgrCGXGridListDelegate(ZCSgrCGXGridListCtrl* grid)
    : QStyledItemDelegate(grid), m_grid(grid)
{
}

void ZCSgrCGXGridListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const ECellKind kind = m_grid->GetCellKind(index.row(), index.column());
    // Both the view and the cell must be enabled; either one alone greys the content.
    const bool enabled = (option.state & QStyle::State_Enabled) && (index.flags() & Qt::ItemIsEnabled);
    const QRect rect = option.rect;

    painter->save();
    // The cell's own background wins over the palette's base colour, but a brush without a style
    // counts as not set.
    const QVariant background = index.data(Qt::BackgroundRole);
    QColor ground = background.canConvert<QBrush>() && background.value<QBrush>().style() != Qt::NoBrush
                        ? background.value<QBrush>().color()
                        : option.palette.color(QPalette::Base);
    // The selection tints the ground instead of replacing it, so a coloured cell stays
    // recognisable; the tint is weaker in an inactive window. Cells that are not selectable keep
    // their plain ground.
    if ((option.state & QStyle::State_Selected) && (index.flags() & Qt::ItemIsSelectable)) {
        const bool active = option.state & QStyle::State_Active;
        ground = Blend(ground, option.palette.color(QPalette::Highlight), active ? 0.22 : 0.12);
    }
    painter->fillRect(rect, ground);

    switch (kind) {
    case ECellKind::Text:
    case ECellKind::Edit:
        PaintText(painter, option, index, enabled);
        break;
    case ECellKind::Check:
    case ECellKind::Radio: {
        const QString label = index.data(Qt::DisplayRole).toString();
        // Without a label the mark gets the whole cell. With one it gets a strip of kBoxSize + 8
        // pixels on the left, and the label takes the rest.
        QRectF mark = rect;
        if (!label.isEmpty()) {
            mark.setWidth(ZCGuiCheckPainter::kBoxSize + 2 * kTextPadding);
        }
        if (kind == ECellKind::Check) {
            ZCGuiCheckPainter::PaintCheck(*painter, mark, m_grid->IsChecked(index.row(), index.column()),
                                          ZCGuiCheckPainter::Style::Plain, enabled);
        } else {
            ZCGuiCheckPainter::PaintRadio(*painter, mark,
                                          m_grid->IsRadioSelected(index.row(), index.column()), enabled);
        }
        if (!label.isEmpty()) {
            // A copy, so that the narrowed rectangle applies to the label alone; the overlay and
            // the grid lines still use the full cell.
            QStyleOptionViewItem rest = option;
            rest.rect.setLeft(static_cast<int>(mark.right()));
            PaintText(painter, rest, index, enabled);
        }
        break;
    }
    case ECellKind::Push:
        PaintPush(painter, option, index, enabled);
        break;
    }

    // The inner save and restore keep a pen, font or clip set by the overlay from leaking into the
    // drawing that follows.
    painter->save();
    m_grid->DrawCellOverlay(*painter, rect, index.row(), index.column());
    painter->restore();

    // The current cell of a grid that selects single cells.
    if ((option.state & QStyle::State_HasFocus) && !m_grid->IsListMode()) {
        painter->setPen(QPen(ZCGuiCheckPainter::Accent(), 1));
        painter->drawRect(rect.adjusted(0, 0, -2, -2));
    }
    // Grid lines: each cell draws its right and bottom edge, so merged cells get one frame.
    painter->setPen(QPen(m_grid->GetGridLineColor(), 1));
    // The right and bottom of a QRect are its last pixels (99 for a cell 100 wide from 0), so both
    // lines lie inside the cell.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

// Draws one line of text, cut with an ellipsis where it does not fit. Font, colour and alignment
// come from the cell's roles first, then from the option, the palette or a default.
void ZCSgrCGXGridListDelegate::PaintText(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index, bool enabled) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
        return;
    }
    const QVariant fontData = index.data(Qt::FontRole);
    const QFont font = fontData.isValid() ? fontData.value<QFont>() : option.font;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor color = foreground.canConvert<QBrush>() && foreground.value<QBrush>().style() != Qt::NoBrush
                       ? foreground.value<QBrush>().color()
                       : option.palette.color(QPalette::Text);
    // Comes after the cell's own colour, so a disabled cell looks disabled whatever colour was set
    // for it.
    if (!enabled) {
        color = option.palette.color(QPalette::Disabled, QPalette::Text);
    }
    const QVariant alignmentData = index.data(Qt::TextAlignmentRole);
    Qt::Alignment alignment = alignmentData.isValid() ? Qt::Alignment(alignmentData.toInt())
                                                      : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    // An owner who sets just a horizontal alignment still gets vertically centred text.
    if (!(alignment & Qt::AlignVertical_Mask)) {
        alignment |= Qt::AlignVCenter;
    }
    // One more pixel goes on the right and one at the bottom for the grid lines: a cell 100 wide
    // leaves 100 - 4 - 5 = 91 for the text.
    const QRect textRect = option.rect.adjusted(kTextPadding, 0, -kTextPadding - 1, -1);
    painter->setFont(font);
    painter->setPen(color);
    // Measured with the font set on the painter above; with another font the cut would not match
    // the drawn width.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, static_cast<int>(alignment | Qt::TextSingleLine), shown);
}

void ZCSgrCGXGridListDelegate::PaintPush(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index, bool enabled) const
{
    // The half pixels put the one-pixel frame on pixel centres, which keeps it sharp under
    // antialiasing. In a cell 100 wide the frame falls on pixels 2 and 96, so two pixels stay free
    // on each side before the grid line at 99.
    const QRectF button = QRectF(option.rect).adjusted(2.5, 2.5, -3.5, -3.5);
    const QColor accent = ZCGuiCheckPainter::Accent();
    QColor fill(0xFF, 0xFF, 0xFF);
    QColor frame(0xBC, 0xBC, 0xBC);
    QColor text = option.palette.color(QPalette::ButtonText);
    // The order sets the priority: disabled beats pressed, and pressed beats hovered.
    if (!enabled) {
        fill = QColor(0xF4, 0xF4, 0xF4);
        frame = QColor(0xDC, 0xDC, 0xDC);
        text = option.palette.color(QPalette::Disabled, QPalette::ButtonText);
    } else if (m_pressed.isValid() && m_pressed == index) {
        fill = Blend(fill, accent, 0.22);
        frame = accent;
    } else if (option.state & QStyle::State_MouseOver) {
        fill = Blend(fill, accent, 0.08);
        frame = accent.lighter(140);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(frame, 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(button, 3, 3);
    // Switched off again because paint goes on with the same painter state and draws its grid
    // lines with it.
    painter->setRenderHint(QPainter::Antialiasing, false);

    const QString caption = index.data(Qt::DisplayRole).toString();
    if (caption.isEmpty()) {
        return;
    }
    const QVariant fontData = index.data(Qt::FontRole);
    const QFont font = fontData.isValid() ? fontData.value<QFont>() : option.font;
    const QRect textRect = button.toRect().adjusted(kTextPadding, 0, -kTextPadding, 0);
    painter->setFont(font);
    painter->setPen(text);
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                      QFontMetrics(font).elidedText(caption, Qt::ElideRight, textRect.width()));
}

bool ZCSgrCGXGridListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const ECellKind kind = m_grid->GetCellKind(index.row(), index.column());
    if (kind == ECellKind::Text || kind == ECellKind::Edit) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    // Reported as handled, so a disabled check, radio or push cell swallows the event without
    // being activated.
    if (!(index.flags() & Qt::ItemIsEnabled)) {
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (kind == ECellKind::Push && mouse->button() == Qt::LeftButton) {
            // Held as a persistent index, which follows the cell when rows move and turns invalid
            // when its row is removed.
            m_pressed = index;
            RepaintCell(option);
        }
        // The press also selects the row and makes the cell current.
        return false;
    }
    case QEvent::MouseButtonRelease: {
        // The view sends the release only when the press was on the same cell: that is a click.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Cleared before the activation: a slot of the grid may run for long or change rows, and
        // the button should not stay drawn as pressed meanwhile.
        m_pressed = QPersistentModelIndex();
        RepaintCell(option);
        if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
            m_grid->ActivateCell(index.row(), index.column());
        }
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double click arrives as this event. It is taken without effect,
        // since activation hangs on the release.
        return true;
    default:
        return false;
    }
}

// A null result means that no editor opens, which is how the other kinds and disabled cells stay
// read-only. Text limit and numeric mode are read here, so a later change applies from the next
// edit on.
QWidget* ZCSgrCGXGridListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const
{
    if (m_grid->GetCellKind(index.row(), index.column()) != ECellKind::Edit ||
        !(index.flags() & Qt::ItemIsEnabled)) {
        return nullptr;
    }
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("cellEditor"));
    editor->setFrame(false);
    if (m_grid->GetMaxTextLength() > 0) {
        editor->setMaxLength(m_grid->GetMaxTextLength());
    }
    if (m_grid->IsNumericMode()) {
        // Precision 2 gives -?\d*(\.\d{0,2})?, which takes "-3.75" and "12." but refuses "1.234";
        // precision 0 leaves no place for a '.'. An empty text and a lone "-" match too, so the
        // committed text need not be a number.
        const QString decimals = m_grid->GetPrecision() > 0
                                     ? QStringLiteral("(\\.\\d{0,%1})?").arg(m_grid->GetPrecision())
                                     : QString();
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*") + decimals), editor));
    }
    return editor;
}

void ZCSgrCGXGridListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// Does not write to the model: the grid's CommitEdit receives the text and decides what becomes of
// it.
void ZCSgrCGXGridListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                            const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        m_grid->CommitEdit(index.row(), index.column(), line->text());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void ZCSgrCGXGridListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex&) const
{
    // Inside the grid lines, which the cell draws on its right and bottom edge.
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
}

/*
 * Builds lists of icons from SVG drawings in the resources and draws them by index. FromResource
 * picks the drawings and their positions for a known id, BuildList renders each one through
 * RenderIcon, and SetImage stores it. Positions without a drawing hold null icons, and lookups
 * treat a null icon like an index out of range, so a drawing that fails to load leaves its place
 * blank.
 */
#include "ZCTgcImageList.h"

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSvgRenderer>
#include <QtGlobal>
#include <initializer_list>

namespace {

// Scales the images are prepared at, so that they stay sharp on high-density screens.
constexpr std::initializer_list<qreal> kScales = {1.0, 2.0};

QString IconPath(const char* name)
{
    return QStringLiteral(":/gui/icons/%1.svg").arg(QLatin1String(name));
}

// Renders a 16 x 16 drawing centred into a canvas of size, optionally with the red error badge in the
// lower right corner.
QIcon RenderIcon(const char* name, QSize size, bool errorBadge)
{
    QSvgRenderer renderer(IconPath(name));
    if (!renderer.isValid()) {
        qWarning("Image %s is missing from the resources", name);
        return {};
    }
    QIcon icon;
    for (const qreal scale : kScales) {
        // The pixmap is sized in device pixels while the pixel ratio keeps the code below in
        // logical units: a 16 x 20 image at scale 2 is a pixmap of 32 x 40 that is still painted
        // as 16 x 20.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // In a 16 x 20 canvas the glyph starts at (0, 2), which leaves 2 units free above and
        // below it.
        const QRectF glyph((size.width() - 16) / 2.0, (size.height() - 16) / 2.0, 16, 16);
        renderer.render(&painter, glyph);
        if (errorBadge) {
            // In the 16 x 20 canvas the glyph ends at (16, 18), so the badge covers 8.5 to 16
            // across and 10.5 to 18 down.
            const QRectF badge(glyph.right() - 7.5, glyph.bottom() - 7.5, 7.5, 7.5);
            painter.setPen(QPen(Qt::white, 1.2));
            painter.setBrush(QColor(0xE5, 0x48, 0x4D));
            painter.drawEllipse(badge);
            painter.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap));
            const qreal cx = badge.center().x();
            // This line and the point below it form an exclamation mark on the badge.
            painter.drawLine(QPointF(cx, badge.top() + 1.9), QPointF(cx, badge.center().y() + 0.5));
            painter.drawPoint(QPointF(cx, badge.bottom() - 1.8));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

struct StockImage
{
    int index;
    const char* name;
    bool errorBadge;
};

ZCTgcImageList BuildList(QSize size, std::initializer_list<StockImage> images)
{
    ZCTgcImageList list(size);
    for (const StockImage& image : images) {
        list.SetImage(image.index, RenderIcon(image.name, size, image.errorBadge));
    }
    return list;
}

ZCTgcImageList RowIcons(const char* element)
{
    // Both positions share one drawing; 18 differs from 4 only by the error badge.
    return BuildList(QSize(16, 20), {{4, element, false}, {18, element, true}});
}

} // namespace

ZCTgcImageList::ZCTgcImageList(QSize imageSize) : m_size(imageSize) {}

ZCTgcImageList ZCTgcImageList::FromResource(int bitmapId)
{
    switch (bitmapId) {
    case 11502:
        return RowIcons("tgc-subject");
    case 11505:
        return RowIcons("tgc-behavior");
    case 11506:
        return RowIcons("tgc-modifier");
    case 7017:
        return BuildList(QSize(16, 20), {{1, "tgc-group", false},
                                         {2, "tgc-leaf", false},
                                         {4, "tgc-element", false},
                                         {18, "tgc-element", true}});
    case 11504:
        return BuildList(QSize(16, 20), {{0, "tgc-start-key", false},
                                         {1, "tgc-stop-key", false},
                                         {3, "tgc-comment", false},
                                         {7, "tgc-sound", false}});
    case 11503:
        return BuildList(QSize(16, 16), {{4, "tgc-sound-none", false}, {16, "tgc-sound-file", false}});
    default:
        qWarning("No stock image list has the bitmap id %d", bitmapId);
        return {};
    }
}

bool ZCTgcImageList::IsEmpty() const
{
    // A list whose positions are all null counts as empty, although GetImageCount still reports
    // those positions.
    for (const QIcon& icon : m_icons) {
        if (!icon.isNull()) {
            return false;
        }
    }
    return true;
}

void ZCTgcImageList::SetImage(int index, const QIcon& icon)
{
    if (index < 0) {
        return;
    }
    // Setting index 18 in a list of 5 grows it to 19 and leaves positions 5 to 17 null.
    if (static_cast<std::size_t>(index) >= m_icons.size()) {
        m_icons.resize(static_cast<std::size_t>(index) + 1);
    }
    m_icons[static_cast<std::size_t>(index)] = icon;
}

QIcon ZCTgcImageList::GetImage(int index) const
{
    return HasImage(index) ? m_icons[static_cast<std::size_t>(index)] : QIcon();
}

bool ZCTgcImageList::HasImage(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_icons.size() &&
           !m_icons[static_cast<std::size_t>(index)].isNull();
}

void ZCTgcImageList::Draw(QPainter* painter, const QRect& rect, int index, QIcon::Mode mode) const
{
    if (!HasImage(index)) {
        return;
    }
    // The target shrinks with a small rect but does not grow with a large one: 16 x 20 in a rect
    // of 40 x 18 becomes 16 x 18, starting 12 from the left.
    const QSize size = m_size.boundedTo(rect.size());
    const QRect target(rect.x() + (rect.width() - size.width()) / 2,
                       rect.y() + (rect.height() - size.height()) / 2, size.width(), size.height());
    m_icons[static_cast<std::size_t>(index)].paint(painter, target, Qt::AlignCenter, mode);
}

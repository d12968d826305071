/*
 * Stores its arguments unchanged as the record of one column; the choice list starts out empty.
 */
#include "ZCTgcColHeaderInfo.h"

ZCTgcColHeaderInfo::ZCTgcColHeaderInfo(int id, const QString& text, int format, int width, int position,
                                       int image, CellKind kind, bool visible)
    : m_id(id), m_text(text), m_format(format), m_width(width), m_position(position), m_image(image),
      m_kind(kind), m_visible(visible)
{
}

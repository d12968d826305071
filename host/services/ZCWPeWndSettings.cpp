/*
 * Stores a window's geometry as the byte array from QWidget::saveGeometry under a path built from
 * the key, and restores it from there.
 */
#include "ZCWPeWndSettings.h"

#include "ZRCSettingsStore.h"

#include <QWidget>

namespace {

QString Key(long key)
{
    return QStringLiteral("DialogPlacement/%1/geometry").arg(key);
}

} // namespace

bool ZCWPeWndSettings::RestoreWindowPlacement(QWidget& window) const
{
    const QByteArray geometry = ZRCSettingsStore::Open()->value(Key(m_key)).toByteArray();
    // Without a stored value the array is empty and the window is not touched.
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void ZCWPeWndSettings::SaveWindowPlacement(const QWidget& window) const
{
    ZRCSettingsStore::Open()->setValue(Key(m_key), window.saveGeometry());
}

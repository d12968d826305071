/*
 * Pushes an override cursor for a scope; m_shown makes the destructor pop only what this guard has
 * pushed.
 */
#include "ZRCCdsWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

ZRCCdsWaitCursor::ZRCCdsWaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

ZRCCdsWaitCursor::~ZRCCdsWaitCursor()
{
    if (m_shown) {
        QGuiApplication::restoreOverrideCursor();
    }
}

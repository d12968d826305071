#pragma once

#include <QColor>
#include <QString>

// The header above the properties form: it shows the element's name as its title and takes a darker
// background while the properties form or the header itself is the active view.
class ZRICdsPropertiesHeader
{
public:
    virtual ~ZRICdsPropertiesHeader() = default;

    // The header shortens a title that does not fit.
    virtual void SetTitle(const QString& title) = 0;
    virtual void SetBackground(const QColor& color) = 0;
};

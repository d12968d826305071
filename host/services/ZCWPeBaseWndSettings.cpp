/*
 * Reads and writes column records as three separate values (width, position, visible) in a
 * settings group made of window name, section and key. Names are reduced to single group levels
 * first, and reading and saving both build their path with Group, so they meet at the same place.
 * The overloads without a section pass on the default one.
 */
#include "ZCWPeBaseWndSettings.h"

#include "ZRCSettingsStore.h"

#include <stdexcept>

namespace {

// Keeps a name one settings group: '/' and '\' would nest groups.
QString GroupName(QString name)
{
    // "a/b" becomes "a_b"; names that differ only in these characters therefore share one group.
    return name.replace(u'/', u'_').replace(u'\\', u'_');
}

} // namespace

ZCWPeBaseWndSettings::ZCWPeBaseWndSettings(const QString& windowName, const QString& defaultSection)
    : m_windowName(GroupName(windowName)), m_defaultSection(GroupName(defaultSection))
{
    // Both names are levels of the path that Group builds, and an empty one would leave a level
    // without a name.
    if (m_windowName.isEmpty() || m_defaultSection.isEmpty()) {
        throw std::invalid_argument("window settings need a window name and a default section name");
    }
}

QString ZCWPeBaseWndSettings::Group(long key, const QString& section) const
{
    // The default section was already converted by the constructor. With window "Main", default
    // section "Columns", an empty section and key 7 the group is WindowSettings/Main/Columns/7.
    const QString sectionGroup = section.isEmpty() ? m_defaultSection : GroupName(section);
    // One arg call with three strings fills them in a single pass, so a "%2" inside a window name
    // is not replaced.
    return QStringLiteral("WindowSettings/%1/%2/%3").arg(m_windowName, sectionGroup, QString::number(key));
}

bool ZCWPeBaseWndSettings::GetColumnInfo(long key, Wpe::ColumnInfo& record, const QString& section) const
{
    const auto settings = ZRCSettingsStore::Open();
    settings->beginGroup(Group(key, section));
    const QVariant width = settings->value(QStringLiteral("width"));
    const QVariant position = settings->value(QStringLiteral("position"));
    const QVariant visible = settings->value(QStringLiteral("visible"));
    // A record counts only when all three values exist; a partly stored one is treated as not
    // stored, without a warning.
    if (!width.isValid() || !position.isValid() || !visible.isValid()) {
        return false;
    }
    bool widthOk = false;
    bool positionOk = false;
    const int widthValue = width.toInt(&widthOk);
    const int positionValue = position.toInt(&positionOk);
    // Compared as text because QVariant::toBool would take nearly any non-empty string as true. A
    // stored bool reads as "true" or "false" whether it comes back as a bool or as text.
    const QString visibleText = visible.toString();
    const bool visibleOk = visibleText == u"true" || visibleText == u"false";
    if (!widthOk || !positionOk || !visibleOk) {
        qWarning("Window settings: unreadable column record %s in %s", qUtf8Printable(settings->group()),
                 qUtf8Printable(settings->fileName()));
        return false;
    }
    // Assigned only after every check has passed, so a caller can fill record with defaults and
    // ignore a failed read.
    record.m_width = widthValue;
    record.m_position = positionValue;
    record.m_visible = visibleText == u"true";
    return true;
}

bool ZCWPeBaseWndSettings::GetColumnInfo(long key, Wpe::ColumnInfo& record) const
{
    return GetColumnInfo(key, record, m_defaultSection);
}

void ZCWPeBaseWndSettings::SaveColumnInfo(long key, const Wpe::ColumnInfo& record,
                                          const QString& section) const
{
    const auto settings = ZRCSettingsStore::Open();
    settings->beginGroup(Group(key, section));
    settings->setValue(QStringLiteral("width"), record.m_width);
    settings->setValue(QStringLiteral("position"), record.m_position);
    settings->setValue(QStringLiteral("visible"), record.m_visible);
}

void ZCWPeBaseWndSettings::SaveColumnInfo(long key, const Wpe::ColumnInfo& record) const
{
    SaveColumnInfo(key, record, m_defaultSection);
}

#pragma once

#include "WpeColumnInfo.h"

#include <QString>

// The stored layout of the columns of one window (a frame or a view), in the settings store
// (ZRCSettingsStore) under WindowSettings/<window name>/<section>/<key>. Records are found by a numeric key
// within a named section; most windows use one section, the default one.
class ZCWPeBaseWndSettings
{
public:
    // windowName: not empty; '/' and '\' in it are replaced, so that it stays one settings group.
    explicit ZCWPeBaseWndSettings(const QString& windowName,
                                  const QString& defaultSection = QStringLiteral("Columns"));

    QString GetDefaultSectionName() const { return m_defaultSection; }
    QString GetWindowName() const { return m_windowName; }

    // Reads the record stored under key in section (an empty section is the default one) into record.
    // False, and record unchanged, when nothing or something unreadable is stored there.
    bool GetColumnInfo(long key, Wpe::ColumnInfo& record, const QString& section) const;
    bool GetColumnInfo(long key, Wpe::ColumnInfo& record) const;
    void SaveColumnInfo(long key, const Wpe::ColumnInfo& record, const QString& section) const;
    void SaveColumnInfo(long key, const Wpe::ColumnInfo& record) const;

private:
    QString Group(long key, const QString& section) const;

    QString m_windowName;
    QString m_defaultSection;
};

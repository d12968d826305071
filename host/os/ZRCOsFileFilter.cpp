/*
 * Turns pipe-separated pairs of description and patterns into Qt's filter text.
 */
#include "ZRCOsFileFilter.h"

#include <QRegularExpression>
#include <QStringList>

QString ZRCOsFileFilter::ToQtFilter(const QString& filter)
{
    if (!filter.contains(u'|')) {
        return filter;
    }
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Steps over pairs; a last part without a partner is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        const QString patterns = parts.at(i + 1).trimmed();
        if (description.isEmpty() && patterns.isEmpty()) {
            break; // the closing "||"
        }
        // Qt reads the patterns from the parentheses, so the description's own list is replaced.
        static const QRegularExpression trailingList(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        // "Sounds (*.wav)" becomes "Sounds"; with "*.wav;*.mp3" the entry is then "Sounds (*.wav
        // *.mp3)".
        description.remove(trailingList);
        QStringList list = patterns.split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : list) {
            pattern = pattern.trimmed();
        }
        // Both places are filled in one pass, so a "%2" inside a description stays text.
        filters << QStringLiteral("%1 (%2)").arg(description, list.join(u' '));
    }
    return filters.join(QStringLiteral(";;"));
}

/*
 * Builds the texts under which a report appears. Text takes the message from the error table and
 * fills in the arguments, or falls back to a generic sentence with the id from HexId.
 */
#include "ZRCFWEmsReport.h"

#include "ZRCFWEmsErrorTable.h"

QString ZRCFWEmsReport::FillArguments(const QString& pattern, const QStringList& arguments)
{
    QString result;
    result.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A % at the end or before anything but a digit is ordinary text, so "%%" stays as two
        // characters.
        if (c != u'%' || i + 1 >= pattern.size() || !pattern.at(i + 1).isDigit()) {
            result.append(c);
            continue;
        }
        qsizetype end = i + 1;
        // Takes two digits at most: "%123" is placeholder 12 followed by the text "3".
        while (end < pattern.size() && end - i <= 2 && pattern.at(end).isDigit()) {
            ++end;
        }
        const int number = pattern.mid(i + 1, end - i - 1).toInt();
        // Placeholders count from 1; "%0" is copied as it stands, like a number beyond the
        // arguments.
        if (number >= 1 && number <= arguments.size()) {
            result.append(arguments.at(number - 1));
        } else {
            result.append(pattern.mid(i, end - i));
        }
        // The loop's ++i then moves to the first character behind the placeholder.
        i = end - 1;
    }
    return result;
}

QString ZRCFWEmsReport::Text() const
{
    if (const auto message = ZRCFWEmsErrorTable::Find(m_errorId)) {
        return FillArguments(*message, m_arguments);
    }
    QString text =
        QStringLiteral("An error occurred for which no description is available (error %1).").arg(HexId());
    if (!m_arguments.isEmpty()) {
        text += QStringLiteral(" Details: ") + m_arguments.join(QStringLiteral(", "));
    }
    return text;
}

QString ZRCFWEmsReport::HexId() const
{
    // Id 31 gives "0x0000001F"; the prefix is added after toUpper, so its x stays small.
    return QStringLiteral("0x") + QString::number(m_errorId, 16).rightJustified(8, u'0').toUpper();
}

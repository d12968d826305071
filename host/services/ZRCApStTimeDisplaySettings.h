#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// How times and durations are shown. The duration mask is built of runs of h (hours), m (minutes),
// s (seconds) and z (fractions of a second: z tenths ... zzz milliseconds ... zzzzzz microseconds); a run
// of n letters shows at least n digits (fractions exactly n). Text in single quotes is shown as it is
// ('' is one quote), and so is every other character. The largest unit in the mask takes the whole:
// "mm:ss" shows 2 hours as "120:00".
class ZRCApStTimeDisplaySettings
{
public:
    ZRCApStTimeDisplaySettings();

    // "hh:mm:ss.zzz" unless changed.
    QString GetDurationTimeMask() const { return m_mask; }
    // Refuses (false, nothing changed) a mask without h, m or s, with more than six z in a row, with z but
    // no s, or with an unclosed quote.
    bool SetDurationTimeMask(const QString& mask);

    // The duration, given in microseconds, shown by the duration mask; negative durations start with "-".
    QString FormatDuration(std::int64_t microseconds) const;

private:
    struct Token
    {
        QChar unit; // 'h', 'm', 's', 'z', or null for literal text
        int width = 0;
        QString literal;
    };
    static bool Parse(const QString& mask, std::vector<Token>& tokens);

    QString m_mask;
    std::vector<Token> m_tokens;
};

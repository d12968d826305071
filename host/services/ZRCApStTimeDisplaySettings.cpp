/*
 * Splits a duration mask into tokens once, when it is set, and formats durations from these
 * tokens. SetDurationTimeMask lets Parse fill a local list and takes over mask and tokens together
 * only on success, so the two members match. The constructor sets the default mask the same way,
 * so FormatDuration has tokens from the start.
 */
#include "ZRCApStTimeDisplaySettings.h"

#include <QtGlobal>

namespace {

constexpr std::uint64_t kSecond = 1000000;
constexpr std::uint64_t kMinute = 60 * kSecond;
constexpr std::uint64_t kHour = 60 * kMinute;

bool IsUnit(QChar c)
{
    return c == u'h' || c == u'm' || c == u's' || c == u'z';
}

} // namespace

ZRCApStTimeDisplaySettings::ZRCApStTimeDisplaySettings()
{
    SetDurationTimeMask(QStringLiteral("hh:mm:ss.zzz"));
}

// In each round i is the start of a token and end the place just behind it: "hh:mm" gives h with
// width 2, the literal ":" and m with width 2. After a false result tokens may hold part of the
// mask.
bool ZRCApStTimeDisplaySettings::Parse(const QString& mask, std::vector<Token>& tokens)
{
    tokens.clear();
    bool hasWholeUnit = false;
    bool hasSeconds = false;
    bool hasFraction = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        qsizetype end = i + 1;
        if (IsUnit(c)) {
            while (end < mask.size() && mask.at(end) == c) {
                ++end;
            }
            const int width = static_cast<int>(end - i);
            if (c == u'z') {
                // Durations are in microseconds, so a second has six decimal digits at most.
                if (width > 6) {
                    return false;
                }
                hasFraction = true;
            } else {
                hasWholeUnit = true;
                hasSeconds = hasSeconds || c == u's';
            }
            tokens.push_back({c, width, {}});
        } else if (c == u'\'') {
            // Quoted text up to the closing quote; '' inside or outside quotes is one quote.
            QString literal;
            bool closed = false;
            while (end < mask.size()) {
                if (mask.at(end) != u'\'') {
                    literal += mask.at(end++);
                } else if (end + 1 < mask.size() && mask.at(end + 1) == u'\'') {
                    literal += u'\'';
                    end += 2;
                } else {
                    ++end;
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                return false;
            }
            // A closing quote directly after the opening one (end == i + 2) is the pair '' outside
            // quotes and stands for one quote character.
            tokens.push_back({QChar(), 0, end == i + 2 ? QStringLiteral("'") : literal});
        } else {
            while (end < mask.size() && !IsUnit(mask.at(end)) && mask.at(end) != u'\'') {
                ++end;
            }
            tokens.push_back({QChar(), 0, mask.mid(i, end - i)});
        }
        i = end;
    }
    // "ss.zzz" passes; "zzz" has no whole unit, and "mm.zzz" would show a fraction without the
    // seconds it belongs to.
    return hasWholeUnit && (!hasFraction || hasSeconds);
}

bool ZRCApStTimeDisplaySettings::SetDurationTimeMask(const QString& mask)
{
    std::vector<Token> tokens;
    if (!Parse(mask, tokens)) {
        qWarning("Time settings: \"%s\" is not a duration mask (runs of h, m, s and z expected)",
                 qUtf8Printable(mask));
        return false;
    }
    m_mask = mask;
    m_tokens = std::move(tokens);
    return true;
}

// With the default mask 3725250000 gives 1 hour, 2 minutes, 5 seconds and a fraction of 250000,
// shown as "01:02:05.250".
QString ZRCApStTimeDisplaySettings::FormatDuration(std::int64_t microseconds) const
{
    // Unsigned magnitude, so that the most negative value has one too.
    const std::uint64_t total = microseconds < 0 ? 0 - static_cast<std::uint64_t>(microseconds)
                                                 : static_cast<std::uint64_t>(microseconds);
    bool hasHours = false;
    bool hasMinutes = false;
    for (const Token& token : m_tokens) {
        hasHours = hasHours || token.unit == u'h';
        hasMinutes = hasMinutes || token.unit == u'm';
    }
    // A unit that the mask lacks stays 0 and its time remains in rest for the next smaller one: by
    // "hh:ss" 1 hour, 2 minutes and 5 seconds show as "01:125".
    const std::uint64_t hours = hasHours ? total / kHour : 0;
    std::uint64_t rest = total - hours * kHour;
    const std::uint64_t minutes = hasMinutes ? rest / kMinute : 0;
    rest -= minutes * kMinute;
    const std::uint64_t seconds = rest / kSecond;
    const std::uint64_t fraction = total % kSecond;

    QString text;
    if (microseconds < 0) {
        text += u'-';
    }
    for (const Token& token : m_tokens) {
        if (token.unit.isNull()) {
            text += token.literal;
            continue;
        }
        std::uint64_t value = 0;
        if (token.unit == u'h') {
            value = hours;
        } else if (token.unit == u'm') {
            value = minutes;
        } else if (token.unit == u's') {
            value = seconds;
        } else {
            std::uint64_t divisor = 1;
            // Keeps the leading width digits of the six: for "zz" the divisor is 10000, and 250000
            // becomes 25. The division cuts off and does not round, so 999999 by "zzz" is 999 and
            // never carries into the seconds.
            for (int digits = token.width; digits < 6; ++digits) {
                divisor *= 10;
            }
            value = fraction / divisor;
        }
        // Pads with zeros on the left but does not shorten: 120 minutes at width 2 stay "120", and
        // 5 milliseconds at width 3 become "005".
        text += QString::number(value).rightJustified(token.width, u'0');
    }
    return text;
}

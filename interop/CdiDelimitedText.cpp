/*
 * Reads and writes separated-values text in a single pass, with no state kept between calls. A
 * caller that does not know the separator can get it from Sniff and hand it to Parse, which yields
 * rows of unescaped fields; Write does the reverse. Sniff and Parse both step over a leading BOM,
 * which would otherwise become part of the first field.
 */
#include "CdiDelimitedText.h"

namespace {

std::size_t AfterBom(const std::string& text)
{
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
}

} // namespace

char CdiDelimitedText::Sniff(const std::string& text)
{
    std::size_t tabs = 0, commas = 0, semicolons = 0;
    bool quoted = false;
    for (std::size_t i = AfterBom(text); i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A doubled quote flips this twice and so changes nothing. Line breaks inside quotes
            // do not end the first line.
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted) {
            tabs += c == '\t';
            commas += c == ',';
            semicolons += c == ';';
        }
    }
    // Tabs win a tie, and commas win one against semicolons: "a,b;c" gives a comma. Without the
    // tabs > 0 test a line with no separator would count as a tie for tabs; it gives a comma
    // instead.
    if (tabs >= commas && tabs >= semicolons && tabs > 0) {
        return '\t';
    }
    return semicolons > commas ? ';' : ',';
}

bool CdiDelimitedText::Parse(const std::string& text, char separator, std::vector<Row>& rows,
                             std::string& error)
{
    rows.clear();
    Row row;
    std::string field;
    bool quoted = false;
    // Tells a row of empty fields from a blank line: a lone separator gives two empty fields and a
    // lone "" gives one, while a blank line adds no row.
    bool any = false;
    std::size_t line = 1;
    std::size_t quoteLine = 0;
    for (std::size_t i = AfterBom(text); i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                line += c == '\n';
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the start of the field; later on, as in 5", it is
        // kept as text.
        if (c == '"' && field.empty()) {
            quoted = true;
            quoteLine = line;
            any = true;
        } else if (c == separator) {
            row.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // field is collected.
            field.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            ++line;
            if (any || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // Reports the line where the field was opened, because the line counter has run on by now.
    // Rows completed before it stay in the output.
    if (quoted) {
        error = "line " + std::to_string(quoteLine) + ": a quoted field is not closed";
        return false;
    }
    // The last row may end without a line break.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return true;
}

std::string CdiDelimitedText::Write(const std::vector<Row>& rows, char separator)
{
    std::string text;
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string& field = row[i];
            if (i > 0) {
                text += separator;
            }
            if (field.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) {
                text += field;
                continue;
            }
            text += '"';
            for (char c : field) {
                text += c;
                if (c == '"') {
                    text += '"';
                }
            }
            text += '"';
        }
        // The last row gets its line break too.
        text += "\r\n";
    }
    return text;
}

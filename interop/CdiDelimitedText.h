#pragma once

#include <string>
#include <vector>

// Separated-values text as BORIS and spreadsheets write it: fields with the separator, quotes or line
// breaks are quoted, quotes doubled; CRLF or LF between rows.
class CdiDelimitedText
{
public:
    using Row = std::vector<std::string>;

    // The separator of the first line: tab, comma or semicolon, whichever occurs most outside quotes.
    static char Sniff(const std::string& text);
    // Rows of the text (a leading UTF-8 BOM is skipped); false with a reason for an unterminated quote.
    static bool Parse(const std::string& text, char separator, std::vector<Row>& rows, std::string& error);
    static std::string Write(const std::vector<Row>& rows, char separator);
};

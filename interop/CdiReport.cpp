/*
 * Collects what a conversion had to say about single fields, in the order the calls came in, and
 * turns it into text or a yes-or-no answer about losses.
 */
#include "CdiReport.h"

#include <algorithm>

void CdiReport::Kept(const std::string& element, const std::string& field, const std::string& detail)
{
    m_lines.push_back({Kind::Kept, element, field, detail});
}

void CdiReport::Changed(const std::string& element, const std::string& field, const std::string& how)
{
    m_lines.push_back({Kind::Changed, element, field, how});
}

void CdiReport::Lost(const std::string& element, const std::string& field, const std::string& why)
{
    m_lines.push_back({Kind::NotRepresentable, element, field, why});
}

bool CdiReport::HasLosses() const
{
    // Tests for anything other than Kept, so a kind added to the enum counts as a loss until it is
    // excluded here.
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [](const Line& line) { return line.kind != Kind::Kept; });
}

std::string CdiReport::Text() const
{
    std::string text;
    for (const Line& line : m_lines) {
        text += line.element + ": " + line.field + ": ";
        switch (line.kind) {
        case Kind::Kept:
            text += "kept in foreign";
            break;
        case Kind::Changed:
            text += "changed";
            break;
        case Kind::NotRepresentable:
            text += "not representable";
            break;
        }
        // An empty detail leaves out the brackets too, so the line ends right after the kind's
        // words.
        if (!line.detail.empty()) {
            text += " (" + line.detail + ")";
        }
        text += "\n";
    }
    return text;
}

#pragma once

#include <string>
#include <vector>

// What a conversion did with each element and field it could not carry over as it stands: one line each.
class CdiReport
{
public:
    enum class Kind
    {
        Kept,             // kept in the foreign fields, so it comes back on export
        Changed,          // carried over in another form (the line says how)
        NotRepresentable, // the other side has no place for it
    };

    struct Line
    {
        Kind kind;
        std::string element; // "behavior \"walk\"", "document", ...
        std::string field;
        std::string detail;
    };

    void Kept(const std::string& element, const std::string& field, const std::string& detail = {});
    void Changed(const std::string& element, const std::string& field, const std::string& how);
    void Lost(const std::string& element, const std::string& field, const std::string& why = {});

    const std::vector<Line>& Lines() const { return m_lines; }
    // Changes and fields that did not cross; what is kept in foreign fields is no loss.
    bool HasLosses() const;
    // One line each: "behavior \"walk\": key: kept in foreign (F1)".
    std::string Text() const;

private:
    std::vector<Line> m_lines;
};

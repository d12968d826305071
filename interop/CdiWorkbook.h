#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Spreadsheet files of sheets of text cells: Office Open XML (.xlsx) and OpenDocument (.ods), the two
// BORIS writes its ethogram as. The zip container through QuaZip, the sheets through Qt's XML streams.
class CdiWorkbook
{
public:
    using Row = std::vector<std::string>;
    struct Sheet
    {
        std::string name;
        std::vector<Row> rows;
    };

    static bool IsWorkbook(const std::filesystem::path& path);
    // The sheets in order; false with a reason for a damaged file or one that unpacks to too much.
    static bool Read(const std::string& bytes, bool openDocument, std::vector<Sheet>& sheets,
                     std::string& error);
    static std::string Write(const std::vector<Sheet>& sheets, bool openDocument);
};

#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The foreign fields of one program inside an element's, connection's or document's foreign object:
// {"boris": {...}, "elan": {...}, "jwatcher": {...}}.
class CdiForeign
{
public:
    using Json = nlohmann::ordered_json;

    // The program's block, an empty object when there is none.
    static Json Block(const std::string& foreign, const char* program);
    // The foreign text with the program's block replaced (removed when the block is empty).
    static std::string WithBlock(const std::string& foreign, const char* program, const Json& block);
    static std::string WithBlock(const std::string& foreign, const char* program,
                                 const nlohmann::json& block);
};

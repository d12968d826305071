/*
 * Reads and replaces one program's part of a foreign text, which is a JSON object keyed by program
 * name. Both directions treat unreadable text as an empty object and do not throw on it.
 */
#include "CdiForeign.h"

CdiForeign::Json CdiForeign::Block(const std::string& foreign, const char* program)
{
    if (foreign.empty()) {
        return Json::object();
    }
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object test.
    const Json parsed = Json::parse(foreign, nullptr, false);
    if (!parsed.is_object()) {
        return Json::object();
    }
    const auto found = parsed.find(program);
    return found != parsed.end() && found->is_object() ? *found : Json::object();
}

std::string CdiForeign::WithBlock(const std::string& foreign, const char* program, const Json& block)
{
    Json parsed = foreign.empty() ? Json::object() : Json::parse(foreign, nullptr, false);
    if (!parsed.is_object()) {
        parsed = Json::object();
    }
    if (block.empty()) {
        parsed.erase(program);
    } else {
        parsed[program] = block;
    }
    // An object with no blocks left becomes an empty string, not "{}". Invalid UTF-8 is replaced,
    // because the default handler would throw.
    return parsed.empty() ? std::string() : parsed.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string CdiForeign::WithBlock(const std::string& foreign, const char* program,
                                  const nlohmann::json& block)
{
    return WithBlock(foreign, program, Json(block));
}

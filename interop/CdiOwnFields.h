#pragma once

#include <nlohmann/json.hpp>

class CssCodingScheme;

// Every property of ours on one element (not its name, place or links), as JSON, and back: what travels
// in the block of our fields that other programs' files carry for us, and in the sheet's JSON column.
class CdiOwnFields
{
public:
    using Json = nlohmann::ordered_json;

    static Json Of(const CssCodingScheme& scheme, long id);
    // Sets what the object holds; keys of the wrong type are ignored.
    static void Apply(CssCodingScheme& scheme, long id, const Json& fields);
};

#pragma once

#include <cstddef>
#include <string>

// gzip streams in memory, through zlib.
class CdiGzip
{
public:
    // Whether the bytes start like a gzip stream.
    static bool IsGzip(const std::string& bytes);
    // False with a reason for a damaged or truncated stream, or one that unpacks to more than maxBytes.
    static bool Unpack(const std::string& packed, std::string& out, std::string& error, std::size_t maxBytes);
    static std::string Pack(const std::string& text);
};

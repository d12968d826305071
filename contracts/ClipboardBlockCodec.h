#pragma once

#include "CDSClipboardElement.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Writes clipboard records as the binary block that the element panes put on the clipboard, and reads
// such blocks back.
//
// Layout (little-endian):
//   record count                       int64
//   per record:
//     own id:     first integer int32, key int32, text
//     parent id:  key int32, first integer int32, text
//     seven texts in field order
//     two int32, six bytes, three int32, two bytes, in field order
//     first list:  length int32, then per item key int32, first integer int32, text
//     second list: the same
//   text: length in UTF-16 code units (uint64), then that many UTF-16 code units, no terminator
//
// A block may come from another program, so reading treats it as untrusted: every count and length is
// checked against the bytes that remain, and a block that does not decode whole is refused.
class ClipboardBlockCodec
{
public:
    static std::vector<std::uint8_t> Encode(const std::vector<CDSClipboardElement>& records);

    // On success fills records and returns true. On failure leaves records empty, sets error to a
    // one-line reason (with the byte offset) and returns false.
    static bool Decode(std::span<const std::uint8_t> block, std::vector<CDSClipboardElement>& records,
                       std::string& error);
};

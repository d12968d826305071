/*
 * Finds error messages in an array compiled in from ErrorTable.inc. Find uses a hash map built
 * from that array, while Entries shows the array itself.
 */
#include "ZRCFWEmsErrorTable.h"

#include <unordered_map>

namespace {

constexpr ZRCFWEmsErrorTable::Entry kErrors[] = {
#include "ErrorTable.inc"
};

// Built on first use; when an id appears twice the first line wins.
const std::unordered_map<unsigned, QString>& Index()
{
    static const std::unordered_map<unsigned, QString> index = [] {
        std::unordered_map<unsigned, QString> map;
        map.reserve(std::size(kErrors));
        for (const auto& entry : kErrors) {
            // emplace leaves an existing key alone, which makes the first line win. Without a
            // length fromUtf16 reads up to the terminating null, so each text must have one.
            map.emplace(entry.id, QString::fromUtf16(entry.text));
        }
        return map;
    }();
    return index;
}

} // namespace

std::optional<QString> ZRCFWEmsErrorTable::Find(unsigned errorId)
{
    const auto& index = Index();
    const auto found = index.find(errorId);
    if (found == index.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::span<const ZRCFWEmsErrorTable::Entry> ZRCFWEmsErrorTable::Entries()
{
    return kErrors;
}

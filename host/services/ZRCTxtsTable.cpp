/*
 * Looks up texts by id in a hash index built from the compiled table, while Entries() exposes the
 * raw table.
 */
#include "ZRCTxtsTable.h"

#include <unordered_map>

namespace {

constexpr ZRCTxtsTable::Entry kTexts[] = {
#include "TextTable.inc"
};

// Built on first use; when an id appears twice the first line wins.
const std::unordered_map<unsigned, QString>& Index()
{
    // The initialiser runs once, on the first call; later calls share the finished map, which is
    // never changed.
    static const std::unordered_map<unsigned, QString> index = [] {
        std::unordered_map<unsigned, QString> map;
        map.reserve(std::size(kTexts));
        for (const auto& entry : kTexts) {
            map.emplace(entry.id, QString::fromUtf16(entry.text));
        }
        return map;
    }();
    return index;
}

} // namespace

std::optional<QString> ZRCTxtsTable::Find(unsigned id) const
{
    const auto& index = Index();
    const auto found = index.find(id);
    if (found == index.end()) {
        // No value means an unknown id, which differs from an entry with an empty text.
        return std::nullopt;
    }
    return found->second;
}

std::span<const ZRCTxtsTable::Entry> ZRCTxtsTable::Entries()
{
    return kTexts;
}

#pragma once

#include <cstdint>

namespace Wpe {

// The stored layout of one column of a list or tree view.
struct ColumnInfo
{
    std::int32_t m_width = 0;    // in pixels; a hidden column keeps the width it had when shown
    std::int32_t m_position = 0; // display index, 0 first
    bool m_visible = true;

    bool operator==(const ColumnInfo&) const = default;
};

} // namespace Wpe

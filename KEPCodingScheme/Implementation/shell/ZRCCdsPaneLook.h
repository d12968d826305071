#pragma once

#include <cstdint>

// The colours the three element panes share (COLORREF 0x00BBGGRR).
namespace ZRCCdsPaneLook {

constexpr std::uint32_t kHeaderBackground = 0xEEEEEE;
constexpr std::uint32_t kCaptionColor = 0xAA6E35;
constexpr std::uint32_t kFooterBackground1 = 0xFCFCFC;
constexpr std::uint32_t kFooterBackground2 = 0xEEEEEE;

} // namespace ZRCCdsPaneLook

#pragma once

#include <cstdint>

// Style bits of windows and controls as the templates give them.
namespace ControlStyle {

inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kDisabled = 0x08000000;
inline constexpr std::uint32_t kCaption = 0x00C00000;
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kSystemMenu = 0x00080000;
inline constexpr std::uint32_t kGroup = 0x00020000;
inline constexpr std::uint32_t kTabStop = 0x00010000;
inline constexpr std::uint32_t kMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kMaximizeBox = 0x00010000;

inline constexpr std::uint32_t kButtonBitmap = 0x8000;
inline constexpr std::uint32_t kButtonOwnerDraw = 0x1000;
inline constexpr std::uint32_t kAutoRadio = 0x9;

inline constexpr std::uint32_t kShadeCaption = 0x8000;
inline constexpr std::uint32_t kShadeCentre = 0x0100;

inline constexpr std::uint32_t kListSort = 0x0002;
inline constexpr std::uint32_t kListMultiple = 0x0008;
inline constexpr std::uint32_t kListTabStops = 0x0080;

inline constexpr std::uint32_t kStaticIcon = 0x3;

inline constexpr bool Has(std::uint32_t style, std::uint32_t bits) {
    return (style & bits) == bits;
}

} // namespace ControlStyle

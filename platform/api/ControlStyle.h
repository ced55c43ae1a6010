#pragma once

#include <cstdint>

// Style bits of windows and controls as the templates give them.
namespace ControlStyle {

inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kDisabled = 0x08000000;
inline constexpr std::uint32_t kCaption = 0x00C00000;
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kSystemMenu = 0x00080000;
inline constexpr std::uint32_t kSizingBorder = 0x00040000;
inline constexpr std::uint32_t kGroup = 0x00020000;
inline constexpr std::uint32_t kTabStop = 0x00010000;
inline constexpr std::uint32_t kMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kMaximizeBox = 0x00010000;

// The low four bits of a button's or a static text's style say what kind it is.
inline constexpr std::uint32_t kKindBits = 0xF;
inline constexpr std::uint32_t kAutoRadio = 0x9;
inline constexpr std::uint32_t kStaticCentre = 0x1;
inline constexpr std::uint32_t kStaticRight = 0x2;
inline constexpr std::uint32_t kStaticIcon = 0x3;

inline constexpr std::uint32_t kButtonBitmap = 0x8000;
inline constexpr std::uint32_t kButtonOwnerDraw = 0x1000;

// A shade's low byte is its shape.
inline constexpr std::uint32_t kShapeBits = 0xFF;
inline constexpr std::uint32_t kShadeGroup = 0x1;
inline constexpr std::uint32_t kShadeHorizontalDip = 0x2;
inline constexpr std::uint32_t kShadeVerticalDip = 0x3;
inline constexpr std::uint32_t kShadeRaisedGroup = 0x6;
inline constexpr std::uint32_t kShadeCaption = 0x8000;
inline constexpr std::uint32_t kShadeCentre = 0x0100;

inline constexpr std::uint32_t kListNoIntegralHeight = 0x0100;

inline constexpr bool Has(std::uint32_t style, std::uint32_t bits) {
    return (style & bits) == bits;
}

inline constexpr std::uint32_t Kind(std::uint32_t style) { return style & kKindBits; }

} // namespace ControlStyle

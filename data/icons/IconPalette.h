// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classic 16-colour palette the icon is drawn in, as 0xRRGGBB: what the
// icon renderer snaps every pixel to and what the icon tests hold it to.

#include <array>
#include <cstdint>

namespace skillcalc {

inline constexpr std::array<std::uint32_t, 16> kIconPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

}  // namespace skillcalc

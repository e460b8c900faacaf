// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window values several classes share.

#include "WindowLayout.h"

namespace skillcalc {

// The level row and the two points rows where every window but the casters'
// has them.
inline constexpr LevelRowsLayout kStandardLevelRows{
    .levelLabel = {120, 600, 615, 255},
    .levelList = {960, 600, 735, 315},
    .levelDown = {1800, 600, 255, 315},
    .levelUp = {2040, 600, 255, 315},
    .pointsPerLevelLabel = {0, 960, 975, 255},
    .pointsPerLevelText = {1080, 960, 375, 285},
    .pointsLeftLabel = {120, 1320, 855, 255},
    .pointsLeft = {1080, 1320, 495, 255},
    .slash = {1680, 1320, 135, 255},
    .totalPoints = {1800, 1320, 495, 255},
};

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
// The Nightshade: 2 points per level, eight lines. Blades, Piercing, Celtic
// Dual and Parry are capped at half the character level, the others at the
// level. Parry is locked with an empty box below character level 10 and shows
// the fixed word "Parry" from then on. Stealth / Distractions, Envenom, Parry
// and Climb have no table and no explanation. The window's control names
// follow another arrangement: Stealth / Distractions runs on the Blades
// controls, Blades on the Blunts controls, and so on.

#include "Catalogue.h"
#include "SharedLayout.h"
#include "WeaponTexts.h"

namespace skillcalc {

namespace {

constexpr std::string_view kCriticalStrikeBody[] = {
    "Critical Strike is your skill performing a special combat maneuver.",
    "The styles you recieve with higher Critical Strike skill enable you to achieve high bonus damage.",
    "Some skills need to be executed after another specific style is successful, or while hidden, or from behind the enemy.",
};

constexpr SpecLine kLines[] = {
    {.caption = "Stealth / Distractions", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldBlades", .skillLabelName = "lblBladesSkill", .usedLabelName = "lblBladesPts",
     .percentLabelName = "lblBladesPct", .boxName = "lblBladesSkills",
     .capRule = CapRule::CapAtLevel},
    {.caption = "Blades", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldBlunts", .skillLabelName = "lblBluntsSkill", .usedLabelName = "lblBluntsPts",
     .percentLabelName = "lblBluntsPct", .boxName = "lblBluntsSkills",
     .capRule = CapRule::CapAtHalfLevel,
     .abilityTable = WeaponStyles("Blades styles 1->"),
     .explanation = LineExplanation{"Nightshade - Blades", kBladesBody}},
    {.caption = "Piercing", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldPierce", .skillLabelName = "lblPierceSkill", .usedLabelName = "lblPiercePts",
     .percentLabelName = "lblPiercePct", .boxName = "lblPierceSkills",
     .capRule = CapRule::CapAtHalfLevel,
     .abilityTable = WeaponStyles("Piercing styles 1->"),
     .explanation = LineExplanation{"Nightshade - Piercing", kPiercingBody}},
    {.caption = "Critical Strike", .captionColour = kDarkRed, .boxColour = kDarkRed,
     .sliderName = "sldSpear", .skillLabelName = "lblSpearSkill", .usedLabelName = "lblSpearPts",
     .percentLabelName = "lblSpearPct", .boxName = "lblSpearSkills",
     .capRule = CapRule::CapAtLevel,
     .abilityTable = WeaponStyles("Critical Strike styles 1->"),
     .explanation = LineExplanation{"Nightshade - Critical Strikes", kCriticalStrikeBody}},
    {.caption = "Envenom", .captionColour = kDarkerRed, .boxColour = kDarkerRed,
     .sliderName = "sldLarge", .skillLabelName = "lblLargeSkill", .usedLabelName = "lblLargePts",
     .percentLabelName = "lblLargePct", .boxName = "lblLargeSkills",
     .capRule = CapRule::CapAtLevel},
    {.caption = "Celtic Dual", .captionColour = kBlack, .boxColour = kBlack,
     .sliderName = "sldShield", .skillLabelName = "lblShieldSkill", .usedLabelName = "lblShieldPts",
     .percentLabelName = "lblShieldPct", .boxName = "lblShieldSkills",
     .capRule = CapRule::CapAtHalfLevel,
     .abilityTable = WeaponStyles("Celtic Dual styles 1->"),
     .explanation = LineExplanation{"Nightshade - Celtic Dual", kCelticDualBody}},
    // Locked with an empty box below level 10; keeps its spec level and points.
    {.caption = "Parry", .captionColour = kBlack, .boxColour = kBlack,
     .sliderName = "sldParry", .skillLabelName = "lblParrySkill", .usedLabelName = "lblParryPts",
     .percentLabelName = "lblParryPct", .boxName = "lblParrySkills",
     .capRule = CapRule::CapAtHalfLevel,
     .gateLevel = 10, .gateKind = GateKind::DisableAndClearBox, .gateText = "Parry"},
    // The caption is dark grey, the box text black.
    {.caption = "Climb", .captionColour = kDarkGrey, .boxColour = kBlack,
     .sliderName = "sldClimb", .skillLabelName = "lblClimbSkill", .usedLabelName = "lblClimbPts",
     .percentLabelName = "lblClimbPct", .boxName = "lblClimbSkills",
     .capRule = CapRule::CapAtLevel},
};

constexpr LineLayout kLineLayouts[] = {
    // Two-line caption, taller than the row and starting above it.
    {.caption = {360, 240, 855, 375}, .rowTop = 360, .box = {2400, 240, 4935, 255}},
    {.caption = {600, 600, 615, 255}, .rowTop = 600, .box = {2400, 480, 4935, 255}},
    {.caption = {120, 840, 1095, 255}, .rowTop = 840, .box = {2400, 720, 4935, 255}},
    {.caption = {120, 1080, 1095, 255}, .rowTop = 1080, .box = {2400, 960, 4935, 255}},
    {.caption = {120, 1320, 1095, 255}, .rowTop = 1320, .box = {2400, 1200, 4935, 255}},
    {.caption = {120, 1560, 1095, 255}, .rowTop = 1560, .box = {2400, 1440, 4935, 255}},
    {.caption = {120, 1800, 1095, 255}, .rowTop = 1800, .box = {2400, 1680, 4935, 255}},
    {.caption = {720, 2040, 495, 255}, .rowTop = 2040, .box = {2400, 1920, 4935, 255}},
};

}  // namespace

constexpr ClassProfile NightshadeProfile{
    .name = "Nightshade",
    .windowCaption = "Nightshade Skills Calculator",
    .titleText = "Nightshade",
    .pointsPerLevel = 2.0,
    .pointsPerLevelText = "2.0",
    .blockStartsDisabled = false,
    .lines = kLines,
};

constexpr PlannerWindowLayout NightshadeLayout{
    .clientWidth = 7410,
    .clientHeight = 4740,
    .background = WindowBackground::ScrollBar,
    .title = {120, 0, 2175, 615},
    .titlePointSize = 21.75,
    .levelRows = kStandardLevelRows,
    .skillsHeader = {3120, 0, 1575, 255},
    .explanationHeader = {4800, 0, 2175, 255},
    .block = {120, 2160, 7215, 2415},
    .specHeader = {3480, 120, 2055, 255},
    .usedHeader = {5640, 120, 735, 255},
    .percentHeader = {6600, 120, 495, 255},
    .sliderLeft = 1320,
    .sliderWidth = 3375,
    .skillLeft = 4920,
    .usedLeft = 5760,
    .percentLeft = 6600,
    .lines = kLineLayouts,
};

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
// The Blademaster: 2 points per level, six lines all capped at the character
// level. Below character level 10 Celtic Dual is only locked (it keeps its
// spec level and points); below 17 Parry is locked with an empty box, and
// from 17 on the Parry box shows the fixed word "Parry". Parry has no table
// and its box is not clickable.

#include "Catalogue.h"
#include "SharedLayout.h"
#include "WeaponTexts.h"

namespace skillcalc {

namespace {

// Celtic Dual runs on the Spear controls and Shields on the Large controls.
constexpr SpecLine kLines[] = {
    {.caption = "Blades", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldBlades", .skillLabelName = "lblBladesSkill", .usedLabelName = "lblBladesPts",
     .percentLabelName = "lblBladesPct", .boxName = "lblBladesSkills",
     .abilityTable = WeaponStyles("Blades styles 1->"),
     .explanation = LineExplanation{"Blademaster - Blades", kBladesBody}},
    {.caption = "Blunts", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldBlunts", .skillLabelName = "lblBluntsSkill", .usedLabelName = "lblBluntsPts",
     .percentLabelName = "lblBluntsPct", .boxName = "lblBluntsSkills",
     .abilityTable = WeaponStyles("Blunts styles 1->"),
     .explanation = LineExplanation{"Blademaster - Blunts", kBluntsBody}},
    {.caption = "Piercing", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldPierce", .skillLabelName = "lblPierceSkill", .usedLabelName = "lblPiercePts",
     .percentLabelName = "lblPiercePct", .boxName = "lblPierceSkills",
     .abilityTable = WeaponStyles("Piercing styles 1->"),
     .explanation = LineExplanation{"Blademaster - Piercing", kPiercingBody}},
    // Locked below level 10; keeps its spec level, points and box meanwhile.
    {.caption = "Celtic Dual", .captionColour = kDarkRed, .boxColour = kDarkRed,
     .sliderName = "sldSpear", .skillLabelName = "lblSpearSkill", .usedLabelName = "lblSpearPts",
     .percentLabelName = "lblSpearPct", .boxName = "lblSpearSkills",
     .gateLevel = 10, .gateKind = GateKind::DisableOnly,
     .abilityTable = WeaponStyles("Celtic Dual styles 1->"),
     .explanation = LineExplanation{"Blademaster - Celtic Dual", kCelticDualBody}},
    {.caption = "Shields", .captionColour = kDarkerRed, .boxColour = kDarkerRed,
     .sliderName = "sldLarge", .skillLabelName = "lblLargeSkill", .usedLabelName = "lblLargePts",
     .percentLabelName = "lblLargePct", .boxName = "lblLargeSkills",
     .abilityTable = ShieldStyles("Shields styles 1->"),
     .explanation = LineExplanation{"Blademaster - Shield", kShieldBody}},
    // Locked with an empty box below level 17.
    {.caption = "Parry", .captionColour = kBlack, .boxColour = kBlack,
     .sliderName = "sldParry", .skillLabelName = "lblParrySkill", .usedLabelName = "lblParryPts",
     .percentLabelName = "lblParryPct", .boxName = "lblParrySkills",
     .gateLevel = 17, .gateKind = GateKind::DisableAndClearBox, .gateText = "Parry"},
};

constexpr LineLayout kLineLayouts[] = {
    {.caption = {240, 360, 975, 255}, .rowTop = 360, .box = {2400, 360, 4935, 255}},
    {.caption = {600, 720, 615, 255}, .rowTop = 720, .box = {2400, 600, 4935, 255}},
    {.caption = {120, 1080, 1095, 255}, .rowTop = 1080, .box = {2400, 840, 4935, 255}},
    {.caption = {120, 1440, 1095, 255}, .rowTop = 1440, .box = {2400, 1080, 4935, 255}},
    {.caption = {120, 1800, 1095, 255}, .rowTop = 1800, .box = {2400, 1320, 4935, 255}},
    {.caption = {120, 2160, 1095, 255}, .rowTop = 2160, .box = {2400, 1560, 4935, 255}},
};

}  // namespace

constexpr ClassProfile BlademasterProfile{
    .name = "Blademaster",
    .windowCaption = "Blademaster Skills Calculator",
    .titleText = "Blademaster",
    .pointsPerLevel = 2.0,
    .pointsPerLevelText = "2.0",
    .blockStartsDisabled = false,
    .lines = kLines,
};

constexpr PlannerWindowLayout BlademasterLayout{
    .clientWidth = 7395,
    .clientHeight = 4740,
    .background = WindowBackground::ScrollBar,
    .title = {0, 120, 2295, 375},
    .titlePointSize = 20.25,
    .levelRows = kStandardLevelRows,
    .skillsHeader = {3120, 120, 1575, 255},
    .explanationHeader = {4800, 120, 2175, 255},
    .block = {120, 1920, 7215, 2535},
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

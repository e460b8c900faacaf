// SPDX-License-Identifier: GPL-3.0-or-later
// The Hero: 2 points per level, seven lines all capped at the character
// level. Below character level 10 Lg Weapons is only locked (it keeps its
// spec level and points) and Parry is locked with an empty box; from level 10
// on the Parry box shows the fixed word "Parry". Parry has no table and its
// box is not clickable.

#include "Catalogue.h"
#include "SharedLayout.h"
#include "WeaponTexts.h"

namespace skillcalc {

namespace {

// Describes the Hero planner as constant data: seven skill lines, where each one sits, and the
// profile and window layout that carry them. Most lines get their box content from the
// WeaponStyles or ShieldStyles helpers and their help text from shared arrays; only the spear text
// is written here. HeroProfile takes kLines and HeroLayout takes kLineLayouts, and the two arrays
// must keep the same length and order because entries are paired by index alone.
constexpr std::string_view kSpearBody[] = {
    "Celtic Spears is your skill wielding a Celtic Spear.",
    "The styles you recieve with higher Celtic Spear skill enable you to achieve high bonus damage.",
    "Some skills need to be executed after another specific style is successful, or behind the target, etc.",
};

// No entry sets .capRule, so the cap at the character level rests on SpecLine's default; changing
// that default would change every line here. The style helpers must stay constexpr, since kLines
// is built at compile time. Both gates open at 10, so character level 9 is still locked. Parry
// gives gateText in place of a table, and the heading of an explanation is separate from the
// caption, as with "Lg Weapons" and "Hero - Large Weapons".
constexpr SpecLine kLines[] = {
    {.caption = "Blades", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldBlades", .skillLabelName = "lblBladesSkill", .usedLabelName = "lblBladesPts",
     .percentLabelName = "lblBladesPct", .boxName = "lblBladesSkills",
     .abilityTable = WeaponStyles("Blades styles 1->"),
     .explanation = LineExplanation{"Hero - Blades", kBladesBody}},
    {.caption = "Blunts", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldBlunts", .skillLabelName = "lblBluntsSkill", .usedLabelName = "lblBluntsPts",
     .percentLabelName = "lblBluntsPct", .boxName = "lblBluntsSkills",
     .abilityTable = WeaponStyles("Blunts styles 1->"),
     .explanation = LineExplanation{"Hero - Blunts", kBluntsBody}},
    {.caption = "Piercing", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldPierce", .skillLabelName = "lblPierceSkill", .usedLabelName = "lblPiercePts",
     .percentLabelName = "lblPiercePct", .boxName = "lblPierceSkills",
     .abilityTable = WeaponStyles("Piercing styles 1->"),
     .explanation = LineExplanation{"Hero - Piercing", kPiercingBody}},
    {.caption = "Celtic Spears", .captionColour = kDarkRed, .boxColour = kDarkRed,
     .sliderName = "sldSpear", .skillLabelName = "lblSpearSkill", .usedLabelName = "lblSpearPts",
     .percentLabelName = "lblSpearPct", .boxName = "lblSpearSkills",
     .abilityTable = WeaponStyles("Celtic Spear styles 1->"),
     .explanation = LineExplanation{"Hero - Celtic Spears", kSpearBody}},
    // Locked below level 10; keeps its spec level and points meanwhile.
    {.caption = "Lg Weapons", .captionColour = kDarkerRed, .boxColour = kDarkerRed,
     .sliderName = "sldLarge", .skillLabelName = "lblLargeSkill", .usedLabelName = "lblLargePts",
     .percentLabelName = "lblLargePct", .boxName = "lblLargeSkills",
     .gateLevel = 10, .gateKind = GateKind::DisableOnly,
     .abilityTable = WeaponStyles("Large Weapons styles 1->"),
     .explanation = LineExplanation{"Hero - Large Weapons", kLargeBody}},
    {.caption = "Shields", .captionColour = kDarkGrey, .boxColour = kDarkGrey,
     .sliderName = "sldShield", .skillLabelName = "lblShieldSkill", .usedLabelName = "lblShieldPts",
     .percentLabelName = "lblShieldPct", .boxName = "lblShieldSkills",
     .abilityTable = ShieldStyles("Shields styles 1->"),
     .explanation = LineExplanation{"Hero - Shield", kShieldBody}},
    // Locked with an empty box below level 10.
    {.caption = "Parry", .captionColour = kBlack, .boxColour = kBlack,
     .sliderName = "sldParry", .skillLabelName = "lblParrySkill", .usedLabelName = "lblParryPts",
     .percentLabelName = "lblParryPct", .boxName = "lblParrySkills",
     .gateLevel = 10, .gateKind = GateKind::DisableAndClearBox, .gateText = "Parry"},
};

// Row i starts at 360 + 240 * i, so Lg Weapons at index 4 gets 1320. The box tops use the same
// figures but count from the window, while rowTop counts from the block. Caption left and width
// always add up to 1215, giving one shared right edge 105 short of the sliders; a wider caption
// therefore needs a smaller left value.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {480, 360, 735, 255}, .rowTop = 360, .box = {2400, 360, 4935, 255}},
    {.caption = {600, 600, 615, 255}, .rowTop = 600, .box = {2400, 600, 4935, 255}},
    {.caption = {480, 840, 735, 255}, .rowTop = 840, .box = {2400, 840, 4935, 255}},
    {.caption = {240, 1080, 975, 255}, .rowTop = 1080, .box = {2400, 1080, 4935, 255}},
    {.caption = {120, 1320, 1095, 255}, .rowTop = 1320, .box = {2400, 1320, 4935, 255}},
    {.caption = {720, 1560, 495, 255}, .rowTop = 1560, .box = {2400, 1560, 4935, 255}},
    {.caption = {720, 1800, 495, 255}, .rowTop = 1800, .box = {2400, 1800, 4935, 255}},
};

}  // namespace

// pointsPerLevel and pointsPerLevelText state the same rate separately and must be changed
// together. The kLines named here is this file's own array, kept apart from equally named ones
// elsewhere by the unnamed namespace.
constexpr ClassProfile HeroProfile{
    .name = "Hero",
    .windowCaption = "Hero Skills Calculator",
    .titleText = "Hero",
    .pointsPerLevel = 2.0,
    .pointsPerLevelText = "2.0",
    .blockStartsDisabled = false,
    .lines = kLines,
};

// The seven boxes fill the window down to 1800 + 255 = 2055, which is why the block cannot start
// much higher than 2160. An added line would need another 240 in both areas, moving the block down
// and making the block and the client height larger. The level rows come from the shared constant,
// so editing that affects other windows too, and focusOrder is left at its default.
constexpr PlannerWindowLayout HeroLayout{
    .clientWidth = 7395,
    .clientHeight = 4740,
    .background = WindowBackground::ScrollBar,
    .title = {360, 0, 1575, 615},
    .titlePointSize = 27.75,
    .levelRows = kStandardLevelRows,
    .skillsHeader = {3120, 120, 1575, 255},
    .explanationHeader = {4800, 120, 2175, 255},
    .block = {120, 2160, 7215, 2295},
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

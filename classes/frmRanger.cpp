// SPDX-License-Identifier: GPL-3.0-or-later
// The Ranger: 2 points per level, seven lines. Blades, Piercing and Celtic
// Dual are capped at half the character level (rounded down), the other four
// at the character level. Below character level 10 Celtic Dual, the last
// line, is only locked (it keeps its spec level, points and box). Recurve
// Bows, Stealth and Climb have no table: their boxes stay empty and are not
// clickable.

#include "Catalogue.h"
#include "SharedLayout.h"
#include "WeaponTexts.h"

namespace skillcalc {

namespace {

// Constant data for one class; no function is defined here and no state changes. The ability table
// and the explanation texts feed kLines, which holds the rules, control names and colours of each
// spec line, while kLineLayouts holds their places. RangerProfile takes the first array and
// RangerLayout the second. No layout entry names its line, so position alone ties the two arrays
// together: both must keep the same length and order. Ability ranges run from 2 to the open end
// without gap or overlap, and each row gives the whole list held there, not only what is new.
constexpr AbilityRange kPathfindingRows[] = {
    {2, 2, "Determination(1)"},
    {3, 3, "Determination(1), Vigorous Will(1)"},
    {4, 4, "Perserverance(2), Vigorous Will(1)"},
    {5, 5, "Perserverance(2), Vigorous Will(1), Piercing Strike(1)"},
    {6, 6, "Perserverance(2), Vigorous Will(1), Piercing Strike(1), Sharpened Senses(1)"},
    {7, 7, "Perserverance(2), Strength of Will(2), Piercing Strike(1), Sharpened Senses(1)"},
    {8, 8, "Self Control(3), Strength of Will(2), Piercing Strike(1), Sharpened Senses(1)"},
    {9, 9, "Self Control(3), Strength of Will(2), Piercing Strike(1), Sharpened Senses(1), Forest Shadow(1)"},
    {10, 10, "Self Control(3), Strength of Will(2), Incisive Strike(2), Sharpened Senses(1), Forest Shadow(1)"},
    {11, 11, "Iron Will(4), Strength of Will(2), Incisive Strike(2), Sharpened Senses(1), Forest Shadow(1)"},
    {12, 12, "Iron Will(4), Strength of Will(2), Incisive Strike(2), Keen Sight(2), Forest Shadow(1)"},
    {13, 13, "Iron Will(4), Fortification of Will(3), Incisive Strike(2), Keen Sight(2), Forest Shadow(1)"},
    {14, 14, "Resolution(5), Fortification of Will(3), Incisive Strike(2), Keen Sight(2), Forest Shadow(1)"},
    {15, 15, "Resolution(5), Fortification of Will(3), Cutting Strike(3), Keen Sight(2), Forest Shadow(1)"},
    {16, 17, "Resolution(5), Fortification of Will(3), Cutting Strike(3), Keen Sight(2), Greater Forest Shadow(2)"},
    {18, 18, "Devotion(6), Fortification of Will(3), Cutting Strike(3), Keen Sight(2), Greater Forest Shadow(2)"},
    {19, 19, "Devotion(6), Fortification of Will(3), Cutting Strike(3), Enhanced Senses(3), Greater Forest Shadow(2)"},
    {20, 20, "Devotion(6), Focus of Will(4), Cutting Strike(3), Enhanced Senses(3), Greater Forest Shadow(2)"},
    {21, 22, "Devotion(6), Focus of Will(4), Sharpened Strike(4), Enhanced Senses(3), Greater Forest Shadow(2)"},
    {23, 24, "Steel Mind(7), Focus of Will(4), Sharpened Strike(4), Enhanced Senses(3), Greater Forest Shadow(2)"},
    {25, 26, "Steel Mind(7), Focus of Will(4), Sharpened Strike(4), Enhanced Senses(3), Forest Spirit(3)"},
    {27, 28, "Steel Mind(7), Focus of Will(4), Precision Strike(5), Enhanced Senses(3), Forest Spirit(3)"},
    {29, 29, "Steel Mind(7), Focus of Will(4), Precision Strike(5), Honed Reflexes(4), Forest Spirit(3)"},
    {30, 30, "Steel Mind(7), Power of Will(5), Precision Strike(5), Honed Reflexes(4), Forest Spirit(3)"},
    {31, 33, "Inner Strength(8), Power of Will(5), Precision Strike(5), Honed Reflexes(4), Forest Spirit(3)"},
    {34, 35, "Inner Strength(8), Power of Will(5), Precision Strike(5), Honed Reflexes(4), Greater Forest Spirit(4)"},
    {36, 38, "Inner Strength(8), Power of Will(5), Unerring Strike(6), Honed Reflexes(4), Greater Forest Spirit(4)"},
    {39, 39, "Inner Strength(8), Force of Will(6), Unerring Strike(6), Honed Reflexes(4), Greater Forest Spirit(4)"},
    {40, 41, "Inner Strength(8), Force of Will(6), Unerring Strike(6), Superior Coordination(5), Greater Forest Spirit(4)"},
    {42, 42, "Invincibility(9), Force of Will(6), Unerring Strike(6), Superior Coordination(5), Greater Forest Spirit(4)"},
    {43, 45, "Invincibility(9), Force of Will(6), Unerring Strike(6), Superior Coordination(5), Forest Phantom(5)"},
    {46, 47, "Invincibility(9), Force of Will(6), Perfect Strike(7), Superior Coordination(5), Forest Phantom(5)"},
    {48, 49, "Invincibility(9), Force of Will(6), Perfect Strike(7), Perfect Acuity(6), Forest Phantom(5)"},
    {50, kOpenEnd, "Invincibility(9), Sovereign Will(7), Perfect Strike(7), Perfect Acuity(6), Forest Phantom(5)"},
};

// One sentence for each family of abilities, in the order the families stand in a table row: the
// full row at 50 reads Invincibility, Sovereign Will, Perfect Strike, Perfect Acuity, Forest
// Phantom, and the five sentences follow that order. The quoted words are the parts of the names
// that tell families apart. Iron Will is the exception to watch: it belongs to the first family,
// next to Determination, although its name ends in the word that marks the second. A row can hold
// both, as at 11 with Iron Will(4) and Strength of Will(2).
constexpr std::string_view kPathfindingBody[] = {
    "'Determination/Iron Will/Steel Mind/etc' spells are self-only armor factor buffs",
    "'Will' spells are self-only strength buffs",
    "'Strike' spells are self-only damage adding buffs",
    "'Senses/Sight/Reflexes/etc' spells are self-only dexterity/quickness buffs",
    "'Forest' spells are self-only short-duration running speed buffs on a 10 min timer",
};

// The controls keep the names of another weapon layout: Pathfinding runs on
// Blades, Blades on Blunts, Recurve Bows on Spear, Stealth on Large, Climb on
// Shield and Celtic Dual on Parry.
constexpr SpecLine kLines[] = {
    {.caption = "Pathfinding", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldBlades", .skillLabelName = "lblBladesSkill", .usedLabelName = "lblBladesPts",
     .percentLabelName = "lblBladesPct", .boxName = "lblBladesSkills",
     .abilityTable = AbilityTable{kPathfindingRows},
     .explanation = LineExplanation{"Ranger - Pathfinding", kPathfindingBody}},
    {.caption = "Blades", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldBlunts", .skillLabelName = "lblBluntsSkill", .usedLabelName = "lblBluntsPts",
     .percentLabelName = "lblBluntsPct", .boxName = "lblBluntsSkills",
     .capRule = CapRule::CapAtHalfLevel,
     .abilityTable = WeaponStyles("Blades styles 1->"),
     .explanation = LineExplanation{"Ranger - Blades", kBladesBody}},
    {.caption = "Piercing", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldPierce", .skillLabelName = "lblPierceSkill", .usedLabelName = "lblPiercePts",
     .percentLabelName = "lblPiercePct", .boxName = "lblPierceSkills",
     .capRule = CapRule::CapAtHalfLevel,
     .abilityTable = WeaponStyles("Piercing styles 1->"),
     .explanation = LineExplanation{"Ranger - Piercing", kPiercingBody}},
    {.caption = "Recurve Bows", .captionColour = kDarkRed, .boxColour = kDarkRed,
     .sliderName = "sldSpear", .skillLabelName = "lblSpearSkill", .usedLabelName = "lblSpearPts",
     .percentLabelName = "lblSpearPct", .boxName = "lblSpearSkills"},
    {.caption = "Stealth", .captionColour = kDarkerRed, .boxColour = kDarkerRed,
     .sliderName = "sldLarge", .skillLabelName = "lblLargeSkill", .usedLabelName = "lblLargePts",
     .percentLabelName = "lblLargePct", .boxName = "lblLargeSkills"},
    {.caption = "Climb", .captionColour = kDarkGrey, .boxColour = kDarkGrey,
     .sliderName = "sldShield", .skillLabelName = "lblShieldSkill", .usedLabelName = "lblShieldPts",
     .percentLabelName = "lblShieldPct", .boxName = "lblShieldSkills"},
    // Locked below level 10; keeps its spec level, points and box meanwhile.
    {.caption = "Celtic Dual", .captionColour = kBlack, .boxColour = kBlack,
     .sliderName = "sldParry", .skillLabelName = "lblParrySkill", .usedLabelName = "lblParryPts",
     .percentLabelName = "lblParryPct", .boxName = "lblParrySkills",
     .capRule = CapRule::CapAtHalfLevel,
     .gateLevel = 10, .gateKind = GateKind::DisableOnly,
     .abilityTable = WeaponStyles("Celtic Dual styles 1->"),
     .explanation = LineExplanation{"Ranger - Celtic Dual", kCelticDualBody}},
};

// One entry for each line of kLines, in the same order. The captions differ in left edge and width
// but share the right edge 1215 (240 + 975, 600 + 615, 120 + 1095, 720 + 495), so a wider caption
// has to grow to the left to stay clear of the sliders at 1320. Rows are 240 apart. Every box
// spans 2400 to 7335; the first is 375 high instead of 255 and starts above its row, because
// Pathfinding is the line whose box has to hold up to five abilities.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {240, 360, 975, 255}, .rowTop = 360, .box = {2400, 240, 4935, 375}},
    {.caption = {600, 600, 615, 255}, .rowTop = 600, .box = {2400, 600, 4935, 255}},
    {.caption = {120, 840, 1095, 255}, .rowTop = 840, .box = {2400, 840, 4935, 255}},
    {.caption = {120, 1080, 1095, 255}, .rowTop = 1080, .box = {2400, 1080, 4935, 255}},
    {.caption = {120, 1320, 1095, 255}, .rowTop = 1320, .box = {2400, 1320, 4935, 255}},
    {.caption = {720, 1560, 495, 255}, .rowTop = 1560, .box = {2400, 1560, 4935, 255}},
    {.caption = {120, 1800, 1095, 255}, .rowTop = 1800, .box = {2400, 1800, 4935, 255}},
};

}  // namespace

// The order of kLines is part of what users type: the command line tool accepts a line by its
// number from 1, so Celtic Dual is 7, and uses the class's order as the default priority of a
// levelling path. Moving a line changes both. Captions matter too, since a prefix must fit exactly
// one of them: "B" is enough for Blades, but Climb needs "Cl" and Celtic Dual "Ce". The rate is
// given twice, as a number and as text, and the two must be changed together.
constexpr ClassProfile RangerProfile{
    .name = "Ranger",
    .windowCaption = "Ranger Skills Calculator",
    .titleText = "Ranger",
    .pointsPerLevel = 2.0,
    .pointsPerLevelText = "2.0",
    .blockStartsDisabled = false,
    .lines = kLines,
};

// The column positions are given once for all rows; only heights come from kLineLayouts. The
// sliders end at 1320 + 3375 = 4695, which leaves 225 before the skill column at 4920. The last
// ability box ends at 1800 + 255 = 2055, just above the block's top at 2160. An eighth line, 240
// further down, would end its box at 2295 and run into the block, so the block would have to move
// down, and the window with it: the block already ends at 2160 + 2295 = 4455 of 4740.
constexpr PlannerWindowLayout RangerLayout{
    .clientWidth = 7395,
    .clientHeight = 4740,
    .background = WindowBackground::ScrollBar,
    .title = {240, -70, 2055, 705},
    .titlePointSize = 27.75,
    .levelRows = kStandardLevelRows,
    .skillsHeader = {3120, 0, 1575, 255},
    .explanationHeader = {4800, 0, 2175, 255},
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The Enchanter: one of the four casters. 1.0 point per level, three lines that
// only the points bound (no cap at the character level), no gates, every box
// clickable; the line block starts disabled until the first level is chosen.

#include "Catalogue.h"

namespace skillcalc {

namespace {

// Supplies the fixed data for the Enchanter planner: spell tables, help texts, line definitions,
// class profile and window geometry. It runs no logic; the small arrays come first because the
// constexpr objects after them can only be built from constants already defined. kLines ties each
// line to its table and help text, EnchanterProfile takes kLines, and EnchanterLayout takes
// kLineLayouts and kFocusOrder. The profile and the layout are linked by position alone, so index
// 0, 1 and 2 must mean the same line in kLines, kLineLayouts and the slider stops.
constexpr AbilityRange kBedazzlingRows[] = {
    {2, 4, "Misleading Rapture(1)"},
    {5, 6, "Delusional Rapture(2)"},
    {7, 7, "Delusional Rapture(2), Distracting Scintillation(1)"},
    {8, 11, "Mystifying Rapture(3), Distracting Scintillation(1)"},
    {12, 13, "Duplicitous Rapture(4), Distracting Scintillation(1)"},
    {14, 15, "Duplicitous Rapture(4), Soporific Scintillation(2)"},
    {16, 19, "Illusory Rapture(5), Soporific Scintillation(2)"},
    {20, 21, "Illusory Rapture(5), Blinding Scintillation(3)"},
    {22, 26, "Deceiving Rapture(6), Blinding Scintillation(3)"},
    {27, 27, "Deceiving Rapture(6), Disturbing Scintillation(5)"},
    {28, 34, "Beguiling Rapture(7), Disturbing Scintillation(5)"},
    {35, 35, "Phantom Rapture(8), Disturbing Scintillation(5)"},
    {36, 44, "Phantom Rapture(8), Perturbing Scintillation(6)"},
    {45, 47, "Insidious Rapture(9), Perturbing Scintillation(6)"},
    {48, kOpenEnd, "Insidious Rapture(9), Agitating Scintillation(7)"},
};

// Each row lists everything held in its range, so a step in one spell repeats the other names
// unchanged. The number in brackets, not the name, tells ranks apart: level 10 gives Disenchanting
// Emanation(1), level 11 gives Disenchanting Emanation(2). Rows run on without gap or overlap;
// when a boundary moves, change the end of one row and the start of the next together.
constexpr AbilityRange kEmpoweringRows[] = {
    {2, 4, "Aura of Echoing(1)"},
    {5, 5, "Aura of Echoing(1), Lesser Effervescence(1)"},
    {6, 6, "Greater Aura of Echoing(2), Lesser Effervescence(1)"},
    {7, 8, "Greater Aura of Echoing(2), Lesser Effervescence(1), Disenchanting Emanation(1)"},
    {9, 10, "Aura of Reflection(3), Lesser Effervescence(1), Disenchanting Emanation(1)"},
    {11, 13, "Aura of Reflection(3), Lesser Effervescence(1), Disenchanting Emanation(2)"},
    {14, 14, "Greater Aura of Reflection(4), Lesser Effervescence(1), Disenchanting Emanation(2)"},
    {15, 19, "Greater Aura of Reflection(4), Effervescence(2), Disenchanting Discharge(3)"},
    {20, 21, "Greater Aura of Reflection(4), Effervescence(2), Disenchanting Discharge(4)"},
    {22, 24, "Aura of Resonation(5), Effervescence(2), Disenchanting Discharge(4)"},
    {25, 25, "Aura of Resonation(5), Greater Effervescence(3), Disenchanting Discharge(4)"},
    {26, 29, "Aura of Resonation(5), Greater Effervescence(3), Disenchanting Burst(5)"},
    {30, 31, "Greater Aura of Resonation(6), Greater Effervescence(3), Disenchanting Burst(5)"},
    {32, 34, "Greater Aura of Resonation(6), Greater Effervescence(3), Disenchanting Burst(6)"},
    {35, 38, "Greater Aura of Resonation(6), Superior Effervescence(4), Disenchanting Burst(6)"},
    {39, 39, "Greater Aura of Resonation(6), Superior Effervescence(4), Disenchanting Eruption(7)"},
    {40, 44, "Aura of Reverberation(7), Superior Effervescence(4), Disenchanting Eruption(7)"},
    {45, 47, "Aura of Reverberation(7), Maximum Effervescence(5), Disenchanting Eruption(7)"},
    {48, 49, "Aura of Reverberation(7), Maximum Effervescence(5), Disenchanting Eruption(8)"},
    {50, kOpenEnd, "Greater Aura of Reverberation(8), Maximum Effervescence(5), Disenchanting Eruption(8)"},
};

// Unlike the two tables above, this one starts at level 1. Three spells step at different levels,
// so many rows cover one level: 18 raises the Underhill spell to 4, 19 the Trickiness spell to 5,
// and 20 the Arms spell to 5. kOpenEnd in the last row keeps 44 and every higher level matched,
// which matters because the line has no cap.
constexpr AbilityRange kEnchantmentMasteryRows[] = {
    {1, 2, "Craftiness(1)"},
    {3, 3, "Craftiness(1), Strength of the Underhill(1)"},
    {4, 4, "Craftiness(1), Strength of the Underhill(1), Twinkling Arms(1)"},
    {5, 6, "Subtlety(2), Strength of the Underhill(1), Twinkling Arms(1)"},
    {7, 7, "Subtlety(2), Vigor of the Underhill(2), Twinkling Arms(1)"},
    {8, 8, "Subtlety(2), Vigor of the Underhill(2), Glossed Arms(2)"},
    {9, 10, "Cunning(3), Vigor of the Underhill(2), Glossed Arms(2)"},
    {11, 11, "Cunning(3), Vigor of the Underhill(2), Shining Arms(3)"},
    {12, 12, "Cunning(3), Zest of the Underhill(3), Shining Arms(3)"},
    {13, 14, "Slyness(4), Zest of the Underhill(3), Shining Arms(3)"},
    {15, 17, "Slyness(4), Zest of the Underhill(3), Shimmering Arms(4)"},
    {18, 18, "Slyness(4), Power of the Underhill(4), Shimmering Arms(4)"},
    {19, 19, "Trickiness(5), Power of the Underhill(4), Shimmering Arms(4)"},
    {20, 23, "Trickiness(5), Power of the Underhill(4), Glowing Arms(5)"},
    {24, 24, "Trickiness(5), Vim of the Underhill(5), Glowing Arms(5)"},
    {25, 25, "Wiliness(6), Vim of the Underhill(5), Glowing Arms(5)"},
    {26, 31, "Wiliness(6), Vim of the Underhill(5), Glittering Arms(6)"},
    {32, 32, "Wiliness(6), Force of the Underhill(6), Glittering Arms(6)"},
    {33, 33, "Guile(7), Force of the Underhill(6), Glittering Arms(6)"},
    {34, 41, "Guile(7), Force of the Underhill(6), Brilliant Arms(7)"},
    {42, 42, "Guile(7), Fury of the Underhill(7), Brilliant Arms(7)"},
    {43, 43, "Subdolosity(8), Fury of the Underhill(7), Brilliant Arms(7)"},
    {44, kOpenEnd, "Subdolosity(8), Fury of the Underhill(7), Splendorous Arms(8)"},
};

// The quoted words are the parts of the spell names that stay the same from rank to rank in
// kBedazzlingRows. Nothing links the two, so a renamed spell needs both edited.
constexpr std::string_view kBedazzlingBody[] = {
    "'Rapture' spells are direct damage",
    "'Scintillation' spells are attack speed debuffs",
};
// Three entries here against two for Bedazzling: the array length follows the number of spell
// families in the line, and LineExplanation accepts either.
constexpr std::string_view kEmpoweringBody[] = {
    "'Aura' spells are pet-only damage shields",
    "'Effervescence' spells are running-speed buffs",
    "'Disenchanting' spells are point blank area effect spells",
};
// The dexterity spells share no common word, as rank 1 is Craftiness, 4 is Slyness and 7 is Guile,
// so the text names samples. The other two families are found by their fixed words, 'Arms' and 'of
// the Underhill'.
constexpr std::string_view kEnchantmentMasteryBody[] = {
    "'Craftiness/Slyness/Guile/etc' spells are pet-only dexterity buffs",
    "'Arms' spells are damage-add buffs",
    "'of the Underhill' buffs are pet-only strength buffs",
};

// The order here sets the line index used by the layouts and the focus stops. Control names do not
// follow the captions: Bedazzling sits on sldRegrowth, for example. They cannot be built from a
// prefix either, since the third line pairs lblMusSkill with lblMusicSpells. Fields left out, such
// as the gate settings, take SpecLine's defaults, and the named fields must stay in the order
// SpecLine declares them.
constexpr SpecLine kLines[] = {
    {.caption = "Bedazzling", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldRegrowth", .skillLabelName = "lblRegSkill", .usedLabelName = "lblRegPts",
     .percentLabelName = "lblRegPct", .boxName = "lblRegSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kBedazzlingRows},
     .explanation = LineExplanation{"Enchanter - Bedazzling", kBedazzlingBody}},
    {.caption = "Empowering", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldNurture", .skillLabelName = "lblNurSkill", .usedLabelName = "lblNurPts",
     .percentLabelName = "lblNurPct", .boxName = "lblNurSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kEmpoweringRows},
     .explanation = LineExplanation{"Enchanter - Empowering", kEmpoweringBody}},
    {.caption = "Enchantment Mastery", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldMusic", .skillLabelName = "lblMusSkill", .usedLabelName = "lblMusPts",
     .percentLabelName = "lblMusPct", .boxName = "lblMusicSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kEnchantmentMasteryRows},
     .explanation = LineExplanation{"Enchanter - Enchantment Mastery", kEnchantmentMasteryBody}},
};

// Two origins are in play. Captions and rowTop count from the top of the block, while the boxes
// count from the window and stand above the block: the last box ends at 1200 + 375 = 1575, before
// the block's top at 1680. Slider rows are 720 apart but boxes only 360, so the two sets do not
// line up. The third caption is taller and starts 120 above its row.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {120, 480, 855, 375}, .captionAlign = TextAlign::Centre, .rowTop = 480, .box = {3000, 480, 4335, 375}},
    {.caption = {120, 1200, 975, 375}, .captionAlign = TextAlign::Left, .rowTop = 1200, .box = {3000, 840, 4335, 375}},
    {.caption = {120, 1800, 975, 495}, .captionAlign = TextAlign::Left, .rowTop = 1920, .box = {3000, 1200, 4335, 375}},
};

// The keyboard visits the level row first, then the sliders from the bottom row up.
constexpr FocusStop kFocusOrder[] = {
    {FocusControl::LevelList}, {FocusControl::PointsPerLevelText}, {FocusControl::LevelUp},
    {FocusControl::LevelDown}, {FocusControl::Slider, 2}, {FocusControl::Slider, 1},
    {FocusControl::Slider, 0},
};

}  // namespace

// The rate is held twice, as a number and as the text "1.0", so change both together. A constexpr
// object at this scope has internal linkage unless an extern declaration comes before it, so the
// name must match any such declaration in the included header.
constexpr ClassProfile EnchanterProfile{
    .name = "Enchanter",
    .windowCaption = "Enchanter Skills Calculator",
    .titleText = "Enchanter",
    .pointsPerLevel = 1.0,
    .pointsPerLevelText = "1.0",
    .blockStartsDisabled = true,
    .lines = kLines,
};

// The columns must leave room for one another: the slider ends at 1080 + 4095 = 5175, just before
// the skill column at 5280. The block ends at 120 + 7215 = 7335, the same right edge as the boxes,
// leaving 60 of the client width. On screen LevelDown stands left of LevelUp, although the focus
// order visits LevelUp first.
constexpr PlannerWindowLayout EnchanterLayout{
    .clientWidth = 7395,
    .clientHeight = 4200,
    .background = WindowBackground::Default,
    .title = {120, 0, 2775, 615},
    .titlePointSize = 27.75,
    .levelRows = {
        .levelLabel = {120, 600, 615, 255},
        .levelList = {840, 600, 735, 315},
        .levelDown = {1680, 600, 255, 315},
        .levelUp = {1920, 600, 255, 315},
        .pointsPerLevelLabel = {0, 960, 975, 255},
        .pointsPerLevelText = {1080, 960, 375, 285},
        .pointsLeftLabel = {0, 1320, 855, 255},
        .pointsLeft = {960, 1320, 495, 255},
        .slash = {1560, 1320, 135, 255},
        .totalPoints = {1680, 1320, 495, 255},
    },
    .skillsHeader = {3720, 120, 1575, 255},
    .explanationHeader = {5400, 120, 2175, 255},
    .block = {120, 1680, 7215, 2415},
    .specHeader = {3840, 120, 1815, 255},
    .usedHeader = {5760, 120, 735, 255},
    .percentHeader = {6600, 120, 495, 255},
    .sliderLeft = 1080,
    .sliderWidth = 4095,
    .skillLeft = 5280,
    .usedLeft = 5880,
    .percentLeft = 6600,
    .lines = kLineLayouts,
    .focusOrder = kFocusOrder,
};

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
// The Warden: 1.5 points per level, five lines all capped at the character
// level. The third line, Parry, runs on the controls of a Music line; below
// character level 15 it is closed and counts as spec level 1 with no points,
// and while open its box shows the fixed word "Parry". The Parry box is not
// clickable.

#include "Catalogue.h"
#include "SharedLayout.h"
#include "WeaponTexts.h"

namespace skillcalc {

namespace {

// Constant data that describes one class to the planner and to its window. Two ability tables and
// their explanation texts feed kLines, WardenProfile carries those lines with the point rate, and
// WardenLayout carries the matching kLineLayouts. The two arrays are tied by position only, so a
// line added, removed or moved in one needs the same change in the other. Nothing here runs or
// changes after compilation.
constexpr AbilityRange kRegrowthRows[] = {
    {2, 4, "Attack Unending(1)"},
    {5, 5, "Attack Unending(1), Major Resurgance(1)"},
    {6, 7, "Attack Unending(1), Major Resurgance(1), Solar Conversion(1)"},
    {8, 10, "Attack Unending(1), Major Revival(2), Solar Conversion(1)"},
    {11, 11, "Attack Unending(1), Major Regeneration(3), Solar Conversion(1)"},
    {12, 13, "Attack Unfading(2), Major Regeneration(3), Solar Conversion(1)"},
    {14, 14, "Attack Unfading(2), Major Regeneration(3), Solar Absorbtion(2)"},
    {15, 15, "Attack Unfading(2), Major Regrowth(4), Solar Absorbtion(2)"},
    {16, 19, "Attack Unfading(2), Major Regrowth(4), Solar Absorbtion(2), Lesser Reconsitution(1)"},
    {20, 21, "Attack Unfading(2), Major Restoration(5), Solar Absorbtion(2), Lesser Reconsitution(1)"},
    {22, 24, "Attack Perpetual(3), Major Restoration(5), Solar Absorbtion(2), Lesser Reconsitution(1)"},
    {25, 25, "Attack Perpetual(3), Major Restoration(5), Solar Regeneration(3), Lesser Reconsitution(1)"},
    {26, 31, "Attack Perpetual(3), Major Resuscitation(6), Solar Regeneration(3), Lesser Reconsitution(1)"},
    {32, 32, "Attack Unceasing(4), Major Resuscitation(6), Solar Regeneration(3), Lesser Reconsitution(1)"},
    {33, 34, "Attack Unceasing(4), Major Renascence(7), Solar Regeneration(3), Lesser Reconsitution(1)"},
    {35, 41, "Attack Unceasing(4), Major Renascence(7), Solar Regrowth(4), Lesser Reconsitution(1)"},
    {42, 44, "Attack Uninterrupted(5), Major Apotheosis(8), Solar Regrowth(4), Lesser Reconsitution(1)"},
    {45, kOpenEnd, "Attack Uninterrupted(5), Major Apotheosis(8), Solar Resuscitation(5), Lesser Reconsitution(1)"},
};

// The ranges must stay contiguous, so moving one bound means moving its neighbour: if 10 to 12
// became 10 to 11, the next row would have to start at 12. Two families begin with "Nature's" and
// are told apart by their place: the first entry runs from Ward to Wall, the last from Revenge to
// Reckoning. At 47 both Reckoning of Nature(7) and Nature's Reckoning(7) are held; they belong to
// different families.
constexpr AbilityRange kNurtureRows[] = {
    {2, 2, "Nature's Ward(1)"},
    {3, 3, "Nature's Ward(1), Ferocity of Nature(1)"},
    {4, 4, "Nature's Ward(1), Ferocity of Nature(1), Guardian's Encouragment(1)"},
    {5, 7, "Nature's Ward(1), Ferocity of Nature(1), Guardian's Encouragment(1), Nature's Revenge(1)"},
    {8, 8, "Nature's Ward(1), Rage of Nature(2), Guardian's Encouragment(1), Nature's Revenge(1)"},
    {9, 9, "Nature's Ward(1), Rage of Nature(2), Guardian's Encouragment(1), Nature's Vendetta(2)"},
    {10, 12, "Nature's Fend(2), Rage of Nature(2), Guardian's Encouragment(1), Nature's Vendetta(2)"},
    {13, 13, "Nature's Fend(2), Fury of Nature(3), Guardian's Encouragment(1), Nature's Vendetta(2)"},
    {14, 14, "Nature's Fend(2), Fury of Nature(3), Guardian's Encouragment(1), Nature's Vengeance(3)"},
    {15, 17, "Nature's Fend(2), Fury of Nature(3), Benefactor's Encouragment(2), Nature's Vengeance(3)"},
    {18, 18, "Nature's Shield(3), Fury of Nature(3), Benefactor's Encouragment(2), Nature's Vengeance(3)"},
    {19, 20, "Nature's Shield(3), Fury of Nature(3), Benefactor's Encouragment(2), Nature's Retalliation(4)"},
    {21, 23, "Nature's Shield(3), Anger of Nature(4), Benefactor's Encouragment(2), Nature's Retalliation(4)"},
    {24, 24, "Nature's Shield(3), Anger of Nature(4), Protector's Encouragment(3), Nature's Retalliation(4)"},
    {25, 25, "Nature's Shield(3), Anger of Nature(4), Protector's Encouragment(3), Nature's Retribution(5)"},
    {26, 29, "Nature's Guard(4), Anger of Nature(4), Protector's Encouragment(3), Nature's Retribution(5)"},
    {30, 33, "Nature's Guard(4), Hostility of Nature(5), Protector's Encouragment(3), Nature's Retribution(5)"},
    {34, 34, "Nature's Guard(4), Hostility of Nature(5), Warden's Encouragment(4), Nature's Retribution(5)"},
    {35, 35, "Nature's Guard(4), Hostility of Nature(5), Warden's Encouragment(4), Nature's Feud(6)"},
    {36, 37, "Nature's Barrier(5), Hostility of Nature(5), Warden's Encouragment(4), Nature's Feud(6)"},
    {38, 43, "Nature's Barrier(5), Aggression of Nature(6), Warden's Encouragment(4), Nature's Feud(6)"},
    {44, 44, "Nature's Barrier(5), Aggression of Nature(6), Paragon's Encouragment(5), Nature's Feud(6)"},
    {45, 45, "Nature's Wall(6), Aggression of Nature(6), Paragon's Encouragment(5), Nature's Feud(6)"},
    {46, 46, "Nature's Wall(6), Aggression of Nature(6), Paragon's Encouragment(5), Nature's Reckoning(7)"},
    {47, kOpenEnd, "Nature's Wall(6), Reckoning of Nature(7), Paragon's Encouragment(5), Nature's Reckoning(7)"},
};

// The first word of a name decides its family, not the second: Major Regrowth(4) is a heal, while
// Solar Regrowth(4) is health regeneration.
constexpr std::string_view kRegrowthBody[] = {
    "'Attack' spells are self only fatigue regen",
    "'Major' spells are large heals",
    "'Solar' spells are self-only health regeneration",
};
// The sentences follow the order of the entries in a full row of kNurtureRows. The first and last
// name several members because the prefix "Nature's" alone would fit both.
constexpr std::string_view kNurtureBody[] = {
    "'Nature's Ward/Shield/Wall/etc' spells fully absorb a single hit",
    "'of Nature' spells are self-only haste buffs",
    "'Encouragement' spells are group running speed buffs",
    "'Nature's Revenge/Vengeance/Feud/etc' spells are group damage-adding songs",
};

// A line's place in this array is its number on the command line (Parry is 3) and its rank in the
// default levelling priority. Blades and Blunts share two letters, so the shortest prefixes that
// name one line are "Bla" and "Blu". No entry sets capRule; all five rely on the default of
// SpecLine. Parry has neither table nor explanation, only gateText. Designated initialisers must
// follow the declaration order of the members, so a new field cannot be put just anywhere.
constexpr SpecLine kLines[] = {
    {.caption = "Regrowth", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldRegrowth", .skillLabelName = "lblRegSkill", .usedLabelName = "lblRegPts",
     .percentLabelName = "lblRegPct", .boxName = "lblRegSpells",
     .abilityTable = AbilityTable{kRegrowthRows},
     .explanation = LineExplanation{"Warden - Regrowth", kRegrowthBody}},
    {.caption = "Nurture", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldNurture", .skillLabelName = "lblNurSkill", .usedLabelName = "lblNurPts",
     .percentLabelName = "lblNurPct", .boxName = "lblNurSpells",
     .abilityTable = AbilityTable{kNurtureRows},
     .explanation = LineExplanation{"Warden - Nurture", kNurtureBody}},
    // Closed below level 15: disabled, held at spec level 1 with no points.
    {.caption = "Parry", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldMusic", .skillLabelName = "lblMusSkill", .usedLabelName = "lblMusPts",
     .percentLabelName = "lblMusPct", .boxName = "lblMusicSpells",
     .gateLevel = 15, .gateKind = GateKind::DisableAndReset, .gateText = "Parry"},
    {.caption = "Blades", .captionColour = kDarkRed, .boxColour = kDarkRed,
     .sliderName = "sldBlades", .skillLabelName = "lblBlaSkill", .usedLabelName = "lblBlaPts",
     .percentLabelName = "lblBlaPct", .boxName = "lblBladesStyles",
     .abilityTable = WeaponStyles("Blades styles 1->"),
     .explanation = LineExplanation{"Warden - Blades", kBladesBody}},
    {.caption = "Blunts", .captionColour = kDarkerRed, .boxColour = kDarkerRed,
     .sliderName = "sldBlunts", .skillLabelName = "lblBluSkill", .usedLabelName = "lblBluPts",
     .percentLabelName = "lblBluPct", .boxName = "lblBluntsStyles",
     .abilityTable = WeaponStyles("Blunts styles 1->"),
     .explanation = LineExplanation{"Warden - Blunts", kBluntsBody}},
};

// Entry n belongs to entry n of kLines. All captions end at 855 (120 + 735, 240 + 615, 360 + 495).
// Rows are 360 apart, and each box starts 120 above its row and is 375 high, so neighbouring boxes
// overlap by 15: the first ends at 735 and the second starts at 720.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {120, 480, 735, 255}, .rowTop = 480, .box = {2400, 360, 4935, 375}},
    {.caption = {240, 840, 615, 255}, .rowTop = 840, .box = {2400, 720, 4935, 375}},
    {.caption = {360, 1200, 495, 255}, .rowTop = 1200, .box = {2400, 1080, 4935, 375}},
    {.caption = {360, 1560, 495, 255}, .rowTop = 1560, .box = {2400, 1440, 4935, 375}},
    {.caption = {360, 1920, 495, 255}, .rowTop = 1920, .box = {2400, 1800, 4935, 375}},
};

}  // namespace

constexpr ClassProfile WardenProfile{
    .name = "Warden",
    .windowCaption = "Warden Skills Calculator",
    .titleText = "Warden",
    .pointsPerLevel = 1.5,
    .pointsPerLevelText = "1.5",
    .blockStartsDisabled = true,
    .lines = kLines,
};

// The last ability box ends at 1800 + 375 = 2175, and the block starts at 2280. A sixth line at
// the same spacing would end its box at 2535, so the block would have to move down, yet it already
// ends at 2280 + 2415 = 4695 of 4740: the window would need to grow as well. The sliders end at
// 1320 + 3615 = 4935, 105 before the skill column.
constexpr PlannerWindowLayout WardenLayout{
    .clientWidth = 7395,
    .clientHeight = 4740,
    .background = WindowBackground::ScrollBar,
    .title = {120, 0, 2295, 615},
    .titlePointSize = 27.75,
    .levelRows = kStandardLevelRows,
    .skillsHeader = {3120, 120, 1575, 255},
    .explanationHeader = {4800, 120, 2175, 255},
    .block = {120, 2280, 7215, 2415},
    .specHeader = {3480, 120, 2055, 255},
    .usedHeader = {5520, 120, 735, 255},
    .percentHeader = {6480, 120, 495, 255},
    .sliderLeft = 1320,
    .sliderWidth = 3615,
    .skillLeft = 5040,
    .usedLeft = 5640,
    .percentLeft = 6480,
    .lines = kLineLayouts,
};

}  // namespace skillcalc

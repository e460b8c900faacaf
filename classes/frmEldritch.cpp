// SPDX-License-Identifier: GPL-3.0-or-later
// The Eldritch: one of the four casters. 1.0 point per level, three lines that
// only the points bound (no cap at the character level), no gates, every box
// clickable; the line block starts disabled until the first level is chosen.

#include "Catalogue.h"

namespace skillcalc {

namespace {

// There is no row for spec level 1, so the box has no text until Shadowburst(1) at 2. Each row
// then adds or raises one of three spells, and a long range means a long wait: {28, 34} holds
// Shadowforce(7) until Shadowcrush(8) at 35. Ranges include both ends and must stay joined, or a
// level in between would lose its text.
constexpr AbilityRange kShadowControlRows[] = {
    {2, 2, "Shadowburst(1)"},
    {3, 3, "Shadowburst(1), Negate Sight(1)"},
    {4, 4, "Shadowburst(1), Negate Sight(1), Paralyzing Wind(1)"},
    {5, 5, "Shadowblast(2), Negate Sight(1), Paralyzing Wind(1)"},
    {6, 7, "Shadowblast(2), Nullify Sight(2), Paralyzing Wind(1)"},
    {8, 8, "Shadowcharge(3), Nullify Sight(2), Paralyzing Wind(1)"},
    {9, 11, "Shadowcharge(3), Obliviate Sight(3), Paralyzing Wind(1)"},
    {12, 12, "Shadowshock(4), Obliviate Sight(3), Paralyzing Wind(1)"},
    {13, 14, "Shadowshock(4), Destroy Sight(4), Paralyzing Wind(1)"},
    {15, 15, "Shadowshock(4), Destroy Sight(4), Paralyzing Veil(2)"},
    {16, 17, "Shadowsmash(5), Destroy Sight(4), Paralyzing Veil(2)"},
    {18, 21, "Shadowsmash(5), Abrogate Sight(5), Paralyzing Veil(2)"},
    {22, 24, "Shadowcrash(6), Abrogate Sight(5), Paralyzing Veil(2)"},
    {25, 25, "Shadowcrash(6), Blank Sight(6), Paralyzing Veil(2)"},
    {26, 27, "Shadowcrash(6), Blank Sight(6), Paralyzing Cloak(3)"},
    {28, 34, "Shadowforce(7), Blank Sight(6), Paralyzing Cloak(3)"},
    {35, 35, "Shadowcrush(8), Blank Sight(6), Paralyzing Cloak(3)"},
    {36, 36, "Shadowcrush(8), Obliterate Sight(7), Paralyzing Cloak(3)"},
    {37, 44, "Shadowcrush(8), Obliterate Sight(7), Paralyzing Sphere(4)"},
    {45, 45, "Shadowdoom(9), Obliterate Sight(7), Paralyzing Sphere(4)"},
    {46, 46, "Shadowdoom(9), Extinguish Sight(8), Paralyzing Sphere(4)"},
    {47, kOpenEnd, "Shadowdoom(9), Extinguish Sight(8), Paralyzing Cloud(5)"},
};

// This is the one Eldritch table that starts at 1, so its box has text from the first spec level.
// A fourth spell, Entropic Affliction(1), joins at 6, and from then on each row lists four and
// changes one: at 26 Mana Burst(5) becomes Mana Flux(6), at 27 the Entropic spell follows.
// Inserting a new step therefore means copying the other three spells unchanged.
constexpr AbilityRange kVacuumancyRows[] = {
    {1, 1, "Lesser Ensnaring Blast(1)"},
    {2, 2, "Lesser Ensnaring Blast(1), Lesser Mana Ripple(1)"},
    {3, 4, "Lesser Ensnaring Blast(1), Lesser Mana Ripple(1), Lesser Strength Dispersal(1)"},
    {5, 5, "Ensnaring Blast(2), Lesser Mana Ripple(1), Lesser Strength Dispersal(1)"},
    {6, 6, "Ensnaring Blast(2), Lesser Mana Ripple(1), Lesser Strength Dispersal(1), Entropic Affliction(1)"},
    {7, 7, "Ensnaring Blast(2), Mana Ripple(2), Lesser Strength Dispersal(1), Entropic Affliction(1)"},
    {8, 8, "Ensnaring Blast(2), Mana Ripple(2), Disperse Strength(2), Entropic Affliction(1)"},
    {9, 10, "Greater Ensnaring Blast(2), Mana Ripple(2), Disperse Strength(2), Entropic Affliction(1)"},
    {11, 11, "Greater Ensnaring Blast(2), Mana Eddy(3), Disperse Strength(2), Entropic Affliction(1)"},
    {12, 12, "Greater Ensnaring Blast(2), Mana Eddy(3), Lesser Vigor Dispersal(3), Entropic Affliction(1)"},
    {13, 14, "Entangling Blast(3), Mana Eddy(3), Lesser Vigor Dispersal(3), Entropic Affliction(1)"},
    {15, 15, "Entangling Blast(3), Mana Splash(4), Lesser Vigor Dispersal(3), Entropic Affliction(1)"},
    {16, 16, "Entangling Blast(3), Mana Splash(4), Lesser Vigor Dispersal(3), Entropic Sickness(2)"},
    {17, 17, "Greater Entangling Blast(4), Mana Splash(4), Lesser Vigor Dispersal(3), Entropic Sickness(2)"},
    {18, 19, "Greater Entangling Blast(4), Mana Splash(4), Disperse Vigor(4), Entropic Sickness(2)"},
    {20, 22, "Greater Entangling Blast(4), Mana Burst(5), Disperse Vigor(4), Entropic Sickness(2)"},
    {23, 25, "Webbing Blast(5), Mana Burst(5), Disperse Vigor(4), Entropic Sickness(2)"},
    {26, 26, "Webbing Blast(5), Mana Flux(6), Disperse Vigor(4), Entropic Sickness(2)"},
    {27, 27, "Webbing Blast(5), Mana Flux(6), Disperse Vigor(4), Entropic Illness(3)"},
    {28, 31, "Webbing Blast(5), Mana Flux(6), Lesser Health Dispersal(5), Entropic Illness(3)"},
    {32, 32, "Webbing Blast(5), Mana Billow(7), Lesser Health Dispersal(5), Entropic Illness(3)"},
    {33, 36, "Greater Webbing Blast(6), Mana Billow(7), Lesser Health Dispersal(5), Entropic Illness(3)"},
    {37, 37, "Greater Webbing Blast(6), Mana Billow(7), Lesser Health Dispersal(5), Entropic Disease(4)"},
    {38, 38, "Greater Webbing Blast(6), Mana Billow(7), Disperse Health(6), Entropic Disease(4)"},
    {39, 40, "Greater Webbing Blast(6), Mana Surge(8), Disperse Health(6), Entropic Disease(4)"},
    {41, 46, "Demobilizing Blast(7), Mana Surge(8), Disperse Health(6), Entropic Disease(4)"},
    {47, 47, "Demobilizing Blast(7), Mana Surge(8), Disperse Health(6), Entropic Pestilence(5)"},
    {48, 48, "Demobilizing Blast(7), Mana Flood(9), Disperse Health(6), Entropic Pestilence(5)"},
    {49, 49, "Demobilizing Blast(7), Mana Flood(9), Greater Vitality Dispersal(7), Entropic Pestilence(5)"},
    {50, kOpenEnd, "Greater Demobilizing Blast(7), Mana Flood(9), Greater Vitality Dispersal(7), Entropic Pestilence(5)"},
};

// Bolt and area spells take turns from row to row, often one level apart: the bolt rises at 24,
// the area spell at 25, then again at 31 and 32. The gap widens at the end, with 38 for the bolt,
// 44 for the area spell and 46 for the last bolt. Level 1 has no row, and the open row from 46
// covers what lies above.
constexpr AbilityRange kVoidMasteryRows[] = {
    {2, 2, "Nil Bolt(1)"},
    {3, 3, "Nil Bolt(1), Lesser Null Squall(1)"},
    {4, 4, "Void Bolt(2), Lesser Null Squall(1)"},
    {5, 6, "Void Bolt(2), Null Squall(2)"},
    {7, 7, "Negative Bolt(3), Null Squall(2)"},
    {8, 11, "Negative Bolt(3), Lesser Null Storm(3)"},
    {12, 12, "Abrogation Bolt(4), Lesser Null Storm(3)"},
    {13, 16, "Abrogation Bolt(4), Null Storm(4)"},
    {17, 17, "Null Bolt(5), Null Storm(4)"},
    {18, 23, "Null Bolt(5), Lesser Null Ebullition(5)"},
    {24, 24, "Oblivion Bolt(6), Lesser Null Ebullition(5)"},
    {25, 30, "Oblivion Bolt(6), Null Ebullition(6)"},
    {31, 31, "Annihilation Bolt(7), Null Ebullition(6)"},
    {32, 37, "Annihilation Bolt(7), Lesser Null Tempest(7)"},
    {38, 43, "Obliteration Bolt(8), Lesser Null Tempest(7)"},
    {44, 45, "Obliteration Bolt(8), Null Tempest(8)"},
    {46, kOpenEnd, "Bolt of Uncreation(9), Null Tempest(8)"},
};

// The lines follow the order of the spells in a row, and each quotes the part of the name that all
// ranks share, at the front in Shadowburst(1) and at the end in Negate Sight(1).
constexpr std::string_view kShadowControlBody[] = {
    "'Shadow' spells are direct damage",
    "'Sight' spells are dexterity/quickness debuffs",
    "'Paralyzing' spells are area effect stuns",
};
// 'Dispersal' stands for the whole debuff family, including the ranks worded the other way round,
// such as Disperse Strength(2) between Lesser Strength Dispersal(1) and Lesser Vigor Dispersal(3).
// The other three quoted words occur in the names of their spells at each rank.
constexpr std::string_view kVacuumancyBody[] = {
    "'Blast' spells are direct damage with speed reduction",
    "'Mana' spells are point blank area effect",
    "'Dispersal' spells are strength/constitution debuffs",
    "'Entropic' spells are disease spells",
};
// Null Bolt(5), listed from 17 to 23, contains both quoted words. It belongs to the bolts, as the
// fifth rank between Abrogation Bolt(4) and Oblivion Bolt(6); the 'Null' line means the squalls,
// storms, ebullitions and tempests that stand second in a row.
constexpr std::string_view kVoidMasteryBody[] = {
    "'Bolt' spells are bolt-style damage",
    "'Null' spells are area-effect direct damage",
};

// The control names are the same as the Druid's, so they say nothing about the line: Shadow
// Control runs on sldRegrowth and Void Mastery on sldMusic. What ties a line to its place is its
// index, which kLineLayouts and the slider numbers in kFocusOrder both rely on. Reordering the
// lines without those two would put captions at the wrong rows and change the keyboard order.
constexpr SpecLine kLines[] = {
    {.caption = "Shadow Control", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldRegrowth", .skillLabelName = "lblRegSkill", .usedLabelName = "lblRegPts",
     .percentLabelName = "lblRegPct", .boxName = "lblRegSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kShadowControlRows},
     .explanation = LineExplanation{"Eldritch - Shadow Control", kShadowControlBody}},
    {.caption = "Vacuumancy", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldNurture", .skillLabelName = "lblNurSkill", .usedLabelName = "lblNurPts",
     .percentLabelName = "lblNurPct", .boxName = "lblNurSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kVacuumancyRows},
     .explanation = LineExplanation{"Eldritch - Vacuumancy", kVacuumancyBody}},
    {.caption = "Void Mastery", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldMusic", .skillLabelName = "lblMusSkill", .usedLabelName = "lblMusPts",
     .percentLabelName = "lblMusPct", .boxName = "lblMusicSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kVoidMasteryRows},
     .explanation = LineExplanation{"Eldritch - Void Mastery", kVoidMasteryBody}},
};

// The alignment is set for each caption because the second differs: Vacuumancy is left-aligned in
// a wider area, while the two-word names are centred in narrower ones. Rows are 720 apart inside
// the block, boxes 360 apart in the window. Boxes start at 2520, further right than the Druid's
// 2280, and are narrower by the same 240, so they still end at 7335.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {240, 360, 735, 375}, .captionAlign = TextAlign::Centre, .rowTop = 480, .box = {2520, 480, 4815, 375}},
    {.caption = {120, 1200, 975, 375}, .captionAlign = TextAlign::Left, .rowTop = 1200, .box = {2520, 840, 4815, 375}},
    {.caption = {120, 1800, 855, 495}, .captionAlign = TextAlign::Centre, .rowTop = 1920, .box = {2520, 1200, 4815, 375}},
};

// The keyboard visits the level row first, then the sliders from the bottom row up.
constexpr FocusStop kFocusOrder[] = {
    {FocusControl::LevelList}, {FocusControl::PointsPerLevelText}, {FocusControl::LevelUp},
    {FocusControl::LevelDown}, {FocusControl::Slider, 2}, {FocusControl::Slider, 1},
    {FocusControl::Slider, 0},
};

}  // namespace

// The number 1.0 and its text are separate members and must agree. With blockStartsDisabled the
// sliders wait for the first level choice. No line here has a gate, so after that the sliders are
// bounded by the points alone.
constexpr ClassProfile EldritchProfile{
    .name = "Eldritch",
    .windowCaption = "Eldrich Skills Calculator",
    .titleText = "Eldritch",
    .pointsPerLevel = 1.0,
    .pointsPerLevelText = "1.0",
    .blockStartsDisabled = true,
    .lines = kLines,
};

// The slider is 3975 wide, 600 more than the Druid's, and the columns to its right are closer
// together to make room: it ends at 1080 + 3975 = 5055, and skill, used and percent follow at
// 5160, 5880 and 6600. Widening it further means moving those three. In the level area a label
// ends 105 before its field, for example 120 + 615 = 735 against the list at 840. The block ends
// at 1680 + 2415 = 4095, within the height of 4200.
constexpr PlannerWindowLayout EldritchLayout{
    .clientWidth = 7395,
    .clientHeight = 4200,
    .background = WindowBackground::Default,
    .title = {240, 0, 2295, 615},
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
        .slash = {1440, 1320, 135, 255},
        .totalPoints = {1560, 1320, 495, 255},
    },
    .skillsHeader = {3120, 240, 1575, 255},
    .explanationHeader = {4800, 240, 2175, 255},
    .block = {120, 1680, 7215, 2415},
    .specHeader = {3720, 120, 1815, 255},
    .usedHeader = {5760, 120, 735, 255},
    .percentHeader = {6600, 120, 495, 255},
    .sliderLeft = 1080,
    .sliderWidth = 3975,
    .skillLeft = 5160,
    .usedLeft = 5880,
    .percentLeft = 6600,
    .lines = kLineLayouts,
    .focusOrder = kFocusOrder,
};

}  // namespace skillcalc

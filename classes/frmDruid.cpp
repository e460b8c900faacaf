// SPDX-License-Identifier: GPL-3.0-or-later
// The Druid: one of the four casters. 1.0 point per level, three lines that
// only the points bound (no cap at the character level), no gates, every box
// clickable; the line block starts disabled until the first level is chosen.

#include "Catalogue.h"

namespace skillcalc {

namespace {

// The first row starts at 5, so spec levels 1 to 4 match no row and leave the box without text.
// From there the ranges join up with both ends included: 26 to 30 is one row, and 31 opens the
// next with Nature's Esteem(3). Each text repeats the spells already gained, Cure Poison(1) and
// Cure Disease(1) among them, so editing one of those means editing the rows below as well. This
// line has no cap at the character level, and the open last row still gives a text above 50.
constexpr AbilityRange kRegrowthRows[] = {
    {5, 5, "Major Resurgance(1)"},
    {6, 6, "Major Resurgance(1), Cure Poison(1)"},
    {7, 7, "Major Resurgance(1), Cure Poison(1), Cure Disease(1)"},
    {8, 9, "Major Revival(2), Cure Poison(1), Cure Disease(1)"},
    {10, 10, "Major Revival(2), Cure Poison(1), Cure Disease(1), Greater Revival(1)"},
    {11, 11, "Major Regeneration(2), Cure Poison(1), Cure Disease(1), Greater Revival(1)"},
    {12, 13, "Major Regeneration(2), Cure Poison(1), Cure Disease(1), Greater Revival(1), Nature's Appreciation(1)"},
    {14, 14, "Major Regeneration(2), Cure Poison(1), Cure Disease(1), Greater Regeneration(2), Nature's Appreciation(1)"},
    {15, 15, "Major Regrowth(3), Cure Poison(1), Cure Disease(1), Greater Regeneration(2), Nature's Appreciation(1)"},
    {16, 18, "Major Regrowth(3), Cure Poison(1), Cure Disease(1), Greater Regeneration(2), Nature's Appreciation(1), Lesser Reconstitution(1)"},
    {19, 19, "Major Regrowth(3), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Appreciation(1), Lesser Reconstitution(1)"},
    {20, 20, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Appreciation(1), Lesser Reconstitution(1)"},
    {21, 22, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Blessing(2), Lesser Reconstitution(1)"},
    {23, 23, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Blessing(2), Lesser Reconstitution(1), Bith's Bension(1)"},
    {24, 24, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Blessing(2), Reconstitution(2), Bith's Bension(1)"},
    {25, 25, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Restoration(4), Nature's Blessing(2), Reconstitution(2), Bith's Bension(1)"},
    {26, 30, "Major Resuscitation(5), Cure Poison(1), Cure Disease(1), Greater Restoration(4), Nature's Blessing(2), Reconstitution(2), Bith's Bension(1)"},
    {31, 31, "Major Resuscitation(5), Cure Poison(1), Cure Disease(1), Greater Restoration(4), Nature's Esteem(3), Reconstitution(2), Bith's Bension(1)"},
    {32, 32, "Major Resuscitation(5), Cure Poison(1), Cure Disease(1), Greater Resuscitation(5), Nature's Esteem(3), Reconstitution(2), Bith's Bension(1)"},
    {33, 34, "Major Renascence(6), Cure Poison(1), Cure Disease(1), Greater Resuscitation(5), Nature's Esteem(3), Reconstitution(2), Bith's Bension(1)"},
    {35, 39, "Major Renascence(6), Cure Poison(1), Cure Disease(1), Greater Resuscitation(5), Nature's Esteem(3), Reconstitution(2), Bith's Acclaimation(2)"},
    {40, 40, "Major Renascence(6), Cure Poison(1), Cure Disease(1), Greater Resuscitation(5), Nature's Esteem(3), Greater Reconstitution(3), Bith's Acclaimation(2)"},
    {41, 41, "Major Renascence(6), Cure Poison(1), Cure Disease(1), Greater Renascence(6), Nature's Esteem(3), Greater Reconstitution(3), Bith's Acclaimation(2)"},
    {42, 42, "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Renascence(6), Nature's Esteem(3), Greater Reconstitution(3), Bith's Acclaimation(2)"},
    {43, 44, "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Renascence(6), Nature's Sanction(4), Greater Reconstitution(3), Bith's Acclaimation(2)"},
    {45, 49, "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Renascence(6), Nature's Sanction(4), Greater Reconstitution(3), Bith's Benediction(3)"},
    {50, kOpenEnd, "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Apotheosis(6), Nature's Sanction(4), Greater Reconstitution(3)), Bith's Benediction(3)"},
};

// Spec level 1 has no row, since the first spell comes at 2. Each later row adds or raises one of
// the three families: Strength of the Tree(1) arrives at 5 and Breeze's Dance(1) at 7, after which
// all three stay listed. To split a range, shorten the old row and start the new one at the next
// level, as 9 and {10, 12} do when Hunter's Attack(1) becomes Hunter's Blow(2).
constexpr AbilityRange kNurtureRows[] = {
    {2, 4, "Hunter's Attack(1)"},
    {5, 6, "Hunter's Attack(1), Strength of the Tree(1)"},
    {7, 8, "Hunter's Attack(1), Strength of the Tree(1), Breeze's Dance(1)"},
    {9, 9, "Hunter's Attack(1), Strength of the Thicket(2), Breeze's Dance(1)"},
    {10, 12, "Hunter's Blow(2), Strength of the Thicket(2), Breeze's Dance(1)"},
    {13, 13, "Hunter's Blow(2), Strength of the Grove(3), Breeze's Dance(1)"},
    {14, 17, "Hunter's Blow(2), Strength of the Grove(3), Gust's Dance(2)"},
    {18, 18, "Hunter's Blow(2), Strength of the Orchard(4), Gust's Dance(2)"},
    {19, 19, "Hunter's Blow(2), Strength of the Orchard(4), Squall's Dance(3)"},
    {20, 24, "Hunter's Offense(3), Strength of the Orchard(4), Squall's Dance(3)"},
    {25, 28, "Hunter's Offense(3), Strength of the Wood(5), Squall's Dance(3)"},
    {29, 29, "Hunter's Offense(3), Strength of the Wood(5), Storm's Dance(4)"},
    {30, 33, "Hunter's Press(4), Strength of the Wood(5), Storm's Dance(4)"},
    {34, 38, "Hunter's Press(4), Strength of the Forest(6), Storm's Dance(4)"},
    {39, 39, "Hunter's Press(4), Strength of the Forest(6), Tornado's Dance(5)"},
    {40, 43, "Hunter's Strike(5), Strength of the Forest(6), Tornado's Dance(5)"},
    {44, 48, "Hunter's Strike(5), Strength of the Timberland(7), Tornado's Dance(5)"},
    {49, 49, "Hunter's Strike(5), Strength of the Timberland(7), Zephyr's Dance(6)"},
    {50, kOpenEnd, "Hunter's Assault(6), Strength of the Timberland(7), Zephyr's Dance(6)"},
};

// This table starts at 1, so unlike the other two Druid lines it has a text from the first spec
// level. The three families rise at different levels, one per row: at 11 only Pollution(2)
// changes, to Moldiness(3), at 12 the pet follows, and at 13 the sprout. The open row begins at 48
// already, as nothing changes after Defedation(10).
constexpr AbilityRange kNatureRows[] = {
    {1, 2, "Call Minor Nature Spirit(1)"},
    {3, 4, "Call Minor Nature Spirit(1), Briarsprout(1)"},
    {5, 5, "Call Minor Nature Spirit(1), Briarsprout(1), Contamination(1)"},
    {6, 6, "Call Minor Nature Spirit(1), Pricklesprout(2), Contamination(1)"},
    {7, 7, "Call Lesser Nature Spirit(2), Pricklesprout(2), Contamination(1)"},
    {8, 10, "Call Lesser Nature Spirit(2), Pricklesprout(2), Pollution(2)"},
    {11, 11, "Call Lesser Nature Spirit(2), Pricklesprout(2), Moldiness(3)"},
    {12, 12, "Call Nature Spirit(3), Pricklesprout(2), Moldiness(3)"},
    {13, 14, "Call Nature Spirit(3), Burrsprout(3), Moldiness(3)"},
    {15, 17, "Call Nature Spirit(3), Burrsprout(3), Wither(4)"},
    {18, 18, "Call Nature Spirit(3), Thornsprout(4), Wither(4)"},
    {19, 19, "Call Nature Spirit(3), Thornsprout(4), Corruption(5)"},
    {20, 23, "Call Major Nature Spirit(4), Thornsprout(4), Corruption(5)"},
    {24, 24, "Call Major Nature Spirit(4), Thornsprout(4), Blight(6)"},
    {25, 29, "Call Major Nature Spirit(4), Spursprout(5), Blight(6)"},
    {30, 31, "Call Major Nature Spirit(4), Spursprout(5), Dry Rot(7)"},
    {32, 33, "Call Greater Nature Spirit(5), Spursprout(5), Dry Rot(7)"},
    {34, 34, "Call Greater Nature Spirit(5), Thistlesprout(6), Dry Rot(7)"},
    {35, 40, "Call Greater Nature Spirit(5), Thistlesprout(6), Dilapidation(8)"},
    {41, 43, "Call Greater Nature Spirit(5), Thistlesprout(6), Degeneration(9)"},
    {44, 47, "Call Greater Nature Spirit(5), Spinesprout(7), Degeneration(9)"},
    {48, kOpenEnd, "Call Greater Nature Spirit(5), Spinesprout(7), Defedation(10)"},
};

// Six lines explain up to seven spells, because the one on 'Cure' covers both Cure Poison and Cure
// Disease. The order is not that of the rows, where the 'Greater' heal stands before the
// 'Nature's' one, so the quoted word and not the position links a line to its spell. 'Greater'
// here means names such as Greater Revival; Greater Reconstitution belongs to the resurrection
// line.
constexpr std::string_view kRegrowthBody[] = {
    "'Major' spells are large heals",
    "'Cure' spells remove poisons/diseases",
    "'Nature's' spells are instant free heals once every 15 min",
    "'Greater' spells are extra-large heals",
    "'Reconstitution' spells are dead-resurrection spells",
    "'Bith's' spells are instant free group heal every 20 min",
};
// The quoted words are the parts of the names that stay fixed while the rest changes with rank:
// Breeze's Dance(1) and Zephyr's Dance(6) both fall under 'Dance'. A new rank that keeps the word
// needs no new line here.
constexpr std::string_view kNurtureBody[] = {
    "'Hunter's' spells are attack speed buffs",
    "'Strength of the' spells are strength/constitution buffs",
    "'Dance' spells are dexterity/quickness buffs",
};
// The damage-over-time names share no common word, so the third line quotes samples from ranks 1,
// 4 and 7 of the table. The pet line leaves out the size words, and 'sprout' matches the end of
// names from Briarsprout(1) to Spinesprout(7).
constexpr std::string_view kNatureBody[] = {
    "'Call Nature Spirit' spells summon pets",
    "'sprout' spells are self-only damage shields",
    "'Contamination/Wither/Dry Rot/etc' spells are damage-over-time",
};

// The position in this array is the line's index: kLineLayouts follows the same order, and the
// slider numbers in kFocusOrder count from 0 here, so Nature is slider 2. Control names need not
// match the caption, as Nature runs on the sldMusic controls and its box is lblMusicSpells, not
// lblMusSpells. NoCap has to be written out on each line, since lines that omit it, like the
// Champion's, are capped. Designated initializers must keep the member order of SpecLine, so
// capRule stays before abilityTable.
constexpr SpecLine kLines[] = {
    {.caption = "Regrowth", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldRegrowth", .skillLabelName = "lblRegSkill", .usedLabelName = "lblRegPts",
     .percentLabelName = "lblRegPct", .boxName = "lblRegSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kRegrowthRows},
     .explanation = LineExplanation{"Druid - Regrowth", kRegrowthBody}},
    {.caption = "Nurture", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldNurture", .skillLabelName = "lblNurSkill", .usedLabelName = "lblNurPts",
     .percentLabelName = "lblNurPct", .boxName = "lblNurSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kNurtureRows},
     .explanation = LineExplanation{"Druid - Nurture", kNurtureBody}},
    {.caption = "Nature", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldMusic", .skillLabelName = "lblMusSkill", .usedLabelName = "lblMusPts",
     .percentLabelName = "lblMusPct", .boxName = "lblMusicSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kNatureRows},
     .explanation = LineExplanation{"Druid - Nature", kNatureBody}},
};

// Captions and rowTop count from the slider block, boxes from the window, which is why a row and
// its box have unrelated tops: Nature sits at 1920 in the block while its box is at 1200 in the
// window. The second and third captions are taller and start 120 above their row, so that the
// taller area surrounds the slider's level. The captions end at 855, clear of the sliders at 1080.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {120, 480, 735, 255}, .rowTop = 480, .box = {2280, 480, 5055, 375}},
    {.caption = {240, 1080, 615, 375}, .rowTop = 1200, .box = {2280, 840, 5055, 375}},
    {.caption = {240, 1800, 615, 495}, .rowTop = 1920, .box = {2280, 1200, 5055, 375}},
};

// The keyboard visits the level row first, then the sliders from the bottom row up.
constexpr FocusStop kFocusOrder[] = {
    {FocusControl::LevelList}, {FocusControl::PointsPerLevelText}, {FocusControl::LevelUp},
    {FocusControl::LevelDown}, {FocusControl::Slider, 2}, {FocusControl::Slider, 1},
    {FocusControl::Slider, 0},
};

}  // namespace

// The block starts disabled, so a level has to be chosen before points can be spent; the
// Champion's block is usable at once. This profile also sets its own label for the
// points-per-level field, which the other classes leave at the default.
constexpr ClassProfile DruidProfile{
    .name = "Druid",
    .windowCaption = "Druid Skills Calculator",
    .titleText = "Druid",
    .pointsPerLevel = 1.0,
    .pointsPerLevelText = "1.0",
    .pointsPerLevelLabel = "Points/Lvll:",
    .blockStartsDisabled = true,
    .lines = kLines,
};

// The level controls are spelled out here because their positions differ from kStandardLevelRows.
// The negative left of pointsLeftLabel is deliberate arithmetic: -120 + 975 gives 855, the same
// right edge as the label above it, with both value fields starting at 960. The level area ends at
// 1680 + 495 = 2175, before the boxes at 2280. Below, the last box ends at 1575 and the block
// starts at 1680, so a taller box or a fourth one needs the block and clientHeight moved too.
constexpr PlannerWindowLayout DruidLayout{
    .clientWidth = 7410,
    .clientHeight = 4200,
    .background = WindowBackground::Default,
    .title = {480, 0, 1575, 615},
    .titlePointSize = 26.25,
    .levelRows = {
        .levelLabel = {0, 600, 615, 255},
        .levelList = {720, 600, 735, 315},
        .levelDown = {1560, 600, 255, 315},
        .levelUp = {1800, 600, 255, 315},
        .pointsPerLevelLabel = {0, 960, 855, 255},
        .pointsPerLevelText = {960, 960, 375, 285},
        .pointsLeftLabel = {-120, 1320, 975, 255},
        .pointsLeft = {960, 1320, 495, 255},
        .slash = {1560, 1320, 135, 255},
        .totalPoints = {1680, 1320, 495, 255},
    },
    .skillsHeader = {3360, 240, 1575, 255},
    .explanationHeader = {5040, 240, 2175, 255},
    .block = {120, 1680, 7215, 2415},
    .specHeader = {3360, 120, 1815, 255},
    .usedHeader = {5400, 120, 735, 255},
    .percentHeader = {6360, 120, 495, 255},
    .sliderLeft = 1080,
    .sliderWidth = 3375,
    .skillLeft = 4680,
    .usedLeft = 5520,
    .percentLeft = 6360,
    .lines = kLineLayouts,
    .focusOrder = kFocusOrder,
};

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
// The Bard: 1.5 points per level, five lines all capped at the character
// level, no gates, every box clickable.

#include "Catalogue.h"
#include "SharedLayout.h"
#include "WeaponTexts.h"

namespace skillcalc {

namespace {

// Describes one class purely as constant data: rows of ability text by skill level, the
// explanations, then the lines that tie them to control names, and the window positions. The
// profile and the layout at the end point into these arrays, which must therefore keep static
// storage. In the three ability tables both bounds are inclusive, the ranges follow one another
// without gap or overlap, and each row repeats the full list of abilities held. Regrowth has no
// row below 5; at 16 the third ability joins, and at 17 the fourth.
constexpr AbilityRange kRegrowthRows[] = {
    {5, 5, "Major Resurgance(1)"},
    {6, 7, "Major Resurgance(1), Chant of Healing(1)"},
    {8, 10, "Major Revival(2), Chant of Healing(1)"},
    {11, 13, "Major Regeneration(3), Chant of Healing(1)"},
    {14, 14, "Major Regeneration(3), Song of Healing(2)"},
    {15, 15, "Major Regrowth(4), Song of Healing(2)"},
    {16, 16, "Major Regrowth(4), Song of Healing(2), Lesser Reconstitution(1)"},
    {17, 19, "Major Regrowth(4), Song of Healing(2), Lesser Reconstitution(1), Tones of Health(1)"},
    {20, 24, "Major Restoration(5), Song of Healing(2), Lesser Reconstitution(1), Tones of Health(1)"},
    {25, 25, "Major Restoration(5), Psalm of Healing(3), Lesser Reconstitution(1), Tones of Health(1)"},
    {26, 26, "Major Resuscitation(6), Psalm of Healing(3), Lesser Reconstitution(1), Tones of Health(1)"},
    {27, 32, "Major Resuscitation(6), Psalm of Healing(3), Lesser Reconstitution(1), Notes of Health(2)"},
    {33, 34, "Major Renascence(7), Psalm of Healing(3), Lesser Reconstitution(1), Notes of Health(2)"},
    {35, 36, "Major Renascence(7), Hymn of Healing(4), Lesser Reconstitution(1), Notes of Health(2)"},
    {37, 41, "Major Renascence(7), Hymn of Healing(4), Lesser Reconstitution(1), Tunes of Health(3)"},
    {42, 44, "Major Apotheosis(8), Hymn of Healing(4), Lesser Reconstitution(1), Tunes of Health(3)"},
    {45, 46, "Major Apotheosis(8), Euphony of Healing(5), Lesser Reconstitution(1), Tunes of Health(3)"},
    {47, kOpenEnd, "Major Apotheosis(8), Euphony of Healing(5), Lesser Reconstitution(1), Chimes of Health(4)"},
};

// A new tier needs its own row even when the other songs stay the same, because a row holds the
// whole text. The 'Rhythm' songs step at 2, 12, 22, 32 and 42 and the 'Clear' songs one level
// later, which leaves one-level rows such as 12 and 22. There is no row for level 1.
constexpr AbilityRange kNurtureRows[] = {
    {2, 2, "Rhythm of Hibernia(1)"},
    {3, 9, "Rhythm of Hibernia(1), Clear Path(1)"},
    {10, 11, "Rhythm of Hibernia(1), Clear Path(1), Rhyme of Earth(1)"},
    {12, 12, "Rhythm of Earth(2), Clear Path(1), Rhyme of Earth(1)"},
    {13, 20, "Rhythm of Earth(2), Clear Trail(2), Rhyme of Earth(1)"},
    {21, 21, "Rhythm of Earth(2), Clear Trail(2), Rhyme of Nature(2)"},
    {22, 22, "Rhythm of Nature(3), Clear Trail(2), Rhyme of Nature(2)"},
    {23, 29, "Rhythm of Nature(3), Clear Road(3), Rhyme of Nature(2)"},
    {30, 31, "Rhythm of Nature(3), Clear Road(3), Rhyme of the World(3)"},
    {32, 32, "Rhythm of the World(4), Clear Road(3), Rhyme of the World(3)"},
    {33, 38, "Rhythm of the World(4), Clear Field(4), Rhyme of the World(3)"},
    {39, 41, "Rhythm of the World(4), Clear Field(4), Rhyme of the Cosmos(4)"},
    {42, 42, "Rhythm of the Cosmos(5), Clear Field(4), Rhyme of the Cosmos(4)"},
    {43, 49, "Rhythm of the Cosmos(5), Clear Horizon(5), Rhyme of the Cosmos(4)"},
    {50, kOpenEnd, "Rhythm of the Cosmos(5), Clear Horizon(5), Rhyme of Creation(5)"},
};

// The number in brackets is the tier within one series, counted on across a change of name: the
// second series runs from Confounding Cadence(1) to Mystifying Cadence(4), then from Confounding
// Ballad(5) to Mystifying Ballad(8).
constexpr AbilityRange kMusicRows[] = {
    {1, 2, "Concussive Shout(1)"},
    {3, 3, "Concussive Shout(1), Confounding Cadence(1)"},
    {4, 6, "Concussive Bellow(2), Confounding Cadence(1)"},
    {7, 7, "Concussive Yell(3), Confounding Cadence(1)"},
    {8, 9, "Concussive Yell(3), Befuddling Cadence(2)"},
    {10, 11, "Concussive Yell(3), Befuddling Cadence(2), Captivate Audience(1)"},
    {12, 13, "Concussive Holler(4), Befuddling Cadence(2), Captivate Audience(1)"},
    {14, 15, "Concussive Holler(4), Confusing Cadence(3), Captivate Audience(1)"},
    {16, 17, "Concussive Holler(4), Confusing Cadence(3), Captivate Crowd(2)"},
    {18, 19, "Concussive Scream(5), Confusing Cadence(3), Captivate Crowd(2)"},
    {20, 20, "Concussive Scream(5), Mystifying Cadence(4), Captivate Crowd(2)"},
    {21, 24, "Concussive Scream(5), Mystifying Cadence(4), Captivate Swarms(3)"},
    {25, 25, "Concussive Whoop(6), Mystifying Cadence(4), Captivate Swarms(3)"},
    {26, 27, "Concussive Whoop(6), Confounding Ballad(5), Captivate Swarms(3)"},
    {28, 31, "Concussive Whoop(6), Confounding Ballad(5), Captivate Multitude(4)"},
    {32, 33, "Concussive Whoop(6), Befuddling Ballad(6), Captivate Multitude(4)"},
    {34, 35, "Concussive Shriek(7), Befuddling Ballad(6), Captivate Multitude(4)"},
    {36, 37, "Concussive Shriek(7), Befuddling Ballad(6), Captivate Army(5)"},
    {38, 42, "Concussive Shriek(7), Confusing Ballad(7), Captivate Army(5)"},
    {43, 43, "Concussive Shriek(7), Confusing Ballad(7), Captivate Legions(6)"},
    {44, 47, "Concussive Roar(8), Confusing Ballad(7), Captivate Legions(6)"},
    {48, kOpenEnd, "Concussive Roar(8), Mystifying Ballad(8), Captivate Legions(6)"},
};

// One sentence per series, in the order in which the series stand in a table row; the next two
// bodies keep to the same order.
constexpr std::string_view kRegrowthBody[] = {
    "'Major' spells are heals",
    "'of Healing' songs are group regeneration",
    "'Reconsitution' spells are death-resurrecting spells",
    "'of Health' spells are group heals",
};
constexpr std::string_view kNurtureBody[] = {
    "'Rhythm' songs are fatigue regeneration",
    "'Clear' songs are running speed songs",
    "'Rhyme' songs are power regeneration",
};
// 'Cadence/Ballad' is one entry because both names belong to the same series of eight tiers.
constexpr std::string_view kMusicBody[] = {
    "'Concussive' spells are direct damage",
    "'Cadence/Ballad' spells are confusion inducers",
    "'Captivate' spells are area effect mesmerization",
};

// The control names are written out in full because they follow no single pattern: Music has
// "lblMusSkill" but "lblMusicSpells". The first three lines wrap a row table from above, while the
// two weapon lines pass just a leading text to WeaponStyles() and take their explanations from
// WeaponTexts.h. Fields must be named in the order SpecLine declares them.
constexpr SpecLine kLines[] = {
    {.caption = "Regrowth", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldRegrowth", .skillLabelName = "lblRegSkill", .usedLabelName = "lblRegPts",
     .percentLabelName = "lblRegPct", .boxName = "lblRegSpells",
     .abilityTable = AbilityTable{kRegrowthRows},
     .explanation = LineExplanation{"Bard - Regrowth", kRegrowthBody}},
    {.caption = "Nurture", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldNurture", .skillLabelName = "lblNurSkill", .usedLabelName = "lblNurPts",
     .percentLabelName = "lblNurPct", .boxName = "lblNurSpells",
     .abilityTable = AbilityTable{kNurtureRows},
     .explanation = LineExplanation{"Bard - Nurture", kNurtureBody}},
    {.caption = "Music", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldMusic", .skillLabelName = "lblMusSkill", .usedLabelName = "lblMusPts",
     .percentLabelName = "lblMusPct", .boxName = "lblMusicSpells",
     .abilityTable = AbilityTable{kMusicRows},
     .explanation = LineExplanation{"Bard - Music", kMusicBody}},
    {.caption = "Blades", .captionColour = kDarkRed, .boxColour = kDarkRed,
     .sliderName = "sldBlades", .skillLabelName = "lblBlaSkill", .usedLabelName = "lblBlaPts",
     .percentLabelName = "lblBlaPct", .boxName = "lblBladesStyles",
     .abilityTable = WeaponStyles("Blades styles 1->"),
     .explanation = LineExplanation{"Bard - Blades", kBladesBody}},
    {.caption = "Blunts", .captionColour = kDarkerRed, .boxColour = kDarkerRed,
     .sliderName = "sldBlunts", .skillLabelName = "lblBluSkill", .usedLabelName = "lblBluPts",
     .percentLabelName = "lblBluPct", .boxName = "lblBluntsStyles",
     .abilityTable = WeaponStyles("Blunts styles 1->"),
     .explanation = LineExplanation{"Bard - Blunts", kBluntsBody}},
};

// One entry per line, in the order of kLines, with 360 between rows. The captions differ in left
// edge and width but all end at 855, as in 120 + 735 and 360 + 495. Each box top is 120 less than
// its rowTop; the last box ends at 1800 + 375 = 2175, above the block's top at 2280.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {120, 480, 735, 255}, .rowTop = 480, .box = {2400, 360, 4935, 375}},
    {.caption = {240, 840, 615, 255}, .rowTop = 840, .box = {2400, 720, 4935, 375}},
    {.caption = {360, 1200, 495, 255}, .rowTop = 1200, .box = {2400, 1080, 4935, 375}},
    {.caption = {360, 1560, 495, 255}, .rowTop = 1560, .box = {2400, 1440, 4935, 375}},
    {.caption = {360, 1920, 495, 255}, .rowTop = 1920, .box = {2400, 1800, 4935, 375}},
};

}  // namespace

// The extern declaration in Catalogue.h gives this constant external linkage; without that include
// it would be local to this file and the catalogue could not link to it. The rate stands twice, as
// a number and as text, and both must change together. Members not named here keep their defaults.
constexpr ClassProfile BardProfile{
    .name = "Bard",
    .windowCaption = "Bard Skills Calculator",
    .titleText = "Bard",
    .pointsPerLevel = 1.5,
    .pointsPerLevelText = "1.5",
    .blockStartsDisabled = true,
    .lines = kLines,
};

// The title's top is negative, so its tall box ends at -150 + 735 = 585, just above the level row
// at 600. The block and the ability boxes share a right edge at 7335, inside the width of 7395. In
// the block's columns the slider ends at 1320 + 3375 = 4695, before the skill value at 4920;
// widening it means moving the columns after it.
constexpr PlannerWindowLayout BardLayout{
    .clientWidth = 7395,
    .clientHeight = 4740,
    .background = WindowBackground::ScrollBar,
    .title = {480, -150, 1815, 735},
    .titlePointSize = 36,
    .levelRows = kStandardLevelRows,
    .skillsHeader = {3120, 120, 1575, 255},
    .explanationHeader = {4800, 120, 2175, 255},
    .block = {120, 2280, 7215, 2415},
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

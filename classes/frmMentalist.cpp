// SPDX-License-Identifier: GPL-3.0-or-later
// The Mentalist: one of the four casters. 1.0 point per level, three lines that
// only the points bound (no cap at the character level), no gates, every box
// clickable; the line block starts disabled until the first level is chosen.

#include "Catalogue.h"

namespace skillcalc {

namespace {

// Holds the Mentalist planner's constant data, from the spell tables up to the finished profile
// and window layout. A level picks the row whose range contains it, and that row's text already
// names every spell held, so rows are never added together: level 10 gives Shimmering Visions(3)
// and Fabricated Enemy(2) from one row. kLines joins tables and help texts for MentalistProfile,
// while kLineLayouts and kFocusOrder go to MentalistLayout. All three address a line by its
// position, so reordering one means reordering the others.
constexpr AbilityRange kIllusionsRows[] = {
    {2, 3, "Twinkling Visions(1)"},
    {4, 4, "Twinkling Visions(1), Illusory Enemy(1)"},
    {5, 7, "Sparkling Visions(2), Illusory Enemy(1)"},
    {8, 9, "Shimmering Visions(3), Illusory Enemy(1)"},
    {10, 11, "Shimmering Visions(3), Fabricated Enemy(2)"},
    {12, 15, "Glimmering Visions(4), Fabricated Enemy(2)"},
    {16, 16, "Scintillating Visions(5), Fabricated Enemy(2)"},
    {17, 21, "Scintillating Visions(5), Imaginary Enemy(3)"},
    {22, 24, "Glittering Visions(6), Imaginary Enemy(3)"},
    {25, 27, "Glittering Visions(6), Phantom Enemy(4)"},
    {28, 32, "Radiant Visions(7), Phantom Enemy(4)"},
    {33, 34, "Radiant Visions(7), Ghostly Enemy(5)"},
    {35, 41, "Bedazzling Visions(8), Ghostly Enemy(5)"},
    {42, 44, "Bedazzling Visions(8), Dream Enemy(6)"},
    {45, kOpenEnd, "Coruscating Visions(9), Dream Enemy(6)"},
};

// Coverage starts at level 1, whereas kIllusionsRows starts at 2. The healing spell joins at 10,
// so levels 8 and 9 need a row of their own although the damage spell stays at rank 3 until 11.
constexpr AbilityRange kHolismRows[] = {
    {1, 3, "Lesser Mind Jolt(1)"},
    {4, 7, "Mind Jolt(2)"},
    {8, 9, "Lesser Mind Blast(3)"},
    {10, 11, "Lesser Mind Blast(3), Curative Trance(1)"},
    {12, 15, "Mind Blast(4), Curative Trance(1)"},
    {16, 20, "Lesser Mind Scream(5), Curative Trance(1)"},
    {21, 21, "Lesser Mind Scream(5), Restorative Trance(2)"},
    {22, 27, "Mind Scream(6), Restorative Trance(2)"},
    {28, 31, "Lesser Mind Shriek(7), Restorative Trance(2)"},
    {32, 34, "Lesser Mind Shriek(7), Healing Trance(3)"},
    {35, 42, "Mind Shriek(8), Healing Trance(3)"},
    {43, 44, "Mind Shriek(8), Sanative Trance(4)"},
    {45, kOpenEnd, "Mind Flay(9), Sanative Trance(4)"},
};

// The longest of the three tables, because three spells step at mostly different levels. Going
// from 22 to 25 changes one spell each time: Paralyze Mind(5) at 23, Eccentricity(5) at 24, Major
// Somatic Rehabilitation(7) at 25. The open last row keeps levels above 50 matched, as the line
// has no cap.
constexpr AbilityRange kMindMasteryRows[] = {
    {1, 1, "Enfeeble Mind(1)"},
    {2, 2, "Enfeeble Mind(1), Major Somatic Renewal(1)"},
    {3, 3, "Enfeeble Mind(1), Major Somatic Renewal(1), Delusion(1)"},
    {4, 4, "Enfeeble Mind(1), Major Somatic Reparation(2), Delusion(1)"},
    {5, 5, "Cripple Mind(2), Major Somatic Reparation(2), Delusion(1)"},
    {6, 7, "Cripple Mind(2), Major Somatic Revigoration(3), Delusion(1)"},
    {8, 8, "Cripple Mind(2), Major Somatic Revigoration(3), Delirium(2)"},
    {9, 9, "Cripple Mind(2), Major Somatic Relief(4), Delirium(2)"},
    {10, 11, "Incapacitate Mind(3), Major Somatic Relief(4), Delirium(2)"},
    {12, 12, "Incapacitate Mind(3), Major Somatic Relief(4), Dementation(3)"},
    {13, 14, "Incapacitate Mind(3), Major Somatic Rejuvenation(5), Dementation(3)"},
    {15, 16, "Disable Mind(4), Major Somatic Rejuvenation(5), Dementation(3)"},
    {17, 17, "Disable Mind(4), Major Somatic Rejuvenation(5), Paranoia(4)"},
    {18, 22, "Disable Mind(4), Major Somatic Regeneration(6), Paranoia(4)"},
    {23, 23, "Paralyze Mind(5), Major Somatic Regeneration(6), Paranoia(4)"},
    {24, 24, "Paralyze Mind(5), Major Somatic Regeneration(6), Eccentricity(5)"},
    {25, 30, "Paralyze Mind(5), Major Somatic Rehabilitation(7), Eccentricity(5)"},
    {31, 31, "Lock Mind(6), Major Somatic Rehabilitation(7), Eccentricity(5)"},
    {32, 32, "Lock Mind(6), Major Somatic Rehabilitation(7), Madness(6)"},
    {33, 39, "Lock Mind(6), Major Somatic Revival(8), Madness(6)"},
    {40, 40, "Lock Mind(6), Major Somatic Revival(8), Derangment(7)"},
    {41, 41, "Petrify Mind(7), Major Somatic Revival(8), Derangment(7)"},
    {42, 48, "Petrify Mind(7), Major Somatic Resuscitation(9), Derangment(7)"},
    {49, 49, "Petrify Mind(7), Major Somatic Resuscitation(9), Insanity(8)"},
    {50, kOpenEnd, "Unmake Mind(8), Major Somatic Resuscitation(9), Insanity(8)"},
};

// 'Visions' and 'Enemy' are the words that every rank in kIllusionsRows keeps, so the hint holds
// for the whole line.
constexpr std::string_view kIllusionsBody[] = {
    "'Visions' spells are direct damage",
    "'Enemy' spells are charm humanoids spells",
};
// 'Mind' means direct damage only within this line; the Mind Mastery text uses the same word for
// paralyzing spells, so the two texts must not be merged.
constexpr std::string_view kHolismBody[] = {
    "'Mind' spells are direct damage",
    "'Trance' spells are short duration healing spells",
};
// The confusion spells change their whole name with each rank, from Delusion(1) to Insanity(8), so
// a few names stand for the family. The other two keep a fixed word.
constexpr std::string_view kMindMasteryBody[] = {
    "'Mind' spells are paralyzing spells",
    "'Major Somatic' spells are healing spells",
    "'Delusion/Paranoia/Madness/etc' spells are confusion inducing spells",
};

// Position gives each line its index for kLineLayouts and the slider stops. The control names are
// identifiers that do not match the captions, so Holism is found under sldNurture. NoCap is set on
// every entry because leaving it out would fall back to SpecLine's default rule.
constexpr SpecLine kLines[] = {
    {.caption = "Illusions", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldRegrowth", .skillLabelName = "lblRegSkill", .usedLabelName = "lblRegPts",
     .percentLabelName = "lblRegPct", .boxName = "lblRegSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kIllusionsRows},
     .explanation = LineExplanation{"Mentalist - Illusions", kIllusionsBody}},
    {.caption = "Holism", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldNurture", .skillLabelName = "lblNurSkill", .usedLabelName = "lblNurPts",
     .percentLabelName = "lblNurPct", .boxName = "lblNurSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kHolismRows},
     .explanation = LineExplanation{"Mentalist - Holism", kHolismBody}},
    {.caption = "Mind Mastery", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldMusic", .skillLabelName = "lblMusSkill", .usedLabelName = "lblMusPts",
     .percentLabelName = "lblMusPct", .boxName = "lblMusicSpells", .capRule = CapRule::NoCap,
     .abilityTable = AbilityTable{kMindMasteryRows},
     .explanation = LineExplanation{"Mentalist - Mind Mastery", kMindMasteryBody}},
};

// The captions share a right edge at 855, clear of the sliders at 1080. The second and third are
// taller and start 120 above their rows. Boxes are placed from the window's top, 240 apart, and
// rows from the block's top, 720 apart.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {120, 480, 735, 255}, .rowTop = 480, .box = {3120, 360, 4215, 255}},
    {.caption = {240, 1080, 615, 375}, .rowTop = 1200, .box = {3120, 600, 4215, 255}},
    {.caption = {240, 1800, 615, 495}, .rowTop = 1920, .box = {3120, 840, 4215, 255}},
};

// The keyboard visits the level row first, then the sliders from the bottom row up.
constexpr FocusStop kFocusOrder[] = {
    {FocusControl::LevelList}, {FocusControl::PointsPerLevelText}, {FocusControl::LevelUp},
    {FocusControl::LevelDown}, {FocusControl::Slider, 2}, {FocusControl::Slider, 1},
    {FocusControl::Slider, 0},
};

}  // namespace

// This profile sets its own pointsPerLevelLabel, and the layout gives that label a width of 1335
// to hold the longer wording; shorten or lengthen the two together. The numeric rate and its text
// also have to agree.
constexpr ClassProfile MentalistProfile{
    .name = "Mentalist",
    .windowCaption = "Mentalist Skills Calculator",
    .titleText = "Mentalist",
    .pointsPerLevel = 1.0,
    .pointsPerLevelText = "1.0",
    .pointsPerLevelLabel = "Points Per Level:",
    .blockStartsDisabled = true,
    .lines = kLines,
};

// The title starts at -120, above the client area, but its height of 735 brings the lower edge to
// 615, just past the level row's top at 600. The level controls end at 2520 + 255 = 2775, left of
// the boxes at 3120. Below, the slider ends at 1080 + 3375 = 4455 and the skill, used and percent
// columns follow at steps of 840, so moving one column means checking its neighbours and its
// header.
constexpr PlannerWindowLayout MentalistLayout{
    .clientWidth = 7410,
    .clientHeight = 4200,
    .background = WindowBackground::Default,
    .title = {120, -120, 2655, 735},
    .titlePointSize = 27.75,
    .levelRows = {
        .levelLabel = {720, 600, 615, 255},
        .levelList = {1440, 600, 735, 315},
        .levelDown = {2280, 600, 255, 315},
        .levelUp = {2520, 600, 255, 315},
        .pointsPerLevelLabel = {0, 960, 1335, 255},
        .pointsPerLevelText = {1440, 960, 375, 285},
        .pointsLeftLabel = {240, 1320, 1095, 255},
        .pointsLeft = {1440, 1320, 495, 255},
        .slash = {2040, 1320, 135, 255},
        .totalPoints = {2280, 1320, 495, 255},
    },
    .skillsHeader = {3360, 120, 1575, 255},
    .explanationHeader = {5040, 120, 2175, 255},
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

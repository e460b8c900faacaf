// SPDX-License-Identifier: GPL-3.0-or-later
// The Champion: 1.5 points per level, seven lines all capped at the character
// level: the spell line Valor, five weapon lines and Parry. Below character
// level 10 Parry is locked with an empty box (it keeps its spec level and
// points); from 10 on the Parry box shows the fixed word "Parry". The Valor
// table starts at spec level 1, so its box is never empty.

#include "Catalogue.h"
#include "SharedLayout.h"
#include "WeaponTexts.h"

namespace skillcalc {

namespace {

// Both bounds of a row are included and the rows follow on without gap or overlap, so a spec level
// belongs to exactly one row: level 18 falls in {17, 18} and reads Languor(2), while 19 starts the
// next row with Major Demoralization(4). A row holds the whole box text, not just what is new, so
// a change to one spell has to be repeated in the later rows that still list it. From row to row
// exactly one spell is added or raised by one rank, as at 5, where Blast of Courage(1) becomes
// Blast of Bravery(2). kOpenEnd leaves the last row without an upper bound.
constexpr AbilityRange kValorRows[] = {
    {1, 1, "Blast of Courage(1)"},
    {2, 2, "Blast of Courage(1), Debility(1)"},
    {3, 3, "Blast of Courage(1), Debility(1), Submission(1)"},
    {4, 4, "Blast of Courage(1), Debility(1), Submission(1), Minor Demoralization(1)"},
    {5, 5, "Blast of Bravery(2), Debility(1), Submission(1), Minor Demoralization(1)"},
    {6, 6, "Blast of Bravery(2), Greater Debility(2), Submission(1), Minor Demoralization(1)"},
    {7, 7, "Blast of Bravery(2), Greater Debility(2), Greater Submission(2), Minor Demoralization(1)"},
    {8, 8, "Blast of Bravery(2), Greater Debility(2), Greater Submission(2), Lesser Demoralization(2)"},
    {9, 9, "Blast of Boldness(3), Greater Debility(2), Greater Submission(2), Lesser Demoralization(2)"},
    {10, 10, "Blast of Boldness(3), Atony(3), Greater Submission(2), Lesser Demoralization(2)"},
    {11, 11, "Blast of Boldness(3), Atony(3), Surrender(3), Lesser Demoralization(2)"},
    {12, 12, "Blast of Boldness(3), Atony(3), Surrender(3), Lesser Demoralization(2), Slowness(1)"},
    {13, 13, "Blast of Boldness(3), Atony(3), Surrender(3), Demoralization(3), Slowness(1)"},
    {14, 14, "Blast of Galliance(4), Atony(3), Surrender(3), Demoralization(3), Slowness(1)"},
    {15, 15, "Blast of Galliance(4), Atony(3), Greater Surrender(4), Demoralization(3), Slowness(1)"},
    {16, 16, "Blast of Galliance(4), Greater Atony(4), Greater Surrender(4), Demoralization(3), Slowness(1)"},
    {17, 18, "Blast of Galliance(4), Greater Atony(4), Greater Surrender(4), Demoralization(3), Languor(2)"},
    {19, 19, "Blast of Galliance(4), Greater Atony(4), Greater Surrender(4), Major Demoralization(4), Languor(2)"},
    {20, 21, "Blast of Galliance(4), Greater Atony(4), Capitulation(5), Major Demoralization(4), Languor(2)"},
    {22, 22, "Blast of Galliance(4), Greater Atony(4), Capitulation(5), Major Demoralization(4), Lumber(3)"},
    {23, 23, "Blast of Defiance(5), Greater Atony(4), Capitulation(5), Major Demoralization(4), Lumber(3)"},
    {24, 26, "Blast of Defiance(5), Enervation(5), Capitulation(5), Major Demoralization(4), Lumber(3)"},
    {27, 27, "Blast of Defiance(5), Enervation(5), Capitulation(5), Greater Demoralization(5), Lumber(3)"},
    {28, 29, "Blast of Defiance(5), Enervation(5), Greater Capitulation(6), Greater Demoralization(5), Lumber(3)"},
    {30, 30, "Blast of Valiance(6), Enervation(5), Greater Capitulation(6), Greater Demoralization(5), Lumber(3)"},
    {31, 31, "Blast of Valiance(6), Greater Enervation(6), Greater Capitulation(6), Greater Demoralization(5), Lumber(3)"},
    {32, 35, "Blast of Valiance(6), Greater Enervation(6), Greater Capitulation(6), Greater Demoralization(5), Sluggishness(4)"},
    {36, 36, "Blast of Valiance(6), Greater Enervation(6), Greater Capitulation(6), Superior Demoralization(6), Sluggishness(4)"},
    {37, 38, "Blast of Valiance(6), Greater Enervation(6), Resignation(7), Superior Demoralization(6), Sluggishness(4)"},
    {39, 39, "Blast of Valiance(6), Infirmity(7), Resignation(7), Superior Demoralization(6), Sluggishness(4)"},
    {40, 41, "Blast of Heroism(7), Infirmity(7), Resignation(7), Superior Demoralization(6), Sluggishness(4)"},
    {42, 46, "Blast of Heroism(7), Infirmity(7), Resignation(7), Superior Demoralization(6), Crawl(5)"},
    {47, 47, "Blast of Heroism(7), Infirmity(7), Greater Resignation(8), Superior Demoralization(6), Crawl(5)"},
    {48, 48, "Blast of Heroism(7), Infirmity(7), Greater Resignation(8), Ultimate Demoralization(7), Crawl(5)"},
    {49, 49, "Blast of Heroism(7), Greater Infirmity(8), Greater Resignation(8), Ultimate Demoralization(7), Crawl(5)"},
    {50, kOpenEnd, "Blast of Champion(8), Greater Infirmity(8), Greater Resignation(8), Ultimate Demoralization(7), Crawl(5)"},
};

// One line per spell family, in the order the families stand in a full Valor row. The name changes
// with rank while the family stays the same, which is why a line quotes several names: Debility
// covers ranks 1 and 2, Atony 3 and 4, Enervation 5 and 6, Infirmity 7 and 8. At spec level 24 the
// row reads Blast of Defiance(5), Enervation(5), Capitulation(5), Major Demoralization(4),
// Lumber(3), and the five lines explain these from left to right. The texts are tied to kValorRows
// by wording alone, so a spell renamed there must be renamed here.
constexpr std::string_view kValorBody[] = {
    "'Blast' spells are direct damage",
    "'Debility/Atony/Enervation/Infirmity' spells are strength/constitution debuffs",
    "'Submission/Surrender/Capitulation/Resignation' spells are dexterity/quickness debuffs",
    "'Demoralization' spells are attack speed debuffs",
    "'Slowness/Lumber/Crawl/etc' spells are snaring spells",
};

// The first four lines run on controls named after the next weapon down:
// Valor on Blades, Blades on Blunts, Blunts on Pierce, Piercing on Spear.
constexpr SpecLine kLines[] = {
    {.caption = "Valor", .captionColour = kBlue, .boxColour = kBlue,
     .sliderName = "sldBlades", .skillLabelName = "lblBladesSkill", .usedLabelName = "lblBladesPts",
     .percentLabelName = "lblBladesPct", .boxName = "lblBladesSkills",
     .abilityTable = AbilityTable{kValorRows},
     .explanation = LineExplanation{"Champion - Valor", kValorBody}},
    {.caption = "Blades", .captionColour = kGreen, .boxColour = kGreen,
     .sliderName = "sldBlunts", .skillLabelName = "lblBluntsSkill", .usedLabelName = "lblBluntsPts",
     .percentLabelName = "lblBluntsPct", .boxName = "lblBluntsSkills",
     .abilityTable = WeaponStyles("Blades styles 1->"),
     .explanation = LineExplanation{"Champion - Blades", kBladesBody}},
    {.caption = "Blunts", .captionColour = kPurple, .boxColour = kPurple,
     .sliderName = "sldPierce", .skillLabelName = "lblPierceSkill", .usedLabelName = "lblPiercePts",
     .percentLabelName = "lblPiercePct", .boxName = "lblPierceSkills",
     .abilityTable = WeaponStyles("Blunts styles 1->"),
     .explanation = LineExplanation{"Champion - Blunts", kBluntsBody}},
    {.caption = "Piercing", .captionColour = kDarkRed, .boxColour = kDarkRed,
     .sliderName = "sldSpear", .skillLabelName = "lblSpearSkill", .usedLabelName = "lblSpearPts",
     .percentLabelName = "lblSpearPct", .boxName = "lblSpearSkills",
     .abilityTable = WeaponStyles("Piercing styles 1->"),
     .explanation = LineExplanation{"Champion - Piercing", kPiercingBody}},
    {.caption = "Lg Weapons", .captionColour = kDarkerRed, .boxColour = kDarkerRed,
     .sliderName = "sldLarge", .skillLabelName = "lblLargeSkill", .usedLabelName = "lblLargePts",
     .percentLabelName = "lblLargePct", .boxName = "lblLargeSkills",
     .abilityTable = WeaponStyles("Large Weapons styles 1->"),
     .explanation = LineExplanation{"Champion - Large Weapons", kLargeBody}},
    {.caption = "Shields", .captionColour = kDarkGrey, .boxColour = kDarkGrey,
     .sliderName = "sldShield", .skillLabelName = "lblShieldSkill", .usedLabelName = "lblShieldPts",
     .percentLabelName = "lblShieldPct", .boxName = "lblShieldSkills",
     .abilityTable = ShieldStyles("Shields styles 1->"),
     .explanation = LineExplanation{"Champion - Shield", kShieldBody}},
    // Locked with an empty box below level 10.
    {.caption = "Parry", .captionColour = kBlack, .boxColour = kBlack,
     .sliderName = "sldParry", .skillLabelName = "lblParrySkill", .usedLabelName = "lblParryPts",
     .percentLabelName = "lblParryPct", .boxName = "lblParrySkills",
     .gateLevel = 10, .gateKind = GateKind::DisableAndClearBox, .gateText = "Parry"},
};

// Entries pair with kLines by position, so a line added, removed or moved there needs the same
// change here. The rectangles are left, top, width, height: the captions differ in left and width
// but end at 1215 (240 + 975, 600 + 615, 720 + 495), just short of the sliders at 1320. Captions
// and rowTop count from the corner of the line block, boxes from the corner of the window. The
// Valor box is 375 high instead of 255 because its text lists up to five spells, where a weapon
// line has one short phrase.
constexpr LineLayout kLineLayouts[] = {
    {.caption = {240, 360, 975, 255}, .rowTop = 360, .box = {2400, 240, 4935, 375}},
    {.caption = {600, 600, 615, 255}, .rowTop = 600, .box = {2400, 600, 4935, 255}},
    {.caption = {120, 840, 1095, 255}, .rowTop = 840, .box = {2400, 840, 4935, 255}},
    {.caption = {120, 1080, 1095, 255}, .rowTop = 1080, .box = {2400, 1080, 4935, 255}},
    {.caption = {240, 1320, 975, 255}, .rowTop = 1320, .box = {2400, 1320, 4935, 255}},
    {.caption = {720, 1560, 495, 255}, .rowTop = 1560, .box = {2400, 1560, 4935, 255}},
    {.caption = {120, 1800, 1095, 255}, .rowTop = 1800, .box = {2400, 1800, 4935, 255}},
};

}  // namespace

// The rate is given twice, as a number and as the text to show, and nothing ties the two together,
// so 1.5 and "1.5" must be changed as a pair. The order of kLines is also the order of the rows,
// and ChampionLayout has to describe the same seven lines. A namespace-scope constexpr variable
// has internal linkage unless an earlier declaration makes it extern, so another translation unit
// can name this profile only through such a declaration.
constexpr ClassProfile ChampionProfile{
    .name = "Champion",
    .windowCaption = "Champion Skills Calculator",
    .titleText = "Champion",
    .pointsPerLevel = 1.5,
    .pointsPerLevelText = "1.5",
    .blockStartsDisabled = false,
    .lines = kLines,
};

// The window holds the ability boxes above and the slider block below. The last box ends at 1800 +
// 255 = 2055, before the block starts at 2160, and both end on the right at 7335 (2400 + 4935 and
// 120 + 7215), inside the width of 7395. Slider, skill, used and percent positions are shared by
// the seven rows and count from the block: the slider ends at 1320 + 3375 = 4695, leaving room
// before the skill number at 4920. kStandardLevelRows is shared with the Blademaster, so changing
// it moves the level controls in both windows.
constexpr PlannerWindowLayout ChampionLayout{
    .clientWidth = 7395,
    .clientHeight = 4740,
    .background = WindowBackground::ScrollBar,
    .title = {240, 0, 2055, 615},
    .titlePointSize = 21.75,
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The readable plan table shared by the window's copy and the plan tool.
#include "Catalogue.h"
#include "PlanTable.h"

#include <gtest/gtest.h>

namespace skillcalc {
namespace {

// Checks the text table made from a planner state: its exact layout, the marks around red values
// and the note on a closed slider. The states are made by loading a profile, changing the level by
// its index in the level list (44 is level 50) and then moving sliders. The order counts, since
// the level must be raised before the sliders have room to move.
PlannerState OverBudgetBard() {
    PlannerState state = LoadPlanner(BardProfile);
    ChangeLevel(state, 44);
    MoveSlider(state, 0, 50);
    MoveSlider(state, 2, 35);
    return state;
}

// Regrowth costs 1274 and Music 629, together 1903 of 1893 points, hence -10 with the exclamation
// mark that stands for red.
TEST(PlanTable, ShowsClassPointsAndOneRowPerLine) {
    EXPECT_EQ(PlanTable(OverBudgetBard()),
              "Bard, level 50\n"
              "Points left: -10! / 1893\n"
              "\n"
              "Line      Spec  Slider  Points  Percent  Abilities\n"
              "Regrowth    50   50/50    1274       67  Major Apotheosis(8), Euphony of Healing(5), Lesser "
              "Reconstitution(1), Chimes of Health(4)\n"
              "Nurture      1     1/1       0        0\n"
              "Music       35   35/35     629       33  Concussive Shriek(7), Befuddling Ballad(6), Captivate "
              "Multitude(4)\n"
              "Blades       1     1/1       0        0\n"
              "Blunts       1     1/1       0        0\n");
}

// The marks go around the value and its exclamation mark. Taking them out must give the plain
// table back character for character, which proves that column widths are worked out without them.
TEST(PlanTable, RedMarkersWrapRedValuesWithoutShiftingColumns) {
    PlannerState state = LoadPlanner(DruidProfile);
    ChangeLevel(state, 14);  // level 20: 209 points
    MoveSlider(state, 0, 19);
    ChangeLevel(state, 0);  // level 6: 189 of 20 points, 944 percent
    const std::string plain = PlanTable(state);
    const std::string marked = PlanTable(state, "<", ">");
    EXPECT_NE(marked.find("Points left: <-169!> / 20\n"), std::string::npos) << marked;
    EXPECT_NE(marked.find("<944!>"), std::string::npos) << marked;
    std::string unmarked;
    for (char c : marked)
        if (c != '<' && c != '>') unmarked += c;
    EXPECT_EQ(unmarked, plain);
}

// A new planner stands at level 6, where Warden's Parry is still closed, so its row shows position
// 1 of 2 with the word off.
TEST(PlanTable, DisabledSliderIsMarkedOff) {
    PlannerState state = LoadPlanner(WardenProfile);
    EXPECT_NE(PlanTable(state).find("1/2 off"), std::string::npos) << PlanTable(state);
}

}  // namespace
}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue as a whole: all eleven classes in picker order, and the
// rules every profile and layout must keep for the planner and the window.
#include "Catalogue.h"
#include "Planner.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace skillcalc {
namespace {

// Checks the catalogue's order and lookup, then runs the same three tests on each entry: the rules
// of its profile, the geometry of its layout and the state of a freshly loaded planner. The
// parameters come from the catalogue itself, so a class added there is covered without a change to
// those tests, while the fixed order list here must be extended by hand.
TEST(Catalogue, HoldsTheElevenClassesInPickerOrder) {
    constexpr std::array<std::string_view, 11> kOrder{"Bard", "Blademaster", "Champion", "Druid",
                                                      "Eldritch", "Enchanter", "Hero", "Mentalist",
                                                      "Nightshade", "Ranger", "Warden"};
    const auto catalogue = Catalogue();
    ASSERT_EQ(catalogue.size(), kOrder.size());
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        EXPECT_EQ(catalogue[i].profile->name, kOrder[i]);
        // This compares addresses, not contents: the lookup must return the catalogue's own entry,
        // so the entries have to live in storage that outlasts the call.
        EXPECT_EQ(FindClass(kOrder[i]), &catalogue[i]);
    }
    EXPECT_EQ(FindClass("bard"), nullptr);  // names are exact
    EXPECT_EQ(FindClass(""), nullptr);
}

class EveryClass : public ::testing::TestWithParam<ClassEntry> {};

TEST_P(EveryClass, KeepsTheProfileRules) {
    const ClassProfile& profile = *GetParam().profile;
    EXPECT_GE(profile.lines.size(), 3u);
    EXPECT_LE(profile.lines.size(), 8u);
    // Exact comparison works here because 1.0, 1.5 and 2.0 have exact binary forms.
    EXPECT_TRUE(profile.pointsPerLevel == 1.0 || profile.pointsPerLevel == 1.5 || profile.pointsPerLevel == 2.0);
    EXPECT_FALSE(profile.pointsPerLevelText.empty());
    EXPECT_EQ(profile.titleText, profile.name);
    for (const SpecLine& line : profile.lines) {
        SCOPED_TRACE(std::string(line.caption));
        for (std::string_view name : {line.sliderName, line.skillLabelName, line.usedLabelName,
                                      line.percentLabelName, line.boxName})
            EXPECT_FALSE(name.empty());
        // A gate that writes the box and an ability table would compete for the same text, so a
        // line may have one of them but not both. A gate that only disables the line may go with a
        // table.
        const bool writesBox = line.gateLevel > 0 && line.gateKind != GateKind::DisableOnly;
        EXPECT_EQ(!line.gateText.empty(), writesBox) << "gate text only with a gate that writes the box";
        if (writesBox) {
            EXPECT_FALSE(line.abilityTable.has_value());
        }
        if (line.abilityTable) {
            const auto rows = line.abilityTable->rows;
            ASSERT_FALSE(rows.empty());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                EXPECT_LE(rows[r].lowest, rows[r].highest) << "row " << r;
                if (r > 0) {
                    // Gaps are allowed here. Only overlap is ruled out, so that a skill matches at
                    // most one row.
                    EXPECT_GT(rows[r].lowest, rows[r - 1].highest) << "rows increase without overlap";
                }
            }
        }
    }
}

// Row positions are relative to the block and box positions relative to the window, hence the two
// different limits below.
TEST_P(EveryClass, LaysOutOneRowPerLineInsideItsWindow) {
    const ClassProfile& profile = *GetParam().profile;
    const PlannerWindowLayout& layout = *GetParam().layout;
    ASSERT_EQ(layout.lines.size(), profile.lines.size());
    EXPECT_LE(layout.block.left + layout.block.width, layout.clientWidth);
    EXPECT_LE(layout.block.top + layout.block.height, layout.clientHeight);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const LineLayout& row = layout.lines[i];
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_GT(row.rowTop, layout.lines[i - 1].rowTop);
        }
        EXPECT_LE(row.rowTop + kRowHeight, layout.block.height);
        EXPECT_LT(row.box.top, layout.block.top) << "boxes stand above the line block";
        EXPECT_LE(row.box.left + row.box.width, layout.clientWidth);
    }
    for (const FocusStop& stop : layout.focusOrder) {
        if (stop.control == FocusControl::Slider) {
            // The cast turns a negative line into a huge number, so this one comparison catches
            // both ends of the range.
            EXPECT_LT(static_cast<std::size_t>(stop.line), profile.lines.size());
        }
    }
}

TEST_P(EveryClass, OpensAtLevelSixWithEveryLineAtOne) {
    const ClassProfile& profile = *GetParam().profile;
    const PlannerState state = LoadPlanner(profile);
    EXPECT_EQ(state.level, 6);
    EXPECT_EQ(state.selectedIndex, 0);
    // Loading gives an enabled block for the casters too, although their profiles set
    // blockStartsDisabled.
    EXPECT_TRUE(state.blockEnabled);
    EXPECT_EQ(state.totalText, NumberText(TotalPoints(6, profile.pointsPerLevel)));
    // Position 1 costs nothing, so a fresh planner has spent no points.
    EXPECT_EQ(state.pointsLeftText, state.totalText);
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.position, 1);
        EXPECT_EQ(line.skillText, "1");
        EXPECT_EQ(line.usedText, "0");
        EXPECT_EQ(line.percentText, "0");
        EXPECT_FALSE(line.percentRed);
    }
}

std::string ClassName(const ::testing::TestParamInfo<ClassEntry>& info) {
    return std::string(info.param.profile->name);
}

// The begin and end come from two separate calls, which form a valid range only because both refer
// to the same stored entries.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryClass, ::testing::ValuesIn(Catalogue().begin(), Catalogue().end()),
                         ClassName);

}  // namespace
}  // namespace skillcalc

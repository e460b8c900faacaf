// SPDX-License-Identifier: GPL-3.0-or-later
// The shape the four casters share: 1.0 point per level, three uncapped and
// ungated lines on the first three Bard controls, tables that follow on
// without gaps up to an open last row, the line block disabled until the
// first level change, and the caster window with its keyboard order.
#include "Catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace skillcalc {
namespace {

// Holds the four caster classes to one common shape, with a table of what differs between them and
// a parameterised test that runs once for each row. Each run looks up the class by name and then
// walks its three lines, comparing the profile line and the layout row at the same index. The
// sizes are asserted before the loops, since the expected arrays are indexed with the same
// counter.
struct CasterCase {
    std::string_view name;
    std::string_view windowCaption;
    std::string_view pointsPerLevelLabel;
    std::array<std::string_view, 3> captions;
    int boxHeight;
};

// The texts must match the profiles exactly, abbreviations and spelling included. The captions
// stand in line order, because the test pairs them with the profile lines by index.
constexpr CasterCase kCasters[] = {
    {"Druid", "Druid Skills Calculator", "Points/Lvll:", {"Regrowth", "Nurture", "Nature"}, 375},
    {"Eldritch", "Eldrich Skills Calculator", "Points/Level:", {"Shadow Control", "Vacuumancy", "Void Mastery"}, 375},
    {"Enchanter", "Enchanter Skills Calculator", "Points/Level:", {"Bedazzling", "Empowering", "Enchantment Mastery"}, 375},
    {"Mentalist", "Mentalist Skills Calculator", "Points Per Level:", {"Illusions", "Holism", "Mind Mastery"}, 255},
};

class CasterShape : public ::testing::TestWithParam<CasterCase> {};

// A class that is missing ends its own run at the null check, and the other casters are still
// tested.
TEST_P(CasterShape, IsACasterWithContiguousTablesAndTheCasterWindow) {
    const CasterCase& c = GetParam();
    const ClassEntry* entry = FindClass(c.name);
    ASSERT_NE(entry, nullptr);
    const ClassProfile& profile = *entry->profile;
    const PlannerWindowLayout& layout = *entry->layout;
    EXPECT_EQ(profile.windowCaption, c.windowCaption);
    EXPECT_EQ(profile.pointsPerLevel, 1.0);
    EXPECT_EQ(profile.pointsPerLevelText, "1.0");
    EXPECT_EQ(profile.pointsPerLevelLabel, c.pointsPerLevelLabel);
    EXPECT_TRUE(profile.blockStartsDisabled);

    // All four classes use the same slider names, whatever the caption says: the third is
    // "sldMusic" for Nature as well as for Void Mastery.
    constexpr std::string_view kSliders[] = {"sldRegrowth", "sldNurture", "sldMusic"};
    ASSERT_EQ(profile.lines.size(), 3u);
    ASSERT_EQ(layout.lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const SpecLine& line = profile.lines[i];
        SCOPED_TRACE(std::string(line.caption));
        EXPECT_EQ(line.caption, c.captions[i]);
        EXPECT_EQ(line.sliderName, kSliders[i]);
        EXPECT_EQ(line.capRule, CapRule::NoCap);
        EXPECT_EQ(line.gateLevel, 0);
        EXPECT_TRUE(line.gateText.empty());
        EXPECT_TRUE(line.explanation.has_value());
        ASSERT_TRUE(line.abilityTable.has_value());
        const auto rows = line.abilityTable->rows;
        // Each row must start one above the end of the row before, so a row ending at 4 is
        // followed by one starting at 5. A gap would leave skills without a text.
        for (std::size_t r = 1; r < rows.size(); ++r)
            EXPECT_EQ(rows[r].lowest, rows[r - 1].highest + 1) << "row " << r << " follows without gap or overlap";
        EXPECT_EQ(rows.back().highest, kOpenEnd);

        const LineLayout& row = layout.lines[i];
        // Rows are 720 apart and start at 480, which gives 480, 1200 and 1920.
        EXPECT_EQ(row.rowTop, 480 + 720 * static_cast<int>(i));
        EXPECT_EQ(row.box.height, c.boxHeight);
        EXPECT_LE(row.box.top + row.box.height, layout.block.top) << "boxes stand above the block";
    }

    EXPECT_EQ(layout.clientHeight, 4200);
    EXPECT_EQ(layout.background, WindowBackground::Default);
    // The sliders are visited from the last line to the first. Stops that are not sliders leave
    // out the line and are compared with its default value.
    constexpr FocusStop kOrder[] = {{FocusControl::LevelList}, {FocusControl::PointsPerLevelText},
                                    {FocusControl::LevelUp},   {FocusControl::LevelDown},
                                    {FocusControl::Slider, 2}, {FocusControl::Slider, 1},
                                    {FocusControl::Slider, 0}};
    ASSERT_EQ(layout.focusOrder.size(), std::size(kOrder));
    for (std::size_t i = 0; i < std::size(kOrder); ++i) {
        EXPECT_EQ(layout.focusOrder[i].control, kOrder[i].control) << i;
        EXPECT_EQ(layout.focusOrder[i].line, kOrder[i].line) << i;
    }
}

// Googletest accepts only letters, digits and underscores in these names and needs them unique, so
// a class name with a space could not be used as it is.
std::string CasterName(const ::testing::TestParamInfo<CasterCase>& info) { return std::string(info.param.name); }

INSTANTIATE_TEST_SUITE_P(Casters, CasterShape, ::testing::ValuesIn(kCasters), CasterName);

}  // namespace
}  // namespace skillcalc

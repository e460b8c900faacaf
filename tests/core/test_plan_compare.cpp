// SPDX-License-Identifier: GPL-3.0-or-later
// Plans side by side and plans as texts to post: the comparison every front
// end shows, and Markdown and BBCode that read as the plan and never as
// someone else's markup.
#include "Catalogue.h"
#include "PlanCodes.h"
#include "PlanCompare.h"
#include "PlanPosting.h"
#include "PlannerChecks.h"
#include "RandomPlans.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace skillcalc {
namespace {

// A refused code is recorded as a failure but does not stop the test: value_or then stands in a
// freshly loaded Bard plan, so an empty optional is not dereferenced. With no name given, the plan
// goes into the comparison with an empty one.
PlanToCompare Plan(const std::string& code, const std::string& name = {}) {
    const PlanFromCode read = ReadPlanCode(code);
    EXPECT_TRUE(read.state) << read.error;
    return {name, code, read.state.value_or(LoadPlanner(BardProfile))};
}

// A line's spec level texts across the plans ("" where absent), and which plans differ from the first.
struct LineExpectation {
    // The key by which the test finds the compared line, so it must match the caption exactly.
    std::string caption;
    std::vector<std::string> skills;
    // Each plan's spec level minus the first plan's. The first plan has no value, and neither has
    // a plan compared where either side lacks the line.
    std::vector<std::optional<int>> skillDifferences;
    // An empty outer list leaves the abilities unchecked; a list of empty lists demands that no
    // plan holds an ability of its own.
    std::vector<std::vector<std::string>> onlyHere;
};

struct CompareCase {
    const char* name;
    std::vector<std::string> codes;
    std::vector<LineExpectation> lines;  // the lines checked, by caption
    std::vector<std::string> captions;   // every line, in order
    std::vector<int> pointsUsed;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in failures
// instead of the bytes of the struct.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class ComparesPlans : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ComparesPlans, LineByLine) {
    const CompareCase& c = GetParam();
    std::vector<PlanToCompare> plans;
    for (const std::string& code : c.codes) plans.push_back(Plan(code));
    const Comparison comparison = ComparePlans(plans);
    // Stops here on an error, since the checks below need the lines of a comparison that
    // succeeded.
    ASSERT_EQ(comparison.error, "");
    std::vector<std::string> captions;
    for (const ComparedLine& line : comparison.lines) captions.push_back(line.caption);
    EXPECT_EQ(captions, c.captions);
    std::vector<int> used;
    for (const ComparedSummary& plan : comparison.plans) used.push_back(plan.pointsUsed);
    EXPECT_EQ(used, c.pointsUsed);
    for (const LineExpectation& expected : c.lines) {
        const auto line = std::find_if(comparison.lines.begin(), comparison.lines.end(),
                                       [&](const ComparedLine& l) { return l.caption == expected.caption; });
        // Must be an ASSERT: the iterator is dereferenced just below, which the end iterator does
        // not allow.
        ASSERT_NE(line, comparison.lines.end()) << expected.caption;
        std::vector<std::string> skills;
        std::vector<std::optional<int>> differences;
        std::vector<std::vector<std::string>> only;
        for (const ComparedCell& cell : line->plans) {
            // An absent line becomes "", which keeps it apart from a line that is present but
            // still at spec level 1.
            skills.push_back(cell.present ? cell.skillText : "");
            differences.push_back(cell.skillDifference);
            only.push_back(cell.onlyHere);
        }
        EXPECT_EQ(skills, expected.skills) << expected.caption;
        EXPECT_EQ(differences, expected.skillDifferences) << expected.caption;
        // Cases that leave onlyHere empty have not opted in to this check; comparing anyway would
        // fail them, as the collected list has one entry per plan.
        if (!expected.onlyHere.empty()) {
            EXPECT_EQ(only, expected.onlyHere) << expected.caption;
        }
    }
}

const std::vector<std::string> kBardLines{"Regrowth", "Nurture", "Music", "Blades", "Blunts"};
// Named so that {kNone, kNone, kNone} plainly means three plans with no ability of their own,
// which is not the same as the {} that turns the check off.
const std::vector<std::string> kNone{};

// Differences count from the first plan, not from the neighbour: Music at 1, 5, 7 and 1 gives 4, 6
// and 0. The points used for a line at n are 2 + 3 + ... + n, so Regrowth 50 and Music 35 cost
// 1274 + 629 = 1903. In OverBudgetPlan the last word lowers the level to 40, which cuts Regrowth
// to 40 but leaves Music at 35: 819 + 629 = 1448. With two classes, a line only one of them has
// still gets a row, and has no difference.
INSTANTIATE_TEST_SUITE_P(
    PlanCompare, ComparesPlans,
    ::testing::Values(
        CompareCase{"TwoPlansOfOneClass",
                    {"Bard 50 Regrowth=50 Music=35", "Bard 50 Regrowth=40 Music=40"},
                    {{"Music", {"35", "40"}, {std::nullopt, 5}, {}}, {"Nurture", {"1", "1"}, {std::nullopt, 0}, {}}},
                    kBardLines,
                    {1903, 1638}},
        CompareCase{"EqualPlansDifferNowhere",
                    {"Bard 20 Music=10", "Bard 20 Music=10", "Bard 20 Music=10"},
                    {{"Music", {"10", "10", "10"}, {std::nullopt, 0, 0}, {kNone, kNone, kNone}}},
                    kBardLines,
                    {54, 54, 54}},
        CompareCase{"FourPlans",
                    {"Bard 10", "Bard 10 Music=5", "Bard 10 Music=7", "Bard 10 Blades=9"},
                    {{"Music", {"1", "5", "7", "1"}, {std::nullopt, 4, 6, 0}, {}}},
                    kBardLines,
                    {0, 14, 27, 44}},
        CompareCase{"GatedLineOpenInOneClosedInAnother",
                    {"Champion 9", "Champion 20 Parry=10"},
                    {{"Parry", {"1", "10"}, {std::nullopt, 9}, {}}},
                    {"Valor", "Blades", "Blunts", "Piercing", "Lg Weapons", "Shields", "Parry"},
                    {0, 54}},
        CompareCase{"TwoClassesShareSomeLines",
                    {"Druid 20 Regrowth=10", "Warden 20 Regrowth=10 Parry=5"},
                    {{"Regrowth", {"10", "10"}, {std::nullopt, 0}, {}},
                     {"Nature", {"1", ""}, {std::nullopt, std::nullopt}, {}},
                     {"Parry", {"", "5"}, {std::nullopt, std::nullopt}, {}}},
                    {"Regrowth", "Nurture", "Nature", "Parry", "Blades", "Blunts"},
                    {54, 68}},
        CompareCase{"OverBudgetPlan",
                    {"Bard 50 Regrowth=50 Music=35 40", "Bard 40 Regrowth=40"},
                    {{"Music", {"35", "1"}, {std::nullopt, -34}, {}}},
                    kBardLines,
                    {1448, 819}}),
    checks::CaseName<CompareCase>);

// Both plans must list abilities of their own, the one at 30 too: a higher spec level does not
// simply add to what a lower one holds.
TEST(PlanCompare, AbilitiesOneHoldsAndAnotherDoesNot) {
    const std::vector<PlanToCompare> plans{Plan("Bard 50 Music=35"), Plan("Bard 50 Music=30")};
    const Comparison comparison = ComparePlans(plans);
    // Position 2 follows the order in kBardLines; the assertion on the caption catches a change of
    // that order before the rest is judged.
    const ComparedLine& music = comparison.lines[2];
    ASSERT_EQ(music.caption, "Music");
    // Each ability listed as only here is in this plan's text and missing from the other's.
    for (std::size_t p = 0; p < 2; ++p) {
        EXPECT_FALSE(music.plans[p].onlyHere.empty());
        for (const std::string& ability : music.plans[p].onlyHere) {
            EXPECT_NE(music.plans[p].abilityText.find(ability), std::string::npos);
            // 1 - p is the other of the two plans. The comma closes the name, so a longer ability
            // that merely begins with this one is not taken for it.
            EXPECT_EQ(music.plans[1 - p].abilityText.find(ability + ","), std::string::npos) << ability;
        }
    }
    EXPECT_TRUE(music.differs);
    // The arguments are the line's index, then the plan's. The plan's own level is spoken before
    // the first plan's, and the first plan itself is spoken with no comparison.
    EXPECT_EQ(SpokenComparedCell(comparison, 2, 1), "Music: 30 against 35, 5 fewer");
    EXPECT_EQ(SpokenComparedCell(comparison, 2, 0), "Music: 35");
    EXPECT_EQ(SpokenComparedCell(comparison, 0, 1), "Regrowth: 1 against 1, the same");
}

// Tries both sides of the limits: one plan and five give an error, four do not. The parentheses
// matter, as they ask for that many copies of the plan.
TEST(PlanCompare, TakesTwoToFourPlans) {
    const PlanToCompare plan = Plan("Bard 10");
    EXPECT_NE(ComparePlans(std::vector<PlanToCompare>{plan}).error, "");
    EXPECT_NE(ComparePlans(std::vector<PlanToCompare>(5, plan)).error, "");
    EXPECT_EQ(ComparePlans(std::vector<PlanToCompare>(4, plan)).error, "");
}

TEST(PlanCompare, AbsentLineSpokenWithThePlansName) {
    const std::vector<PlanToCompare> plans{Plan("Druid 20", "tree"), Plan("Bard 20", "singer")};
    const Comparison comparison = ComparePlans(plans);
    EXPECT_EQ(SpokenComparedCell(comparison, 2, 1), "Nature: absent in singer");
    EXPECT_EQ(ComparedPlanTitle(comparison, 0), "tree");
}

// --- Posting texts ---

// The rows of every Markdown table in the text, cells split at unescaped '|'
// and unescaped, the delimiter rows left out.
std::vector<std::vector<std::string>> MarkdownRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Headings and code lines do not begin with a bar, so only table rows go further.
        if (line.empty() || line.front() != '|') continue;
        std::vector<std::string> cells;
        std::string cell;
        // Starts after the leading bar. A cell is stored when its closing bar is met, less the one
        // blank of padding on each side: " Music " becomes "Music".
        for (std::size_t i = 1; i < line.size(); ++i) {
            // Takes the character after a backslash as it is, so an escaped bar stays in its cell
            // instead of ending it.
            if (line[i] == '\\' && i + 1 < line.size()) cell += line[++i];
            else if (line[i] == '|') { cells.push_back(cell.substr(1, cell.size() - 2)); cell.clear(); }
            else cell += line[i];
        }
        // The delimiter row is known by the dashes in its second cell, so a table read here needs
        // at least two columns.
        if (cells.empty() || cells[1].find("---") == std::string::npos) rows.push_back(cells);
    }
    return rows;
}

TEST(PlanPosting, MarkdownTableReadsBackToEveryLinesSpecLevel) {
    // A fixed seed makes each run draw the same plans, so a failure can be repeated.
    std::mt19937 rng(20270102);
    for (const ClassProfile* profile : CatalogueProfiles()) {
        for (int round = 0; round < 20; ++round) {
            std::string script;
            const PlannerState state = checks::RandomUserPlan(*profile, rng, 12, script);
            // The bar in the plan's name tests that a name cannot add a row or a cell to the
            // table.
            const std::vector<std::vector<std::string>> rows = MarkdownRows(PlanMarkdown(state, "x|y"));
            // One heading row and one row per line of the class, which is why row i + 1 belongs to
            // line i. The indexing below relies on this count.
            ASSERT_EQ(rows.size(), state.lines.size() + 1) << script;
            for (std::size_t i = 0; i < state.lines.size(); ++i) {
                EXPECT_EQ(rows[i + 1][0], profile->lines[i].caption) << script;
                EXPECT_EQ(rows[i + 1][1], state.lines[i].skillText) << script;
                // Column 4 holds the abilities; columns 2 and 3 are not compared here.
                EXPECT_EQ(rows[i + 1][4], state.lines[i].abilityText) << script;
            }
            // A plan compared with itself differs nowhere.
            const std::vector<PlanToCompare> same{{"", "", state}, {"", "", state}};
            const Comparison comparison = ComparePlans(same);
            for (const ComparedLine& line : comparison.lines) {
                // Both sides hold the same state, so any difference reported comes from the
                // comparison itself.
                EXPECT_FALSE(line.differs) << script << line.caption;
                EXPECT_TRUE(line.plans[0].onlyHere.empty() && line.plans[1].onlyHere.empty()) << script;
            }
        }
    }
}

struct PostingCase {
    const char* name;
    std::string planName;
    std::string markdownHeading;  // the first line
    std::string bbcodeHeading;
};
void PrintTo(const PostingCase& c, std::ostream* os) { *os << c.name; }
class PostsPlan : public ::testing::TestWithParam<PostingCase> {};

TEST_P(PostsPlan, NameEscapedAndOverBudgetMarked) {
    // Set at level 50 and lowered to 40, the plan keeps Regrowth 40 and Music 35. That uses 1448
    // of the 1213 points, which leaves the -235 in the headings.
    const PlannerState state = Plan("Bard 50 Regrowth=50 Music=35 40").state;
    const std::string markdown = PlanMarkdown(state, GetParam().planName);
    const std::string bbcode = PlanBBCode(state, GetParam().planName);
    EXPECT_EQ(markdown.substr(0, markdown.find('\n')), GetParam().markdownHeading);
    EXPECT_EQ(bbcode.substr(0, bbcode.find('\n')), GetParam().bbcodeHeading);
    // The code on a line of its own is the one the plan tool writes, which replays to this plan.
    const std::string code = *WritePlanCode(state).code;
    // The line breaks on both sides are part of the search, so the code must fill its line and can
    // be copied without other text.
    EXPECT_NE(markdown.find("\n`" + code + "`\n"), std::string::npos) << markdown;
    EXPECT_NE(bbcode.find("\n[code]" + code + "[/code]\n"), std::string::npos) << bbcode;
}

// Markdown puts a backslash before each markup character of the name. BBCode has an empty bold
// pair slipped in after each opening bracket instead, so "[url]" becomes "[[b][/b]url]" and no
// longer reads as a tag, while bars, stars and angle brackets pass unchanged. Without a name,
// class and level take the bold type. Points below zero get an exclamation mark in Markdown and
// red in BBCode.
INSTANTIATE_TEST_SUITE_P(
    PlanPosting, PostsPlan,
    ::testing::Values(
        PostingCase{"NoName", "", "**Bard, level 40**, points left -235! / 1213",
                    "[b]Bard, level 40[/b], points left [color=red]-235[/color] / 1213"},
        PostingCase{"PlainName", "healer", "**healer**: Bard, level 40, points left -235! / 1213",
                    "[b]healer[/b]: Bard, level 40, points left [color=red]-235[/color] / 1213"},
        PostingCase{"MarkupInName", "[url]x[/url] | *b* <i>",
                    "**\\[url\\]x\\[/url\\] \\| \\*b\\* \\<i\\>**: Bard, level 40, points left -235! / 1213",
                    "[b][[b][/b]url]x[[b][/b]/url] | *b* <i>[/b]: Bard, level 40, points left [color=red]-235[/color] / 1213"}),
    checks::CaseName<PostingCase>);

TEST(PlanPosting, ComparisonTextsMarkDifferencesAndCarryEveryCode) {
    const std::vector<PlanToCompare> plans{Plan("Bard 50 Music=35", "a*"), Plan("Bard 50 Music=30", "b")};
    const Comparison comparison = ComparePlans(plans);
    const std::string markdown = ComparisonMarkdown(comparison);
    // Only the cell that differs from the first plan is bold, with the difference in brackets: 30
    // - 35 = -5. The first plan's cell stays plain.
    EXPECT_NE(markdown.find("| Music | 35 | **30 (-5)** |"), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("| Line | a\\* | b |"), std::string::npos) << markdown;
    // The name is escaped here as in the table's heading, but the code between backticks is
    // written as it stands.
    EXPECT_NE(markdown.find("a\\*: `Bard 50 Music=35`\n"), std::string::npos) << markdown;
    const std::string bbcode = ComparisonBBCode(comparison);
    EXPECT_NE(bbcode.find("[tr][td]Music[/td][td]35[/td][td][b]30 (-5)[/b][/td][/tr]"), std::string::npos) << bbcode;
    EXPECT_NE(bbcode.find("b: [code]Bard 50 Music=30[/code]"), std::string::npos) << bbcode;
}

}  // namespace
}  // namespace skillcalc

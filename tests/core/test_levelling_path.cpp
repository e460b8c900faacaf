// SPDX-License-Identifier: GPL-3.0-or-later
// The levelling path and ability goals: properties over random plans of
// every class with random priorities, worked examples, and goals checked
// against a plain search over every level.
#include "Catalogue.h"
#include "LevellingPath.h"
#include "PathTexts.h"
#include "PlanCodes.h"
#include "RandomPlans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace skillcalc {
namespace {

// Checks levelling paths and ability goals by working out the expected results a second time, in
// small helpers that apply gates, caps and point costs directly. For paths, a plan is built from
// slider moves, random user actions or a plan code, handed to `LevellingPath`, and its rows are
// then followed upward from the first level or compared with worked rows. For goals, the level
// from `AbilityGoal` is compared with a search that tries each level in turn, and the resulting
// plan is written as a code and read back. Each random test seeds its own generator, so no state
// passes between tests. Refusals count as results too: a refused plan must give an error and no
// rows, and an unreachable goal must give a reason and no level.
bool IsClosed(const SpecLine& spec, int level) { return spec.gateLevel > 0 && level < spec.gateLevel; }

// Spec levels in the class's line order, the same order as `PathRow::skills` and
// `GoalResult::skills`, so the vectors can be compared directly.
std::vector<int> Skills(const PlannerState& state) {
    std::vector<int> skills;
    for (const LineState& line : state.lines) skills.push_back(line.skill);
    return skills;
}

// Whether the plan can be a path's end, told without the path's own checks.
bool Reachable(const PlannerState& plan) {
    // Counts what the plan spends from the spec levels alone. Going from s - 1 to s costs s
    // points, so a line at 6 costs 2+3+4+5+6 = 20 and a line at 1 costs nothing.
    int used = 0;
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        const SpecLine& spec = plan.profile->lines[i];
        // A closed line blocks the path only above 1, because every line starts at 1 without
        // spending. A line that kept 5 from a higher level fails here, while one that its gate put
        // back to 1 passes.
        if (IsClosed(spec, plan.level) && plan.lines[i].skill > 1) return false;
        used += SpecCost(plan.lines[i].skill);
    }
    return used <= TotalPoints(plan.level, plan.profile->pointsPerLevel);
}

// The text the box shows at a path row: the table's text, empty while closed.
std::string ShownText(const SpecLine& spec, int skill, int level) {
    // The table test comes first because a line may have no ability table, and the lookup below
    // dereferences it.
    if (!spec.abilityTable || IsClosed(spec, level)) return {};
    return LookupAbility(*spec.abilityTable, skill);
}

// The abilities of a box's text, split at its commas.
std::vector<std::string> Items(const std::string& text) {
    // Empty text gives an empty list, not one empty item. For "a, b" the first comma is at 1,
    // giving "a" and a new start of 3; no further comma is found, so "b" runs to the end and the
    // start moves past the size, ending the loop.
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(", ", start);
        if (comma == std::string::npos) comma = text.size();
        items.push_back(text.substr(start, comma - start));
        start = comma + 2;
    }
    return items;
}

// Shuffles every line index and then cuts the tail at a length drawn evenly from 0 to `lines`. The
// result holds no duplicates and may be empty; with five lines, a complete priority comes up one
// time in six.
std::vector<std::size_t> RandomPriority(std::size_t lines, std::mt19937& rng) {
    std::vector<std::size_t> order(lines);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    // Now and then only some lines are given; the others follow in class order.
    order.resize(std::uniform_int_distribution<std::size_t>(0, lines)(rng));
    return order;
}

// Follows the rows from the lowest level up, carrying the spec levels and shown texts of the level
// before, and tests each row against the profile, the plan and the priority. `given` may be
// partial, and `path` must be a successful result.
void CheckPath(const PlannerState& target, std::span<const std::size_t> given, const LevellingPathResult& path) {
    const ClassProfile& profile = *target.profile;
    const std::vector<std::size_t> priority = CompletePriority(profile, given);
    ASSERT_EQ(priority.size(), profile.lines.size());
    // One row for each level from the first to the plan's, both included: a plan at level 10 needs
    // five rows, 6 to 10. This also guarantees that `rows.back()` at the end has a row to return.
    ASSERT_EQ(path.rows.size(), static_cast<std::size_t>(target.level - kFirstLevel + 1));
    // Levelling starts with every line at 1 and no text shown, so the first row's whole cost
    // counts as spent at that level and each ability it shows counts as new.
    std::vector<int> before(profile.lines.size(), 1);
    std::vector<std::string> textsBefore(profile.lines.size());
    for (const PathRow& row : path.rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const int total = static_cast<int>(TotalPoints(row.level, profile.pointsPerLevel));
        int used = 0;
        for (int skill : row.skills) used += SpecCost(skill);
        EXPECT_EQ(row.used, used);
        EXPECT_EQ(row.pointsLeft, total - used);
        EXPECT_GE(row.pointsLeft, 0) << "over budget";

        std::vector<int> spentAfter(profile.lines.size(), 0);  // spent at this level on the lines after each, in priority
        // Runs from the last priority to the first because each sum builds on the one after it;
        // the last line keeps 0. With Music before Regrowth at level 7, Regrowth goes from 2 to 4,
        // which costs 9 - 2 = 7, so Music's entry is 7.
        for (std::size_t p = priority.size(); p-- > 0;) {
            const std::size_t line = priority[p];
            if (p + 1 < priority.size()) {
                const std::size_t next = priority[p + 1];
                spentAfter[line] = spentAfter[next] + SpecCost(row.skills[next]) - SpecCost(before[next]);
            }
        }
        std::vector<PathArrival> arrivals;
        for (std::size_t i = 0; i < profile.lines.size(); ++i) {
            const SpecLine& spec = profile.lines[i];
            const int skill = row.skills[i];
            // An empty cap means the line has no limit at this level, so each use below tests it
            // before dereferencing.
            const Cap cap = LineCap(spec.capRule, row.level);
            EXPECT_GE(skill, before[i]) << spec.caption << " fell";
            EXPECT_LE(skill, target.lines[i].skill) << spec.caption << " passed the plan";
            if (cap) {
                EXPECT_LE(skill, *cap) << spec.caption << " above its cap";
            }
            if (IsClosed(spec, row.level)) {
                EXPECT_EQ(skill, 1) << spec.caption << " rose while closed";
            }
            // A line may still rise if it is open, below its level in the plan, and its next level
            // is within the cap. Lines that have reached the plan are left out, since points left
            // beside them are no mistake.
            const bool couldStep =
                !IsClosed(spec, row.level) && skill < target.lines[i].skill && (!cap || skill + 1 <= *cap);
            if (couldStep) {
                // The next step costs skill + 1 points. At level 7 with Music first, Regrowth
                // stands at 4 with 4 points left, and the step to 5 costs 5, so stopping there is
                // right.
                EXPECT_GT(skill + 1, row.pointsLeft) << spec.caption << " could still take a step";
                // Adds back what later lines in the priority took at this level. If the step would
                // then be affordable, a less important line was served first, which the check of
                // the points left alone would not show.
                EXPECT_GT(skill + 1, row.pointsLeft + spentAfter[i])
                    << spec.caption << " was held back by points spent on a later line";
            }
            // The opening goes in ahead of the line's abilities, and lines go in class order. The
            // comparison below is by position, so this order is part of what is checked.
            if (spec.gateLevel == row.level) arrivals.push_back({i, {}, true});
            // Each item of the box's text that its text at the level before did not hold.
            const std::string text = ShownText(spec, skill, row.level);
            // Compares against the previous level's text only. A closed line shows empty text, so
            // on the level its gate opens everything it shows is new.
            const std::vector<std::string> old = Items(textsBefore[i]);
            for (const std::string& item : Items(text))
                if (std::find(old.begin(), old.end(), item) == old.end()) arrivals.push_back({i, item, false});
            textsBefore[i] = text;
        }
        // Must be fatal, because the loop below indexes both lists with the same `k`.
        ASSERT_EQ(row.arrivals.size(), arrivals.size());
        for (std::size_t k = 0; k < arrivals.size(); ++k) {
            EXPECT_EQ(row.arrivals[k].line, arrivals[k].line);
            EXPECT_EQ(row.arrivals[k].ability, arrivals[k].ability);
            EXPECT_EQ(row.arrivals[k].opens, arrivals[k].opens);
        }
        // Updated after all checks of the row, since both the test for falling levels and
        // `spentAfter` need the values of the level before.
        before = row.skills;
    }
    EXPECT_EQ(path.rows.back().skills, Skills(target)) << "the last row is not the plan";
}

TEST(LevellingPath, RandomPlansOfEveryClassWithRandomPrioritiesKeepEveryRule) {
    // A fixed seed repeats the same run with the same standard library. The distributions and
    // `std::shuffle` are implementation-defined, so another library may build other plans from it.
    std::mt19937 rng(20261225);
    int paths = 0, refused = 0;
    for (const ClassEntry& entry : Catalogue()) {
        for (int n = 0; n < 150; ++n) {
            std::string script;
            // Plans grow from 1 to 30 actions, each length coming up five times per class. They
            // may end over budget, or hold levels in a line that a later drop in level closed.
            const PlannerState plan = checks::RandomUserPlan(*entry.profile, rng, 1 + n % 30, script);
            const std::vector<std::size_t> priority = RandomPriority(plan.lines.size(), rng);
            const LevellingPathResult path = LevellingPath(*entry.profile, plan, priority);
            // Prints the script with any failure below, so the plan can be replayed in the plan
            // tool.
            SCOPED_TRACE(script);
            // `Reachable` decides which outcome is due without looking at the path's error, so a
            // wrong refusal and a wrong acceptance both fail.
            if (!Reachable(plan)) {
                EXPECT_FALSE(path.error.empty()) << "a plan no levelling can reach got a path";
                EXPECT_TRUE(path.rows.empty());
                ++refused;
                continue;
            }
            ASSERT_EQ(path.error, "");
            CheckPath(plan, priority, path);
            ++paths;
        }
    }
    // Both kinds of plan were tried.
    EXPECT_GT(paths, 1000);
    // Without these lower bounds, a generator that made plans of one kind would leave the other
    // branch untested while the test still passed.
    EXPECT_GT(refused, 50);
}

// The level is set before the moves because a slider's range depends on it: at level 6 a Bard's
// Regrowth stops at 6. A refused move fails the test but the state is still returned.
PlannerState Plan(const ClassProfile& profile, int level, std::initializer_list<std::pair<std::size_t, int>> moves) {
    PlannerState state = LoadPlanner(profile);
    ChangeLevel(state, level - kFirstLevel);
    for (const auto& [line, value] : moves) EXPECT_TRUE(MoveSlider(state, line, value));
    return state;
}

// `level` picks the row to look at, not the plan's level, which is 10 in every case. `priority`
// may be partial or empty, with the missing lines following in class order; `skills` is in class
// order whatever the priority.
struct PathRowCase {
    std::string name;
    std::vector<std::size_t> priority;
    int level;
    std::vector<int> skills;
    int pointsLeft;
};

class BardPathRows : public ::testing::TestWithParam<PathRowCase> {};

// Regrowth 6 and Music 6 at level 10: at level 6 (23 points) the line first
// in the priority takes its 20 points and the other gets one step.
TEST_P(BardPathRows, FollowTheDefinition) {
    const PathRowCase& c = GetParam();
    const PlannerState target = Plan(BardProfile, 10, {{0, 6}, {2, 6}});
    const LevellingPathResult path = LevellingPath(BardProfile, target, c.priority);
    ASSERT_EQ(path.error, "");
    // Rows start at the first level, so level 7 is at index 1; `at` throws if the path is too
    // short instead of reading past its end.
    const PathRow& row = path.rows.at(static_cast<std::size_t>(c.level - kFirstLevel));
    EXPECT_EQ(row.level, c.level);
    EXPECT_EQ(row.skills, c.skills);
    EXPECT_EQ(row.pointsLeft, c.pointsLeft);
}

// A Bard has 23, 33, 45 and 73 points in total at levels 6, 7, 8 and 10. In class order at level
// 7, Regrowth 6 takes 20 and Music 4 takes 9, leaving 4, one short of the next step. At level 8,
// Music 6 takes 20, so 45 - 40 = 5 are left.
INSTANTIATE_TEST_SUITE_P(
    Cases, BardPathRows,
    ::testing::Values(PathRowCase{"ClassOrderLevel6", {}, 6, {6, 1, 2, 1, 1}, 1},
                      PathRowCase{"ClassOrderLevel7", {}, 7, {6, 1, 4, 1, 1}, 4},
                      PathRowCase{"ClassOrderLevel8", {}, 8, {6, 1, 6, 1, 1}, 5},
                      PathRowCase{"ClassOrderLevel10", {}, 10, {6, 1, 6, 1, 1}, 33},
                      PathRowCase{"MusicFirstLevel6", {2}, 6, {2, 1, 6, 1, 1}, 1},
                      PathRowCase{"MusicFirstLevel7", {2, 0}, 7, {4, 1, 6, 1, 1}, 4}),
    [](const auto& test) { return test.param.name; });

// A plan that must get no path, with the exact message. `profile` is not owned and must outlive
// the case.
struct RefusalCase {
    std::string name;
    const ClassProfile* profile;
    std::vector<int> levels;  // chosen in turn; the moves come after the first
    std::vector<std::pair<std::size_t, int>> moves;
    std::string message;
};

class PathRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PathRefusals, SayWhy) {
    const RefusalCase& c = GetParam();
    PlannerState target = LoadPlanner(*c.profile);
    ChangeLevel(target, c.levels.front() - kFirstLevel);
    for (const auto& [line, value] : c.moves) ASSERT_TRUE(MoveSlider(target, line, value));
    // Later levels come after the moves, so a line can be raised while open and then closed. Lg
    // Weapons is set to 5 at level 20 and still holds it at level 6, below its gate of 10.
    for (std::size_t i = 1; i < c.levels.size(); ++i) ChangeLevel(target, c.levels[i] - kFirstLevel);
    const LevellingPathResult path = LevellingPath(*c.profile, target);
    EXPECT_TRUE(path.rows.empty());
    EXPECT_EQ(path.error, c.message);
}

// Regrowth 50 and Music 35 cost 1274 + 629 = 1903 against 1893 points, 10 too many. In the smaller
// case 14 + 5 + 5 = 24 against 23 is over by 1, which also checks the singular "point". Parry is
// tried at level 16, one below its gate.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathRefusals,
    ::testing::Values(
        RefusalCase{"OverBudget", &BardProfile, {50}, {{0, 50}, {2, 35}},
                    "the plan is over budget by 10 points at level 50"},
        RefusalCase{"OverBudgetByOne", &BardProfile, {6}, {{0, 5}, {1, 3}, {2, 3}},
                    "the plan is over budget by 1 point at level 6"},
        RefusalCase{"DisabledLineSetAtAHigherLevel", &HeroProfile, {20, 6}, {{4, 5}},
                    "Lg Weapons holds spec level 5 but is closed below level 10: levelling up to level 6 cannot reach it"},
        RefusalCase{"ClosedParrySetAtAHigherLevel", &BlademasterProfile, {20, 16}, {{5, 3}},
                    "Parry holds spec level 3 but is closed below level 17: levelling up to level 16 cannot reach it"}),
    [](const auto& test) { return test.param.name; });

TEST(LevellingPath, ResetGateLineSetAtAHigherLevelCountsAsOne) {
    // A Warden Parry set at level 20 is counted at 1 once the level drops below
    // its gate: the plan holds nothing levelling cannot reach.
    const std::size_t parry = 2;
    // The index is fixed, so this stops the test if the class's line order changes; otherwise the
    // rest would check another line.
    ASSERT_EQ(WardenProfile.lines[parry].caption, "Parry");
    PlannerState target = Plan(WardenProfile, 20, {{parry, 5}});
    ChangeLevel(target, 10 - kFirstLevel);
    const LevellingPathResult path = LevellingPath(WardenProfile, target);
    ASSERT_EQ(path.error, "");
    EXPECT_EQ(path.rows.back().skills[parry], 1);
}

TEST(LevellingPath, ArrivalsAreTheFirstLevelsReachingEachRow) {
    const PlannerState target = Plan(BardProfile, 10, {{0, 6}, {2, 6}});
    const LevellingPathResult path = LevellingPath(BardProfile, target);
    // Holds one list per line with one entry per row of its ability table: the first path level at
    // which the row is reached, or nothing if the path does not reach it.
    const AbilityArrivals arrivals = AbilityArrivalLevels(BardProfile, path);
    ASSERT_EQ(arrivals.size(), BardProfile.lines.size());
    for (std::size_t line = 0; line < arrivals.size(); ++line) {
        const auto& table = BardProfile.lines[line].abilityTable;
        ASSERT_EQ(arrivals[line].size(), table ? table->rows.size() : 0u);
        for (std::size_t r = 0; r < arrivals[line].size(); ++r) {
            // A row counts as reached once the line is open and its spec level is at least the
            // row's `lowest`. A step that jumps over several rows therefore gives them all the
            // same level.
            const int lowest = table->rows[r].lowest;
            std::optional<int> expected;
            for (const PathRow& row : path.rows)
                if (!expected && !IsClosed(BardProfile.lines[line], row.level) && row.skills[line] >= lowest)
                    expected = row.level;
            EXPECT_EQ(arrivals[line][r], expected) << BardProfile.lines[line].caption << " row " << r;
        }
    }
    // Music reaches 4 at level 7 in this path.
    const auto& music = BardProfile.lines[2].abilityTable->rows;
    // Music is at 2 on level 6 and at 4 on level 7, so the rows starting at 3 or 4 must both
    // arrive at 7.
    for (std::size_t r = 0; r < music.size(); ++r)
        if (music[r].lowest > 2 && music[r].lowest <= 4) {
            EXPECT_EQ(arrivals[2][r], 7);
        }
}

// `code` is the plan whose path is built in class order, `level` the row looked at, and `arrives`
// its whole text, empty when nothing is new.
struct ArrivesCase {
    std::string name;
    std::string code;
    int level;
    std::string arrives;
};

class ArrivesRows : public ::testing::TestWithParam<ArrivesCase> {};

// Only what is new on a line arrives: an ability its text already held at
// the level before is not named again; a gate opening is an arrival.
TEST_P(ArrivesRows, NameOnlyWhatIsNew) {
    const ArrivesCase& c = GetParam();
    const PlanFromCode plan = ReadPlanCode(c.code);
    // Must be fatal, because the plan is dereferenced right after it.
    ASSERT_TRUE(plan.state) << plan.error;
    const LevellingPathResult path = LevellingPath(*plan.state->profile, *plan.state);
    ASSERT_EQ(path.error, "");
    EXPECT_EQ(ArrivesText(*plan.state->profile, path.rows.at(static_cast<std::size_t>(c.level - kFirstLevel))),
              c.arrives);
}

// In the Bard plan Regrowth reaches 6 at once, and Music then stands at 2, 4, 6 and 8 on levels 6
// to 9. Music does rise at level 8, but its text stays the same, so nothing arrives.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrivesRows,
    ::testing::Values(
        ArrivesCase{"FirstLevelShowsEverything", "Bard 12 Regrowth=6 Music=8", 6,
                    "Regrowth: Major Resurgance(1), Chant of Healing(1); Music: Concussive Shout(1)"},
        // Music 2 to 4: Concussive Shout(1) gives way to its upgrade.
        ArrivesCase{"UpgradeArrives", "Bard 12 Regrowth=6 Music=8", 7,
                    "Music: Concussive Bellow(2), Confounding Cadence(1)"},
        ArrivesCase{"SameTextNothingArrives", "Bard 12 Regrowth=6 Music=8", 8, ""},
        ArrivesCase{"OnlyTheNewItems", "Bard 12 Regrowth=6 Music=8", 9, "Music: Concussive Yell(3), Befuddling Cadence(2)"},
        ArrivesCase{"GateWithoutAbilities", "Warden 20 Nurture=10 Parry=3", 15, "Parry opens"},
        ArrivesCase{"GateAndItsStyleAtOnce", "Blademaster 20 \"Celtic Dual=5\" Parry=2", 10,
                    "Celtic Dual opens: Celtic Dual styles 1->2"},
        ArrivesCase{"GateOfALineAtOne", "Blademaster 20", 17, "Parry opens"}),
    [](const auto& test) { return test.param.name; });

TEST(LevellingPath, GatedLinesGoalChoiceNamesWhereThePathOpensThem) {
    for (const auto& [profile, line, gate] :
         {std::tuple{&WardenProfile, std::size_t{2}, 15}, std::tuple{&BlademasterProfile, std::size_t{5}, 17}}) {
        // Every line stays at 1, so the arrival at the gate comes from the opening alone and not
        // from a step. Level 30 is above both gates.
        PlannerState target = LoadPlanner(*profile);
        ChangeLevel(target, 30 - kFirstLevel);
        const AbilityArrivals arrivals = AbilityArrivalLevels(*profile, LevellingPath(*profile, target));
        ASSERT_EQ(arrivals.at(line).size(), 1u);
        EXPECT_EQ(arrivals[line][0], gate);
        // The table's row 0 is choice 1, so the choices hold one entry ahead of the table's rows.
        EXPECT_EQ(GoalChoices(*profile, line, arrivals).at(1).text,
                  "spec 1 (path level " + std::to_string(gate) + "): Parry");
        // Below the gate the path never opens it.
        ChangeLevel(target, gate - 1 - kFirstLevel);
        EXPECT_EQ(AbilityArrivalLevels(*profile, LevellingPath(*profile, target))[line][0], std::nullopt);
    }
}

TEST(LevellingPath, LongestArrivalIsAnArrivalOfTheClass) {
    EXPECT_EQ(LongestArrivalText(WardenProfile), "Nurture: Benefactor's Encouragment(2)");
    EXPECT_EQ(LongestArrivalText(BlademasterProfile), "Celtic Dual opens: Celtic Dual styles 1->10");
    // Every arrival of every path of a class fits in its longest.
    std::mt19937 rng(7);
    for (const ClassEntry& entry : Catalogue()) {
        // The longest text has to bound every arrival the random paths show, so it is measured
        // once per class. Plans that are refused have no rows and add nothing to the check.
        const std::size_t longest = LongestArrivalText(*entry.profile).size();
        for (int n = 0; n < 20; ++n) {
            std::string script;
            const PlannerState plan = checks::RandomUserPlan(*entry.profile, rng, 10, script);
            for (const PathRow& row : LevellingPath(*entry.profile, plan).rows)
                for (const PathArrival& arrival : row.arrivals) {
                    const SpecLine& spec = entry.profile->lines[arrival.line];
                    const std::size_t size = spec.caption.size() + (spec.gateLevel > kFirstLevel ? 7 : 2) +
                                             arrival.ability.size();
                    EXPECT_LE(size, longest) << entry.profile->name << " " << arrival.ability;
                }
        }
    }
}

TEST(LevellingPath, TableHasALineForEachLevel) {
    const PlannerState target = Plan(BardProfile, 10, {{0, 6}, {2, 6}});
    const std::vector<std::size_t> priority{2};
    const std::string table = PathTable(BardProfile, LevellingPath(BardProfile, target, priority), priority);
    // `rfind` with position 0 looks only at the start of the text, so this checks a prefix. The
    // priority names Music alone, and the heading must show it completed with the other lines in
    // class order.
    EXPECT_EQ(table.rfind("Bard path to level 10, priority Music, Regrowth, Nurture, Blades, Blunts\n\n", 0), 0u)
        << table;
    EXPECT_NE(table.find("Level  Regrowth  Nurture  Music  Blades  Blunts  Points left  Arrives\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find("\n    6         2        1      6       1       1            1  "), std::string::npos) << table;
    // Two line ends for the title and the blank line, one for the column heading, and five for
    // levels 6 to 10.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2 + 1 + 5);
}

// The lowest level holding every wanted level, found by trying each level.
std::optional<int> SearchedGoalLevel(const ClassProfile& profile, const std::vector<WantedLevel>& wanted) {
    // Levels are tried upward, so the first that fits is the lowest. The cost is the same at each
    // level; what changes is the gates, the caps and the total.
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        int cost = 0;
        bool fits = true;
        for (const WantedLevel& w : wanted) {
            const SpecLine& spec = profile.lines[w.line];
            const Cap cap = LineCap(spec.capRule, level);
            fits = fits && !IsClosed(spec, level) && (!cap || w.skill <= *cap);
            // Each entry adds its full cost, so a line may stand in `wanted` only once here. Lines
            // not wanted stay at 1 and cost nothing, so an empty list fits at the first level.
            cost += SpecCost(w.skill);
        }
        if (fits && cost <= TotalPoints(level, profile.pointsPerLevel)) return level;
    }
    return std::nullopt;
}

// An empty `level` marks a goal no level can reach, and `answer` then gives the reason instead of
// the plan.
struct GoalCase {
    std::string name;
    const ClassProfile* profile;
    std::vector<WantedLevel> wanted;
    std::optional<int> level;
    std::string answer;
};

class Goals : public ::testing::TestWithParam<GoalCase> {};

TEST_P(Goals, LowestLevelOrWhatIsMissing) {
    const GoalCase& c = GetParam();
    const GoalResult goal = AbilityGoal(*c.profile, c.wanted);
    EXPECT_EQ(goal.level, c.level);
    // Checked against the search as well as the written number, so a wrong expectation in the
    // table also shows up.
    EXPECT_EQ(goal.level, SearchedGoalLevel(*c.profile, c.wanted));
    EXPECT_EQ(GoalAnswerText(*c.profile, goal), c.answer);
    // An unreachable goal has no plan, so there are no spec levels or code to check.
    if (!goal.level) return;
    std::vector<int> skills(c.profile->lines.size(), 1);
    for (const WantedLevel& w : c.wanted) skills[w.line] = w.skill;
    EXPECT_EQ(goal.skills, skills);
    // The plan's code replays to the plan.
    const PlanFromCode read = ReadPlanCode(GoalPlanCode(*c.profile, goal));
    ASSERT_TRUE(read.state) << read.error;
    EXPECT_EQ(read.state->level, *goal.level);
    EXPECT_EQ(Skills(*read.state), skills);
    EXPECT_EQ(read.state->pointsLeft, goal.pointsLeft);
}

// Regrowth 30 costs 464 and Music 25 costs 324; level 33 has 826 points, leaving 38. The answer
// names lines in class order although Music is given first. Regrowth 30 for a Druid uses up the
// total exactly, which must still count as reachable, and two lines at 50 cost 2 * 1274 = 2548,
// twice the total.
INSTANTIATE_TEST_SUITE_P(
    Cases, Goals,
    ::testing::Values(
        GoalCase{"GatedLine", &BlademasterProfile, {{5, 5}}, 17, "Reachable at level 17: Parry 5; 276 points to spare"},
        GoalCase{"HalfCappedLine", &NightshadeProfile, {{1, 20}}, 40, "Reachable at level 40: Blades 20; 1415 points to spare"},
        GoalCase{"CasterExactlyOnBudget", &DruidProfile, {{0, 30}}, 30, "Reachable at level 30: Regrowth 30; 0 points to spare"},
        GoalCase{"TwoLines", &BardProfile, {{2, 25}, {0, 30}}, 33,
                 "Reachable at level 33: Regrowth 30, Music 25; 38 points to spare"},
        GoalCase{"NothingWanted", &BardProfile, {}, 6, "Reachable at level 6: every line at 1; 23 points to spare"},
        GoalCase{"UnreachableByCap", &NightshadeProfile, {{1, 26}}, std::nullopt,
                 "Not reachable: Blades 26 is above its cap of 25 at level 50"},
        GoalCase{"UnreachableByPoints", &DruidProfile, {{0, 50}, {1, 50}}, std::nullopt,
                 "Not reachable: it costs 2548 points, 1274 points more than the 1274 of level 50"}),
    [](const auto& test) { return test.param.name; });

TEST(Goals, RandomWantsOfEveryClassMatchThePlainSearch) {
    std::mt19937 rng(1225);
    for (const ClassEntry& entry : Catalogue()) {
        const ClassProfile& profile = *entry.profile;
        for (int n = 0; n < 200; ++n) {
            std::vector<WantedLevel> wanted;
            // Each line is wanted about one time in three and appears once at most, as the search
            // requires. An empty list can come up too.
            for (std::size_t line = 0; line < profile.lines.size(); ++line)
                if (rng() % 3 == 0) wanted.push_back({line, std::uniform_int_distribution<int>(1, 45)(rng)});
            const GoalResult goal = AbilityGoal(profile, wanted);
            EXPECT_EQ(goal.level, SearchedGoalLevel(profile, wanted)) << profile.name << " goal " << n;
            // Exactly one of the two is present: a level for a reachable goal, a reason for any
            // other.
            EXPECT_EQ(goal.reason.empty(), goal.level.has_value());
        }
    }
}

}  // namespace
}  // namespace skillcalc

namespace skillcalc {
namespace {

// The keeping form by hand: each line at the higher of its plan level and its
// wanted level; the lowest level where every line above 1 and every wanted
// line is open and within its cap and the whole costs at most the total.
std::optional<int> SearchedKeepingLevel(const ClassProfile& profile, const std::vector<WantedLevel>& wanted,
                                        const PlannerState& plan) {
    // Only the plan's spec levels are used, not its level, so the answer may lie below it or above
    // it: a Bard at 40 can get 24, and a Blademaster at 6 can get 17.
    std::vector<int> skills = Skills(plan);
    // Kept apart from the spec levels because a wanted line at 1 must be open, while an unwanted
    // line at 1 may stay closed. The number 1 alone cannot tell them apart.
    std::vector<bool> needed(skills.size(), false);
    for (const WantedLevel& w : wanted) {
        skills[w.line] = std::max(skills[w.line], w.skill);
        needed[w.line] = true;
    }
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        int cost = 0;
        bool fits = true;
        for (std::size_t line = 0; line < skills.size(); ++line) {
            cost += SpecCost(skills[line]);
            if (skills[line] <= 1 && !needed[line]) continue;
            const SpecLine& spec = profile.lines[line];
            const Cap cap = LineCap(spec.capRule, level);
            fits = fits && !IsClosed(spec, level) && (!cap || skills[line] <= *cap);
        }
        if (fits && cost <= TotalPoints(level, profile.pointsPerLevel)) return level;
    }
    return std::nullopt;
}

PlannerState CodePlan(const std::string& code) {
    PlanFromCode read = ReadPlanCode(code);
    // Not fatal because the `ASSERT` macros need a function returning void. After an unreadable
    // code the caller gets a default state and the failure stays recorded.
    EXPECT_TRUE(read.state) << read.error;
    return read.state ? std::move(*read.state) : PlannerState{};
}

// `skills` is left empty for an unreachable goal, where the test returns before comparing it.
struct KeepingCase {
    std::string name;
    std::string code;  // the plan kept
    std::vector<WantedLevel> wanted;
    std::optional<int> level;
    std::vector<int> skills;  // the goal's plan
};

class KeepingGoals : public ::testing::TestWithParam<KeepingCase> {};

TEST_P(KeepingGoals, HoldThePlanAndTheWantedLevels) {
    const KeepingCase& c = GetParam();
    const PlannerState plan = CodePlan(c.code);
    const ClassProfile& profile = *plan.profile;
    const GoalResult goal = AbilityGoal(profile, c.wanted, plan);
    EXPECT_EQ(goal.level, c.level);
    EXPECT_EQ(goal.level, SearchedKeepingLevel(profile, c.wanted, plan));
    if (!goal.level) {
        EXPECT_FALSE(goal.reason.empty());
        return;
    }
    EXPECT_EQ(goal.skills, c.skills);
    const PlanFromCode read = ReadPlanCode(GoalPlanCode(profile, goal));
    ASSERT_TRUE(read.state) << read.error;
    EXPECT_EQ(read.state->level, *goal.level);
    EXPECT_EQ(Skills(*read.state), c.skills);
}

// Regrowth 16, Nurture 22 and Music 8 cost 135 + 252 + 35 = 422 points, so keeping Nurture moves
// the goal up to level 24. In the last case 1274 + 629 = 1903 exceeds the 1893 of level 50,
// although each line is within its cap.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepingGoals,
    ::testing::Values(
        // Nurture 22 is kept beside the wanted Regrowth 16 and Music 8.
        KeepingCase{"KeepsTheOtherLines", "Bard 40 Nurture=22", {{0, 16}, {2, 8}}, 24, {16, 22, 8, 1, 1}},
        // A wanted level below the plan's keeps the plan's.
        KeepingCase{"HigherOfPlanAndWanted", "Bard 40 Regrowth=30", {{0, 10}}, 30, {30, 1, 1, 1, 1}},
        // The plan's own line must be open: Parry 3 holds the level at 15 at least.
        KeepingCase{"KeptLineOpensFirst", "Warden 20 Parry=3", {{0, 2}}, 15, {2, 1, 3, 1, 1}},
        // A wanted line at 1 must be open too.
        KeepingCase{"WantedAtOneIsOpen", "Blademaster 6", {{5, 1}}, 17, {1, 1, 1, 1, 1, 1}},
        KeepingCase{"NotReachable", "Bard 50 Regrowth=50", {{2, 35}}, std::nullopt, {}}),
    [](const auto& test) { return test.param.name; });

TEST(KeepingGoals, RandomPlansAndWantsOfEveryClassMatchThePlainSearch) {
    std::mt19937 rng(2512);
    for (const ClassEntry& entry : Catalogue()) {
        const ClassProfile& profile = *entry.profile;
        for (int n = 0; n < 150; ++n) {
            std::string script;
            // The plan is not filtered, so it may be over budget or hold levels in a closed line.
            // The goal must still find the lowest level that carries them, or give a reason.
            const PlannerState plan = checks::RandomUserPlan(profile, rng, 1 + n % 10, script);
            std::vector<WantedLevel> wanted;
            for (std::size_t line = 0; line < profile.lines.size(); ++line)
                if (rng() % 3 == 0) wanted.push_back({line, std::uniform_int_distribution<int>(1, 40)(rng)});
            const GoalResult goal = AbilityGoal(profile, wanted, plan);
            SCOPED_TRACE(script);
            EXPECT_EQ(goal.level, SearchedKeepingLevel(profile, wanted, plan)) << profile.name << " goal " << n;
            EXPECT_EQ(goal.reason.empty(), goal.level.has_value());
        }
    }
}

// `apply` is the text for a goal that drops the plan's other lines, `keeping` the one for a goal
// that holds them. `canApply` says the first goal is reachable and `changes` that applying it
// would alter the plan; a plan already at its goal has the first without the second.
struct AnswerCase {
    std::string name;
    std::string code;  // the plan shown
    std::vector<WantedLevel> wanted;
    std::string apply;
    std::string keeping;
    bool canApply;
    bool changes;
};

class GoalAnswerTexts : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(GoalAnswerTexts, SayWhatApplyDoesToThePlan) {
    const AnswerCase& c = GetParam();
    const PlannerState plan = CodePlan(c.code);
    const GoalAnswers answers = AnswerGoals(*plan.profile, c.wanted, plan);
    EXPECT_EQ(answers.applyText, c.apply);
    EXPECT_EQ(answers.keepingText, c.keeping);
    EXPECT_EQ(answers.canApply, c.canApply);
    EXPECT_EQ(answers.applyChanges, c.changes);
    // Ties the two flags to `GoalChangesPlan`, so both ways of asking must agree, also for a goal
    // that cannot be reached.
    EXPECT_EQ(answers.canApply && answers.applyChanges, GoalChangesPlan(answers.goal, plan));
}

// A wanted level of 0 counts as no choice. Music 51 costs 1325, which level 50 can pay, so Apply
// names only the cap; with Regrowth 50 kept, the cost is 1325 + 1274 = 2599, 706 over 1893, and
// the keeping text gives both reasons.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoalAnswerTexts,
    ::testing::Values(
        AnswerCase{"NothingWanted", "Bard 40 Nurture=22", {{0, 0}}, "Choose the abilities you want", "", false, false},
        AnswerCase{"OtherLinesFall", "Bard 40 Nurture=22 Blades=3", {{0, 16}, {2, 8}},
                   "Apply: level 16, Regrowth 16, Music 8; Nurture falls from 22 to 1, Blades falls from 3 to 1",
                   "Apply, keeping the plan: level 24, Regrowth 16, Nurture 22, Music 8, Blades 3", true, true},
        AnswerCase{"NothingFalls", "Bard 6", {{0, 16}, {2, 8}}, "Apply: level 16, Regrowth 16, Music 8",
                   "Apply, keeping the plan: level 16, Regrowth 16, Music 8", true, true},
        AnswerCase{"AlreadyThePlan", "Bard 16 Regrowth=16 Music=8", {{0, 16}, {2, 8}},
                   "Apply: level 16, Regrowth 16, Music 8; the plan is already this: Apply changes nothing",
                   "Apply, keeping the plan: level 16, Regrowth 16, Music 8; the plan is already this: Apply changes "
                   "nothing",
                   true, false},
        AnswerCase{"NotReachable", "Bard 50 Regrowth=50", {{2, 51}},
                   "Not reachable: Music 51 is above its cap of 50 at level 50",
                   "Apply, keeping the plan: not reachable: Music 51 is above its cap of 50 at level 50; it costs "
                   "2599 points, 706 points more than the 1893 of level 50",
                   false, false}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace skillcalc

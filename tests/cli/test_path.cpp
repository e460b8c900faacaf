// SPDX-License-Identifier: GPL-3.0-or-later
// The levelling path and ability goals: --path, --priority, --goal and the
// script's path and goal commands.

#include "CliJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace skillcalc::cli_test {
namespace {

// Runs the tool with path and goal requests and compares its answers with stored text, JSON and
// exit statuses. The parameterized suite covers one-shot calls by looking for a fragment in each
// output stream, while the separate tests read JSON rows and script replies by position. The
// expected numbers share one price rule: raising a line to level N costs N, so a line at N has
// cost N(N+1)/2 - 1 points in total. Several tests tie two answers together: the last path row
// must equal the plan itself, and a goal's code must replay to the same level and points left.
struct PathCase {
    std::string name;
    std::vector<std::string> arguments;
    int status;
    std::string out;  // a part of standard output
    std::string err;  // a part of standard error
};

// The empty fixture only gives the cases a suite name and a parameter type. No state passes from
// one case to the next, and each starts its own run of the tool.
class PathAndGoal : public ::testing::TestWithParam<PathCase> {};

// Status 0 goes with an answer, 1 with a plan or goal that the rules refuse, and 2 with arguments
// that cannot be used. A status 1 run may still print an answer beside its message, as the case
// with the refused 'Regrowth=11' does.
TEST_P(PathAndGoal, AnswerOrSayWhy) {
    const PathCase& c = GetParam();
    const CliResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    // An empty fragment is found at position 0 of any text, so this check and the next pass by
    // themselves when a case leaves the part empty. The stricter checks below cover what an empty
    // part leaves open.
    EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    // A case that names no message demands a silent standard error, so an unexpected warning fails
    // it even when the status and the answer are right.
    if (c.err.empty()) {
        EXPECT_EQ(result.err, "");
    }
    // Only usage errors are held to an empty standard output. A status 1 case with an empty out
    // part makes no statement about what was printed there.
    if (c.status == 2) {
        EXPECT_EQ(result.out, "") << "a usage error printed an answer";
        EXPECT_EQ(Lines(result.err).size(), 1u) << "a usage error is one line:\n" << result.err;
    }
}

// The first table row shows the price rule: at level 6 a Bard has 23 points, Music 6 costs 20 and
// Regrowth 2 costs 2, which leaves the printed 1. With '4, crit' a number and a prefix name the
// same fourth Nightshade line, hence the complaint about a repeated name. The wrong priority
// beside 'Regrowth=11' must give status 2, not the 1 of a refused step, so it is read first. For
// --keeping, Regrowth 16, Nurture 22 and Music 8 cost 135 + 252 + 35 = 422 points, and the 15 to
// spare make 437 at level 24.
INSTANTIATE_TEST_SUITE_P(
    Cli, PathAndGoal,
    ::testing::Values(
        PathCase{"PathTableInPriority",
                 {"--path", "Bard", "12", "Regrowth=8", "Music=8", "--priority", "music"},
                 0,
                 "Bard path to level 12, priority Music, Regrowth, Nurture, Blades, Blunts\n\n"
                 "Level  Regrowth  Nurture  Music  Blades  Blunts  Points left  Arrives\n"
                 "    6         2        1      6       1       1            1  Music: Concussive Bellow(2), "
                 "Confounding Cadence(1)\n",
                 ""},
        PathCase{"PathEndsAtThePlan", {"--path", "Bard", "8", "Regrowth=8"}, 0,
                 "    8         8        1      1       1       1           10  Regrowth: Major Revival(2)", ""},
        PathCase{"PathOfOverBudgetPlan", {"--path", "Bard", "50", "Regrowth=50", "Music=35"}, 1, "",
                 "skillcalc-cli: no path: the plan is over budget by 10 points at level 50\n"},
        PathCase{"PathOfClosedLineAboveOne", {"--path", "Hero", "20", "Lg Weapons=5", "6"}, 1, "",
                 "no path: Lg Weapons holds spec level 5 but is closed below level 10"},
        PathCase{"PathAfterARefusedStepIsStillPrinted", {"--path", "Bard", "10", "Regrowth=11"}, 1,
                 "   10         1        1      1       1       1           73\n", "'Regrowth=11' refused"},
        PathCase{"PriorityByNumberAndPrefix", {"--path", "Nightshade", "8", "stealth=4", "--priority", "4, crit"}, 2,
                 "", "Critical Strike is named twice in the priority"},
        PathCase{"PriorityUnknownLine", {"--path", "Bard", "10", "--priority", "Regrowth,Lute"}, 2, "",
                 "--priority: Bard has no line 'Lute'"},
        PathCase{"PriorityReadBeforeAnyStep", {"--path", "Bard", "10", "Regrowth=11", "--priority", "Lute"}, 2, "",
                 "--priority: Bard has no line 'Lute'"},
        PathCase{"PriorityEmptyName", {"--path", "Bard", "--priority", "Regrowth,,Music"}, 2, "", "entry 2 of the priority 'Regrowth,,Music' is empty"},
        PathCase{"PriorityNeedsPath", {"Bard", "--priority", "Music"}, 2, "", "--priority"},
        PathCase{"GoalText", {"--goal", "Bard", "Regrowth=30", "Music=25"}, 0,
                 "Reachable at level 33: Regrowth 30, Music 25; 38 points to spare\n"
                 "Bard 33 Regrowth=30 Nurture=1 Music=25 Blades=1 Blunts=1\n",
                 ""},
        PathCase{"GoalOfAGatedLine", {"--goal", "Blademaster", "parry=1"}, 0, "Reachable at level 17: Parry 1;", ""},
        PathCase{"GoalUnreachableByCap", {"--goal", "Nightshade", "2=26"}, 1, "",
                 "skillcalc-cli: Not reachable: Blades 26 is above its cap of 25 at level 50\n"},
        PathCase{"GoalUnreachableByPoints", {"--goal", "Druid", "Regrowth=50", "Nurture=50"}, 1, "",
                 "Not reachable: it costs 2548 points, 1274 points more than the 1274 of level 50"},
        PathCase{"GoalBelowOne", {"--goal", "Bard", "Regrowth=0"}, 2, "", "must be a whole number from 1 up"},
        PathCase{"GoalLineTwice", {"--goal", "Bard", "Regrowth=5", "reg=6"}, 2, "", "Regrowth is wanted twice"},
        PathCase{"GoalTakesNoLevel", {"--goal", "Bard", "30", "Regrowth=5"}, 2, "", "'30' is not LINE=N"},
        PathCase{"GoalNeedsWords", {"--goal", "Bard"}, 2, "", "name the spec levels wanted"},
        PathCase{"GoalUnknownClass", {"--goal", "Bart", "Regrowth=5"}, 2, "", "unknown class 'Bart'"},
        PathCase{"GoalAndPathTogether", {"--goal", "--path", "Bard", "Regrowth=5"}, 2, "", "excludes"},
        PathCase{"PathGateOpens", {"--path", "Warden", "15", "Parry=3"}, 0,
                 "   15         1        1      3       1       1          164  Parry opens\n", ""},
        PathCase{"KeepingHoldsThePlansOtherLines",
                 {"--goal", "Bard", "Regrowth=16", "Music=8", "--keeping", "Bard 40 Nurture=22"}, 0,
                 "Reachable at level 24: Regrowth 16, Nurture 22, Music 8; 15 points to spare\n"
                 "Bard 24 Regrowth=16 Nurture=22 Music=8 Blades=1 Blunts=1\n",
                 ""},
        PathCase{"KeepingTakesTheHigherLevel", {"--goal", "Bard", "Regrowth=10", "--keeping", "Bard 40 Regrowth=30"},
                 0, "Reachable at level 30: Regrowth 30;", ""},
        PathCase{"KeepingUnreachable", {"--goal", "Bard", "Music=35", "--keeping", "Bard 50 Regrowth=50"}, 1, "",
                 "skillcalc-cli: Not reachable: it costs 1903 points, 10 points more than the 1893 of level 50\n"},
        PathCase{"KeepingAnotherClass", {"--goal", "Bard", "Regrowth=5", "--keeping", "Warden 40"}, 2, "",
                 "--keeping: the plan code 'Warden 40' is a Warden plan, not a Bard plan"},
        PathCase{"KeepingABrokenCode", {"--goal", "Bard", "Regrowth=5", "--keeping", "Bard 40 Lute=3"}, 2, "",
                 "--keeping: the plan code 'Bard 40 Lute=3': Word 3 'Lute=3': Bard has no line 'Lute'"},
        PathCase{"KeepingNeedsGoal", {"Bard", "--keeping", "Bard 40"}, 2, "", "--keeping requires --goal"}),
    CaseName<PathCase>);

using OrderedJson = nlohmann::ordered_json;

// Returns the keys in the order the object holds them. That is the printed order only because the
// argument is an ordered_json; the default nlohmann::json sorts its keys, and a check of key order
// on it would prove nothing.
std::vector<std::string> Keys(const OrderedJson& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// The plan words are kept apart from the options because they are used twice, once for the path
// and once for the plain plan that the last row is compared with.
TEST(PathJson, RowsPerLevelInKeyOrderEndingAtThePlan) {
    const std::vector<std::string> plan{"Nightshade", "30", "stealth=20", "blades=15", "crit=10"};
    std::vector<std::string> arguments{"--path", "--json"};
    arguments.insert(arguments.end(), plan.begin(), plan.end());
    const CliResult result = RunCli(arguments);
    // This has to stop the test rather than only record a failure, since parsing an error run's
    // output as JSON would throw.
    ASSERT_EQ(result.status, 0) << result.err;
    const OrderedJson rows = OrderedJson::parse(result.out);
    // One row for each level from 6 to 30, both included, makes 25. Row index i therefore stands
    // for level i + 6, which the fixed indexes further down rely on.
    ASSERT_EQ(rows.size(), 25u);
    for (const OrderedJson& row : rows) {
        EXPECT_EQ(Keys(row), (std::vector<std::string>{"level", "skills", "used", "pointsLeft", "opens"}));
        // An entry has one of two shapes: a line with the ability it gains, or a line with a flag
        // that it has opened. The key lists are compared whole, so an entry with both keys, or
        // with the keys in another order, fails.
        for (const OrderedJson& change : row.at("opens")) {
            const std::vector<std::string> keys = Keys(change);
            EXPECT_TRUE(keys == (std::vector<std::string>{"line", "ability"}) ||
                        keys == (std::vector<std::string>{"line", "opens"}))
                << change;
        }
    }
    // One entry per arriving ability, and the gate's opening as an arrival.
    EXPECT_EQ(rows[2].at("opens"), OrderedJson::parse(R"([{"line": "Blades", "ability": "Blades styles 1->2"},
        {"line": "Critical Strike", "ability": "Critical Strike styles 1->2"}])"));
    // Row 4 is level 10, where Parry becomes available. It is reported although the plan asks for
    // no Parry level.
    EXPECT_EQ(rows[4].at("opens"), OrderedJson::parse(R"([{"line": "Parry", "opens": true}])"));
    EXPECT_EQ(rows.front().at("level"), 6);
    // Asks for the state of the same plan without --path. The immediately called lambda builds the
    // argument list in place, leaving the shared plan words unchanged.
    const CliResult state = RunCli([&] {
        std::vector<std::string> words = plan;
        words.push_back("--json");
        return words;
    }());
    const Json planState = Json::parse(state.out);
    std::vector<int> skills;
    // Collects the levels in the order of the state's lines, which must be the order of the skills
    // array in a path row, because the two are compared element by element.
    for (const Json& line : planState.at("lines")) skills.push_back(line.at("skill"));
    EXPECT_EQ(rows.back().at("skills").get<std::vector<int>>(), skills);
    EXPECT_EQ(rows.back().at("pointsLeft").get<int>(), planState.at("pointsLeft").get<int>());
}

// Closes the circle from goal to plan: the code in the answer is run as a command line, and the
// resulting state must agree with the answer on level and points left and hold both wanted levels.
TEST(GoalJson, LevelCodeAndPointsLeftAndTheCodeReplays) {
    const CliResult result = RunCli({"--goal", "--json", "Ranger", "Pathfinding=20", "Blades=10"});
    ASSERT_EQ(result.status, 0) << result.err;
    const OrderedJson goal = OrderedJson::parse(result.out);
    EXPECT_EQ(Keys(goal), (std::vector<std::string>{"level", "code", "pointsLeft"}));
    // The code goes through a shell rather than as one argument, so that its words are split and
    // unquoted as they would be when typed.
    const CliResult replayed = RunCliThroughShell(goal.at("code").get<std::string>() + " --json");
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    const Json state = Json::parse(replayed.out);
    EXPECT_EQ(state.at("level").get<int>(), goal.at("level").get<int>());
    EXPECT_EQ(state.at("pointsLeft").get<int>(), goal.at("pointsLeft").get<int>());
    EXPECT_EQ(LineOf(state, "Pathfinding").at("skill"), 20);
    EXPECT_EQ(LineOf(state, "Blades").at("skill"), 10);
}

// Each of the 13 script lines gives one answer, so an answer's index is its command's position
// counted from 0. Adding or removing a script line shifts the later indexes.
TEST(ScriptPathAndGoal, AnswerForTheOpenPlanAndRefuseAsOtherCommandsDo) {
    const CliResult result = RunCli({"--script", "--json"},
                                    "path\n"
                                    "open Bard\n"
                                    "level 10\n"
                                    "set Regrowth 6\n"
                                    "set Music 6\n"
                                    "PATH music, regrowth\n"
                                    "path\n"
                                    "path Lute\n"
                                    "goal Regrowth=30 Music=25\n"
                                    "goal Regrowth=51\n"
                                    "goal\n"
                                    "level 6\n"
                                    "path\n");
    // The refused commands make the final status 1, but they do not end the script: the commands
    // after them are still answered.
    EXPECT_EQ(result.status, 1);
    const std::vector<Json> answers = JsonLines(result.out);
    // Stops here on a wrong count, since the indexes below would otherwise reach past the end of
    // the vector.
    ASSERT_EQ(answers.size(), 13u) << result.out;
    EXPECT_EQ(answers[0].at("error"), "no class is open; start with 'open CLASS'");
    const Json& musicFirst = answers[5].at("path");
    ASSERT_EQ(musicFirst.size(), 5u);
    // Music comes first: at level 6 it takes 20 of the 23 points for level 6, and the 3 left pay
    // for Regrowth 2. The upper-case PATH shows that the command word is accepted in either case.
    EXPECT_EQ(musicFirst[0].at("skills"), Json::parse("[2, 1, 6, 1, 1]"));
    // Without a priority the order is that of the class's lines, so Regrowth now gets the 20
    // points and Music stops at 2. The priority of the command before has not stuck. Both orders
    // have the same plan to reach, shown by the row for level 10.
    EXPECT_EQ(answers[6].at("path")[0].at("skills"), Json::parse("[6, 1, 2, 1, 1]"));
    EXPECT_EQ(answers[6].at("path")[4].at("skills"), Json::parse("[6, 1, 6, 1, 1]"));
    EXPECT_NE(answers[7].at("error").get<std::string>().find("Bard has no line 'Lute'"), std::string::npos);
    // The goal starts from a fresh plan, not from the open one, and does not alter the open one
    // either: the last path command still finds Regrowth and Music at 6.
    EXPECT_EQ(answers[8], Json::parse(R"({"level": 33, "code": "Bard 33 Regrowth=30 Nurture=1 Music=25 Blades=1 Blunts=1", "pointsLeft": 38})"));
    EXPECT_EQ(answers[9].at("error"), "Not reachable: Regrowth 51 is above its cap of 50 at level 50");
    EXPECT_NE(answers[10].at("error").get<std::string>().find("usage: goal [--keeping] LINE=N"), std::string::npos);
    // At level 6 the plan is over budget: 40 points of 23.
    EXPECT_EQ(answers[12].at("error"), "no path: the plan is over budget by 17 points at level 6");
}

// The script form of --keeping takes no plan code; the open plan plays that part. Its Nurture 22
// joins the wanted lines, so the level, code and points left match those of the one-shot case that
// keeps 'Bard 40 Nurture=22'.
TEST(ScriptPathAndGoal, GoalKeepingAnswersForTheOpenPlan) {
    const CliResult result = RunCli({"--script", "--json"},
                                    "open Bard\n"
                                    "level 40\n"
                                    "set Nurture 22\n"
                                    "goal --keeping Regrowth=16 Music=8\n"
                                    "goal --keeping Music=51\n"
                                    "goal --keeping\n");
    EXPECT_EQ(result.status, 1);
    const std::vector<Json> answers = JsonLines(result.out);
    ASSERT_EQ(answers.size(), 6u) << result.out;
    EXPECT_EQ(answers[3], Json::parse(R"({"level": 24, "code": "Bard 24 Regrowth=16 Nurture=22 Music=8 Blades=1 Blunts=1", "pointsLeft": 15})"));
    EXPECT_EQ(answers[4].at("error"), "Not reachable: Music 51 is above its cap of 50 at level 50");
    // Keeping levels is not a goal in itself: with no line named, the command is refused even
    // though the open plan holds Nurture 22.
    EXPECT_NE(answers[5].at("error").get<std::string>().find("name the spec levels wanted"), std::string::npos);
}

// In text mode the path's rows and the goal's two lines are joined with ' | ', so that a reader
// can still match answers to commands by counting lines. Regrowth 6 costs 20 points, leaving 3 of
// 23 at level 6 and 13 of 33 at level 7.
TEST(ScriptPathAndGoal, TextAnswersAreOneLineEach) {
    const CliResult result =
        RunCli({"--script"}, "open Bard\nlevel 7\nset Regrowth 6\npath\ngoal Music=10\n");
    ASSERT_EQ(result.status, 0) << result.out;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "Bard path: 6: 6 1 1 1 1 (3 left) | 7: 6 1 1 1 1 (13 left)");
    EXPECT_EQ(lines[4], "Reachable at level 10: Music 10; 19 points to spare | Bard 10 Regrowth=1 Nurture=1 Music=10 "
                        "Blades=1 Blunts=1");
}

}  // namespace
}  // namespace skillcalc::cli_test

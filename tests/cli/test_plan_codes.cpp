// SPDX-License-Identifier: GPL-3.0-or-later
// The plan tool's additions to one-shot plans: --code, plan codes as
// arguments (prefixes, quotes, later levels), refusals that say what would
// help, --color with NO_COLOR, --compare, and the pointers in --help.

#include "CliJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>

namespace skillcalc::cli_test {
namespace {

// Checks plan codes from both sides: that the tool prints the right one for a plan, and that it
// accepts or refuses codes and plan words as arguments. Three parameterized suites cover printing,
// refusing and colouring, and each case starts fresh runs of the tool. The single tests after them
// compare whole table rows or look for fixed parts of the output. A printed code counts as right
// only if it also replays through a shell to the same JSON state, so quoting and word order are
// tested along with the text.
struct CodeCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string code;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type. Without it a failing parameter would be shown as a dump of the struct's bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class PrintsCode : public ::testing::TestWithParam<CodeCase> {};

// Runs the tool three times: for the code, for the state of the original words, and for the state
// of the code. Comparing the last two whole means that nothing in the JSON state may be lost in
// the code.
TEST_P(PrintsCode, OfThePlanAndTheCodeReplaysItThroughAShell) {
    const CodeCase& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--code");
    const CliResult result = RunCli(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.code + "\n");

    // The code is an argument list: given to a shell, it plans the same state.
    std::vector<std::string> json = c.arguments;
    // Built from the case's own words again, not from the list above, because that one already
    // ends in --code.
    json.push_back("--json");
    const CliResult direct = RunCli(json);
    // A caption with blanks is one word only while its quotes are read, which is the shell's work.
    // Passing the code as a single argument would not test that.
    const CliResult replayed = RunCliThroughShell(c.code + " --json");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(Json::parse(replayed.out), Json::parse(direct.out));
}

// A code lists every open line, even at 1, and leaves closed ones out, as Parry for a Warden at
// level 10. In the last case two lines at 40 cost 819 points each, 1638 together, more than level
// 40 provides. The code therefore starts at level 46, where both steps are accepted, and ends with
// 40 to bring the plan down; starting at 40 would get a step refused.
INSTANTIATE_TEST_SUITE_P(
    PlanTool, PrintsCode,
    ::testing::Values(
        CodeCase{"OverBudgetBard", {"Bard", "50", "Regrowth=50", "Music=35"},
                 "Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1"},
        CodeCase{"FreshPlanAtLevelSix", {"Druid"}, "Druid 6 Regrowth=1 Nurture=1 Nature=1"},
        CodeCase{"CaptionsWithBlanksQuoted", {"Nightshade", "20", "stealth=10", "crit=5"},
                 "Nightshade 20 \"Stealth / Distractions=10\" Blades=1 Piercing=1 \"Critical Strike=5\" Envenom=1 "
                 "\"Celtic Dual=1\" Parry=1 Climb=1"},
        CodeCase{"ClosedLineLeftOut", {"Warden", "10", "Regrowth=4"}, "Warden 10 Regrowth=4 Nurture=1 Blades=1 Blunts=1"},
        CodeCase{"OverBudgetAfterALowerLevel", {"Bard", "50", "Regrowth=40", "Music=40", "40"},
                 "Bard 46 Regrowth=40 Nurture=1 Music=40 Blades=1 Blunts=1 40"}),
    CaseName<CodeCase>);

TEST(PlanTool, CodeAsJsonIsOneObjectWithTheCode) {
    const CliResult result = RunCli({"Bard", "10", "Music=4", "--code", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces. Equality with the whole object also rules out further keys.
    EXPECT_EQ(Json::parse(result.out), (Json{{"code", "Bard 10 Regrowth=1 Nurture=1 Music=4 Blades=1 Blunts=1"}}));
}

// Words apply from left to right: Regrowth is raised at level 50, and the second level then lowers
// the plan to 40. Regrowth keeps its 40, which is exactly the most that level 40 allows.
TEST(PlanTool, LaterLevelChangesTheLevelWhereItStands) {
    const CliResult result = RunCli({"Bard", "50", "Regrowth=40", "40", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Json state = Json::parse(result.out);
    EXPECT_EQ(state.at("level"), 40);
    EXPECT_EQ(LineOf(state, "Regrowth").at("position"), 40);
}

// One command line that must fail, with its exact status and a fragment of the message. The
// fragment usually holds the remedy, such as the level at which a line opens.
struct RefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string message;  // part of the one stderr line
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refuses : public ::testing::TestWithParam<RefusalCase> {};

// Standard error must be exactly one line, so a message that wraps or is followed by usage text
// fails. Standard output is not looked at here.
TEST_P(Refuses, NamingWhatWouldMakeItPossible) {
    const RefusalCase& c = GetParam();
    const CliResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
}

// A step that the game rules refuse gives status 1, words that cannot be read give 2. Inside
// --compare even a refused step gives 2, as 'Warden 10 Parry=2' shows. The points limit lets a
// line overshoot: after Regrowth 50 a Bard has 1893 - 1274 = 619 points, yet Music 35, costing
// 629, is still accepted and leaves -10, while 36 is refused.
INSTANTIATE_TEST_SUITE_P(
    PlanTool, Refuses,
    ::testing::Values(
        RefusalCase{"ClosedLine", {"Warden", "10", "Parry=3"}, 1,
                    "'Parry=3' refused: the Parry slider is disabled at level 10 (it stays at 1): Parry opens at level 15"},
        RefusalCase{"HalfTheLevel", {"Nightshade", "40", "Parry=21"}, 1,
                    "Parry allows 1 to 20 at level 40 (half the level); 21 needs level 42"},
        RefusalCase{"TheLevel", {"Bard", "10", "Regrowth=11"}, 1,
                    "Regrowth allows 1 to 10 at level 10 (the level); 11 needs level 11"},
        RefusalCase{"PointsLeft", {"Bard", "50", "Regrowth=50", "Music=36"}, 1,
                    "Music allows 1 to 35 at level 50 (what the points left allow); 36 needs 12 more points left"},
        RefusalCase{"AmbiguousPrefix", {"Nightshade", "20", "c=3"}, 2,
                    "'c' could be more than one Nightshade line: Critical Strike, Celtic Dual, Climb"},
        RefusalCase{"LaterWordNeitherStepNorLevel", {"Bard", "20", "Regrowth=3", "more"}, 2,
                    "malformed step 'more': expected LINE=N or a level"},
        RefusalCase{"LaterLevelOutOfRange", {"Bard", "20", "Regrowth=3", "51"}, 2, "bad level '51'"},
        RefusalCase{"BadColourMode", {"Bard", "--color=blue"}, 2, "--color"},
        RefusalCase{"CodeWithScript", {"--script", "--code"}, 2, "--script takes no --code"},
        RefusalCase{"CompareWithOneCode", {"--compare", "Bard 50"}, 2, "--compare"},
        RefusalCase{"CompareWithAClass", {"Bard", "--compare", "Bard 50", "Bard 40"}, 2, "--compare takes no CLASS"},
        RefusalCase{"CompareUnreadableCode", {"--compare", "Bard 50", "Bard 50 Nowhere=3"}, 2,
                    "second plan code 'Bard 50 Nowhere=3': Word 3 'Nowhere=3': Bard has no line 'Nowhere'"},
        RefusalCase{"CompareRefusedStep", {"--compare", "Warden 10 Parry=2", "Bard 50"}, 2,
                    "first plan code 'Warden 10 Parry=2': Word 3 'Parry=2' cannot be applied: Parry opens at level 15"},
        // The parser's bracket lists would make several words of one.
        RefusalCase{"BracketListOfPlanWords", {"Bard", "[10,Regrowth=5]"}, 2,
                    "'[10,Regrowth=5]': a word in brackets is refused, not split at its commas"},
        RefusalCase{"BracketListOfCodes", {"--compare", "[Bard 10,Bard 20]"}, 2,
                    "'[Bard 10,Bard 20]': a word in brackets is refused, not split at its commas"},
        // An escaped trailing blank stays in its word, in a code as in a shell.
        RefusalCase{"TrailingBlankInAWord", {"Bard", "10", "Regrowth=5 "}, 2,
                    "malformed step 'Regrowth=5 ': N must be a whole number"},
        RefusalCase{"EscapedTrailingBlankInACode", {"--compare", "Bard 10 Regrowth=5\\ ", "Bard 10"}, 2,
                    "first plan code 'Bard 10 Regrowth=5\\ ': Word 3 'Regrowth=5 ': malformed step 'Regrowth=5 ': N "
                    "must be a whole number"},
        RefusalCase{"EscapedTrailingBlankInAClassName", {"--compare", "Bard 10", "Bard\\ "}, 2,
                    "second plan code 'Bard\\ ': Not a plan code: it starts with 'Bard ', not with a class name"}),
    CaseName<RefusalCase>);

// The options are appended to the command line, terminal selects a pseudo-terminal instead of a
// pipe, and the environment entries reach the tool only on the terminal path.
struct ColourCase {
    const char* name;
    std::vector<std::string> options;
    bool terminal;
    std::vector<std::string> environment;
    bool coloured;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class Colour : public ::testing::TestWithParam<ColourCase> {};

// Every case runs twice, on a plain plan and on a comparison, because both print points left and
// must follow the same colour decision. The plan is over budget on purpose, since the coloured
// text is the '-10!' mark.
TEST_P(Colour, FollowsTheOptionTheTerminalAndNoColor) {
    const ColourCase& c = GetParam();
    // The loop variable is a copy, so the case's options can be appended without touching the list
    // being walked.
    for (std::vector<std::string> arguments :
         {std::vector<std::string>{"Bard", "50", "Regrowth=50", "Music=35"},
          std::vector<std::string>{"--compare", "Bard 50 Regrowth=50 Music=35", "Bard 50"}}) {
        SCOPED_TRACE(arguments.front());
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        CliResult result;
        if (c.terminal) {
            // Set by the call when a pseudo-terminal could be had. Where there is none, the case
            // is skipped and not failed.
            bool available = false;
            result = RunCliOnTerminal(arguments, available, c.environment);
            if (!available) GTEST_SKIP() << "no pseudo-terminal";
        } else {
            // The pipe call passes no environment on. A case that set one without a terminal would
            // have it silently ignored, so it is stopped here.
            ASSERT_TRUE(c.environment.empty());
            result = RunCli(arguments);
        }
        ASSERT_EQ(result.status, 0) << result.err;
        // Checked before the colour, so that output lacking the mark altogether cannot pass as
        // uncoloured.
        EXPECT_NE(result.out.find("-10!"), std::string::npos) << result.out;
        // The mark must sit directly between the red and reset sequences. Both sides are truth
        // values, so one line checks coloured and uncoloured cases alike.
        EXPECT_EQ(result.out.find("\x1b[31m-10!\x1b[0m") != std::string::npos, c.coloured) << result.out;
        // Rules out every escape sequence, not just the red one around the mark.
        if (!c.coloured) {
            EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
        }
    }
}

// The cases give the order of precedence: an explicit always or never decides alone, whatever
// NO_COLOR or TERM say. Only in auto mode, which also holds when no option is given, do the
// terminal and these variables count.
INSTANTIATE_TEST_SUITE_P(
    PlanTool, Colour,
    ::testing::Values(ColourCase{"AutoOnAPipe", {}, false, {}, false},
                      ColourCase{"AlwaysOnAPipe", {"--color=always"}, false, {}, true},
                      ColourCase{"AutoOnATerminal", {"--color", "auto"}, true, {}, true},
                      ColourCase{"AutoOnATerminalWithNoColor", {}, true, {"NO_COLOR=1"}, false},
                      ColourCase{"AutoWithEmptyNoColor", {}, true, {"NO_COLOR="}, true},
                      ColourCase{"NeverOnATerminal", {"--color=never"}, true, {}, false},
                      ColourCase{"AlwaysBeatsNoColor", {"--color=always"}, true, {"NO_COLOR=1"}, true},
                      ColourCase{"AutoOnADumbTerminal", {}, true, {"TERM=dumb"}, false},
                      ColourCase{"AutoOnAnotherTerminal", {}, true, {"TERM=xterm"}, true},
                      ColourCase{"AlwaysOnADumbTerminal", {"--color=always"}, true, {"TERM=dumb"}, true}),
    CaseName<ColourCase>);

TEST(PlanTool, CompareShowsBothPlansAndMarksWhatDiffers) {
    const CliResult result = RunCli({"--compare", "Bard 50 Regrowth=50 Music=35", "Bard 40 Regrowth=40 Nurture=20"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "A: Bard 50 Regrowth=50 Music=35");
    EXPECT_EQ(lines[1], "B: Bard 40 Regrowth=40 Nurture=20");
    // Returns the first line with the given start. A missing row is recorded as a failure and an
    // empty string returned, so the remaining rows are still checked. The starts include padding
    // or 'A:' to pick the intended row: Nurture has a row of numbers as well as one of abilities.
    const auto row = [&](const std::string& start) {
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0) return line;
        ADD_FAILURE() << "no row " << start << " in\n" << result.out;
        return std::string();
    };
    EXPECT_EQ(row("*  Level"), "*  Level          50    40");
    EXPECT_EQ(row("*  Points left"), "*  Points left  -10!   185");
    EXPECT_EQ(row("   Class"), "   Class        Bard  Bard");
    // The pairs after the two levels are points spent and their share in percent of all points at
    // that plan's level, rounded down. For B that is 819 of 1213 (1028 spent plus 185 left), or
    // 67.5, shown as 67. A leading star marks a row whose plans differ.
    EXPECT_EQ(row("*  Regrowth "), "*  Regrowth      50      40      1274       819         67         67");
    EXPECT_EQ(row("*  Music "), "*  Music         35       1       629         0         33          0");
    EXPECT_EQ(row("   Blades "), "   Blades         1       1         0         0          0          0");
    EXPECT_EQ(row("*  Nurture   A:"), "*  Nurture   A: (none)");
    // B's abilities stand on a line of their own without the caption, so they are searched for in
    // the whole output instead of by row start.
    EXPECT_NE(result.out.find("             B: Rhythm of Earth(2), Clear Trail(2), Rhyme of Earth(1)"), std::string::npos);
}

// With different classes the table holds the lines of both, and a dash stands where a class lacks
// the line, unlike the 1 and 0 of a line that is merely not raised. Parry 5 costs 2 + 3 + 4 + 5 =
// 14 points.
TEST(PlanTool, CompareOfTwoClassesShowsEachOnesLines) {
    const CliResult result = RunCli({"--compare", "Bard 20 Regrowth=5", "Warden 20 Parry=5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("*  Class        Bard  Warden"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("*  Music          1       -         0         -          0          -"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("*  Parry          -       5         -        14          -          4"), std::string::npos)
        << result.out;
}

TEST(PlanTool, HelpPointsToTheDocumentAndTheManualPage) {
    const CliResult result = RunCli({"--help"});
    EXPECT_EQ(result.status, 0);
    // Fragments are searched for one by one, so the help may be rearranged freely. Spacing inside
    // a fragment still counts, as in the aligned entry for the code command.
    for (const char* part : {"docs/plan-tool.md", "man skillcalc-cli", "--code", "--compare PLAN PLAN [PLAN [PLAN]]", "--format markdown|bbcode", "--color",
                             "NO_COLOR", "TERM is dumb", "code            the plan code", "'#'",
                             "set \"Critical Strike\" 40", "--script [FILE]", "--names [CLASS]",
                             "3  the script could not be read", "the output could not be written"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(result.out.find(part), std::string::npos);
    }
}

}  // namespace
}  // namespace skillcalc::cli_test

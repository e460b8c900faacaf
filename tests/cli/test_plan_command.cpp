// SPDX-License-Identifier: GPL-3.0-or-later
// The one-shot plan: skillcalc-cli CLASS [LEVEL] [LINE=N ...], --list and --help.

#include "CliJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <ostream>
#include <sstream>

namespace skillcalc::cli_test {
namespace {

// Runs the command-line tool once per plan and compares its exit status, standard output and
// standard error with fixed expectations. A plan goes in as a list of words, and its result is
// read back either as a text table, through the row reader below, or as parsed JSON. Status 0
// means the plan was printed, 1 that a step was refused or the output could not be written, and 2
// that the words themselves were wrong. Tests that need a special kind of line look through the
// tool's own class list and skip when none exists. The over-budget plan here is shared by the
// table, JSON and terminal tests, so changing it changes the figures in all three.
const std::vector<std::string> kOverBudgetBard{"Bard", "50", "Regrowth=50", "Music=35"};

// The cells of the table row of `caption` before the abilities: spec, slider, points, percent.
std::vector<std::string> RowCells(const std::string& table, const std::string& caption) {
    // The first line that starts with the caption and a blank wins. The blank stops a caption from
    // matching a longer word, but a caption that is the first word of another one could still pick
    // the wrong row.
    for (const std::string& line : Lines(table)) {
        if (line.rfind(caption + " ", 0) != 0) continue;
        // Extraction skips white space, so the padding that aligns the columns does not matter.
        std::istringstream cells(line.substr(caption.size()));
        // Four cells are read and the abilities after them are left alone. Cells missing from a
        // short row stay empty strings, so the caller's comparison fails instead of reading past
        // the end.
        std::vector<std::string> row(4);
        for (std::string& cell : row) cells >> cell;
        return row;
    }
    // A function that returns a value cannot use the ASSERT macros. The failure is recorded here
    // and the empty row then fails the caller's comparison too.
    ADD_FAILURE() << "no row " << caption << " in\n" << table;
    return {};
}

// The list is taken by value, so the shared constant keeps its words and the extra one lands at
// the end of a copy.
std::vector<std::string> With(std::vector<std::string> arguments, const std::string& extra) {
    arguments.push_back(extra);
    return arguments;
}

// Regrowth at 50 costs 1274 and leaves 619 of 1893 points, yet Music may still go to 35, which
// costs 629. That is how a plan the tool accepts with status 0 can end 10 points over.
TEST(PlanCommand, TableShowsOverBudgetPlanWithRedMarksAndNoColourOnAPipe) {
    const CliResult result = RunCli(kOverBudgetBard);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("Bard, level 50\n"), std::string::npos) << result.out;
    // 1893 - 1274 - 629 = -10. The exclamation mark carries the red warning where no colour can be
    // shown.
    EXPECT_NE(result.out.find("Points left: -10! / 1893\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << "colour codes on a pipe";

    // The percentage is the share of all points: 1274 of 1893 is 67.3, shown as 67, and 629 of
    // 1893 is 33.2, shown as 33.
    EXPECT_EQ(RowCells(result.out, "Regrowth"), (std::vector<std::string>{"50", "50/50", "1274", "67"}));
    EXPECT_EQ(RowCells(result.out, "Music"), (std::vector<std::string>{"35", "35/35", "629", "33"}));
    // With no points left, the lines that were not raised are capped at the 1 they start from,
    // which costs nothing.
    for (const char* capped : {"Nurture", "Blades", "Blunts"}) {
        SCOPED_TRACE(capped);
        EXPECT_EQ(RowCells(result.out, capped), (std::vector<std::string>{"1", "1/1", "0", "0"}));
    }
    EXPECT_NE(result.out.find("Concussive Shriek(7), Befuddling Ballad(6), Captivate Multitude(4)"), std::string::npos);
}

// The figures match those of the table test. JSON has no exclamation mark in its text, and reports
// the warning in a separate flag instead.
TEST(PlanCommand, JsonShowsTheSameOverBudgetPlan) {
    const CliResult result = RunCli(With(kOverBudgetBard, "--json"));
    ASSERT_EQ(result.status, 0) << result.err;
    const Json state = Json::parse(result.out);
    EXPECT_EQ(state.at("level"), 50);
    // The index counts from level 6, the lowest one, so level 50 is entry 50 - 6 = 44.
    EXPECT_EQ(state.at("selectedIndex"), 44);
    // The library treats -10 and -10.0 as equal, so the comparison alone would let a
    // floating-point number through.
    EXPECT_TRUE(state.at("pointsLeft").is_number_integer());
    EXPECT_EQ(state.at("pointsLeft"), -10);
    EXPECT_EQ(state.at("pointsLeftText"), "-10");
    EXPECT_EQ(state.at("pointsLeftRed"), true);
    EXPECT_EQ(state.at("total"), 1893);

    const Json& music = LineOf(state, "Music");
    EXPECT_EQ(music.at("used"), 629);
    EXPECT_EQ(music.at("percentText"), "33");
    // The percentage is not red although the plan is over budget; the warning belongs to the
    // points left.
    EXPECT_EQ(music.at("percentRed"), false);
    EXPECT_EQ(LineOf(state, "Regrowth").at("maximum"), 50);
    EXPECT_EQ(LineOf(state, "Regrowth").at("used"), 1274);
    for (const char* capped : {"Nurture", "Blades", "Blunts"}) {
        SCOPED_TRACE(capped);
        EXPECT_EQ(LineOf(state, capped).at("maximum"), 1);
        EXPECT_EQ(LineOf(state, capped).at("position"), 1);
    }
}

// The parse uses ordered_json because the library's default object type sorts its keys, which
// would hide a change of order in the output.
TEST(PlanCommand, StateObjectKeepsItsKeyOrder) {
    const CliResult result = RunCli({"Bard", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto state = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> keys;
    for (const auto& item : state.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"class", "level", "selectedIndex", "total", "totalText", "pointsLeft",
                                              "pointsLeftText", "pointsLeftRed", "blockEnabled", "lines"}));
    // The size is asserted first because the checks below index into the lines.
    ASSERT_EQ(state.at("lines").size(), 5u);
    std::vector<std::string> lineKeys;
    for (const auto& item : state.at("lines").at(0).items()) lineKeys.push_back(item.key());
    EXPECT_EQ(lineKeys, (std::vector<std::string>{"caption", "position", "minimum", "maximum", "enabled", "skill",
                                                  "used", "skillText", "usedText", "percentText", "percentRed",
                                                  "abilityText"}));
    EXPECT_TRUE(state.at("total").is_number_integer());
    EXPECT_EQ(state.at("class"), "Bard");
    EXPECT_EQ(state.at("total"), 23);
    EXPECT_EQ(state.at("totalText"), "23");
    EXPECT_EQ(state.at("blockEnabled"), true);
    // Index 2 is Music, which already has an ability at its starting position of 1 without any
    // step being given.
    EXPECT_EQ(state.at("lines").at(2).at("abilityText"), "Concussive Shout(1)");
}

TEST(PlanCommand, ColoursRedValuesOnlyOnATerminal) {
    bool available = false;
    const CliResult result = RunCliOnTerminal(kOverBudgetBard, available);
    // The helper reports through its second argument whether a terminal could be had. This must be
    // tested before the status, which means nothing if the tool was not run on one.
    if (!available) GTEST_SKIP() << "no pseudo-terminal";
    ASSERT_EQ(result.status, 0) << result.err;
    // The codes wrap the number and its mark together: 31 switches to red and 0 resets it. The
    // mark is kept even when colour is available.
    EXPECT_NE(result.out.find("\x1b[31m-10!\x1b[0m"), std::string::npos) << result.out;
}

// Line numbers start at 1 in caption order, so 3 is Music. Steps apply from left to right, and
// each one spends from what the earlier ones left.
TEST(PlanCommand, LinesMatchIgnoringCaseOrByNumberAndLaterStepsSeeEarlierOnes) {
    // Regrowth 10 at level 10 uses 54 of 73 points; Music 5 uses 14 more.
    const CliResult result = RunCli({"Bard", "10", "regrowth=10", "3=5", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Json state = Json::parse(result.out);
    EXPECT_EQ(LineOf(state, "Regrowth").at("position"), 10);
    EXPECT_EQ(LineOf(state, "Music").at("position"), 5);
    // 73 - 54 - 14 = 5.
    EXPECT_EQ(state.at("pointsLeft"), 5);
}

TEST(PlanCommand, CaptionWithSpacesSplitsAtTheLastEquals) {
    // Uses whichever class has a caption with a space, if one is built in.
    for (const Json& entry : ListedClasses()) {
        for (const Json& caption : entry.at("lines")) {
            const std::string name = caption;
            if (name.find(' ') == std::string::npos) continue;
            SCOPED_TRACE(name);
            std::string shouted = name;
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char may hold.
            for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Caption and value travel as one argument, blanks included, so no quoting is
            // involved. Level 50 is the highest and gives a value of 2 the most room.
            const CliResult result = RunCli({entry.at("class"), "50", shouted + "=2", "--json"});
            ASSERT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(LineOf(Json::parse(result.out), name).at("position"), 2);
            return;
        }
    }
    GTEST_SKIP() << "no caption with a space";
}

// The last argument is the step expected to be refused; it also labels the case in a failure
// message.
struct RefusedStep {
    std::vector<std::string> arguments;
    std::string message;  // part of the stderr line
};

// A refused step is not a usage error: the words are well formed but the value lies outside the
// slider's range. So the status is 1, not 2, and the plan is still printed.
TEST(PlanCommand, RefusedStepExitsOneNamesTheRangeAndStillPrintsThePlan) {
    // At level 6 the range ends at 6, so 7, 0 and -5 all miss it. The long number does not fit in
    // 64 bits but must get the same range message rather than wrap round or count as malformed.
    // Music's limit of 35 holds only after Regrowth has taken its 1274 points.
    const RefusedStep cases[] = {
        {{"Bard", "6", "Regrowth=7"}, "Regrowth allows 1 to 6"},
        {{"Bard", "6", "Regrowth=0"}, "Regrowth allows 1 to 6"},
        {{"Bard", "6", "Regrowth=-5"}, "Regrowth allows 1 to 6"},
        {{"Bard", "6", "Regrowth=99999999999999999999999999"}, "Regrowth allows 1 to 6"},
        {{"Bard", "50", "Regrowth=50", "Music=36"}, "Music allows 1 to 35"},
    };
    for (const RefusedStep& step : cases) {
        SCOPED_TRACE(step.arguments.back());
        const CliResult result = RunCli(step.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_NE(result.err.find(step.message), std::string::npos) << result.err;
        EXPECT_NE(result.out.find("Points left: "), std::string::npos) << result.out;
    }
}

// Music=40 must be dropped, not cut down to 35. Had it been cut, the plan would be 10 points over
// and Nurture capped at 1, so Nurture reaching 2 also shows that the refused step spent nothing.
TEST(PlanCommand, StepsAfterARefusedOneStillApply) {
    const CliResult result = RunCli({"Bard", "50", "Regrowth=50", "Music=40", "Nurture=2", "--json"});
    EXPECT_EQ(result.status, 1);
    const Json state = Json::parse(result.out);
    EXPECT_EQ(LineOf(state, "Regrowth").at("position"), 50);
    EXPECT_EQ(LineOf(state, "Music").at("position"), 1);
    EXPECT_EQ(LineOf(state, "Nurture").at("position"), 2);
}

TEST(PlanCommand, DisabledSliderRefusesEveryValue) {
    // Uses the first line that is disabled at level 6, if any class has one.
    for (const Json& entry : ListedClasses()) {
        const Json state = Json::parse(RunCli({entry.at("class"), "--json"}).out);
        for (const Json& line : state.at("lines")) {
            if (line.at("enabled")) continue;
            const std::string caption = line.at("caption");
            SCOPED_TRACE(caption);
            // Both values lie within the slider's own range, so the refusal can only come from its
            // being disabled.
            for (int value : {line.at("position").get<int>(), line.at("maximum").get<int>()}) {
                const CliResult result = RunCli({entry.at("class"), caption + "=" + std::to_string(value), "--json"});
                EXPECT_EQ(result.status, 1);
                EXPECT_NE(result.err.find("disabled"), std::string::npos) << result.err;
                // The plan is printed in spite of status 1 and equals the one without any step.
                EXPECT_EQ(Json::parse(result.out), state);
            }
            return;
        }
    }
    GTEST_SKIP() << "no line is disabled at level 6";
}

// The label names the case in failure messages, since some arguments are huge or hold unprintable
// bytes.
struct UsageCase {
    const char* what;
    std::vector<std::string> arguments;
};

TEST(PlanCommand, UsageErrorsExitTwoWithOneLineOnStderrAndNothingOnStdout) {
    // Numbers are taken strictly: blanks, double signs, hexadecimal and exponent forms are all
    // refused. Bard has five lines numbered from 1, so 6 and 0 name none. In the case with
    // Regrowth=9, that step alone would give status 1 and a printed plan, but the unknown line
    // after it turns the whole call into status 2 with no output.
    const UsageCase cases[] = {
        {"no arguments", {}},
        {"unknown class", {"Paladin"}},
        {"non-UTF-8 class", {"Bard\xff\xfe"}},
        {"endless class name", {std::string(100000, 'B')}},
        {"level below 6", {"Bard", "5"}},
        {"level above 50", {"Bard", "51"}},
        {"negative level", {"Bard", "-7"}},
        {"level not a number", {"Bard", "abc"}},
        {"level with a blank", {"Bard", " 7"}},
        {"level with two signs", {"Bard", "+-5"}},
        {"hexadecimal level", {"Bard", "0x10"}},
        {"level in exponent form", {"Bard", "1e3"}},
        {"level of thousands of digits", {"Bard", std::string(5000, '9')}},
        {"step without equals", {"Bard", "6", "Regrowth"}},
        {"step without value", {"Bard", "6", "Regrowth="}},
        {"step without line", {"Bard", "6", "=3"}},
        {"step value not a number", {"Bard", "6", "Regrowth=x"}},
        {"step value with a blank", {"Bard", "6", "Regrowth= 7"}},
        {"step value in exponent form", {"Bard", "6", "Regrowth=1e3"}},
        {"unknown line", {"Bard", "6", "Nowhere=3"}},
        {"line number too high", {"Bard", "6", "6=2"}},
        {"line number zero", {"Bard", "6", "0=2"}},
        {"usage error after a refused step", {"Bard", "6", "Regrowth=9", "Nowhere=2"}},
        {"unknown option", {"--bogus"}},
        {"unknown option with a line break and control bytes", {"--bo\ngus\x17\x1b[31m"}},
        {"endless unknown option", {"--" + std::string(100000, 'b')}},
        {"unexpected arguments with a line break", {"--list", "a\nb", "c\rd"}},
        {"list with a class", {"--list", "Bard"}},
        {"script with a class", {"--script", "-", "Bard"}},
        {"names with a class and a level", {"--names", "Bard", "10"}},
        {"names of an unknown class", {"--names", "Paladin"}},
        {"plan words in a bracket list", {"Bard", "[10,Regrowth=5]"}},
        {"an empty bracket list", {"Bard", "10", "[]"}},
        {"two codes in one bracket list", {"--compare", "[Bard 10,Bard 20]"}},
        {"a bracket list as an option's value", {"Bard", "--color=[never]"}},
    };
    for (const UsageCase& usage : cases) {
        SCOPED_TRACE(usage.what);
        const CliResult result = RunCli(usage.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(result.err.rfind("skillcalc-cli: ", 0), 0u) << result.err;
        // One short printable line, whatever bytes the arguments held.
        EXPECT_LT(result.err.size(), 1000u);
        // The newline is let through because it ends the message. Where char is signed, bytes from
        // 0x80 up are negative and fail the lower bound; where it is unsigned they fail the upper
        // one.
        for (char c : result.err) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
    }
}

TEST(PlanCommand, HelpExplainsTheModesAndTheRedMark) {
    const CliResult result = RunCli({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const char* part : {"CLASS [LEVEL] [LINE=N ...]", "--script", "--json", "--list", "'!'", "explain LINE",
                             "Exit status"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(result.out.find(part), std::string::npos);
    }
}

TEST(PlanCommand, ListShowsEveryClassWithItsLines) {
    const Json classes = ListedClasses();
    ASSERT_FALSE(classes.empty());
    // The library reads a braced list as an object when each element is a pair starting with a
    // string, and as an array otherwise. So the outer list is an object and the five captions are
    // an array.
    EXPECT_EQ(classes.at(0), (Json{{"class", "Bard"}, {"lines", {"Regrowth", "Nurture", "Music", "Blades", "Blunts"}}}));
    const CliResult text = RunCli({"--list"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(Lines(text.out).size(), classes.size());
    EXPECT_EQ(Lines(text.out).at(0), "Bard: Regrowth, Nurture, Music, Blades, Blunts");
}

TEST(PlanCommand, NamesListsTheClassesOrTheCaptionsOfOneOnePerLine) {
    const Json classes = ListedClasses();
    const CliResult names = RunCli({"--names"});
    ASSERT_EQ(names.status, 0) << names.err;
    std::vector<std::string> expected;
    for (const Json& entry : classes) expected.push_back(entry.at("class"));
    EXPECT_EQ(Lines(names.out), expected);

    const CliResult lines = RunCli({"--names", "nightshade"});
    ASSERT_EQ(lines.status, 0) << lines.err;
    for (const Json& entry : classes) {
        // If Nightshade were not listed nothing would be compared here, but the status check above
        // would already have stopped the test, since an unknown class exits with 2.
        if (entry.at("class") != "Nightshade") continue;
        EXPECT_EQ(Lines(lines.out), entry.at("lines").get<std::vector<std::string>>());
    }
}

// The input is what the tool reads on standard input; the two script cases are the ones that fill
// it.
struct WriteCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
};
// GoogleTest finds this overload through the namespace of the type, so it has to stay beside it.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class FailedWrite : public ::testing::TestWithParam<WriteCase> {};

// Output that cannot be written ends the tool with status 1 and one line
// naming why, on a full disk and on a closed standard output alike.
TEST_P(FailedWrite, ExitsOneWithOneLineSayingWhy) {
    const WriteCase& c = GetParam();
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // The two targets fail for different reasons: /dev/full accepts the open and refuses the data,
    // while a closed descriptor refuses the write itself.
    struct Target {
        CliStreams streams;
        std::string reason;
    };
    for (const Target& target : {Target{{false, "/dev/full", false}, "No space left on device"},
                                 Target{{false, "", true}, "Bad file descriptor"}}) {
        SCOPED_TRACE(target.reason);
        const CliResult result = RunCliWith(c.arguments, c.input, target.streams);
        EXPECT_EQ(result.status, 1);
        // The whole of standard error is compared, so a second message or a partial one fails as
        // well.
        EXPECT_EQ(result.err, "skillcalc-cli: cannot write the output: " + target.reason + "\n");
    }
}

// There is one case for each kind of output, so a mode that prints without checking the result of
// its writes shows up by name. GoogleTest needs these names to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    PlanCommand, FailedWrite,
    ::testing::Values(WriteCase{"Version", {"--version"}, ""}, WriteCase{"Help", {"--help"}, ""},
                      WriteCase{"Plan", {"Bard", "10", "Regrowth=5"}, ""},
                      WriteCase{"PlanAsJson", {"Bard", "10", "--json"}, ""},
                      WriteCase{"Code", {"Bard", "10", "--code"}, ""}, WriteCase{"List", {"--list"}, ""},
                      WriteCase{"Names", {"--names", "Bard"}, ""},
                      WriteCase{"Compare", {"--compare", "Bard 10", "Bard 20"}, ""},
                      WriteCase{"ScriptAnswers", {"--script"}, "open Bard\nprint\n"},
                      WriteCase{"ScriptAnswersAsJson", {"--script", "--json"}, "open Bard\nprint\n"}),
    CaseName<WriteCase>);

TEST(PlanCommand, EveryListedClassOpensAtLevelSix) {
    for (const Json& entry : ListedClasses()) {
        const std::string name = entry.at("class");
        SCOPED_TRACE(name);
        const CliResult json = RunCli({name, "--json"});
        ASSERT_EQ(json.status, 0) << json.err;
        const Json state = Json::parse(json.out);
        EXPECT_EQ(state.at("class"), name);
        EXPECT_EQ(state.at("level"), 6);
        // A fresh plan has spent nothing, because the positions it starts from are free.
        EXPECT_EQ(state.at("pointsLeft"), state.at("total"));
        ASSERT_EQ(state.at("lines").size(), entry.at("lines").size());
        for (std::size_t i = 0; i < state.at("lines").size(); ++i)
            EXPECT_EQ(state.at("lines").at(i).at("caption"), entry.at("lines").at(i));

        // Bard, with five lines, gives 4 + 5 = 9 lines of text.
        const CliResult table = RunCli({name});
        EXPECT_EQ(table.status, 0) << table.err;
        // Name, points, blank, header and one row per line.
        EXPECT_EQ(Lines(table.out).size(), 4 + entry.at("lines").size()) << table.out;
    }
}

}  // namespace
}  // namespace skillcalc::cli_test

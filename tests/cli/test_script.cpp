// SPDX-License-Identifier: GPL-3.0-or-later
// The script mode: skillcalc-cli --script [--json] reading commands from stdin.

#include "CliJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

namespace skillcalc::cli_test {
namespace {

// The longest command the script reader takes, line ending not counted.
constexpr std::size_t kLineLimit = 4096;

// Raw outcome of one script run next to its parsed answers. An index into `answers` counts
// answered commands, not input lines, because blank lines and comments give no answer.
struct Session {
    CliResult result;
    std::vector<Json> answers;
};

// Runs the whole script to its end first and then parses standard output, so `answers` starts
// empty and is filled from `session.result.out`. `result` stays available for the exit status and
// for failure messages.
Session RunJsonScript(const std::string& commands) {
    Session session{RunCli({"--script", "--json"}, commands), {}};
    session.answers = JsonLines(session.result.out);
    return session;
}

// An error answer is an object whose single key is `error`, holding a non-empty string. A state
// that merely carried an extra `error` key would fail the size check. The order of the tests
// matters: `at` throws on a missing key, so `contains` has to come before it.
bool IsError(const Json& answer) {
    return answer.is_object() && answer.size() == 1 && answer.contains("error") && answer.at("error").is_string() &&
           !answer.at("error").get<std::string>().empty();
}

// Takes the state by value, so erasing the key leaves the caller's answer intact for later
// comparisons.
Json WithoutSelection(Json state) {
    state.erase("selectedIndex");
    return state;
}

TEST(Script, BardSessionAnswersEveryCommandWithTheStateAfterIt) {
    const Session session = RunJsonScript(
        "open bard\n"            // 0
        "level 10\n"             // 1
        "set Regrowth 10\n"      // 2
        "level 6\n"              // 3
        "type abc\n"             // 4
        "step -1\n"              // 5
        "step +1\n"              // 6
        "\n   \n"                // blank lines get no answer
        "step +1\n"              // 7
        "set REGROWTH 6\n"       // 8: equal to the position
        "explain Regrowth\n"     // 9
        "print\n"                // 10
        "set 3 4\n"              // 11
        "explain music\n");      // 12
    // Status 0 means that no command was refused. That includes `step -1` sent while nothing is
    // selected, and setting a line to the position it already has.
    ASSERT_EQ(session.result.status, 0) << session.result.out;
    EXPECT_EQ(session.result.err, "");
    const auto& a = session.answers;
    // Stops the test here on a wrong count, since the checks below index up to `a[12]` and reading
    // past the end of a vector is undefined.
    ASSERT_EQ(a.size(), 13u) << session.result.out;

    EXPECT_EQ(a[0].at("class"), "Bard");
    EXPECT_EQ(a[0].at("level"), 6);
    EXPECT_EQ(a[0].at("selectedIndex"), 0);
    EXPECT_EQ(a[0].at("total"), 23);
    EXPECT_EQ(a[0].at("pointsLeft"), 23);
    for (const Json& line : a[0].at("lines")) EXPECT_EQ(line.at("maximum"), 6);

    EXPECT_EQ(a[1].at("total"), 73);
    // The figures here fit a cost of n points for the step to position n: position 10 costs
    // 2+3+...+10 = 54, which the 73 points of level 10 can pay.
    EXPECT_EQ(LineOf(a[2], "Regrowth").at("used"), 54);

    // Level 6 cuts Regrowth from 10 to 6 and recalculates it at once.
    const Json& regrowth = LineOf(a[3], "Regrowth");
    EXPECT_EQ(regrowth.at("position"), 6);
    EXPECT_EQ(regrowth.at("maximum"), 6);
    // 2+3+4+5+6 = 20, so 3 of the 23 points of level 6 remain, as `pointsLeft` confirms below.
    EXPECT_EQ(regrowth.at("used"), 20);
    EXPECT_EQ(regrowth.at("percentText"), "86");
    EXPECT_EQ(regrowth.at("abilityText"), "Major Resurgance(1), Chant of Healing(1)");
    EXPECT_EQ(a[3].at("pointsLeft"), 3);
    // With 3 points left, another line can go from 1 to 2 for 2 points, but reaching 3 would take
    // 2+3 = 5.
    for (const char* other : {"Nurture", "Music", "Blades", "Blunts"}) EXPECT_EQ(LineOf(a[3], other).at("maximum"), 2);

    // Typed text only drops the selection; then - does nothing and + selects level 6.
    EXPECT_EQ(a[4].at("selectedIndex"), -1);
    EXPECT_EQ(WithoutSelection(a[4]), WithoutSelection(a[3]));
    // Stepping down without a selection is answered with the unchanged state, not with an error.
    EXPECT_EQ(a[5], a[4]);
    // The whole state is compared, so the selection has to be back at index 0 and the level still
    // at 6.
    EXPECT_EQ(a[6], a[3]);

    EXPECT_EQ(a[7].at("level"), 7);
    // Index 0 is level 6, so level 7 is index 1.
    EXPECT_EQ(a[7].at("selectedIndex"), 1);
    EXPECT_EQ(a[8], a[7]);

    EXPECT_EQ(a[9], (Json{{"title", "Bard - Regrowth"},
                          {"text",
                           "'Major' spells are heals\r\n'of Healing' songs are group regeneration\r\n"
                           "'Reconsitution' spells are death-resurrecting spells\r\n'of Health' spells are group heals"}}));
    // The `explain` between these two answers must leave the plan and its selection as they were.
    EXPECT_EQ(a[10], a[8]);
    EXPECT_EQ(LineOf(a[11], "Music").at("position"), 4);
    EXPECT_EQ(a[12].at("title"), "Bard - Music");
}

TEST(Script, ReachesTheSameStateAsTheOneShotPlan) {
    // Each of the four commands answers with a state, but just the last one is comparable with the
    // one-shot call, which prints a single state for the finished plan.
    const Session session = RunJsonScript("open Bard\nlevel 50\nset Regrowth 50\nset Music 35\n");
    ASSERT_EQ(session.answers.size(), 4u);
    const CliResult oneShot = RunCli({"Bard", "50", "Regrowth=50", "Music=35", "--json"});
    EXPECT_EQ(session.answers.back(), Json::parse(oneShot.out));
}

TEST(Script, TextModeAnswersEachCommandWithOneLine) {
    const CliResult result = RunCli(
        {"--script"}, "open Bard\nlevel 50\nset Regrowth 50\nset Music 35\nexplain Music\nbogus\ntype 12\n");
    // One refused command, `bogus`, is enough for status 1, even though the `type 12` after it is
    // accepted.
    EXPECT_EQ(result.status, 1);
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 7u) << result.out;
    EXPECT_NE(lines[3].find("-10!"), std::string::npos) << lines[3];
    // Position 35 costs 2+3+...+35 = 629 points.
    EXPECT_NE(lines[3].find("Music 35 [35/35] 629 pts 33%"), std::string::npos) << lines[3];
    // `rfind` with position 0 can match at the very start alone, which makes this a starts-with
    // test.
    EXPECT_EQ(lines[4].rfind("Bard - Music: 'Concussive' spells are direct damage", 0), 0u) << lines[4];
    // The explanation texts contain `\r\n` in JSON mode. In text mode they have to be folded into
    // one line; a leftover line feed would already have broken the count of 7 above.
    EXPECT_EQ(lines[4].find('\r'), std::string::npos);
    EXPECT_EQ(lines[5].rfind("error: ", 0), 0u) << lines[5];
    EXPECT_NE(lines[6].find("no entry selected"), std::string::npos) << lines[6];
}

TEST(Script, RefusedCommandAnswersAnErrorChangesNothingAndTheScriptGoesOn) {
    // At level 10 with Regrowth at 4, Regrowth may go from 1 to 10.
    const char* refused[] = {
        "level 5",        "level 51",      "level",          "level x",         "level 7 8",
        "step 2",         "step 0",        "step",           "step +-1",        "set Regrowth 11",
        "set Regrowth 0", "set Regrowth -3", "set Regrowth", "set Nowhere 3",   "set 6 2",
        "set 0 2",        "set Regrowth x", "explain Nowhere", "explain",        "open Paladin",
        "open",           "frobnicate",    "print extra",    "Regrowth 5",
    };
    // Each refused command gets a session of its own, so one that wrongly changed the plan can't
    // influence the verdict on the next.
    for (const char* command : refused) {
        SCOPED_TRACE(command);
        const Session session =
            RunJsonScript(std::string("open Bard\nlevel 10\nset Regrowth 4\n") + command + "\nprint\n");
        EXPECT_EQ(session.result.status, 1);
        ASSERT_EQ(session.answers.size(), 5u) << session.result.out;
        EXPECT_TRUE(IsError(session.answers[3])) << session.answers[3];
        // Answer 2 is the state after `set Regrowth 4` and answer 4 is the `print` after the
        // refusal. Comparing them whole also covers the selection and the points.
        EXPECT_EQ(session.answers[4], session.answers[2]);
    }
}

TEST(Script, CommandsBeforeTheFirstOpenAreRefused) {
    const Session session = RunJsonScript(
        "print\nlevel 7\nstep +1\ntype 9\nset Regrowth 2\nexplain Regrowth\nopen Bard\n");
    EXPECT_EQ(session.result.status, 1);
    ASSERT_EQ(session.answers.size(), 7u);
    // The six commands before `open` each need a plan and are refused one by one, without ending
    // the script.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(IsError(session.answers[i])) << session.answers[i];
    // Level 6 shows that the refused `level 7` was not kept and applied to the plan opened later.
    EXPECT_EQ(session.answers[6].at("level"), 6);
}

TEST(Script, OpenReplacesThePlanWithAFreshOne) {
    const Session session = RunJsonScript("open Bard\nset Regrowth 3\nopen BARD\n");
    ASSERT_EQ(session.answers.size(), 3u);
    // Equality with the first answer means that nothing of `set Regrowth 3` survives, although the
    // same class is opened again.
    EXPECT_EQ(session.answers[2], session.answers[0]);
}

TEST(Script, DisabledSliderRefusesEvenItsOwnPosition) {
    // Uses the first line that is disabled at level 6, if any class has one.
    for (const Json& entry : ListedClasses()) {
        const std::string name = entry.at("class");
        const Session opened = RunJsonScript("open " + name + "\n");
        ASSERT_EQ(opened.answers.size(), 1u);
        for (const Json& line : opened.answers[0].at("lines")) {
            if (line.at("enabled")) continue;
            const std::string caption = line.at("caption");
            SCOPED_TRACE(caption);
            // Setting an enabled line to its own position is accepted, as the Bard session shows.
            // Asking for the current position here therefore proves that being disabled is itself
            // a reason to refuse, whatever the value.
            const Session session = RunJsonScript("open " + name + "\nset " + caption + " " +
                                                  std::to_string(line.at("position").get<int>()) + "\nprint\n");
            EXPECT_EQ(session.result.status, 1);
            ASSERT_EQ(session.answers.size(), 3u);
            EXPECT_TRUE(IsError(session.answers[1]));
            EXPECT_NE(session.answers[1].at("error").get<std::string>().find("disabled"), std::string::npos);
            EXPECT_EQ(session.answers[2], session.answers[0]);
            // One disabled line is enough. Returning here also keeps the skip below for the case
            // where no class has such a line.
            return;
        }
    }
    GTEST_SKIP() << "no line is disabled at level 6";
}

TEST(Script, ExplainAnswersTitleAndTextOrTwoNullsForEveryLine) {
    std::string commands;
    std::size_t lineCount = 0;
    const Json classes = ListedClasses();
    for (const Json& entry : classes) {
        commands += "open " + entry.at("class").get<std::string>() + "\n";
        // Lines are addressed by number, from 1 up to and including the line count, so captions
        // with blanks need no quoting.
        for (std::size_t i = 1; i <= entry.at("lines").size(); ++i) commands += "explain " + std::to_string(i) + "\n";
        lineCount += entry.at("lines").size();
    }
    const Session session = RunJsonScript(commands);
    EXPECT_EQ(session.result.status, 0);
    // One state for each `open` plus one explanation for each line.
    ASSERT_EQ(session.answers.size(), classes.size() + lineCount);
    for (const Json& answer : session.answers) {
        // Answers to `open` are states and carry `class`; explanations don't, so this leaves the
        // explanations for the checks below.
        if (answer.contains("class")) continue;
        SCOPED_TRACE(answer.dump());
        ASSERT_EQ(answer.size(), 2u);
        const Json& title = answer.at("title");
        const Json& text = answer.at("text");
        // Title and text are null together: a line without an explanation must not have a text
        // either.
        if (title.is_null()) {
            EXPECT_TRUE(text.is_null());
            continue;
        }
        ASSERT_TRUE(title.is_string() && text.is_string());
        const std::string body = text;
        EXPECT_FALSE(body.empty());
        EXPECT_FALSE(body.ends_with("\r\n"));
        EXPECT_EQ(body.find("\n\n"), std::string::npos);
    }
}

TEST(Script, EmptyOrBlankInputAnswersNothing) {
    // 5000 blanks are more than the 4096 of `kLineLimit`. The inputs built from it show that blank
    // lines and comments stay unanswered even when they are too long for a command.
    const std::string longBlank(5000, ' ');
    for (const std::string& input :
         {std::string(""), std::string("\n"), std::string("  \t \n\r\n\n"), longBlank + "\n", longBlank,
          std::string(kLineLimit, '\t') + "\r\n", " \t" + longBlank + "\r\n\n", std::string("# a comment\n"),
          "  #" + longBlank + "x\n#"}) {
        SCOPED_TRACE(input.size());
        const CliResult result = RunCli({"--script", "--json"}, input);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
    }
}

TEST(Script, LastLineWithoutNewlineAndCarriageReturnsAreAccepted) {
    // The first line ends in `\r\n` and the second has no ending at all. The carriage return must
    // not become part of the class name, and the end of input has to complete the last command.
    const Session session = RunJsonScript("open Bard\r\nlevel 7");
    EXPECT_EQ(session.result.status, 0);
    ASSERT_EQ(session.answers.size(), 2u);
    EXPECT_EQ(session.answers[1].at("level"), 7);
}

// `line` is a `std::string` because some cases contain NUL bytes, which would end a C string
// early. `what` labels the case in failure messages.
struct HostileLine {
    const char* what;
    std::string line;
};

// Each hostile line comes between "open Bard" and "print"; it must get one
// error answer and leave the plan alone.
TEST(Script, HostileLinesGetOneErrorLineAndNoCrash) {
    // Cases with a NUL pass their length explicitly: `open\0Bard` is 9 bytes, and without the 9
    // just `open` would be sent. The digit cases stay below the line limit (6+3000 = 3006 bytes
    // for `level`), so they test the number parsing and not the length check. The `level 7` case
    // with 5000 blanks would change the plan if an overlong line were cut at the limit and then
    // run.
    const HostileLine cases[] = {
        {"very long line", std::string(100000, 'a')},
        {"long command with a valid start", "level 7" + std::string(5000, ' ') + "x"},
        {"level of thousands of digits", "level " + std::string(3000, '7')},
        {"value of thousands of digits", "set Regrowth " + std::string(3000, '9')},
        {"negative value of thousands of digits", "set Regrowth -" + std::string(3000, '9')},
        {"two signs", "level +-5"},
        {"hexadecimal", "level 0x10"},
        {"exponent", "level 1e3"},
        {"decimal point", "set Regrowth 2.0"},
        {"trailing letters", "set Regrowth 2abc"},
        {"a lone sign", "set Regrowth -"},
        {"binary bytes", "\x01\x02\x03\xff\xfe\x7f"},
        {"NUL inside the command", std::string("open\0Bard", 9)},
        {"NUL after the number", std::string("level 7\0", 8)},
        {"NUL as the line name", std::string("set \0 3", 7)},
        {"non-UTF-8 class", "open \xc3\x28\xa0\xa1"},
        {"non-UTF-8 line", "explain \xff\xfe\xfd"},
        {"non-UTF-8 command", "\xe2\x82"},
        {"escape sequence", "open \x1b[31mBard"},
        {"escaped trailing blank in the value", "set Regrowth 5\\ "},
        {"escaped trailing blank in the class", "open Bard\\ "},
    };
    for (const HostileLine& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        const std::string input = "open Bard\n" + hostile.line + "\nprint\n";

        const Session json = RunJsonScript(input);
        EXPECT_EQ(json.result.status, 1);
        // Exactly three answers: a hostile line must neither split into several errors nor swallow
        // the `print` after it. The message shows at most 500 bytes of the output.
        ASSERT_EQ(json.answers.size(), 3u) << json.result.out.substr(0, 500);
        EXPECT_TRUE(IsError(json.answers[1])) << json.answers[1];
        EXPECT_EQ(json.answers[2], json.answers[0]);

        // The same input again in text mode, where an error has no JSON escaping around it.
        const CliResult text = RunCli({"--script"}, input);
        EXPECT_EQ(text.status, 1);
        const auto lines = Lines(text.out);
        ASSERT_EQ(lines.size(), 3u) << text.out.substr(0, 500);
        EXPECT_EQ(lines[1].rfind("error: ", 0), 0u) << lines[1];
        // Apart from line feeds, no control byte below 0x20 may reach the output, such as the
        // escape byte of the `escape sequence` case. The cast is needed because `char` may be
        // signed: 0xff would then be -1 and count as less than 0x20.
        for (char c : text.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
    }
}

// One length and line ending for the command under test. `ending` has to contain the line feed,
// because the next `print` is appended right after it.
struct LengthCase {
    const char* name;
    std::size_t length;  // of the command, "print" padded with blanks
    const char* ending;
    bool accepted;
};
// GoogleTest finds this overload through the namespace of the argument and prints the case's name
// instead of a dump of its bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class LineLength : public ::testing::TestWithParam<LengthCase> {};

// The limit counts the command, not its line ending.
TEST_P(LineLength, LimitCountsTheCommandNotItsLineEnding) {
    const LengthCase& c = GetParam();
    std::string command = "print";
    // `resize` pads with blanks, so 4096 gives `print` and 4091 blanks. A length below 5 would cut
    // the command itself.
    command.resize(c.length, ' ');
    const Session session = RunJsonScript("open Bard\n" + command + c.ending + "print\n");
    // Three answers are due in the refused cases too: the rest of an overlong line must be
    // skipped, not read as a further command.
    ASSERT_EQ(session.answers.size(), 3u) << session.result.out.substr(0, 300);
    EXPECT_EQ(IsError(session.answers[1]), !c.accepted) << session.answers[1];
    EXPECT_EQ(session.result.status, c.accepted ? 0 : 1);
}

// One `\r` before the line feed belongs to the ending, a second one to the command. In the last
// case that makes 4096+1 = 4097 characters, one over the limit.
INSTANTIATE_TEST_SUITE_P(Script, LineLength,
                         ::testing::Values(LengthCase{"AtTheLimitWithLf", kLineLimit, "\n", true},
                                           LengthCase{"AtTheLimitWithCrLf", kLineLimit, "\r\n", true},
                                           LengthCase{"OverTheLimitWithLf", kLineLimit + 1, "\n", false},
                                           LengthCase{"OverTheLimitWithCrLf", kLineLimit + 1, "\r\n", false},
                                           LengthCase{"TwoCarriageReturnsCount", kLineLimit, "\r\r\n", false}),
                         CaseName<LengthCase>);

TEST(Script, ForgivesCaseQuotesPrefixesAndComments) {
    const Session session = RunJsonScript(
        "# plans a Nightshade\n"
        "OPEN nightshade\n"              // 0
        "Level 20\n"                     // 1
        "SET \"Critical Strike\" 5\n"   // 2
        "  # an indented comment\n"
        "set stealth 10\n"               // 3
        "set Celtic Dual 2\n"            // 4: a caption with a blank, unquoted
        "set 'critical strike' 6\n"      // 5
        "set c 3\n"                      // 6: ambiguous
        "set \"Critical 3\n"             // 7: open quote
        "Explain CLIMB\n"                // 8
        "Code\n");                       // 9
    // Status 1 comes from the two refused commands, answers 6 and 7; the commands after them still
    // run.
    EXPECT_EQ(session.result.status, 1);
    const auto& a = session.answers;
    ASSERT_EQ(a.size(), 10u) << session.result.out;
    EXPECT_EQ(a[1].at("level"), 20);
    EXPECT_EQ(LineOf(a[2], "Critical Strike").at("position"), 5);
    // `stealth` is enough to name the line, as a prefix that fits no other caption and ignores
    // case.
    EXPECT_EQ(LineOf(a[3], "Stealth / Distractions").at("position"), 10);
    EXPECT_EQ(LineOf(a[4], "Celtic Dual").at("position"), 2);
    EXPECT_EQ(LineOf(a[5], "Critical Strike").at("position"), 6);
    ASSERT_TRUE(IsError(a[6]));
    // A prefix that fits several captions is refused, not settled in favour of the first, and the
    // message lists the candidates.
    EXPECT_EQ(a[6].at("error"), "'c' could be more than one Nightshade line: Critical Strike, Celtic Dual, Climb");
    EXPECT_TRUE(IsError(a[7]));
    EXPECT_TRUE(a[8].contains("title"));
    // The code shows the sum of the session: Critical Strike has the 6 of the later `set`, and
    // Climb is still 1 after the two refusals. A caption with blanks is quoted together with its
    // value, and lines left at 1 are written too.
    EXPECT_EQ(a[9], (Json{{"code", "Nightshade 20 \"Stealth / Distractions=10\" Blades=1 Piercing=1 \"Critical Strike=6\" "
                                   "Envenom=1 \"Celtic Dual=2\" Parry=1 Climb=1"}}));
}

TEST(Script, CodeAnswersWhatTheOneShotPlanPrints) {
    const Session session = RunJsonScript("code\nopen Bard\nlevel 50\nset Regrowth 50\nset Music 35\ncode\ncode x\n");
    EXPECT_EQ(session.result.status, 1);
    ASSERT_EQ(session.answers.size(), 7u);
    // Without an open plan there is nothing to write a code for, so the first `code` is refused
    // like the other commands before `open`.
    EXPECT_TRUE(IsError(session.answers[0]));
    const CliResult oneShot = RunCli({"Bard", "50", "Regrowth=50", "Music=35", "--code", "--json"});
    EXPECT_EQ(session.answers[5], Json::parse(oneShot.out));
    // `code` takes no argument.
    EXPECT_TRUE(IsError(session.answers[6]));

    const CliResult text = RunCli({"--script"}, "open Bard\nlevel 10\nset Music 4\ncode\n");
    EXPECT_EQ(Lines(text.out).back(), "Bard 10 Regrowth=1 Nurture=1 Music=4 Blades=1 Blunts=1");
}

TEST(Script, RefusalsNameWhatWouldMakeTheStepPossible) {
    const Session session = RunJsonScript("open Warden\nlevel 10\nset Parry 3\nlevel 40\nset Blades 41\n");
    ASSERT_EQ(session.answers.size(), 5u);
    // Answer 2 is `set Parry 3` at level 10. The refusal has to give both the current state and
    // the way out, level 15.
    EXPECT_EQ(session.answers[2].at("error"),
              "cannot set Parry to '3': the Parry slider is disabled at level 10 (it stays at 1): Parry opens at level 15");
    const std::string blades = session.answers[4].at("error");
    // Just the wording around the numbers is checked here, so the maximum and the level or points
    // named after it are left open.
    EXPECT_NE(blades.find("Blades allows 1 to "), std::string::npos) << blades;
    EXPECT_NE(blades.find("; 41 needs "), std::string::npos) << blades;
}

TEST(Script, ReadsItsCommandsFromAFileOrFromStandardInputForDash) {
    const std::string commands = "open Bard\nlevel 10\nset Regrowth 5\ncode\n";
    const Session fromInput = RunJsonScript(commands);
    ASSERT_EQ(fromInput.answers.size(), 4u) << fromInput.result.out;
    // In the test's working directory, inside the build tree.
    const std::filesystem::path file = std::filesystem::absolute("script-from-a-file.txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(file) << commands;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--script", file.string(), "--json"},
          std::vector<std::string>{"--json", "--script=" + file.string()},
          std::vector<std::string>{"--script", "-", "--json"}}) {
        SCOPED_TRACE(arguments.at(1));
        // Standard input gets the commands for `-` alone. In the file cases it is empty, so a tool
        // that read it instead of the file would give no answers and fail the comparison.
        const CliResult result = RunCli(arguments, arguments.at(1) == "-" ? commands : "");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(JsonLines(result.out), fromInput.answers);
    }
    // The checks in the loop are `EXPECT`, so a failed one does not skip this removal.
    std::filesystem::remove(file);
}

// `message` leaves out the program name and the final line feed, which the test adds around it.
// `closeInput` asks for a run with standard input closed, which is different from an empty one:
// empty input is a valid script with status 0.
struct UnreadableCase {
    const char* name;
    std::vector<std::string> arguments;
    bool closeInput;
    std::string message;  // the whole line on standard error
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableScript : public ::testing::TestWithParam<UnreadableCase> {};

// A script that cannot be read is its own failure, status 3, not a refused command.
TEST_P(UnreadableScript, ExitsThreeWithOneLineSayingWhy) {
    const UnreadableCase& c = GetParam();
    const CliResult result = RunCliWith(c.arguments, "", {c.closeInput, "", false});
    EXPECT_EQ(result.status, 3);
    // Nothing goes to standard output, not even a JSON error object in the cases with `--json`.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "skillcalc-cli: " + c.message + "\n");
}

// The messages end in the system's own error text. On Linux a directory can be opened for reading
// and fails at the first read, so `Directory` covers an error that a check of the open alone would
// miss.
INSTANTIATE_TEST_SUITE_P(
    Script, UnreadableScript,
    ::testing::Values(
        UnreadableCase{"ClosedStandardInput", {"--script"}, true,
                       "cannot read the script from standard input: Bad file descriptor"},
        UnreadableCase{"ClosedStandardInputAsDash", {"--script", "-", "--json"}, true,
                       "cannot read the script from standard input: Bad file descriptor"},
        UnreadableCase{"MissingFile", {"--script", "no-such-script.txt"}, false,
                       "cannot read the script 'no-such-script.txt': No such file or directory"},
        UnreadableCase{"Directory", {"--script", ".", "--json"}, false, "cannot read the script '.': Is a directory"}),
    CaseName<UnreadableCase>);

// With SIGPIPE ignored, a reader that goes away makes every write fail: the
// tool stops at the first, instead of answering an endless script forever.
TEST(Script, StopsAtTheFirstFailedWriteWhenSigpipeIsIgnored) {
    // An ignored signal stays ignored in the programs the shell starts, so the tool sees a failed
    // write instead of being killed. `head` leaves after 10 bytes while `yes` keeps sending
    // commands. The status goes through descriptor 3, a copy of the outer standard output, because
    // the inner one leads to `head`. `2>/dev/null` silences the complaint of `yes` about its own
    // broken pipe. `timeout` passes the tool's status on, or ends it after 120 seconds with status
    // 124.
    const CliResult result = RunProgram(
        "/bin/sh", {"-c",
                    "trap '' PIPE; { { (echo 'open Bard'; yes print) 2>/dev/null | "
                    "timeout 120 \"$SKILLCALC_CLI\" --script --json; echo \"status $?\" >&3; } | head -c 10 >/dev/null; } "
                    "3>&1"});
    EXPECT_EQ(result.out, "status 1\n");
    EXPECT_EQ(result.err, "skillcalc-cli: cannot write the output: Broken pipe\n");
}

// A program that sends one command and waits for its answer before the
// next gets every answer in time, the same bytes as from a script read
// ahead at once, in both modes.
TEST(Script, AnswersEachLineBeforeWaitingForTheNext) {
    // `bogus` is in the middle so that a refusal is also answered at once and the conversation
    // goes on after it. It is the reason for status 1 in both runs below.
    const std::vector<std::string> commands{"open Bard", "level 20",    "set Regrowth 10", "code",
                                            "path",      "explain Music", "bogus",         "print"};
    std::string script;
    for (const std::string& command : commands) script += command + "\n";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--script"}, std::vector<std::string>{"--script", "--json"}}) {
        const CliResult talked = TalkToCli(arguments, commands);
        const CliResult readAhead = RunCli(arguments, script);
        // One output line for each command, including `path` and the multi-line explanation of
        // Music.
        EXPECT_EQ(Lines(talked.out).size(), commands.size()) << talked.out;
        EXPECT_EQ(talked.out, readAhead.out);
        EXPECT_EQ(talked.status, 1);
        EXPECT_EQ(readAhead.status, 1);
    }
}

TEST(Script, EndlessLastLineWithoutNewlineGetsOneError) {
    // 1 << 20 is 1048576 characters ended by the end of input alone. A reader that took them in
    // pieces of 4096 would answer 256 errors instead of one.
    const Session session = RunJsonScript("open Bard\n" + std::string(1 << 20, 'z'));
    EXPECT_EQ(session.result.status, 1);
    ASSERT_EQ(session.answers.size(), 2u);
    EXPECT_TRUE(IsError(session.answers[1]));
}

}  // namespace
}  // namespace skillcalc::cli_test

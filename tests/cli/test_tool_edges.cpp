// SPDX-License-Identifier: GPL-3.0-or-later
// The plan tool at its edges: streams in non-blocking mode, a code's words
// next to a shell's, script lines that start or end oddly, and the messages
// that quote what was typed.

#include "CliJson.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>

namespace skillcalc::cli_test {
namespace {

// How the tool's standard input and output are given.
enum class Via { Files, NonBlockingPipes };

struct EdgeCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string err;              // all of standard error
    std::size_t outLines = 0;     // lines on standard output
    std::string firstLine = {};   // the first of them, when given
    Via via = Via::Files;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// A script of 2,001 commands, far more answers than a pipe holds.
std::string LongScript() {
    std::string script = "open Bard\n";
    for (int i = 0; i < 2000; ++i) script += "level " + std::to_string(6 + i % 45) + "\n";
    return script;
}

constexpr const char* kBardAtSix =
    "Bard level 6: points left 23 of 23 | Regrowth 1 [1/6] 0 pts 0% | Nurture 1 [1/6] 0 pts 0% | Music 1 [1/6] 0 "
    "pts 0% | Blades 1 [1/6] 0 pts 0% | Blunts 1 [1/6] 0 pts 0%";

class ToolEdge : public ::testing::TestWithParam<EdgeCase> {
protected:
    // The script file the cases name, in the test's folder of the build tree.
    // Each case runs in a process of its own, several at once: a file is
    // written beside its name and renamed over it, so no case ever reads
    // one that another case is writing.
    static void SetUpTestSuite() {
        for (const std::string name : {"edge-script.txt", "-edge-script.txt"}) {
            const std::string fresh = name + "." + std::to_string(getpid());
            std::ofstream(fresh) << "code\nopen Bard\n";
            std::filesystem::rename(fresh, name);
        }
    }
};

TEST_P(ToolEdge, AnswersAsOverPlainFiles) {
    const EdgeCase& c = GetParam();
    const CliResult result =
        c.via == Via::Files ? RunCli(c.arguments, c.input) : RunCliOnNonBlockingPipes(c.arguments, c.input);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.err, c.err);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), c.outLines) << result.out.substr(0, 2000);
    if (!c.firstLine.empty()) {
        EXPECT_EQ(lines.front(), c.firstLine);
    }
    if (c.via != Via::Files) {
        EXPECT_EQ(result.out, RunCli(c.arguments, c.input).out);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlanTool, ToolEdge,
    ::testing::Values(
        // The tool waits for a non-blocking pipe instead of giving up on it.
        EdgeCase{"NonBlockingPipesGetEveryAnswer", {"--script"}, LongScript(), 0, "", 2001, kBardAtSix,
                 Via::NonBlockingPipes},
        EdgeCase{"NonBlockingPipesGetEveryJsonAnswer", {"--script", "--json"}, LongScript(), 0, "", 2001, {},
                 Via::NonBlockingPipes},
        // Only spaces and tabs are blanks in a script; CR LF still ends a line.
        EdgeCase{"CarriageReturnStartingALineIsNoBlank", {"--script"}, "\ropen Bard\n", 1, "", 1,
                 "error: unknown command '\\x0Dopen'; commands: open, level, step, type, set, explain, code, "
                 "print, path, goal, save, load, plans, compare, format"},
        EdgeCase{"CarriageReturnBeforeACommentIsNoBlank", {"--script"}, "\r# note\n", 1, "", 1,
                 "error: unknown command '\\x0D#'; commands: open, level, step, type, set, explain, code, print, "
                 "path, goal, save, load, plans, compare, format"},
        EdgeCase{"CrLfEndsALine", {"--script"}, "open Bard\r\n  \r\n# note\r\n", 0, "", 1, kBardAtSix},
        EdgeCase{"CarriageReturnBeforeCrLfStaysInTheWord", {"--script"}, "open Bard\r\r\n", 1, "", 1,
                 "error: unknown class 'Bard\\x0D' (classes: Bard, Blademaster, Champion, Druid, Eldritch, "
                 "Enchanter, Hero, Mentalist, Nightshade, Ranger, Warden)"},
        // Messages quote what was typed, in its own characters.
        EdgeCase{"EmptyPriorityEntryNamedByPosition", {"--path", "Bard", "12", "--priority", "music,,regrowth"}, "",
                 2, "skillcalc-cli: --priority: entry 2 of the priority 'music,,regrowth' is empty\n"},
        EdgeCase{"LevelTooLarge", {"Bard", "99999999999"}, "", 2,
                 "skillcalc-cli: bad level '99999999999': too large; choose a whole number from 6 to 50\n"},
        EdgeCase{"LevelTooSmall", {"Bard", "--", "-99999999999"}, "", 2,
                 "skillcalc-cli: bad level '-99999999999': too small; choose a whole number from 6 to 50\n"},
        EdgeCase{"SpecLevelTooLarge", {"Bard", "Regrowth=99999999999"}, "", 1,
                 "skillcalc-cli: 'Regrowth=99999999999' refused: too large; Regrowth allows 1 to 6 at level 6 (the "
                 "level)\n",
                 9},
        EdgeCase{"GoalTooLarge", {"--goal", "Bard", "Regrowth=99999999999"}, "", 2,
                 "skillcalc-cli: --goal: the spec level in 'Regrowth=99999999999' must be a whole number from 1 up "
                 "(too large)\n"},
        EdgeCase{"ScriptNumbersTooLarge", {"--script"}, "open Bard\nlevel 99999999999\nset Regrowth 99999999999\n", 1,
                 "", 3},
        EdgeCase{"NonAsciiClassShownAsItsCharacters", {"Bärd"}, "", 2,
                 "skillcalc-cli: unknown class 'Bärd' (classes: Bard, Blademaster, Champion, Druid, Eldritch, "
                 "Enchanter, Hero, Mentalist, Nightshade, Ranger, Warden)\n"},
        EdgeCase{"NonAsciiLineShownAsItsCharacters", {"Bard", "Rëgrowth=5"}, "", 2,
                 "skillcalc-cli: Bard has no line 'Rëgrowth' (lines: Regrowth, Nurture, Music, Blades, Blunts, or "
                 "their numbers 1 to 5)\n"},
        EdgeCase{"NonAsciiInAScriptAnswer", {"--script"}, "open Bärd\n", 1, "", 1,
                 "error: unknown class 'Bärd' (classes: Bard, Blademaster, Champion, Druid, Eldritch, Enchanter, "
                 "Hero, Mentalist, Nightshade, Ranger, Warden)"},
        EdgeCase{"NonAsciiInTheParsersMessage", {"--bögus"}, "", 2,
                 "skillcalc-cli: The following argument was not expected: --bögus\n"},
        EdgeCase{"ControlsAndInvalidBytesEscaped", {"B\x1b[1m\xff\u202e"}, "", 2,
                 "skillcalc-cli: unknown class 'B\\x1B[1m\\xFF\\u{202E}' (classes: Bard, Blademaster, Champion, "
                 "Druid, Eldritch, Enchanter, Hero, Mentalist, Nightshade, Ranger, Warden)\n"},
        // Options without a value or given twice, in the tool's own words.
        EdgeCase{"PriorityWithAnEmptyValue", {"--path", "Bard", "--priority="}, "", 2,
                 "skillcalc-cli: --priority needs a value: LINE,LINE,...\n"},
        EdgeCase{"PriorityWithoutAValue", {"--path", "Bard", "--priority"}, "", 2,
                 "skillcalc-cli: --priority needs a value: LINE,LINE,...\n"},
        EdgeCase{"ColourWithoutAValue", {"Bard", "--color="}, "", 2,
                 "skillcalc-cli: --color needs a value: auto, always or never\n"},
        EdgeCase{"RepeatedColour", {"Bard", "--color", "never", "--color=never"}, "", 2,
                 "skillcalc-cli: --color is given more than once; give it once\n"},
        EdgeCase{"RepeatedPriority", {"--path", "Bard", "--priority", "music", "--priority", "blades"}, "", 2,
                 "skillcalc-cli: --priority is given more than once; give it once\n"},
        EdgeCase{"RepeatedCompare", {"--compare", "Bard", "Bard", "--compare", "Bard", "Bard"}, "", 2,
                 "skillcalc-cli: --compare is given more than once; give it once\n"},
        EdgeCase{"RepeatedScript", {"--script", "a", "--script"}, "", 2,
                 "skillcalc-cli: --script is given more than once; give it once\n"},
        // --script finds its FILE after its other options too.
        EdgeCase{"ScriptFileAfterJson", {"--script", "--json", "edge-script.txt"}, "", 1, "", 2,
                 R"({"error":"no class is open; start with 'open CLASS'"})"},
        EdgeCase{"ScriptFileAfterDoubleDash", {"--script", "--", "edge-script.txt"}, "", 1, "", 2,
                 "error: no class is open; start with 'open CLASS'"},
        EdgeCase{"ScriptFileAfterJsonAndDoubleDash", {"--json", "--script", "--", "edge-script.txt"}, "", 1, "",
                 2, R"({"error":"no class is open; start with 'open CLASS'"})"},
        EdgeCase{"ScriptFileLikeAnOptionAfterDoubleDash", {"--script", "--", "-edge-script.txt"}, "", 1, "", 2,
                 "error: no class is open; start with 'open CLASS'"},
        EdgeCase{"ScriptTakesOneFile", {"--script", "edge-script.txt", "edge-script.txt"}, "", 2,
                 "skillcalc-cli: --script takes no CLASS\n"}),
    CaseName<EdgeCase>);

// A plan code given to --compare next to the same text given to a shell as
// the tool's arguments: both read the same words, so both accept or refuse.
struct ShellCase {
    const char* name;
    std::string code;
    int status;  // of both
};
void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }

class CodeWords : public ::testing::TestWithParam<ShellCase> {};

TEST_P(CodeWords, ReadAsAShellReadsThem) {
    const ShellCase& c = GetParam();
    const CliResult compared = RunCli({"--compare", c.code, "Bard"});
    EXPECT_EQ(compared.status, c.status) << compared.err;
    const CliResult shell = RunCliThroughShell(c.code);
    EXPECT_EQ(shell.status, c.status) << shell.err;
}

INSTANTIATE_TEST_SUITE_P(
    PlanTool, CodeWords,
    ::testing::Values(ShellCase{"TrailingLoneBackslashIsKept", "Bard 10 Regrowth=5\\", 2},
                      ShellCase{"TrailingLoneBackslashAfterAQuote", "Bard 10 'Regrowth=5'\\", 2},
                      ShellCase{"TrailingEscapedBackslash", "Bard 10 Regrowth=5\\\\", 2},
                      ShellCase{"TrailingEscapedBlank", "Bard 10 Regrowth=5\\ ", 2},
                      ShellCase{"EscapedLetters", "Bard 10 Re\\growth=\\5", 0},
                      ShellCase{"PlainWords", "Bard 10 Regrowth=5", 0}),
    CaseName<ShellCase>);

}  // namespace
}  // namespace skillcalc::cli_test

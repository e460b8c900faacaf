// SPDX-License-Identifier: GPL-3.0-or-later
// The bash completion of skillcalc-cli, run through bash's own machinery:
// bash-completion's functions and the completion file are sourced into a
// bash without start-up files, COMP_WORDS, COMP_CWORD, COMP_LINE and
// COMP_POINT are set for a line typed up to its end, and the function that
// `complete -p skillcalc-cli` names is called; its COMPREPLY is the answer.

#include "CliJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

namespace skillcalc::cli_test {
namespace {

constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";

// Prints COMPREPLY, one entry per line, on standard output; compopt, which
// works only while bash completes a real line, reports its options on
// standard error instead.
constexpr const char* kDriver = R"(
source "$BASH_COMPLETION" || exit 97
source "$SKILLCALC_COMPLETION" || exit 98
compopt() { echo "compopt $*" >&2; }
PATH=${SKILLCALC_CLI%/*}:$PATH
cd "$SKILLCALC_COMPLETION_DIR" || exit 99
COMP_LINE=$1
COMP_POINT=${#COMP_LINE}
shift
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
spec=($(complete -p skillcalc-cli)) || exit 96
function=${spec[2]}
[ "${spec[1]}" = -F ] || exit 95
COMPREPLY=()
"$function" skillcalc-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
[ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}"
)";

// The words bash makes of a line for completion: split at blanks outside
// quotes and backslash escapes, with each such '=' (one of bash's word
// breaks) a word of its own; a line ending in a blank ends in an empty word.
std::vector<std::string> CompletionWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    const auto finishWord = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
            word += c;
        } else if (c == '\\' && i + 1 < line.size()) {
            word += line.substr(i++, 2);
        } else if (c == '"' || c == '\'') {
            quote = c;
            word += c;
        } else if (c == ' ') {
            finishWord();
        } else if (c == '=') {
            finishWord();
            words.emplace_back("=");
        } else {
            word += c;
        }
    }
    if (!word.empty() || line.ends_with(' ')) words.push_back(word);
    return words;
}

struct CompletionCase {
    const char* name;
    std::string line;  // typed up to the cursor
    std::vector<std::string> replies;
    bool nospace = false;  // no blank after the reply: a line name's '=' waits for its value
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, OffersWhatTheToolTakesThere) {
    const CompletionCase& c = GetParam();
    if (!std::filesystem::exists(kBashCompletion)) GTEST_SKIP() << "bash-completion is not installed";
    // A folder of this case's own (cases run in parallel, and one writing the files
    // another reads would truncate them under it), with the file names of --script.
    const std::filesystem::path folder = std::filesystem::absolute(std::string("completion-folder-") + c.name);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "commands.txt") << "open Bard\n";
    // Saved plans for the names after '@', --forget and --rename (--library plans.txt).
    std::ofstream(folder / "plans.txt") << "# skillcalc plans 1\n\"Bard healer\" Bard 50\n\"Bard fighter\" Bard 20\n"
                                           "Druid Druid 10\n";

    std::vector<std::string> arguments{"--norc", "--noprofile", "-c", kDriver, "bash", c.line};
    for (const std::string& word : CompletionWords(c.line)) arguments.push_back(word);
    const CliResult result = RunProgram("/bin/bash", arguments,
                                        {std::string("BASH_COMPLETION=") + kBashCompletion,
                                         "SKILLCALC_COMPLETION=" SKILLCALC_COMPLETION_PATH,
                                         "SKILLCALC_COMPLETION_DIR=" + folder.string()});
    ASSERT_LT(result.status, 90) << "the driver failed: " << result.err;
    EXPECT_EQ(Lines(result.out), c.replies);
    EXPECT_EQ(result.err, c.nospace ? "compopt -o nospace\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    CompletionFile, Completion,
    ::testing::Values(
        CompletionCase{"ClassNamesIgnoringCase", "skillcalc-cli b", {"Bard", "Blademaster"}},
        CompletionCase{"EveryClassOnAnEmptyWord",
                       "skillcalc-cli ",
                       {"Bard", "Blademaster", "Champion", "Druid", "Eldritch", "Enchanter", "Hero", "Mentalist",
                        "Nightshade", "Ranger", "Warden"}},
        CompletionCase{"LinesOfTheTypedClass",
                       "skillcalc-cli Bard 10 ",
                       {"Regrowth=", "Nurture=", "Music=", "Blades=", "Blunts="},
                       true},
        CompletionCase{"LinePrefixIgnoringCaseWithBlanksEscaped",
                       "skillcalc-cli nightshade 20 c",
                       {"Critical\\ Strike=", "Celtic\\ Dual=", "Climb="},
                       true},
        CompletionCase{"CaptionWithBlanksAndASlash",
                       "skillcalc-cli Nightshade st",
                       {"Stealth\\ /\\ Distractions="},
                       true},
        CompletionCase{"CaptionTypedWithEscapes",
                       "skillcalc-cli Nightshade Stealth\\ /\\ D",
                       {"Stealth\\ /\\ Distractions="},
                       true},
        CompletionCase{"CaptionInsideADoubleQuote",
                       "skillcalc-cli Nightshade \"st",
                       {"Stealth / Distractions="},
                       true},
        CompletionCase{"CaptionInsideASingleQuote",
                       "skillcalc-cli Nightshade 'stealth /",
                       {"Stealth / Distractions="},
                       true},
        CompletionCase{"ClassTypedInQuotes", "skillcalc-cli \"bard\" n", {"Nurture="}, true},
        CompletionCase{"LineAfterAStepAndALevel", "skillcalc-cli Bard Regrowth=5 20 mu", {"Music="}, true},
        CompletionCase{"ClassAfterAnOption", "skillcalc-cli --json dr", {"Druid"}},
        CompletionCase{"NothingForAValue", "skillcalc-cli Bard Regrowth=", {}},
        CompletionCase{"NothingForAPartValue", "skillcalc-cli Bard Regrowth=4", {}},
        CompletionCase{"NothingForAnUnknownClass", "skillcalc-cli Paladin ", {}},
        CompletionCase{"NothingForAnUnknownPrefix", "skillcalc-cli Bard x", {}},
        CompletionCase{"Options", "skillcalc-cli Bard --c", {"--code", "--color", "--compare"}},
        CompletionCase{"PathOptions", "skillcalc-cli Bard 12 --p", {"--path", "--priority", "--plans"}},
        CompletionCase{"LineOfAPriority", "skillcalc-cli --path Bard 12 --priority mu", {"Music"}},
        CompletionCase{"EveryLineOfAPriority",
                       "skillcalc-cli --path Bard --priority ",
                       {"Regrowth", "Nurture", "Music", "Blades", "Blunts"}},
        CompletionCase{"LaterEntryOfAPriority", "skillcalc-cli --path Bard --priority music,regrowth,bl",
                       {"music,regrowth,Blades", "music,regrowth,Blunts"}},
        CompletionCase{"PriorityAfterEquals", "skillcalc-cli --path Bard --priority=mu", {"Music"}},
        CompletionCase{"PriorityCaptionWithBlanks", "skillcalc-cli --path Nightshade --priority stealth\\ /\\ d,cr",
                       {"stealth\\ /\\ d,Critical\\ Strike"}},
        CompletionCase{"NoPriorityWithoutAClass", "skillcalc-cli --path --priority mu", {}},
        CompletionCase{"SavedPlanAfterAnAt", "skillcalc-cli --library plans.txt @bard", {"@Bard\\ healer", "@Bard\\ fighter"}},
        CompletionCase{"SavedPlanInsideAQuoteAfterAnAt", "skillcalc-cli --library plans.txt @\"Bard h", {"Bard healer"}},
        CompletionCase{"SavedPlansToCompare", "skillcalc-cli --library=plans.txt --compare @d", {"@Druid"}},
        CompletionCase{"SavedPlanToForget", "skillcalc-cli --library plans.txt --forget bard\\ f", {"Bard\\ fighter"}},
        CompletionCase{"SavedPlanToRename", "skillcalc-cli --library plans.txt --rename D", {"Druid"}},
        CompletionCase{"NothingForTheNewName", "skillcalc-cli --library plans.txt --rename Druid D", {}},
        CompletionCase{"NothingForTheNameToSave", "skillcalc-cli --library plans.txt --save D", {}},
        CompletionCase{"ClassAfterTheNameToSave", "skillcalc-cli --library plans.txt --save x dr", {"Druid"}},
        CompletionCase{"LibraryFileNames", "skillcalc-cli --library pla", {"plans.txt"}},
        CompletionCase{"LinesOfAGoal", "skillcalc-cli --goal Bard mu", {"Music="}, true},
        CompletionCase{"ColourValues", "skillcalc-cli --color a", {"auto", "always"}},
        CompletionCase{"ColourValueAfterEquals", "skillcalc-cli --color=n", {"never"}},
        CompletionCase{"NothingInsideAPlanCode", "skillcalc-cli --compare B", {}},
        CompletionCase{"NothingInTheSecondPlanCode", "skillcalc-cli --compare 'Bard 10' B", {}},
        CompletionCase{"ClassOfNames", "skillcalc-cli --names ni", {"Nightshade"}},
        CompletionCase{"NoLinesAfterTheClassOfNames", "skillcalc-cli --names Bard ", {}},
        CompletionCase{"ScriptFileNames", "skillcalc-cli --script comm", {"commands.txt"}},
        CompletionCase{"NoClassInAScript", "skillcalc-cli --script - B", {}},
        CompletionCase{"NoClassWithList", "skillcalc-cli --list ", {}}),
    CaseName<CompletionCase>);

}  // namespace
}  // namespace skillcalc::cli_test

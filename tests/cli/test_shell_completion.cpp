// SPDX-License-Identifier: GPL-3.0-or-later
// The zsh and fish completions of skillcalc-cli, run by each shell on a line
// typed up to its end, against one table of the words each answer gives the
// tool (as the tool gets them: the shells quote them, each its own way).
//
// zsh: an interactive zsh -f in a pseudo-terminal (the zsh/zpty module)
// loads the completion through compinit from a folder on its fpath, as an
// installed one is loaded. A completion widget runs zsh's own completion
// with every match inserted into the line (compstate[insert]=all), and a
// second widget writes the line to a file; the words the line gained are
// the answers, and no blank after the last one means it waits for more.
// fish: `complete -C LINE` prints fish's answers for the line, one a line.

#include "CliJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

namespace skillcalc::cli_test {
namespace {

// Run in the interactive zsh before the line is typed: zsh's completion
// system with the completion's folder first on fpath, and the two widgets.
// compinit's dump file is made once under a name of its own and renamed,
// so cases running side by side never read half of one.
constexpr const char* kZshSetup = R"(
PS1='' RPS1=''
fpath=("$SKILLCALC_ZSH_FPATH" $fpath)
autoload -Uz compinit
if [[ -f $SKILLCALC_ZSH_DUMP ]]; then
    compinit -u -d "$SKILLCALC_ZSH_DUMP"
else
    compinit -u -d "$SKILLCALC_ZSH_DUMP.$$" && mv -f "$SKILLCALC_ZSH_DUMP.$$" "$SKILLCALC_ZSH_DUMP"
fi
_skillcalc_test_complete() {
    _main_complete
    compstate[insert]=all
    compstate[list]=
}
zle -C skillcalc-test-complete complete-word _skillcalc_test_complete
_skillcalc_test_write() {
    print -r -- "$BUFFER" >"$SKILLCALC_ZSH_OUT"
    print -n skillcalc-test-done
}
zle -N skillcalc-test-write _skillcalc_test_write
bindkey '^Xa' skillcalc-test-complete
bindkey '^Xb' skillcalc-test-write
)";

// Types the line $1 into the interactive zsh, completes it, and prints the
// words the completion put in place of the last one, one per line, with
// their quotes removed; on standard error "no blank" when the line does
// not end in one after them.
constexpr const char* kZshDriver = R"(
zmodload zsh/zpty || exit 97
cd "$SKILLCALC_COMPLETION_DIR" || exit 99
PATH=${SKILLCALC_CLI%/*}:$PATH
zpty shell zsh -f -i || exit 96
zpty -w shell 'eval "$SKILLCALC_ZSH_SETUP"'
zpty -w -n shell "$1"$'\C-xa\C-xb'
typeset -F SECONDS=0
local seen= chunk
while [[ $seen != *skillcalc-test-done* ]]; do
    if zpty -r -t shell chunk; then seen+=$chunk; elif ((SECONDS < 20)); then sleep 0.01; else exit 95; fi
done
zpty -d shell
local line=$(<$SKILLCALC_ZSH_OUT)
[[ $line == "$1" ]] && exit 0
local -a typed=(${(z)1}) done=(${(z)line})
local first=$#typed w q
[[ $1 == *' ' ]] && ((first++))
for w in ${done[first,-1]}; do
    # An answer inside a quote the line left open.
    q=${w[1]}
    [[ $q == [\"\'] && ${(Q)w} == $q* ]] && w+=$q
    print -r -- ${(Q)w}
done
[[ $line == *' ' ]] || print -u2 'no blank'
)";

// Prints fish's answers without their descriptions.
constexpr const char* kFishDriver = R"(
cd $SKILLCALC_COMPLETION_DIR; or exit 99
set PATH (string replace -r '/[^/]*$' '' -- $SKILLCALC_CLI) $PATH
source $SKILLCALC_FISH_COMPLETION; or exit 98
complete -C $argv[1] | string replace -r '\t.*' ''
)";

enum class Shell { Zsh, Fish };

struct ShellCase {
    const char* name;
    std::string line;                 // typed up to the cursor
    std::vector<std::string> answers; // the words as the tool gets them
    bool waits = false;               // no blank after the answer: a line name's '=' waits for its value
};
void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }

class ShellCompletion : public ::testing::TestWithParam<std::tuple<Shell, ShellCase>> {
protected:
    // A folder with a script and saved plans, for the file names of
    // --script and --library and the names after '@', --forget and --rename.
    // Each case has its own: cases run in parallel, and rewriting a file
    // another case reads would truncate it under that case.
    static std::filesystem::path Folder(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::absolute("shell-completion-folder") / name;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "commands.txt") << "open Bard\n";
        std::ofstream(folder / "plans.txt") << "# skillcalc plans 1\n\"Bard healer\" Bard 50\n\"Bard fighter\" Bard 20\n"
                                               "Druid Druid 10\n";
        return folder;
    }

    // The shells' own files, beside the folder so no file name there is offered.
    static std::filesystem::path Work() {
        const std::filesystem::path work = std::filesystem::absolute("shell-completion-work");
        std::filesystem::create_directories(work / "home");
        return work;
    }

    // The shells keep their history and settings under HOME: here, in the build tree.
    static std::vector<std::string> Environment(const std::filesystem::path& folder) {
        const std::string home = (Work() / "home").string();
        return {"SKILLCALC_COMPLETION_DIR=" + folder.string(), "HOME=" + home, "XDG_CONFIG_HOME=" + home,
                "XDG_DATA_HOME=" + home, "XDG_CACHE_HOME=" + home};
    }
};

TEST_P(ShellCompletion, GivesTheBashCompletionsAnswers) {
    const auto& [shell, c] = GetParam();
    const char* program = shell == Shell::Zsh ? "/usr/bin/zsh" : "/usr/bin/fish";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not installed";
    const std::filesystem::path folder = Folder(std::string(shell == Shell::Zsh ? "zsh-" : "fish-") + c.name);
    std::vector<std::string> environment = Environment(folder);
    CliResult result;
    if (shell == Shell::Zsh) {
        // compinit finds a completion by its file name, as installed; the
        // copy is renamed into place, so a case beside never reads half of it.
        const std::filesystem::path functions = Work() / "zsh-functions";
        const std::filesystem::path copy = Work() / (std::string(c.name) + ".zsh");
        std::filesystem::create_directories(functions);
        std::filesystem::copy_file(SKILLCALC_ZSH_COMPLETION_PATH, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(copy, functions / "_skillcalc-cli");
        const std::string out = (Work() / (std::string(c.name) + ".line")).string();
        environment.insert(environment.end(), {"SKILLCALC_ZSH_FPATH=" + functions.string(),
                                               "SKILLCALC_ZSH_DUMP=" + (Work() / "zcompdump").string(),
                                               "SKILLCALC_ZSH_OUT=" + out, std::string("SKILLCALC_ZSH_SETUP=") + kZshSetup});
        result = RunProgram(program, {"-f", "-c", kZshDriver, "zsh", c.line}, environment);
    } else {
        environment.push_back("SKILLCALC_FISH_COMPLETION=" SKILLCALC_FISH_COMPLETION_PATH);
        result = RunProgram(program, {"--no-config", "-c", kFishDriver, c.line}, environment);
    }
    ASSERT_LT(result.status, 90) << "the driver failed: " << result.err;
    EXPECT_EQ(Lines(result.out), c.answers);
    // fish decides the blank itself (none after an answer ending in '='), and
    // `complete -C` does not show it.
    if (shell == Shell::Zsh && !c.answers.empty()) {
        EXPECT_EQ(result.err, c.waits ? "no blank\n" : "");
    }
}

std::string ShellCaseName(const ::testing::TestParamInfo<std::tuple<Shell, ShellCase>>& info) {
    return std::string(std::get<0>(info.param) == Shell::Zsh ? "Zsh_" : "Fish_") + std::get<1>(info.param).name;
}

const std::vector<std::string> kEveryClass{"Bard",      "Blademaster", "Champion",   "Druid",  "Eldritch", "Enchanter",
                                           "Hero",      "Mentalist",   "Nightshade", "Ranger", "Warden"};
const std::vector<std::string> kBardLines{"Regrowth", "Nurture", "Music", "Blades", "Blunts"};

INSTANTIATE_TEST_SUITE_P(
    CompletionFiles, ShellCompletion,
    ::testing::Combine(
        ::testing::Values(Shell::Zsh, Shell::Fish),
        ::testing::Values(
            ShellCase{"ClassNamesIgnoringCase", "skillcalc-cli b", {"Bard", "Blademaster"}},
            ShellCase{"EveryClassOnAnEmptyWord", "skillcalc-cli ", kEveryClass},
            ShellCase{"LinesOfTheTypedClass",
                      "skillcalc-cli Bard 10 ",
                      {"Regrowth=", "Nurture=", "Music=", "Blades=", "Blunts="},
                      true},
            ShellCase{"LinePrefixIgnoringCase",
                      "skillcalc-cli nightshade 20 c",
                      {"Critical Strike=", "Celtic Dual=", "Climb="},
                      true},
            ShellCase{"CaptionWithBlanksAndASlash", "skillcalc-cli Nightshade st", {"Stealth / Distractions="}, true},
            ShellCase{"CaptionTypedWithEscapes",
                      "skillcalc-cli Nightshade Stealth\\ /\\ D",
                      {"Stealth / Distractions="},
                      true},
            ShellCase{"CaptionInsideADoubleQuote", "skillcalc-cli Nightshade \"st", {"Stealth / Distractions="}, true},
            ShellCase{"CaptionInsideASingleQuote",
                      "skillcalc-cli Nightshade 'stealth /",
                      {"Stealth / Distractions="},
                      true},
            ShellCase{"ClassTypedInQuotes", "skillcalc-cli \"bard\" n", {"Nurture="}, true},
            ShellCase{"LineAfterAStepAndALevel", "skillcalc-cli Bard Regrowth=5 20 mu", {"Music="}, true},
            ShellCase{"ClassAfterAnOption", "skillcalc-cli --json dr", {"Druid"}},
            ShellCase{"NothingForAValue", "skillcalc-cli Bard Regrowth=", {}},
            ShellCase{"NothingForAPartValue", "skillcalc-cli Bard Regrowth=4", {}},
            ShellCase{"NothingForAnUnknownClass", "skillcalc-cli Paladin ", {}},
            ShellCase{"NothingForAnUnknownPrefix", "skillcalc-cli Bard x", {}},
            ShellCase{"Options", "skillcalc-cli Bard --c", {"--code", "--color", "--compare"}},
            ShellCase{"PathOptions", "skillcalc-cli Bard 12 --p", {"--path", "--priority", "--plans"}},
            ShellCase{"LineOfAPriority", "skillcalc-cli --path Bard 12 --priority mu", {"Music"}},
            ShellCase{"EveryLineOfAPriority", "skillcalc-cli --path Bard --priority ", kBardLines},
            ShellCase{"LaterEntryOfAPriority",
                      "skillcalc-cli --path Bard --priority music,regrowth,bl",
                      {"music,regrowth,Blades", "music,regrowth,Blunts"}},
            ShellCase{"PriorityAfterEquals", "skillcalc-cli --path Bard --priority=mu", {"--priority=Music"}},
            ShellCase{"PriorityCaptionWithBlanks",
                      "skillcalc-cli --path Nightshade --priority stealth\\ /\\ d,cr",
                      {"stealth / d,Critical Strike"}},
            ShellCase{"NoPriorityWithoutAClass", "skillcalc-cli --path --priority mu", {}},
            ShellCase{"SavedPlanAfterAnAt",
                      "skillcalc-cli --library plans.txt @bard",
                      {"@Bard healer", "@Bard fighter"}},
            ShellCase{"SavedPlanInsideAQuoteAfterAnAt", "skillcalc-cli --library plans.txt @\"Bard h", {"@Bard healer"}},
            ShellCase{"SavedPlansToCompare", "skillcalc-cli --library=plans.txt --compare @d", {"@Druid"}},
            ShellCase{"SavedPlanToForget", "skillcalc-cli --library plans.txt --forget bard\\ f", {"Bard fighter"}},
            ShellCase{"SavedPlanToRename", "skillcalc-cli --library plans.txt --rename D", {"Druid"}},
            ShellCase{"NothingForTheNewName", "skillcalc-cli --library plans.txt --rename Druid D", {}},
            ShellCase{"NothingForTheNameToSave", "skillcalc-cli --library plans.txt --save D", {}},
            ShellCase{"ClassAfterTheNameToSave", "skillcalc-cli --library plans.txt --save x dr", {"Druid"}},
            ShellCase{"LibraryFileNames", "skillcalc-cli --library pla", {"plans.txt"}},
            ShellCase{"LibraryFileNamesAfterEquals", "skillcalc-cli --library=pla", {"--library=plans.txt"}},
            ShellCase{"LinesOfAGoal", "skillcalc-cli --goal Bard mu", {"Music="}, true},
            ShellCase{"ColourValues", "skillcalc-cli --color a", {"auto", "always"}},
            ShellCase{"ColourValueAfterEquals", "skillcalc-cli --color=n", {"--color=never"}},
            ShellCase{"NothingInsideAPlanCode", "skillcalc-cli --compare B", {}},
            ShellCase{"NothingInTheSecondPlanCode", "skillcalc-cli --compare 'Bard 10' B", {}},
            ShellCase{"ClassOfNames", "skillcalc-cli --names ni", {"Nightshade"}},
            ShellCase{"NoLinesAfterTheClassOfNames", "skillcalc-cli --names Bard ", {}},
            ShellCase{"ScriptFileNames", "skillcalc-cli --script comm", {"commands.txt"}},
            ShellCase{"ScriptFromStandardInputOrAFile",
                      "skillcalc-cli --script ",
                      {"-", "commands.txt", "plans.txt"}},
            ShellCase{"NoClassInAScript", "skillcalc-cli --script - B", {}},
            ShellCase{"NoClassWithList", "skillcalc-cli --list ", {}})),
    ShellCaseName);

}  // namespace
}  // namespace skillcalc::cli_test

// SPDX-License-Identifier: GPL-3.0-or-later
// Saved plans in the plan tool: --save, --replace, --plans, @NAME, --forget,
// --rename and the script's save, load and plans, each over a plans file of
// the test's own given with --library.

#include "CliJson.h"
#include "PlanFiles.h"

#include <gtest/gtest.h>

#include <ostream>

namespace skillcalc::cli_test {
namespace {

// A code also spells out the skills left at 1: the words Bard 50 Regrowth=50 Music=35 are saved as
// this whole line. Being over the points does not stop a plan from being saved.
const std::string kHealerCode = "Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1";  // 10 points over
// Leaves 94 points, the figure that the table, the JSON and the script's answer have to show.
const std::string kFighterCode = "Bard 20 Regrowth=1 Nurture=1 Music=1 Blades=20 Blunts=1";
// What "Druid 10" alone turns into when saved; it leaves 54 points.
const std::string kDruidCode = "Druid 10 Regrowth=1 Nurture=1 Nature=1";

// A file as a person might keep it: a comment, a blank line, a CRLF ending
// on one line, a name that needs quoting. New lines take the first line's ending.
const std::string kTwoPlans = std::string(kPlansHeader) + "# mine\n\"Bard healer\" " + kHealerCode + "\n\n" +
                              "fighter " + kFighterCode + "\r\n";

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// One run of the tool: the file it starts from, its arguments, and what must come out. --library
// is left out of `arguments` because the test adds it.
struct OptionCase {
    const char* name;
    // Without a value the file does not exist when the tool starts, which is different from a file
    // without plans.
    std::optional<std::string> file;  // the plans file before, or none
    std::vector<std::string> arguments;
    // 0 is success, 1 a request that was understood but refused, such as a taken or unknown name,
    // and 2 a wrong use of the options.
    int status;
    // An empty string is found in any text, so here it checks nothing, whereas an empty errHas
    // demands that standard error stays empty.
    std::string outHas;  // a part of standard output
    std::string errHas;  // a part of standard error ("" for no output there)
    std::optional<std::string> fileAfter;  // the file after; unchanged when none
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class SavedPlanOptions : public ::testing::TestWithParam<OptionCase> {};

// Each case gets a folder of its own, so no case sees the file, backup or lock of another.
TEST_P(SavedPlanOptions, ChangeTheFileOrSayWhyNot) {
    const OptionCase& c = GetParam();
    const std::filesystem::path folder = FreshPlansFolder();
    const std::filesystem::path file = folder / "plans.txt";
    // Written just when the case has a file, so the others show what the tool does when there is
    // none.
    if (c.file) WriteFile(file, *c.file);
    std::vector<std::string> arguments{"--library", file.string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());

    const CliResult result = RunCli(arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.out.find(c.outHas), std::string::npos) << result.out;
    // The empty case needs its own branch: searching for an empty string would succeed whatever
    // the tool had printed.
    if (c.errHas.empty())
        EXPECT_EQ(result.err, "");
    else
        EXPECT_NE(result.err.find(c.errHas), std::string::npos) << result.err;
    // Compares optionals, so existence counts as well as content. When both fileAfter and file are
    // without a value, as in SaveNothingWhenAStepIsRefused, the tool must not have created the
    // file.
    EXPECT_EQ(FileText(file), c.fileAfter ? c.fileAfter : c.file);
    // Holds for refused requests as well as for successful ones.
    EXPECT_FALSE(std::filesystem::exists(folder / "plans.txt.lock")) << "the lock was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, SavedPlanOptions,
    ::testing::Values(
        OptionCase{"SaveMakesTheFileWithTheCodeOfThePlan", std::nullopt,
                   {"--save", "Bard healer", "Bard", "50", "Regrowth=50", "Music=35"}, 0, "", "",
                   std::string(kPlansHeader) + "\"Bard healer\" " + kHealerCode + "\n"},
        OptionCase{"SaveAddsAtTheEndKeepingEveryOtherByte", kTwoPlans, {"--save", "druid", "Druid", "10"}, 0, "", "",
                   kTwoPlans + "druid " + kDruidCode + "\n"},
        OptionCase{"SaveUnderATakenNameNamesTheClash", kTwoPlans, {"--save", "FIGHTER", "Druid", "10"}, 1, "",
                   "A plan named 'fighter' is saved already. Give --replace to replace it.", std::nullopt},
        OptionCase{"ReplaceInPlace", kTwoPlans, {"--save", "Fighter", "--replace", "Druid", "10"}, 0, "", "",
                   std::string(kPlansHeader) + "# mine\n\"Bard healer\" " + kHealerCode + "\n\nFighter " +
                       kDruidCode + "\r\n"},
        OptionCase{"SaveAVariantOfASavedPlan", kTwoPlans, {"--save", "fighter 25", "@fighter", "25"}, 0, "", "",
                   kTwoPlans + "\"fighter 25\" Bard 25 Regrowth=1 Nurture=1 Music=1 Blades=20 Blunts=1\n"},
        OptionCase{"SaveNothingWhenAStepIsRefused", std::nullopt, {"--save", "x", "Bard", "10", "Regrowth=50"}, 1, "",
                   "nothing was saved", std::nullopt},
        OptionCase{"SaveRefusesAnEmptyName", std::nullopt, {"--save", "  ", "Bard"}, 1, "", "A plan needs a name.", std::nullopt},
        OptionCase{"SaveRefusesAControlCharacter", std::nullopt, {"--save", "a\tb", "Bard"}, 1, "",
                   "control characters", std::nullopt},
        OptionCase{"SaveNeedsAPlan", std::nullopt, {"--save", "x"}, 2, "", "--save NAME needs a plan", std::nullopt},
        OptionCase{"SaveOfAnUnknownClassIsAUsageError", std::nullopt, {"--save", "x", "Paladin"}, 2, "",
                   "Paladin", std::nullopt},
        OptionCase{"ReplaceNeedsSave", kTwoPlans, {"--replace", "Bard"}, 2, "", "--replace", std::nullopt},
        OptionCase{"SaveAndPlansTogether", kTwoPlans, {"--plans", "--save", "x", "Bard"}, 2, "",
                   "cannot be given together", std::nullopt},
        OptionCase{"PlansInFileOrder", kTwoPlans, {"--plans"}, 0,
                   "Name         Class  Level  Points left  Code\n"
                   "Bard healer  Bard   50     -10!         " +
                       kHealerCode + "\nfighter      Bard   20     94           " + kFighterCode + "\n",
                   "", std::nullopt},
        OptionCase{"PlansOfNoFile", std::nullopt, {"--plans"}, 0, "No plans are saved in ", "", std::nullopt},
        OptionCase{"PlanNames", kTwoPlans, {"--plans", "--names"}, 0, "Bard healer\nfighter\n", "", std::nullopt},
        OptionCase{"PlansTakeNoPlan", kTwoPlans, {"--plans", "Bard"}, 2, "", "--plans takes no plan", std::nullopt},
        OptionCase{"CodeOfASavedPlan", kTwoPlans, {"@bard HEALER", "--code"}, 0, kHealerCode + "\n", "", std::nullopt},
        OptionCase{"TableOfASavedPlan", kTwoPlans, {"@fighter"}, 0, "Bard, level 20\n", "", std::nullopt},
        OptionCase{"PathOfASavedPlan", kTwoPlans, {"--path", "@fighter"}, 0, "20", "", std::nullopt},
        OptionCase{"GoalKeepingASavedPlan", kTwoPlans, {"--goal", "Bard", "Music=5", "--keeping", "@fighter"}, 0,
                   "Bard 20 Regrowth=1 Nurture=1 Music=5 Blades=20 Blunts=1\n", "", std::nullopt},
        OptionCase{"CompareTwoSavedPlans", kTwoPlans, {"--compare", "@fighter", "@Bard healer"}, 0,
                   "A (fighter): " + kFighterCode + "\nB (Bard healer): " + kHealerCode + "\n", "", std::nullopt},
        OptionCase{"UnknownNameNamesTheClosest", kTwoPlans, {"@Bard heeler", "--json"}, 1, "",
                   "no plan is named 'Bard heeler' in ", std::nullopt},
        OptionCase{"UnknownNameSuggestsAWordOfIt", kTwoPlans, {"--compare", "@healer", "@fighter"}, 1, "",
                   "; did you mean 'Bard healer'?", std::nullopt},
        OptionCase{"UnknownNameWithNothingClose", kTwoPlans, {"@zzzzzzzz"}, 1, "", "(--plans lists the saved plans)", std::nullopt},
        OptionCase{"ForgetKeepsCommentsAndBlanks", kTwoPlans, {"--forget", "BARD HEALER"}, 0, "", "",
                   std::string(kPlansHeader) + "# mine\n\nfighter " + kFighterCode + "\r\n"},
        OptionCase{"ForgetAnUnknownName", kTwoPlans, {"--forget", "figter"}, 1, "", "did you mean 'fighter'?", std::nullopt},
        OptionCase{"Rename", kTwoPlans, {"--rename", "fighter", "Bard fighter"}, 0, "", "",
                   std::string(kPlansHeader) + "# mine\n\"Bard healer\" " + kHealerCode + "\n\n\"Bard fighter\" " +
                       kFighterCode + "\r\n"},
        OptionCase{"RenameOntoATakenName", kTwoPlans, {"--rename", "fighter", "bard healer"}, 1, "",
                   "A plan named 'Bard healer' is saved already.", std::nullopt},
        OptionCase{"RenameAnUnknownName", kTwoPlans, {"--rename", "nobody", "x"}, 1, "", "no plan is named 'nobody'", std::nullopt},
        OptionCase{"ForgetTakesNoPlan", kTwoPlans, {"--forget", "fighter", "Bard"}, 2, "", "--forget takes no plan", std::nullopt},
        OptionCase{"NewerFormatIsReadButNotWritten", "# skillcalc plans 2\nfighter " + kFighterCode + "\n",
                   {"--save", "x", "Bard"}, 1, "", "give another file with --library FILE", std::nullopt},
        OptionCase{"NewerFormatIsListed", "# skillcalc plans 2\nfighter " + kFighterCode + "\n", {"--plans", "--names"},
                   0, "fighter\n", "", std::nullopt},
        OptionCase{"UnreadableLineIsReportedAndKept", kTwoPlans + "broken Bard 99\n", {"--forget", "fighter"}, 0, "",
                   " line 5 cannot be read and is kept as it is: ",  // where it stands now
                   std::string(kPlansHeader) + "# mine\n\"Bard healer\" " + kHealerCode + "\n\nbroken Bard 99\n"}),
    CaseName<OptionCase>);

TEST(SavedPlans, PlansAsJsonInFileOrder) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    WriteFile(file, kTwoPlans);
    // --library stands last here, after the options that use it, so its position on the command
    // line must not matter.
    const CliResult result = RunCli({"--plans", "--json", "--library", file.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const Json plans = Json::parse(result.out);
    // Compares whole values, so an extra or absent key fails the test too. The points left are a
    // plain number here, -10, without the "!" the table puts after it.
    EXPECT_EQ(plans, (Json::array({
                         {{"name", "Bard healer"}, {"class", "Bard"}, {"level", 50}, {"pointsLeft", -10}, {"code", kHealerCode}},
                         {{"name", "fighter"}, {"class", "Bard"}, {"level", 20}, {"pointsLeft", 94}, {"code", kFighterCode}},
                     })));
    // ordered_json keeps the keys in the order of the text, so begin() is the first key that was
    // written. Just the first key of the first plan is checked.
    EXPECT_EQ(nlohmann::ordered_json::parse(result.out).at(0).begin().key(), "name") << "keys in the documented order";
}

TEST(SavedPlans, SavedPlanIsTheSamePlanAsItsWords) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    // The same words serve for the save and for the direct run, so the two outputs can differ only
    // through what saving and loading do to the plan.
    const std::vector<std::string> words{"Bard", "50", "Regrowth=50", "Music=35"};
    std::vector<std::string> save{"--library", file.string(), "--save", "Bard healer"};
    save.insert(save.end(), words.begin(), words.end());
    // Without the saved plan, the comparison below would have nothing to load, so the test stops
    // here.
    ASSERT_EQ(RunCli(save).status, 0);
    std::vector<std::string> json = words;
    json.push_back("--json");
    // Compares parsed values, not text. This plan is 10 points over, so the check also covers
    // loading an overspent plan.
    EXPECT_EQ(Json::parse(RunCli({"--library", file.string(), "@Bard healer", "--json"}).out),
              Json::parse(RunCli(json).out));
}

TEST(SavedPlans, UnreadableLinesAreReportedOncePerRun) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    WriteFile(file, kTwoPlans + "broken Bard 99\nnameless\n");
    // The file is read for @fighter and again for the save.
    const CliResult result = RunCli({"--library", file.string(), "--save", "copy", "@fighter"});
    // Unreadable lines are reported but do not make the run fail.
    EXPECT_EQ(result.status, 0) << result.err;
    // Two reads without any memory of what was reported would give a count of 2 here.
    EXPECT_EQ(Count(result.err, "line 6 cannot be read"), 1u) << result.err;
    EXPECT_EQ(Count(result.err, "line 7 cannot be read"), 1u) << result.err;
    // The two reports must be all there is on standard error.
    EXPECT_EQ(Lines(result.err).size(), 2u) << result.err;
}

TEST(SavedPlans, DefaultFileFollowsXdgDataHome) {
    const std::filesystem::path folder = FreshPlansFolder();
    // The two locations lie in separate folders, so where the file turns up shows which variable
    // was followed.
    const std::string data = "XDG_DATA_HOME=" + (folder / "data").string(), home = "HOME=" + (folder / "home").string();
    const CliResult saved = RunProgram(SKILLCALC_CLI_PATH, {"--save", "a", "Bard"}, {data, home});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The test makes neither data nor data/skillcalc, so the tool has to create the folders on the
    // way to the file.
    EXPECT_TRUE(std::filesystem::exists(folder / "data/skillcalc/plans.txt"));
    // Exactly mode 0700: other users can neither list nor enter the folder.
    EXPECT_EQ(std::filesystem::status(folder / "data/skillcalc").permissions(), std::filesystem::perms::owner_all);
    // A relative XDG_DATA_HOME is ignored: the file is under HOME.
    const CliResult relative = RunProgram(SKILLCALC_CLI_PATH, {"--save", "b", "Bard"}, {"XDG_DATA_HOME=data", home});
    ASSERT_EQ(relative.status, 0) << relative.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "home/.local/share/skillcalc/plans.txt"));
    // Goes back to the first file. If the relative path had been dropped in favour of anything but
    // HOME's folder, b could have ended up here beside a.
    EXPECT_EQ(RunProgram(SKILLCALC_CLI_PATH, {"--plans", "--names"}, {data, home}).out, "a\n");
}

// Without HOME and XDG_DATA_HOME only what needs the plans file is refused.
TEST(SavedPlans, NoPlansFileWithoutAHome) {
    const std::vector<std::string> homeless{"HOME=", "XDG_DATA_HOME="};
    // A save cannot do without the file, so the whole run is refused, with status 1 and not the 2
    // of a usage error.
    const CliResult saved = RunProgram(SKILLCALC_CLI_PATH, {"--save", "a", "Bard"}, homeless);
    EXPECT_EQ(saved.status, 1);
    EXPECT_EQ(saved.err, "skillcalc-cli: there is no plans file: neither XDG_DATA_HOME nor HOME is set; give --library FILE\n");
    // The shell feeds the script in through a pipe and finds the tool by its SKILLCALC_CLI
    // variable. Its exit status is that of the last command in the pipe, the tool.
    const CliResult script = RunProgram("/bin/sh", {"-c", "printf 'open Bard\\nplans\\n' | \"$SKILLCALC_CLI\" --script"}, homeless);
    EXPECT_EQ(script.status, 1);
    const std::vector<std::string> answers = Lines(script.out);
    // `open` must be answered normally although there is no plans file; just `plans`, the second
    // line, gets the error.
    ASSERT_EQ(answers.size(), 2u) << script.out;
    EXPECT_EQ(answers[1], "error: there is no plans file: neither XDG_DATA_HOME nor HOME is set; give --library FILE");
}

TEST(SavedPlans, BackupHoldsTheVersionBeforeTheChange) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    WriteFile(file, kTwoPlans);
    ASSERT_EQ(RunCli({"--library", file.string(), "--forget", "fighter"}).status, 0);
    // The backup is the file as it was, byte for byte, with its comment, blank line and CRLF.
    EXPECT_EQ(FileText(file.string() + "~"), kTwoPlans);
    ASSERT_EQ(RunCli({"--library", file.string(), "--forget", "Bard healer"}).status, 0);
    // One backup is kept, and each change replaces it: after the second --forget it holds the
    // result of the first, in which fighter is gone and the healer still there.
    EXPECT_EQ(FileText(file.string() + "~"), std::string(kPlansHeader) + "# mine\n\"Bard healer\" " + kHealerCode + "\n\n");
    // A finished save leaves no .new file beside the plans.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

// The script's save, load and plans answer in the script's JSON style.
TEST(SavedPlans, ScriptSavesLoadsAndLists) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    WriteFile(file, kTwoPlans);
    // Nine lines give nine answers, numbered from 0 in the order of the script. A name runs to the
    // end of its line without quotes, so "save my druid" saves one plan called my druid.
    const CliResult result = RunCli({"--library", file.string(), "--script", "--json"},
                                    "open Druid\nlevel 10\nsave my druid\nsave FIGHTER\nload fighter\nload nobody\n"
                                    "plans\nsave\nplans now\n");
    // Refused lines do not stop the script, as the answers after them show, but they make the
    // final status 1.
    EXPECT_EQ(result.status, 1);
    const std::vector<Json> answers = JsonLines(result.out);
    ASSERT_EQ(answers.size(), 9u) << result.out;
    EXPECT_EQ(answers[2], (Json{{"saved", "my druid"}, {"code", kDruidCode}}));
    // The script's message stops here; the advice to give --replace belongs to the command line.
    EXPECT_EQ(answers[3], (Json{{"error", "A plan named 'fighter' is saved already."}}));
    EXPECT_EQ(answers[4], Json::parse(RunCli({"Bard", "20", "Blades=20", "--json"}).out)) << "load replays the plan";
    EXPECT_NE(answers[5].at("error").get<std::string>().find("no plan is named 'nobody'"), std::string::npos);
    ASSERT_EQ(answers[6].at("plans").size(), 3u);
    // A new plan is listed last because it was added at the end of the file.
    EXPECT_EQ(answers[6].at("plans").at(2),
              (Json{{"name", "my druid"}, {"class", "Druid"}, {"level", 10}, {"pointsLeft", 54}, {"code", kDruidCode}}));
    // Answer 7 is for `save` without a name, answer 8 for `plans` with a word too many; both have
    // to be refused.
    EXPECT_TRUE(answers[7].contains("error"));
    EXPECT_TRUE(answers[8].contains("error"));
    // Of all the lines just the one good save changed the file. The name is quoted there because
    // it contains a space.
    EXPECT_EQ(FileText(file), kTwoPlans + "\"my druid\" " + kDruidCode + "\n");
}

TEST(SavedPlans, ScriptAnswersInText) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    WriteFile(file, kTwoPlans);
    const CliResult result =
        RunCli({"--library", file.string(), "--script"}, "open Druid\nlevel 10\nsave d\nplans\nload d\n");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // One line per answer, even for `plans`, which joins its entries with " | ". ASSERT guards the
    // indexing below.
    ASSERT_EQ(lines.size(), 5u) << result.out;
    EXPECT_EQ(lines[2], "saved 'd': " + kDruidCode);
    EXPECT_EQ(lines[3], "plans: 'Bard healer' " + kHealerCode + " (-10! left) | 'fighter' " + kFighterCode +
                            " (94 left) | 'd' " + kDruidCode + " (54 left)");
    // Loading d must answer just as `level 10` did before the save, so the plan came back
    // unchanged.
    EXPECT_EQ(lines[4], lines[1]);
}

}  // namespace
}  // namespace skillcalc::cli_test

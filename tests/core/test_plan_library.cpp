// SPDX-License-Identifier: GPL-3.0-or-later
// Saved plans: a plans file read into lines and written back after each
// operation, every line no operation touched kept byte for byte, and every
// line that cannot be read kept where it stands with its reason.
#include "Catalogue.h"
#include "PlanLibrary.h"
#include "PlannerChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace skillcalc {
namespace {

// The number at the end is the format's version. A file with a higher one is still read, but
// operations on it are refused.
const std::string kHeader = "# skillcalc plans 1\n";
// Spells out lines at 1 as well, so tests that expect this text back also show that a code is
// stored as given and not shortened.
const std::string kHealer = "Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1";
const std::string kFighter = "Bard 20 Blades=20";

PlanFile Read(std::string_view text) { return ReadPlanFile(text, CatalogueProfiles()); }

// Lists only the plans that could be read, in file order; lines kept as unreadable show up in
// ProblemLines instead.
std::vector<std::string> NamesOf(const PlanFile& file) {
    std::vector<std::string> names;
    for (const SavedPlan& plan : PlansOf(file)) names.push_back(plan.name);
    return names;
}

// Line numbers count from 1 and include the header, so the first line after it is 2.
std::vector<std::size_t> ProblemLines(const PlanFile& file) {
    std::vector<std::size_t> lines;
    for (const PlanFileProblem& problem : ProblemsOf(file)) lines.push_back(problem.line);
    return lines;
}

using Operation = std::function<PlanChange(PlanFile&)>;

// Returns a default PlanChange, which counts as success, so a case can test reading and writing
// alone.
PlanChange NoChange(PlanFile&) { return {}; }
Operation Save(std::string name, std::string code, bool replace = false) {
    // Captures by copy because the operation runs later, inside the test, when the arguments of
    // Save no longer exist.
    return [=](PlanFile& file) { return SavePlan(file, name, code, replace, CatalogueProfiles()); };
}
Operation Rename(std::string from, std::string to) {
    return [=](PlanFile& file) { return RenamePlan(file, from, to); };
}
Operation Forget(std::string name) {
    return [=](PlanFile& file) { return ForgetPlan(file, name); };
}

// One file taken through reading, one operation and writing. A refused operation needs both the
// error and the text it must leave behind.
struct FileCase {
    const char* name;
    std::string text;
    std::vector<std::string> plans;        // names read, in file order
    std::vector<std::size_t> problems;     // lines kept as unreadable
    Operation operation;
    std::string error;                     // part of the operation's error; empty: applied
    std::string written;                   // the text after the operation
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class PlansFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(PlansFile, ReadsKeepsAndWritesBack) {
    const FileCase& c = GetParam();
    PlanFile file = Read(c.text);
    EXPECT_EQ(NamesOf(file), c.plans);
    EXPECT_EQ(ProblemLines(file), c.problems);
    const PlanChange change = c.operation(file);
    if (c.error.empty()) {
        EXPECT_TRUE(change.ok()) << change.error;
    } else {
        // Looks for a part of the message, so the wording around it may change without breaking
        // the case.
        EXPECT_NE(change.error.find(c.error), std::string::npos) << change.error;
    }
    // Also checked after a refused operation, which must leave every existing line as it was. An
    // empty file gains its header even then.
    EXPECT_EQ(WritePlanFile(file), c.written);
    // What was written reads back to the same plans and problems.
    const PlanFile again = Read(WritePlanFile(file));
    EXPECT_EQ(NamesOf(again), NamesOf(file));
    // Compares only the number of problems, as their line numbers can shift when a header is added
    // or a line is removed.
    EXPECT_EQ(ProblemsOf(again).size(), ProblemsOf(file).size());
}

INSTANTIATE_TEST_SUITE_P(
    PlanLibrary, PlansFile,
    ::testing::Values(
        FileCase{"MissingOrEmptyFileGetsTheHeader", "", {}, {}, NoChange, "", kHeader},
        FileCase{"SaveIntoEmptyFile", "", {}, {}, Save("Bard healer", kHealer), "",
                 kHeader + "\"Bard healer\" " + kHealer + "\n"},
        FileCase{"CommentsAndBlanksStayWhereTheyStand",
                 kHeader + "\n# my plans\n  \nhealer " + kHealer + "   \n# end\n", {"healer"}, {},
                 Save("fighter", kFighter), "",
                 kHeader + "\n# my plans\n  \nhealer " + kHealer + "   \n# end\nfighter " + kFighter + "\n"},
        FileCase{"CrlfAndBomKeptAndUsedForNewLines",
                 "\xEF\xBB\xBF# skillcalc plans 1\r\nhealer " + kHealer + "\r\n", {"healer"}, {},
                 Save("fighter", kFighter), "",
                 "\xEF\xBB\xBF# skillcalc plans 1\r\nhealer " + kHealer + "\r\nfighter " + kFighter + "\r\n"},
        FileCase{"LastLineWithoutEndingGetsOneBeforeANewPlan", kHeader + "healer " + kHealer, {"healer"}, {},
                 Save("fighter", kFighter), "", kHeader + "healer " + kHealer + "\nfighter " + kFighter + "\n"},
        FileCase{"UntouchedFileWrittenBackByteForByte",
                 kHeader + "healer " + kHealer + " \t\n\"with space\"   Bard 10\n", {"healer", "with space"}, {},
                 NoChange, "", kHeader + "healer " + kHealer + " \t\n\"with space\"   Bard 10\n"},
        FileCase{"HeaderAddedBeforeAFileWithoutOne", "healer " + kHealer + "\n", {"healer"}, {}, NoChange, "",
                 kHeader + "healer " + kHealer + "\n"},
        FileCase{"BrokenLinesKeptVerbatim",
                 kHeader + "broken Bard 50 Music=99\nelf Elf 50\n" + kHealer + "\nhealer " + kHealer +
                     "\nHEALER " + kFighter + "\n'open Bard 10\nlonely\n",
                 {"healer"}, {2, 3, 4, 6, 7, 8}, Save("fighter", kFighter), "",
                 kHeader + "broken Bard 50 Music=99\nelf Elf 50\n" + kHealer + "\nhealer " + kHealer + "\nHEALER " +
                     kFighter + "\n'open Bard 10\nlonely\nfighter " + kFighter + "\n"},
        FileCase{"LineNotUtf8KeptVerbatim", kHeader + "b\xFFrd " + kFighter + "\n", {}, {2}, NoChange, "",
                 kHeader + "b\xFFrd " + kFighter + "\n"},
        FileCase{"SaveUnderTakenNameRefused", kHeader + "healer " + kHealer + "\n", {"healer"}, {},
                 Save("Healer", kFighter), "is saved already", kHeader + "healer " + kHealer + "\n"},
        FileCase{"ReplaceKeepsThePlace", kHeader + "healer " + kHealer + "\r\n# note\n", {"healer"}, {},
                 Save(" Healer ", kFighter, true), "", kHeader + "Healer " + kFighter + "\r\n# note\n"},
        FileCase{"ReplaceTakesTheLineOfABrokenPlan", kHeader + "healer Bard 50 Music=99\n", {}, {2},
                 Save("healer", kHealer, true), "", kHeader + "healer " + kHealer + "\n"},
        FileCase{"RenameRewritesOnlyItsLine", kHeader + "a Bard 10\nb  Bard   20 \n", {"a", "b"}, {},
                 Rename("A", "#first plan"), "", kHeader + "\"#first plan\" Bard 10\nb  Bard   20 \n"},
        FileCase{"RenameOntoAnotherNameRefused", kHeader + "a Bard 10\nb Bard 20\n", {"a", "b"}, {},
                 Rename("a", "B"), "is saved already", kHeader + "a Bard 10\nb Bard 20\n"},
        FileCase{"ForgetRemovesOnlyItsLine", kHeader + "a Bard 10\n# keep\nb Bard 20\n", {"a", "b"}, {},
                 Forget("A"), "", kHeader + "# keep\nb Bard 20\n"},
        FileCase{"ForgetUnknownName", kHeader + "a Bard 10\n", {"a"}, {}, Forget("z"), "No plan is named",
                 kHeader + "a Bard 10\n"},
        FileCase{"NewerFormatIsReadButNeverChanged", "# skillcalc plans 2\na Bard 10\nb Bard 20 new=stuff\n", {"a"},
                 {3}, Save("c", kFighter), "newer than", "# skillcalc plans 2\na Bard 10\nb Bard 20 new=stuff\n"},
        FileCase{"BadNamesRefused", "", {}, {}, Save(std::string(81, 'x'), kFighter), "at most 80", kHeader},
        FileCase{"BrokenCodeRefused", "", {}, {}, Save("x", "Bard 50 Music=99"), "Music", kHeader}),
    checks::CaseName<FileCase>);

// std::string's own repeating constructor takes a single char, which cannot hold a letter of two
// bytes.
std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// Names: trimmed, 1 to 80 characters (not bytes), no control characters, UTF-8.
struct NameCase {
    const char* name;
    std::string given;
    std::string saved;  // empty: refused
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
class PlanNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlanNames, AreCheckedAndTrimmed) {
    const PlanName checked = CheckPlanName(GetParam().given);
    // A refused name has no value and becomes "", which is how the cases write a refusal.
    EXPECT_EQ(checked.name.value_or(""), GetParam().saved) << checked.error;
    // Exactly one of the two is set: a name without an error, or an error without a name.
    EXPECT_EQ(checked.error.empty(), checked.name.has_value());
}

// Eighty letters of two bytes are 160 bytes and still pass, while 81 plain letters do not, so the
// limit counts characters. The last three cases are byte sequences that UTF-8 does not allow: an
// overlong form, a surrogate and a character cut short.
INSTANTIATE_TEST_SUITE_P(
    PlanLibrary, PlanNames,
    ::testing::Values(NameCase{"Plain", "Bard healer", "Bard healer"}, NameCase{"Trimmed", " \t x \n", "x"},
                      NameCase{"Empty", "   ", ""}, NameCase{"Tab", "a\tb", ""}, NameCase{"LineBreak", "a\nb", ""},
                      NameCase{"Escape", "a\x1b[31m", ""}, NameCase{"C1Control", "a\xC2\x85", ""},
                      NameCase{"EightyLettersOfTwoBytes", Repeated("\xC3\xA4", 80), Repeated("\xC3\xA4", 80)},
                      NameCase{"EightyOne", std::string(81, 'a'), ""}, NameCase{"Overlong", "\xC0\xAF", ""},
                      NameCase{"Surrogate", "\xED\xA0\x80", ""}, NameCase{"Cut", "ab\xE2\x82", ""}),
    checks::CaseName<NameCase>);

// These names hold characters that quoting and comments give a meaning to, such as quotes, a
// backslash, a leading # and double blanks. Writing must quote them so that reading gives the same
// name again.
TEST(PlanLibrary, EveryNameReadsBackFromItsLine) {
    for (const std::string name : {"a'b", "a\"b", "$HOME", "back\\slash", "!bang", "#hash", "x y  z", "Bärd ✓"}) {
        PlanFile file = Read("");
        // Stops at a name that was not saved, since reading it back would then say nothing about
        // quoting.
        ASSERT_TRUE(SavePlan(file, name, kFighter, false, CatalogueProfiles()).ok()) << name;
        const PlanFile again = Read(WritePlanFile(file));
        EXPECT_EQ(NamesOf(again), std::vector<std::string>{name}) << WritePlanFile(file);
    }
}

TEST(PlanLibrary, SummaryAndSuggestedNames) {
    // The names stand in quotes because they contain blanks. The second plan's code ends with 40,
    // so its level is 40 whatever its name says.
    PlanFile file = Read(kHeader + "'Bard 50' " + kHealer + "\n'Bard 50 (2)' Bard 50 Regrowth=50 Music=35 40\n");
    // Finds the plan although the case differs. The pointer is tested before use, as a name that
    // is not found has no plan to point to.
    const SavedPlan* over = FindPlan(file, "bard 50 (2)");
    ASSERT_TRUE(over);
    // Compares addresses: the plan refers to the shared profile object, not to a copy of it.
    EXPECT_EQ(over->profile, &BardProfile);
    EXPECT_EQ(over->level, 40);
    EXPECT_TRUE(over->pointsLeftRed);
    // The text shows whole points, so the number is cut to an int before the two are compared.
    EXPECT_EQ(over->pointsLeftText, std::to_string(static_cast<int>(over->pointsLeft)));
    // "Bard 50" and "Bard 50 (2)" are both taken, so the next free number is 3. For level 49 the
    // plain name is free and gets no number.
    EXPECT_EQ(SuggestPlanName(file, BardProfile, 50), "Bard 50 (3)");
    EXPECT_EQ(SuggestPlanName(file, BardProfile, 49), "Bard 49");
    EXPECT_EQ(ClosestPlanNames(file, "bard 5"), (std::vector<std::string>{"Bard 50", "Bard 50 (2)"}));
    // A name far from every saved one gives no suggestion, rather than the least bad match.
    EXPECT_TRUE(ClosestPlanNames(file, "warden tank").empty());
}

TEST(PlanLibrary, ImportsCodesFromAnyText) {
    PlanFile file = Read(kHeader + "'Bard 20' " + kFighter + "\n");
    const std::string post =
        "Here are my plans:\r\n"
        "[12:01] <Bob> " + kHealer + "\n"
        "I'm trying " + kFighter + "\n"   // saved already
        "Warden 50 Nope=5\n"
        "\n"
        "Druid 30\n"
        "thanks!\n";
    const ImportReport report = ImportPlans(file, post, CatalogueProfiles());
    // Codes without a name of their own are saved under class and level, in the order they appear
    // in the text.
    EXPECT_EQ(report.saved, (std::vector<std::string>{"Bard 50", "Druid 30"}));
    std::vector<std::size_t> skipped;
    for (const PlanFileProblem& problem : report.skipped) skipped.push_back(problem.line);
    EXPECT_EQ(skipped, (std::vector<std::size_t>{1, 3, 4, 7}));
    EXPECT_NE(report.skipped[2].reason.find("Nope"), std::string::npos) << report.skipped[2].reason;
    EXPECT_EQ(NamesOf(file), (std::vector<std::string>{"Bard 20", "Bard 50", "Druid 30"}));
}

TEST(PlanLibrary, ExportedPlansImportUnderTheirNames) {
    PlanFile source = Read(kHeader + "healer " + kHealer + "\n# note\nfighter " + kFighter + "\nbad Bard 99\n");
    const std::vector<std::string> chosen{"FIGHTER"};
    // The choice ignores case, and the export is a plans file of its own: header first, then the
    // chosen line, without the note.
    EXPECT_EQ(ExportPlans(source, chosen), kHeader + "fighter " + kFighter + "\n");
    // An empty choice exports every plan that can be read.
    const std::string all = ExportPlans(source, {});

    PlanFile target = Read(kHeader + "healer Bard 30\n");
    const ImportReport report = ImportPlans(target, all, CatalogueProfiles());
    // The target's "healer" has another code, so the imported plan is kept beside it under the
    // next free name instead of replacing it.
    EXPECT_EQ(report.saved, (std::vector<std::string>{"healer (2)", "fighter"}));
    ASSERT_EQ(report.renamed.size(), 1u);
    // A second import of the same file finds everything saved.
    const ImportReport again = ImportPlans(target, all, CatalogueProfiles());
    EXPECT_TRUE(again.saved.empty());
    // Plans are recognised by their code, not only by name: healer is found under "healer (2)" and
    // is not saved a third time.
    EXPECT_EQ(again.skipped.size(), 2u);
}

}  // namespace
}  // namespace skillcalc

namespace skillcalc {
namespace {

// Every later holder of a name, in any case, names the first line holding it,
// a broken plan's line included.
TEST(PlanLibraryNames, LaterHoldersOfANameNameItsFirstLine) {
    const PlanFile file = Read(kHeader + "a Bard 50 Music=99\nb Bard 10\nA Bard 10\nB Bard 20\na Bard 20\n");
    EXPECT_EQ(NamesOf(file), (std::vector<std::string>{"b"}));
    const std::vector<PlanFileProblem> problems = ProblemsOf(file);
    // Entry 0 is the broken line itself. The count must hold before the entries after it are read
    // by index.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[1].line, 4u);
    EXPECT_EQ(problems[1].reason, "the name 'A' is already used on line 2");
    EXPECT_EQ(problems[2].reason, "the name 'B' is already used on line 3");
    EXPECT_EQ(problems[3].reason, "the name 'a' is already used on line 2");
}

}  // namespace
}  // namespace skillcalc

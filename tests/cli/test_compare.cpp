// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing two to four plans and printing plans as texts to post: --compare,
// --format and the script's compare and format, all over the core's one
// comparison and posting texts.

#include "CliJson.h"
#include "PlanFiles.h"

#include <gtest/gtest.h>

#include <ostream>

namespace skillcalc::cli_test {
namespace {

// Runs the built tool on plan comparisons and posting formats and checks its exit status and
// texts. A parameter table covers single command lines, both printed and refused; two further
// tests check the comparison's JSON in detail and the same commands inside a script. The expected
// points follow one rule: raising a line to level n costs 2 + 3 + ... + n, so level 5 costs 14 and
// level 10 costs 54.
struct FormatCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string outHas;  // a part of standard output
    std::string errHas;  // a part of standard error, "" for none
};
// GoogleTest finds this by argument-dependent lookup and shows the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class CompareAndFormat : public ::testing::TestWithParam<FormatCase> {};

// The two texts are checked differently. `outHas` is a substring, and an empty one is found in any
// output, so refused rows say nothing about standard output. An empty `errHas` demands that
// standard error is really empty.
TEST_P(CompareAndFormat, PrintOrRefuse) {
    const FormatCase& c = GetParam();
    const CliResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.out.find(c.outHas), std::string::npos) << result.out;
    if (c.errHas.empty())
        EXPECT_EQ(result.err, "");
    else
        EXPECT_NE(result.err.find(c.errHas), std::string::npos) << result.err;
}

// Row names become test names, so they may hold only letters and digits and must be unique.
// Printed rows expect status 0 and refused ones 2. In the first row Music at 1, 5 and 7 has used
// 0, 14 and 27 points; in the Markdown row 303 - 54 leaves 249.
INSTANTIATE_TEST_SUITE_P(
    PlanTool, CompareAndFormat,
    ::testing::Values(
        FormatCase{"ThreePlansInThreeColumns", {"--compare", "Bard 10", "Bard 10 Music=5", "Bard 10 Music=7"}, 0,
                   "*  Music          1       5       7         0        14        27          0         19         36",
                   ""},
        FormatCase{"FourPlans", {"--compare", "Bard 10", "Bard 11", "Bard 12", "Druid 13"}, 0,
                   "A: Bard 10\nB: Bard 11\nC: Bard 12\nD: Druid 13\n", ""},
        FormatCase{"FivePlansRefused", {"--compare", "Bard 10", "Bard 11", "Bard 12", "Bard 13", "Bard 14"}, 2, "",
                   "--compare takes two to four plans; 'Bard 14' would be a fifth"},
        FormatCase{"ThirdCodeNamedInItsRefusal", {"--compare", "Bard 10", "Bard 11", "Bard 12 Nope=3"}, 2, "",
                   "third plan code 'Bard 12 Nope=3'"},
        FormatCase{"PlanAsMarkdown", {"Bard", "20", "Music=10", "--format", "markdown"}, 0,
                   "**Bard, level 20**, points left 249 / 303\n\n| Line | Spec level | Points | Percent | Abilities |\n", ""},
        FormatCase{"PlanAsBBCode", {"Bard", "20", "Music=10", "--format=bbcode"}, 0,
                   "[tr][td]Music[/td][td]10[/td][td]54[/td][td]17[/td]", ""},
        FormatCase{"ComparisonAsMarkdown", {"--compare", "Bard 50 Music=35", "Bard 50 Music=30", "--format", "markdown"},
                   0, "| Music | 35 | **30 (-5)** |", ""},
        FormatCase{"ComparisonAsBBCode", {"--compare", "Bard 50 Music=35", "Bard 50 Music=30", "--format", "bbcode"}, 0,
                   "[td][b]30 (-5)[/b][/td]", ""},
        FormatCase{"FormatTableIsTheTable", {"Bard", "20", "--format", "table"}, 0, "Bard, level 20\nPoints left: 303 / 303\n", ""},
        FormatCase{"FormatJsonIsJson", {"Bard", "20", "--format", "json"}, 0, "\"class\": \"Bard\"", ""},
        FormatCase{"MarkdownWithJsonRefused", {"Bard", "--json", "--format", "markdown"}, 2, "",
                   "--format markdown and --json cannot be given together"},
        FormatCase{"MarkdownOfAPathRefused", {"--path", "Bard", "20", "--format", "markdown"}, 2, "",
                   "--format markdown prints a plan or a --compare"},
        FormatCase{"MarkdownOfACodeRefused", {"Bard", "20", "--code", "--format", "bbcode"}, 2, "",
                   "--format bbcode prints a plan or a --compare"},
        FormatCase{"UnknownFormat", {"Bard", "--format", "html"}, 2, "", "html"}),
    CaseName<FormatCase>);

// Takes one plan from the command line and the other by name from a library file, so that it
// covers both sources and two classes that share only some lines.
TEST(PlanTool, ComparisonJsonHasEveryPlanAndEveryLine) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    WriteFile(file, std::string(kPlansHeader) + "tree Druid 20 Regrowth=10\n");
    const CliResult result =
        RunCli({"--library", file.string(), "--compare", "Bard 20 Regrowth=10 Music=10", "@tree", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Json compared = Json::parse(result.out);
    // Regrowth and Music at 10 cost 54 each: 108 used, and 303 - 108 = 195 left. The whole object
    // is compared, so an additional key, such as the "name" that the saved plan has, would fail
    // here.
    EXPECT_EQ(compared.at("plans").at(0),
              (Json{{"class", "Bard"}, {"code", "Bard 20 Regrowth=10 Music=10"}, {"level", 20}, {"total", 303},
                    {"pointsUsed", 108}, {"pointsLeft", 195}}));
    EXPECT_EQ(compared.at("plans").at(1).at("name"), "tree");
    EXPECT_EQ(compared.at("plans").at(1).at("code"), "Druid 20 Regrowth=10");
    std::vector<std::string> captions;
    for (const Json& line : compared.at("lines")) captions.push_back(line.at("caption"));
    // The first plan's lines in its order, then the second's new ones.
    EXPECT_EQ(captions, (std::vector<std::string>{"Regrowth", "Nurture", "Music", "Blades", "Blunts", "Nature"}));
    const Json& music = compared.at("lines").at(2);
    // Each array has one entry per plan, in the order given; null stands for a plan whose class
    // lacks the line. The outer parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(music.at("skills"), (Json{10, nullptr}));
    EXPECT_EQ(music.at("used"), (Json{54, nullptr}));
    // Druid has no Music line, so nothing can be listed as its own there, while Bard's entry must
    // hold something.
    EXPECT_EQ(music.at("onlyIn").at(1), Json::array());
    EXPECT_FALSE(music.at("onlyIn").at(0).empty());
    // Nature is the reverse case: Bard lacks it, and Druid has it at its starting level of 1.
    EXPECT_EQ(compared.at("lines").at(5).at("skills"), (Json{nullptr, 1}));
    // --format json is --json.
    EXPECT_EQ(RunCli({"--library", file.string(), "--compare", "Bard 20 Regrowth=10 Music=10", "@tree", "--format",
                      "json"})
                  .out,
              result.out);
}

// The first compare brings two codes and needs no open plan; the later one brings a single code,
// and the open plan becomes A. The two refused commands at the end show that an error does not
// stop the script.
TEST(PlanTool, ScriptComparesTheOpenPlanAndFormatsIt) {
    const CliResult text = RunCli({"--script"}, "compare 'Bard 10' 'Bard 10 Music=5'\n"
                                                "open Bard\nlevel 20\nset Music 10\n"
                                                "compare 'Bard 20 Music=8'\n"
                                                "format markdown\n"
                                                "format html\n"
                                                "compare\n");
    const std::vector<std::string> lines = Lines(text.out);
    // Every command answers with exactly one line, so an index here is the command's position in
    // the script: 1 to 3 answer open, level and set.
    ASSERT_EQ(lines.size(), 8u) << text.out;
    EXPECT_EQ(lines[0], "A Bard 10 (73 left) | B Bard 10 (59 left) | differs: Music 1/5");
    // Music at 10 costs 54 and at 8 costs 35, which leaves 249 and 268 of 303.
    EXPECT_EQ(lines[4], "A Bard 20 (249 left) | B Bard 20 (268 left) | differs: Music 10/8");
    // The Markdown's line breaks appear as a backslash and an n, which keeps the answer on one
    // line.
    EXPECT_EQ(lines[5].rfind("**Bard, level 20**, points left 249 / 303\\n\\n| Line |", 0), 0u) << lines[5];
    EXPECT_EQ(lines[6], "error: usage: format markdown|bbcode|table|json, not 'html'");
    EXPECT_EQ(lines[7].substr(0, 33), "error: Compare two to four plans ");

    const CliResult json = RunCli({"--script", "--json"}, "open Bard\nformat bbcode\ncompare 'Bard 6 Music=2'\n");
    const std::vector<Json> answers = JsonLines(json.out);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1].at("format"), "bbcode");
    // Parsing the JSON restores the real line breaks, so the text must equal what the command line
    // prints for the same untouched Bard plan.
    EXPECT_EQ(answers[1].at("text"), RunCli({"Bard", "--format", "bbcode"}).out);
    // Index 2 is Music: 1 in the newly opened plan, 2 in the given code.
    EXPECT_EQ(answers[2].at("lines").at(2).at("skills"), (Json{1, 2}));
}

}  // namespace
}  // namespace skillcalc::cli_test

// SPDX-License-Identifier: GPL-3.0-or-later
// Plan codes: reading codes into plans as a user would build them, the
// refusals that say what was wrong and where, and writing codes that read back.
#include "Catalogue.h"
#include "PlanCodes.h"
#include "PlanTable.h"
#include "PlannerChecks.h"
#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace skillcalc {
namespace {

using Move = checks::SliderMove;
using checks::BuiltPlan;

// SameShownState answers only yes or no, so a failed comparison prints both plans as tables to
// show where they part.
std::string Describe(const PlannerState& state) { return PlanTable(state); }

// One code and the slider moves that must give the same plan. Each move pairs a line's index,
// counted from 0, with a position, so {2, 35} puts Bard's Music at 35. A code counts lines from 1,
// which is why the word 3=4 in LineByNumber is the move {2, 4}. The profile is pointed to, not
// owned.
struct ReadCase {
    const char* name;
    std::string code;
    const ClassProfile* profile;
    int level;
    std::vector<Move> moves;
};

// Test names carry the case name, not the bytes of the parameter.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadsCode : public ::testing::TestWithParam<ReadCase> {};

// The same plan is made in two ways, by ReadPlanCode from the text and by BuiltPlan from the
// moves, and the results are compared.
TEST_P(ReadsCode, AsTheUserWouldBuildIt) {
    const ReadCase& c = GetParam();
    const PlanFromCode read = ReadPlanCode(c.code);
    // This has to be an ASSERT: the comparison below dereferences read.state, which is empty after
    // a refusal.
    ASSERT_TRUE(read.state) << read.error;
    EXPECT_EQ(read.error, "");
    const PlannerState expected = BuiltPlan(*c.profile, c.level, c.moves);
    EXPECT_TRUE(SameShownState(*read.state, expected)) << Describe(*read.state) << "\nexpected\n" << Describe(expected);
}

// Nightshade lines: 0 Stealth / Distractions, 3 Critical Strike; Bard: 0 Regrowth, 2 Music.
INSTANTIATE_TEST_SUITE_P(
    PlanCode, ReadsCode,
    ::testing::Values(
        ReadCase{"FullBardCode", "Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1", &BardProfile, 50, {{0, 50}, {2, 35}}},
        ReadCase{"ClassAndLinesIgnoreCase", "bARD 10 regrowth=5", &BardProfile, 10, {{0, 5}}},
        ReadCase{"LevelLeftOutIsSix", "Bard Music=4", &BardProfile, 6, {{2, 4}}},
        ReadCase{"LineByNumber", "Bard 10 3=4", &BardProfile, 10, {{2, 4}}},
        ReadCase{"BlanksAndLineEndAround", " \tBard   10  Regrowth=5 \r\n", &BardProfile, 10, {{0, 5}}},
        ReadCase{"WholeWordQuoted", "Nightshade 50 \"Critical Strike=5\"", &NightshadeProfile, 50, {{3, 5}}},
        ReadCase{"CaptionQuoted", "Nightshade 50 \"Critical Strike\"=5", &NightshadeProfile, 50, {{3, 5}}},
        ReadCase{"SingleQuotes", "Nightshade 50 'Critical Strike=5'", &NightshadeProfile, 50, {{3, 5}}},
        ReadCase{"EscapedBlank", "Nightshade 50 Critical\\ Strike=5", &NightshadeProfile, 50, {{3, 5}}},
        ReadCase{"UniquePrefix", "Nightshade 20 Stealth=10 crit=4", &NightshadeProfile, 20, {{0, 10}, {3, 4}}},
        ReadCase{"StepsInTheCodesOrder", "Bard 50 Music=50 Regrowth=35", &BardProfile, 50, {{2, 50}, {0, 35}}}),
    checks::CaseName<ReadCase>);

// A second level word takes effect after the steps before it. Both lines reach 40 at level 50 and
// cost 819 points each (2 + 3 + ... + 40), and the drop to 40 then leaves the plan over budget
// instead of being refused.
TEST(PlanCode, LaterLevelIsChosenWhereItStands) {
    const PlanFromCode read = ReadPlanCode("Bard 50 Regrowth=40 Music=40 40");
    ASSERT_TRUE(read.state) << read.error;
    PlannerState expected = BuiltPlan(BardProfile, 50, {{0, 40}, {2, 40}});
    // ChangeLevel takes an index into the level list, not a level: with the first level at 6,
    // level 40 is index 34.
    ChangeLevel(expected, 40 - kFirstLevel);
    EXPECT_TRUE(SameShownState(*read.state, expected));
    EXPECT_TRUE(read.state->pointsLeftRed);
}

// A code that must be refused. The message is matched as a substring, so a case can pin just the
// wording it is about, such as the word's position or the allowed range.
struct RefusedCase {
    const char* name;
    std::string code;
    std::string message;  // part of the error
};

// Test names carry the case name, not the bytes of the parameter.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusesCode : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusesCode, WithAMessageSayingWhatAndWhere) {
    const RefusedCase& c = GetParam();
    const PlanFromCode read = ReadPlanCode(c.code);
    EXPECT_FALSE(read.state);
    EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    // The error must stay on one line even when the code itself holds a line break, as in
    // OnlyBlanks and TwoLines.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
}

// Numbers too long for an integer must be refused like other values out of range, not wrap round
// to a valid one. In MoreThanThePointsBuy, Music goes from 1 to 36 in 35 steps, whose running sum
// 1 + ... + 35 = 630 must lie strictly below the points left. Being 12 short of 631 means 619 are
// left, enough for the 595 that 34 steps need, hence the limit of 35.
INSTANTIATE_TEST_SUITE_P(
    PlanCode, RefusesCode,
    ::testing::Values(
        RefusedCase{"Empty", "", "empty"},
        RefusedCase{"OnlyBlanks", " \t\r\n", "empty"},
        RefusedCase{"NoClassFirst", "hello world", "it starts with 'hello', not with a class name (Bard, Blademaster"},
        RefusedCase{"UnknownClass", "Paladin 50", "not with a class name"},
        RefusedCase{"LevelAboveFifty", "Bard 51", "Word 2 '51': bad level '51': choose a whole number from 6 to 50"},
        RefusedCase{"LevelBelowSix", "Bard 5", "Word 2 '5': bad level"},
        RefusedCase{"LevelOfManyDigits", "Bard 99999999999999999999999", "bad level"},
        RefusedCase{"LevelNotANumber", "Bard fifty", "bad level"},
        RefusedCase{"UnknownLine", "Bard 50 Nowhere=3",
                    "Word 3 'Nowhere=3': Bard has no line 'Nowhere' (lines: Regrowth, Nurture, Music, Blades, Blunts"},
        RefusedCase{"AmbiguousPrefix", "Nightshade 50 C=3",
                    "'C' could be more than one Nightshade line: Critical Strike, Celtic Dual, Climb"},
        RefusedCase{"StepWithoutValue", "Bard 50 Regrowth=", "malformed step"},
        RefusedCase{"StepWithoutLine", "Bard 50 =5", "malformed step"},
        RefusedCase{"ValueNotANumber", "Bard 50 Regrowth=x", "N must be a whole number"},
        RefusedCase{"WordThatIsNoStep", "Bard 50 Regrowth", "Word 3 'Regrowth': malformed step"},
        RefusedCase{"AboveTheCap", "Bard 6 Regrowth=7",
                    "Word 3 'Regrowth=7' cannot be applied: Regrowth allows 1 to 6 at level 6 (the level); 7 needs level 7"},
        RefusedCase{"ValueOfManyDigits", "Bard 6 Regrowth=99999999999999999999", "Regrowth allows 1 to 6 at level 6"},
        RefusedCase{"BelowOne", "Bard 6 Regrowth=0", "Regrowth allows 1 to 6"},
        RefusedCase{"ClosedLine", "Warden 10 Parry=2", "Word 3 'Parry=2' cannot be applied: Parry opens at level 15"},
        RefusedCase{"MoreThanThePointsBuy", "Bard 50 Regrowth=50 Music=36",
                    "Music allows 1 to 35 at level 50 (what the points left allow); 36 needs 12 more points left"},
        RefusedCase{"OpenQuote", "Bard 50 \"Regrowth=5", "quote is not closed"},
        RefusedCase{"TwoLines", "Bard 50\nBard 10", "one line"},
        RefusedCase{"TooLong", "Bard 50 " + std::string(2000, ' ') + "Regrowth=5", "at most 1024"},
        RefusedCase{"TooManyWords",
                    [] {
                        std::string code = "Bard 50";
                        // This gives 72 words in 777 characters, so the word limit is met while
                        // the length stays under 1024. TooLong is the reverse: 2018 characters,
                        // but three words.
                        for (int i = 0; i < 70; ++i) code += " Regrowth=1";
                        return code;
                    }(),
                    "more than 64 words"},
        RefusedCase{"ControlBytesQuotedSafely", "\x1b[31mBard 50", "'\\x1B[31mBard'"}),
    checks::CaseName<RefusedCase>);

// The class must be the whole first word in any case of letters. Line captions may be shortened to
// a unique prefix, but a longer word such as Bardic does not count as Bard.
TEST(PlanCode, StartsWithClassNameOnlyForAClassAsFirstWord) {
    EXPECT_TRUE(StartsWithClassName("Bard"));
    EXPECT_TRUE(StartsWithClassName("  warden 10 Parry=3"));
    EXPECT_FALSE(StartsWithClassName("42"));
    EXPECT_FALSE(StartsWithClassName("Bardic 10"));
    EXPECT_FALSE(StartsWithClassName(""));
    // A broken code after the class name is still meant as a code.
    EXPECT_TRUE(StartsWithClassName("Bard 20 \"Regrowth=5"));
    EXPECT_TRUE(StartsWithClassName("Bard 'Regrowth=5"));
    // The quote opens before the class name and never closes, so no first word is completed. In
    // the two cases above, Bard is complete before the open quote.
    EXPECT_FALSE(StartsWithClassName("\"Bard 20"));
}

// Open lines are written even at 1. A caption with a blank has its whole word quoted, value
// included, so that it reads back as one step.
TEST(PlanCode, WritesClassLevelAndEveryOpenLineQuotingCaptionsWithBlanks) {
    EXPECT_EQ(checks::WrittenCode(BuiltPlan(BardProfile, 50, {{0, 50}, {2, 35}})),
              "Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1");
    EXPECT_EQ(checks::WrittenCode(BuiltPlan(NightshadeProfile, 20, {{0, 10}, {3, 5}})),
              "Nightshade 20 \"Stealth / Distractions=10\" Blades=1 Piercing=1 \"Critical Strike=5\" Envenom=1 "
              "\"Celtic Dual=1\" Parry=1 Climb=1");
    // Parry, closed at level 10, cannot be moved and is left out.
    EXPECT_EQ(checks::WrittenCode(BuiltPlan(WardenProfile, 10, {{0, 4}})), "Warden 10 Regrowth=4 Nurture=1 Blades=1 Blunts=1");
}

// Round trip over every class and level. The maximum is read afresh for each line, because the
// moves before it have already spent points and may have lowered it.
TEST(PlanCode, EveryClassWritesCodesThatReadBackAtEveryLevel) {
    for (const ClassEntry& entry : Catalogue()) {
        for (int level = kFirstLevel; level <= kLastLevel; ++level) {
            PlannerState state = LoadPlanner(*entry.profile);
            ChangeLevel(state, level - kFirstLevel);
            // Every line that is open goes to its maximum in turn.
            for (std::size_t i = 0; i < state.lines.size(); ++i)
                if (state.lines[i].enabled) MoveSlider(state, i, state.lines[i].maximum);
            const std::string code = checks::WrittenCode(state);
            const PlanFromCode read = ReadPlanCode(code);
            // Stops the test at the first code that cannot be read, since the next check needs a
            // state. A plan that merely differs is reported and the loop goes on.
            ASSERT_TRUE(read.state) << code << ": " << read.error;
            EXPECT_TRUE(SameShownState(*read.state, state)) << code;
        }
    }
}

TEST(PlanCode, OverBudgetPlanIsWrittenInAnOrderThatReplaysIt) {
    // Druid at level 6 (20 points): Nature to 2, then Regrowth dragged to its
    // maximum 6 (20 points, 2 over). In line order, Regrowth at 6 would leave
    // Nature no room.
    PlannerState state = BuiltPlan(DruidProfile, 6, {{2, 2}});
    // Nature at 2 leaves 18 points. The running sums from 1 are 1, 3, 6, 10, 15 and 21; five of
    // them lie below 18, so Regrowth may go five steps up, to 6, although that costs 20.
    ASSERT_TRUE(MoveSlider(state, 0, state.lines[0].maximum));
    ASSERT_EQ(state.lines[0].position, 6);
    ASSERT_TRUE(state.pointsLeftRed);
    const std::string code = checks::WrittenCode(state);
    // Regrowth is the first line but must be written last. Replayed first, it would spend all 20
    // points, and with 0 left not even the first sum, 1, is affordable, so Nature=2 would be
    // refused.
    EXPECT_EQ(code, "Druid 6 Nurture=1 Nature=2 Regrowth=6");
    const PlanFromCode read = ReadPlanCode(code);
    ASSERT_TRUE(read.state) << code << ": " << read.error;
    EXPECT_TRUE(SameShownState(*read.state, state)) << code;
}

// The plan of LaterLevelIsChosenWhereItStands, now in the writing direction.
TEST(PlanCode, PlanOverBudgetAfterALowerLevelIsWrittenFromAHigherOne) {
    PlannerState state = BuiltPlan(BardProfile, 50, {{0, 40}, {2, 40}});
    ChangeLevel(state, 40 - kFirstLevel);
    ASSERT_TRUE(state.pointsLeftRed);
    const std::string code = checks::WrittenCode(state);
    // The level the plan stands at has to be the last word, so that the steps are replayed at a
    // higher level before the drop.
    EXPECT_TRUE(code.ends_with(" 40")) << code;
    const PlanFromCode read = ReadPlanCode(code);
    ASSERT_TRUE(read.state) << code << ": " << read.error;
    EXPECT_TRUE(SameShownState(*read.state, state)) << code;
}

// A closed line's earlier setting is part of the plan, so the code has to carry it although the
// line stands at 1.
TEST(PlanCode, ClosedLineKeepsTheSettingItHadWhileOpen) {
    // Warden Parry opens at 15; set there, it is held at 1 below and comes back above.
    PlannerState state = BuiltPlan(WardenProfile, 20, {{2, 6}});
    ChangeLevel(state, 10 - kFirstLevel);
    const std::string code = checks::WrittenCode(state);
    const PlanFromCode read = ReadPlanCode(code);
    ASSERT_TRUE(read.state) << code << ": " << read.error;
    EXPECT_TRUE(SameShownState(*read.state, state)) << code;
    // Raising a copy of the plan that was read, not the original, proves that the 6 travelled
    // through the code.
    PlannerState reopened = *read.state;
    ChangeLevel(reopened, 20 - kFirstLevel);
    EXPECT_EQ(reopened.lines[2].skill, 6);
}

TEST(PlanCode, ClosedLinesKeepTheRangesOfTheLevelsWhereEachWasLastOpen) {
    // Blademaster Parry opens at 17 and Celtic Dual at 10: at level 8 both are
    // closed, Parry with the range it had at 17 and Celtic Dual with that of 16.
    const PlanFromCode built = ReadPlanCode("Blademaster 17 16 8");
    // The stop at 16 matters: it closes Parry while Celtic Dual is still open and takes a new
    // range. Going straight from 17 to 8 would close both at once, each with its range from 17.
    ASSERT_TRUE(built.state) << built.error;
    const std::string code = checks::WrittenCode(*built.state);
    const PlanFromCode read = ReadPlanCode(code);
    ASSERT_TRUE(read.state) << code << ": " << read.error;
    EXPECT_TRUE(SameShownState(*read.state, *built.state)) << code;
}

TEST(PlanCode, StateNoStepsReachGetsNoCodeRatherThanTheCodeOfAnother) {
    // A closed Parry slider whose maximum lies below its position: no user
    // gets there, and no code gives it.
    PlannerState state = ReadPlanCode("Blademaster 20 Parry=5 6").state.value();
    // Set directly in the state, because slider moves and level changes cannot produce this range.
    state.lines[5].maximum = 3;
    const PlanCodeText written = WritePlanCode(state);
    EXPECT_FALSE(written.code);
    EXPECT_TRUE(written.error.starts_with("This plan cannot be written as a code: ")) << written.error;
}

// Clearing the level selection must not lose the level: the code still gives 12, which is index 6.
TEST(PlanCode, TypedLevelTextIsNotPartOfTheCode) {
    PlannerState state = BuiltPlan(BardProfile, 12, {{0, 3}});
    ClearLevelSelection(state);
    const PlanFromCode read = ReadPlanCode(checks::WrittenCode(state));
    ASSERT_TRUE(read.state);
    EXPECT_EQ(read.state->selectedIndex, 12 - kFirstLevel);
    EXPECT_EQ(read.state->lines[0].position, 3);
}

// Quoted and bare parts that touch join into one word, so "b c"d becomes b cd. Single quotes keep
// a double quote as it is, a backslash keeps a blank or a quote inside the word, and an empty pair
// of quotes is still a word.
TEST(PlanCode, SplitsWordsAsAShellDoes) {
    const PlanWords split = SplitPlanWords("a \"b c\"d 'e \"f' g\\ h \"i\\\"j\" \"\"");
    EXPECT_EQ(split.error, "");
    EXPECT_EQ(split.words, (std::vector<std::string>{"a", "b cd", "e \"f", "g h", "i\"j", ""}));
    EXPECT_NE(SplitPlanWords("'open").error, "");
    // With a quote left open, the words completed before it are still returned and the unfinished
    // one is dropped.
    EXPECT_EQ(SplitPlanWords("a b \"c d").words, (std::vector<std::string>{"a", "b"}));
}

struct LineName {
    const char* name;
    const ClassProfile* profile;
    std::string typed;
    int line;  // -1: no match
};

// Test names carry the case name, not the bytes of the parameter.
void PrintTo(const LineName& c, std::ostream* os) { *os << c.name; }

class FindsLine : public ::testing::TestWithParam<LineName> {};

TEST_P(FindsLine, ByCaptionNumberOrUniquePrefix) {
    const LineName& c = GetParam();
    const LineMatch match = FindLine(*c.profile, c.typed);
    // A failed match must explain itself as well as leave the line empty. Testing the sign first
    // also keeps -1 out of the cast to an unsigned index below.
    if (c.line < 0) {
        EXPECT_FALSE(match.line);
        EXPECT_NE(match.error, "");
    } else {
        ASSERT_TRUE(match.line) << match.error;
        EXPECT_EQ(*match.line, static_cast<std::size_t>(c.line));
    }
}

// An exact caption is preferred to a prefix, so Ranger's Stealth is found although a longer
// caption starts the same way. Bard has five lines, which puts 6 out of range. Empty text matches
// nothing, though it is formally a prefix of every caption, and Musical fails because the typed
// text must be a prefix of the caption, not the reverse.
INSTANTIATE_TEST_SUITE_P(
    PlanCode, FindsLine,
    ::testing::Values(LineName{"ExactCaption", &BardProfile, "Blades", 3},
                      LineName{"CaptionIgnoringCase", &BardProfile, "bLuNtS", 4},
                      LineName{"Number", &BardProfile, "2", 1},
                      LineName{"NumberOutOfRange", &BardProfile, "6", -1},
                      LineName{"PrefixOfOne", &BardProfile, "mus", 2},
                      LineName{"PrefixOfTwo", &BardProfile, "Bl", -1},
                      LineName{"PrefixWithBlank", &NightshadeProfile, "stealth /", 0},
                      LineName{"ExactWinsOverLongerCaption", &RangerProfile, "Stealth", 4},
                      LineName{"Empty", &BardProfile, "", -1},
                      LineName{"LongerThanCaption", &BardProfile, "Musical", -1}),
    checks::CaseName<LineName>);

// The message repeats the text as typed, in lower case here, and lists the candidates by their
// full captions in line order.
TEST(PlanCode, AmbiguousPrefixNamesTheCandidates) {
    EXPECT_EQ(FindLine(BardProfile, "bl").error, "'bl' could be more than one Bard line: Blades, Blunts");
}

}  // namespace
}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan codes: one line of text that names a plan and is also a valid argument
// list for the plan tool, e.g.
//     Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1
// the class, the character level, then every open line's spec level; a word
// with blanks is quoted as a shell needs it ("Critical Strike=5"). A later
// bare number chooses that level at that point, as the level list would.
//
// Text flows one way each: WritePlanCode turns a state into a code;
// ReadPlanCode splits a code into words (SplitPlanWords), reads them into
// steps (ReadPlanWords) and replays the steps on a fresh state exactly as a
// user would (LoadPlanner, choose the level, move each named slider in the
// code's order with MoveSlider), or says what was wrong and where. The core
// does not know the built-in classes; callers pass them (classes/PlanCodes.h
// does it for the catalogue).

#include "Planner.h"
#include "TextInput.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc {

// A pasted code is outside input: longer texts and more words are refused
// before anything is replayed. A plain code of the widest class is under 200
// bytes, and the longest codes of several levels the writer makes stay near
// that and under 30 words.
inline constexpr std::size_t kMaxPlanCodeLength = 1024;
inline constexpr std::size_t kMaxPlanWords = 64;

struct PlanWords {
    std::vector<std::string> words;
    std::string error;  // non-empty when the text cannot be split (an open quote); `words` then
                        // holds the words before the one left open
};

// Words as a shell splits them: blanks separate; "..." and '...' quote; a
// backslash takes the next character as it is (inside "..." only before " \ $ `);
// a backslash that ends the text stays in the last word, as in a shell.
PlanWords SplitPlanWords(std::string_view text);

struct LineMatch {
    std::optional<std::size_t> line;
    std::string error;  // why nothing matched, naming the candidates
};

// The line named by its caption ignoring case, by its number from 1, or by a
// prefix of exactly one caption ignoring case ("stealth" for "Stealth /
// Distractions"). An exact caption wins over a prefix of another one.
LineMatch FindLine(const ClassProfile& profile, std::string_view nameOrNumber);

std::string ClassNames(std::span<const ClassProfile* const> classes);  // "Bard, Blademaster, ..."
std::string LineNames(const ClassProfile& profile);                     // "Regrowth, Nurture, ..."

// The class named exactly by `name`, ignoring case, or nullptr.
const ClassProfile* FindClassProfile(std::span<const ClassProfile* const> classes, std::string_view name);

struct PlanStep {
    enum class Kind { Level, Line };
    Kind kind = Kind::Level;
    std::size_t wordNumber = 0;  // 1-based word of the code; 0 for the implied level 6
    std::string word;            // the word as given
    std::size_t line = 0;        // Line: which line
    ParsedNumber value;          // Level: 6 to 50; Line: the spec level asked for (may be out of range)
};

struct PlanRequest {
    const ClassProfile* profile = nullptr;
    std::vector<PlanStep> steps;  // always starts by choosing a level
    std::string error;            // non-empty when the words are no plan
    std::size_t errorWord = 0;    // the 1-based word the error is about
};

// CLASS [LEVEL] [LINE=N | LEVEL ...]: the class, an optional level (6 when
// left out), then steps; the value of LINE=N is after the last '='. Checks
// every word before anything runs.
PlanRequest ReadPlanWords(std::span<const std::string> words, std::span<const ClassProfile* const> classes);

// Carries out one step as a user would. Returns why it was refused (nothing
// changed then), or an empty text when it was taken.
std::string ApplyPlanStep(PlannerState& state, const PlanStep& step);

struct PlanFromCode {
    std::optional<PlannerState> state;  // the replayed plan
    std::string error;                  // or what was wrong and where
};

// A fresh state built from the code exactly as a user would build it, or an
// error: not a code, unknown class or line, level outside 6 to 50, a refused step.
PlanFromCode ReadPlanCode(std::string_view code, std::span<const ClassProfile* const> classes);

// The same for a code already split into its words (as SplitPlanWords
// splits it): every check and refusal after the split.
PlanFromCode ReadPlanCodeWords(std::span<const std::string> words, std::span<const ClassProfile* const> classes);

// The word as a shell takes it whole: as it is when plain, else quoted.
std::string ShellQuotedWord(std::string_view word);

// The words joined by blanks, each quoted as a shell needs it.
std::string JoinedShellWords(std::span<const std::string> words);

// Whether the text's first word is a class name, whatever follows it (even a
// quote left open): a pasted text that is not meant as a code may then go
// elsewhere (the level field).
bool StartsWithClassName(std::string_view text, std::span<const ClassProfile* const> classes);

// The code of a plan, or why it has none.
struct PlanCodeText {
    std::optional<std::string> code;  // replays, read as any pasted code, to exactly this plan
    std::string error;                // else "This plan cannot be written as a code: ..."
};

// The code of the plan: every value, text, colour and slider of the state it
// replays to is the plan's (typed level text aside: the code holds the level).
// A plan its own level, with every open line in line order (or another order
// where the plan depends on the order of its drags), rebuilds gets that
// plain code. A plan that went over budget when the level was lowered, or
// whose closed lines keep what they had at other levels, gets a code that
// visits those levels first and then chooses the plan's level.
PlanCodeText WritePlanCode(const PlannerState& state);

}  // namespace skillcalc

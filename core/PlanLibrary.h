// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saved plans: the text of a plans file read into lines and written back.
// A plans file is plain UTF-8 text a person can edit:
//     # skillcalc plans 1
//     "Bard healer" Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1
// a header naming the format and its version, then one plan a line: its
// name as one shell word, then its plan code (so a line is exactly what
// follows `skillcalc-cli --save`). Blank lines and '#' comments stay where
// they stand.
//
// Text flows: ReadPlanFile splits the text into lines and replays every
// plan line's code; a line it cannot read is kept verbatim, with its reason.
// An operation (SavePlan, RenamePlan, ForgetPlan, ImportPlans) changes the
// lines in memory; WritePlanFile gives the text back, every line no
// operation touched byte for byte. The front ends read the file as it is on
// disk, apply one operation and write the result under a lock: this module
// does no I/O.

#include "ClassProfile.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc {

inline constexpr int kPlanFileVersion = 1;
inline constexpr std::string_view kPlanFileHeader = "# skillcalc plans 1";
inline constexpr std::size_t kMaxPlanNameLength = 80;  // characters, after trimming

// One saved plan as a list shows it.
struct SavedPlan {
    std::string name;
    std::string code;  // replays to the plan (ReadPlanCode)
    const ClassProfile* profile = nullptr;
    int level = 0;
    double pointsLeft = 0;
    std::string pointsLeftText;
    bool pointsLeftRed = false;
};

struct PlanFileLine {
    enum class Kind { Header, Blank, Comment, Plan, Unreadable };
    Kind kind = Kind::Blank;
    std::string text;    // as in the file, without its line ending
    std::string ending;  // "\n", "\r\n", or "" for a last line without one
    std::optional<SavedPlan> plan;  // Plan lines
    std::string name;               // Plan lines, and Unreadable lines whose name could be read
    std::string problem;            // Unreadable lines: why
};

struct PlanFileProblem {
    std::size_t line = 0;  // 1-based line number
    std::string reason;
};

struct PlanFile {
    bool byteOrderMark = false;
    int version = kPlanFileVersion;  // from the header; the current one when there is none
    std::vector<PlanFileLine> lines;
    // Why the file must not be written (a newer format), else empty.
    std::string readOnly;
};

// The lines of `text`; an empty text is an empty file.
PlanFile ReadPlanFile(std::string_view text, std::span<const ClassProfile* const> classes);

// The file's text: the header first (added when it had none), then every line.
std::string WritePlanFile(const PlanFile& file);

std::vector<SavedPlan> PlansOf(const PlanFile& file);
std::vector<PlanFileProblem> ProblemsOf(const PlanFile& file);  // every Unreadable line

// The plan named `name` ignoring the case of ASCII letters, or nullptr.
const SavedPlan* FindPlan(const PlanFile& file, std::string_view name);

// Saved names closest to `name` (sharing a prefix or a word, ignoring case),
// best first, for "no plan named ...; did you mean ...".
std::vector<std::string> ClosestPlanNames(const PlanFile& file, std::string_view name, std::size_t most = 3);

// The name as it is saved (blanks at its ends trimmed), or why it cannot be
// one: empty, longer than kMaxPlanNameLength characters, a control
// character, not UTF-8.
struct PlanName {
    std::optional<std::string> name;
    std::string error;
};
PlanName CheckPlanName(std::string_view name);

// `base` if no plan holds it, else "base (2)", "base (3)" ...
std::string SuggestPlanName(const PlanFile& file, std::string_view base);
// "Bard 50", or the next free form of it.
std::string SuggestPlanName(const PlanFile& file, const ClassProfile& profile, int level);

// What an operation did: `error` is empty when it was applied.
struct PlanChange {
    std::string error;
    std::string name;  // the name the plan has now
    bool changed = false;
    bool ok() const { return error.empty(); }
};

// Saves the plan under `name`. A name already held (by a plan, or by an
// unreadable line that names it) is replaced only with `replace`, in place;
// otherwise the plan is added at the end. The code must replay.
PlanChange SavePlan(PlanFile& file, std::string_view name, std::string_view code, bool replace,
                    std::span<const ClassProfile* const> classes);
PlanChange RenamePlan(PlanFile& file, std::string_view oldName, std::string_view newName);
// Deletes the plan; `removed` gets it, to bring it back with SavePlan.
PlanChange ForgetPlan(PlanFile& file, std::string_view name, std::optional<SavedPlan>* removed = nullptr);

// Saves every plan found in `text`: lines of a plans file ("NAME CODE"), or
// any text with one plan code a line (a forum post, a chat log: the code may
// follow other words on its line). A code without a name gets a suggested
// one; a name already saved with another plan gets the next free form of it;
// a plan whose code is saved already (under any name) is skipped.
struct ImportReport {
    std::vector<std::string> saved;          // names as saved
    std::vector<PlanFileProblem> skipped;    // lines of `text` that are no plan, or are saved already
    std::vector<std::string> renamed;        // "'X' saved as 'X (2)': the name was taken"
    std::string error;                       // the file cannot take them (read only)
};
ImportReport ImportPlans(PlanFile& file, std::string_view text, std::span<const ClassProfile* const> classes);

// The plans of `file` named in `names` (all when empty) as the text of a new plans file.
std::string ExportPlans(const PlanFile& file, std::span<const std::string> names);

// The one line a front end shows when the file could not be written (or
// read, or locked): it names the file and the reason, and says that the file
// on disk is as it was.
std::string PlanFileFailure(std::string_view path, std::string_view reason);

// A plan's name as the first word of its line: quoted as a shell needs it,
// and always quoted when it would start a comment.
std::string PlanNameWord(std::string_view name);

}  // namespace skillcalc

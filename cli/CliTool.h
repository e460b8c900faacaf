// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// skillcalc-cli, the plan tool: a front end over the planner core without
// windows. CommandLine.cpp reads the arguments and plans one class from
// CLASS [LEVEL] [LINE=N ...] (the words of a plan code), compares two plan
// codes, or runs the commands of a script read from standard input
// (Script.cpp). Every change is one core operation on a PlannerState;
// Render.cpp then prints what the state holds, as a table, a one-line
// summary, a plan code or JSON. Names.cpp finds classes by name. Reading
// numbers, names and codes, the refusal texts and the plan table come from
// the core. Files.cpp reads and writes the standard streams and a script
// file, keeping why a read or write failed. Nothing here computes a plan value.

#include "Catalogue.h"
#include "LevellingPath.h"
#include "LimitTexts.h"
#include "PlanCode.h"
#include "PlanCompare.h"
#include "PlanPosting.h"
#include "PlanLibrary.h"
#include "PlanStore.h"
#include "PlanTable.h"
#include "Planner.h"
#include "StateJson.h"
#include "TextInput.h"

#include <array>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <streambuf>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;  // a step or command was refused
inline constexpr int kExitUsage = 2;    // the arguments make no sense
inline constexpr int kExitInput = 3;    // the script could not be read
// Output that could not be written (a full disk, a closed pipe) ends the
// tool with kExitRefused and one line on standard error.

// Script lines longer than this (line ending not counted) are refused
// without being read into memory.
inline constexpr std::size_t kMaxScriptLine = 4096;


using skillcalc::EqualsIgnoringCase;
using skillcalc::LineNames;
using skillcalc::OutOfRangeText;
using skillcalc::ParsedNumber;
using skillcalc::ParseInteger;
using skillcalc::Quoted;

// --- Names.cpp ---

// The class whose name matches, ignoring case.
const ClassEntry* MatchClass(std::string_view name);

std::string ClassNames();  // "Bard, Blademaster, ..."

// The text without blanks and line breaks at its ends, except a blank
// escaped by a backslash: a shell keeps "5\ " as the word "5 ", and so do a
// code given to --compare and a script's command. A line break ends the
// text, escaped or not (a shell joins an escaped one to the next line).
std::string_view TrimmedWords(std::string_view text);
// The same for a script's command, whose line ending is already gone: only
// spaces and tabs are blanks there, so a carriage return is kept as text.
std::string_view TrimmedBlanks(std::string_view text);

// --- Render.cpp ---

Json ErrorJson(std::string_view message);
Json CodeJson(std::string_view code);
Json ClassListJson();

// One line of JSON; invalid UTF-8 is replaced instead of throwing.
std::string JsonText(const Json& json, int indent = -1);

// The plan as a readable table; red values end in '!' and, with `colour`,
// are wrapped in ANSI red.
std::string PlanTable(const PlannerState& state, bool colour);
std::string StateSummary(const PlannerState& state);  // one line
std::string ExplanationSummary(const PlannerState& state, std::size_t line,
                               const std::optional<Explanation>& explanation);  // one line
std::string ClassListText();

// Two to four plans side by side, line by line, with '*' before every row
// where a plan differs from the first; and the same as JSON.
std::string CompareText(const Comparison& comparison, bool colour);
Json CompareJson(const Comparison& comparison);
// The comparison in one line, for a script's answer: each plan, then the lines that differ.
std::string CompareSummary(const Comparison& comparison);

// Why the line's slider refused `value`, read from `valueText` (a number
// too large to hold says so), naming what would make the step possible.
std::string RefusalReason(const PlannerState& state, std::size_t line, const ParsedNumber& value,
                          std::string_view valueText);

// --- Files.cpp ---

// A stream buffer over a file descriptor, used in one direction: reading
// (standard input, a script file) or writing (standard output). The first
// failed read or write ends it: it reads as the end of the input and writes
// nothing more, and Failure() tells why ("No space left on device").
class FileBuffer : public std::streambuf {
public:
    FileBuffer(int fd, bool owned);  // `owned`: closed with the buffer
    ~FileBuffer() override;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // A buffer that failed before anything was read, with errno `error`.
    static std::unique_ptr<FileBuffer> Failed(int error);
    const std::string& Failure() const { return failure_; }  // empty while nothing failed

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Flush();

    int fd_;
    bool owned_;
    std::string failure_;
    // Left uninitialised: only what was read or written is ever used, and
    // zeroing two buffers was a sixth of the tool's start-up beyond a hello
    // world.
    std::array<char, 65536> buffer_;
};

// The script of --script FILE, opened for reading.
std::unique_ptr<std::streambuf> OpenScriptFile(const std::string& path);

// Why the buffer failed, when it is a FileBuffer; else empty.
std::string FailureOf(const std::streambuf* buffer);
// --- PathCommands.cpp ---

// A priority LINE,LINE,... (each named as everywhere in the tool), or why not.
struct PriorityRead {
    std::vector<std::size_t> lines;
    std::string error;
};
PriorityRead ReadPriority(const ClassProfile& profile, std::string_view text);

// Wanted spec levels LINE=N ..., each line once, N from 1 up; or why not.
struct GoalRead {
    std::vector<WantedLevel> wanted;
    std::string error;
};
GoalRead ReadGoalWords(const ClassProfile& profile, std::span<const std::string> words);

// The path of the plan as the table or JSON on `out`, or why there is none
// on `err`; returns the exit status.
int PrintPath(const PlannerState& state, std::span<const std::size_t> priority, bool json, std::ostream& out,
              std::ostream& err);
// The plan a goal keeps: a plan code of `profile`'s class, or why not.
struct KeptPlanRead {
    std::optional<PlannerState> plan;
    std::string error;
};
KeptPlanRead ReadKeptPlan(const ClassProfile& profile, std::string_view code);

// The lowest level with its code and points left, or the reason on `err`.
// With `keeping`, the goal that keeps that plan's other lines.
int PrintGoal(const ClassProfile& profile, std::span<const WantedLevel> wanted, const PlannerState* keeping,
              bool json, std::ostream& out, std::ostream& err);
// The path in one line, for a script's answer.
std::string PathSummary(const ClassProfile& profile, const LevellingPathResult& path);

// --- PlanCommands.cpp ---

// The saved plans of one run of the tool. With a store, the plans file at
// `path` is read as it is on disk for every look-up and every change;
// without one (under a fuzzer) the plans live in memory for the run. Lines
// of the file that cannot be read are reported on `err`, once per run.
struct PlanStoreAccess {
    StoredPlans (*load)(const std::string& path) = nullptr;
    StoredChange (*change)(const std::string& path, const std::function<PlanChange(PlanFile&)>& operation) = nullptr;
};
inline constexpr PlanStoreAccess kPlanStoreOnDisk{LoadPlanFile, ChangePlanFile};

class SavedPlans {
public:
    SavedPlans(std::string path, PlanStoreAccess store, std::ostream& err);

    const std::string& Path() const { return path_; }

    // Every saved plan in file order, or why the file cannot be read.
    struct Listed {
        std::vector<SavedPlan> plans;
        std::string error;
    };
    Listed List();
    // The code of the plan named `name`, or why there is none (naming the
    // closest saved names).
    struct Found {
        std::string code;
        std::string error;
        std::string name;  // as saved
    };
    Found Code(std::string_view name);

    // One operation on the file; empty when it was applied, else the one
    // line that says why not. A save refused because the name is taken
    // says so with `clashHint` added.
    std::string Save(std::string_view name, std::string_view code, bool replace, std::string_view clashHint = {});
    std::string Forget(std::string_view name);
    std::string Rename(std::string_view oldName, std::string_view newName);

private:
    std::string Change(const std::function<PlanChange(PlanFile&)>& operation);
    void Report(const PlanFile& file);
    std::string Unknown(const PlanFile& file, std::string_view name) const;

    std::string path_;
    PlanStoreAccess store_;
    std::ostream& err_;
    bool reported_ = false;
    PlanFile memory_;  // without a store
};

// The saved plans as a table: name, class, level, points left, code.
std::string PlansText(const std::vector<SavedPlan>& plans, bool colour);
// [{"name", "class", "level", "pointsLeft", "code"}, ...]
Json PlansJson(const std::vector<SavedPlan>& plans);

// --- CommandLine.cpp ---

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;  // with --color=auto, red values are coloured on a terminal ...
    bool noColor = false;        // ... unless NO_COLOR is set to a non-empty value or TERM is dumb
    // Opens the script of --script FILE; without it (under a fuzzer) a
    // named script reads as an empty one.
    std::unique_ptr<std::streambuf> (*openScript)(const std::string& path) = nullptr;
    // The plans file on disk; without it (under a fuzzer) saved plans live
    // in memory for the run.
    PlanStoreAccess plans{};
};

// The whole tool: parses the arguments, plans or runs a script, and returns
// the exit status. Usage errors and unexpected failures become one line on `err`.
int RunCommandLine(int argc, const char* const* argv, const Streams& io);

// --- Script.cpp ---

// Runs the commands of `in`, one answer line per command on `out`, and stops
// at the first answer that cannot be written; returns kExitSuccess when
// every command succeeded, else kExitRefused. `plans` serves save, load and
// plans; without it they work on plans kept in memory for the script.
int RunScript(std::istream& in, std::ostream& out, bool json, SavedPlans* plans = nullptr);

}  // namespace skillcalc::cli

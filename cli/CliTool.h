#pragma once
// skillcalc-cli, the plan tool: a front end over the planner core without
// windows. CommandLine.cpp reads the arguments and either plans one class from
// CLASS [LEVEL] [LINE=N ...] or runs the commands of a script read from
// standard input (Script.cpp). Every change is one core operation on a
// PlannerState; Render.cpp then prints what the state holds, as a table, a
// one-line summary or JSON. Names.cpp finds classes and lines by name or
// number and parses numbers strictly. Nothing here computes a plan value.

#include "Catalogue.h"
#include "PlanCode.h"
#include "PlanTable.h"
#include "Planner.h"
#include "StateJson.h"
#include "TextInput.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace skillcalc::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;  // a step or command was refused
inline constexpr int kExitUsage = 2;    // the arguments make no sense

// Script lines longer than this are refused without being read into memory.
inline constexpr std::size_t kMaxScriptLine = 4096;

// --- Names.cpp ---

using skillcalc::EqualsIgnoringCase;
using skillcalc::ParsedNumber;
using skillcalc::ParseInteger;
using skillcalc::Quoted;

// The class whose name matches, ignoring case.
const ClassEntry* MatchClass(std::string_view name);

// The line whose caption matches, ignoring case, or whose 1-based number it is.
std::optional<std::size_t> MatchLine(const ClassProfile& profile, std::string_view nameOrNumber);

std::string ClassNames();  // "Bard, Blademaster, ..."
using skillcalc::LineNames;

// --- Render.cpp ---

Json ErrorJson(std::string_view message);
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

// Why the line's slider refused a move: its allowed range, or that it is disabled.
std::string RefusalReason(const PlannerState& state, std::size_t line);

// --- CommandLine.cpp ---

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;  // red values are also coloured on a terminal
};

// The whole tool: parses the arguments, plans or runs a script, and returns
// the exit status. Usage errors and unexpected failures become one line on `err`.
int RunCommandLine(int argc, const char* const* argv, const Streams& io);

// --- Script.cpp ---

// Runs the commands of `in`, one answer line per command on `out`; returns
// kExitSuccess when every command succeeded, else kExitRefused.
int RunScript(std::istream& in, std::ostream& out, bool json);

}  // namespace skillcalc::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// skillcalc-cli's command line: argument handling, the one-shot plan
// CLASS [LEVEL] [LINE=N ...] and the comparison of two plan codes.

#include "CliTool.h"

#include "SkillcalcVersion.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <istream>
#include <ostream>
#include <vector>

namespace skillcalc::cli {

namespace {

constexpr std::size_t kMaxParserMessage = 200;

constexpr std::string_view kHelpFooter = R"(Plan one class:
  skillcalc-cli CLASS [LEVEL] [LINE=N ...]
  opens CLASS, chooses LEVEL (6 to 50, default 6) and moves each LINE's
  slider to N, in the order given, as a user would. LINE is a line's caption
  ignoring case (quote it when it has spaces: "Critical Strike=5"), any
  prefix of exactly one caption ("Stealth=10"), or its number from 1; the
  value is after the last '='. A later bare number chooses that level at
  that point. These words are a plan code: --code prints the plan's own.
  The plan is printed as a table: spec level, slider position/maximum ("off"
  when the slider is disabled), points used, percent and abilities of every
  line. Values the calculator shows in red (points left below 0, a percent
  above 100) end in '!', and are coloured red on a terminal (--color).

The levelling path:
  skillcalc-cli --path CLASS [LEVEL] [LINE=N ...] [--priority LINE,LINE,...]
  prints what to train at each level from 6 up to the plan: each line's spec
  level, points left and the abilities that arrive. At each level the lines
  are raised in priority order (default: the class's order; lines left out
  follow in that order), one spec level at a time, while they are below the
  plan, within their cap and the points allow. An over-budget plan has no
  path (exit 1).
  skillcalc-cli --goal CLASS LINE=N ...
  prints the lowest level at which all those spec levels can be held at
  once, the plan code that does it and its points left; or why no level can
  (exit 1).

Compare two plans:
  skillcalc-cli --compare CODE CODE
  prints both plans side by side, line by line; '*' marks what differs.

Run a script:
  skillcalc-cli --script [--json] < commands
  reads one command per line and answers each with one line: the state
  after it, the explanation for 'explain', the code for 'code', or the
  error. Command words and names ignore case; quote a name with spaces
  (set "Critical Strike" 40); a line starting with '#' is a comment.
  Commands:
    open CLASS      a fresh plan for CLASS
    level N         choose level N (6 to 50)
    step -1|+1      the - and + buttons
    type TEXT       text typed into the level field (no entry selected)
    set LINE N      move LINE's slider to N
    explain LINE    the explanation behind LINE's abilities
    code            the plan code of the plan
    print           the state
    path [LINE,...] the levelling path of the plan, in that priority
    goal LINE=N ... the lowest level holding those spec levels
  A refused command changes nothing and the script goes on.

Exit status: 0 success; 1 a step or command was refused (the rest still
ran); 2 usage error (unknown class or line, bad level, malformed LINE=N,
a plan code that cannot be read).

Every option, command and JSON field with examples: docs/plan-tool.md in the
source tree, and the manual page: man skillcalc-cli)";

struct UsageError {
    std::string message;
};

enum class ColourMode { Auto, Always, Never };

struct Options {
    bool json = false;
    bool code = false;
    bool path = false;
    std::string priority;  // with path: LINE,LINE,...
    ColourMode colour = ColourMode::Auto;
};

bool Coloured(const Options& options, const Streams& io) {
    switch (options.colour) {
    case ColourMode::Always: return true;
    case ColourMode::Never: return false;
    case ColourMode::Auto: break;
    }
    return io.outIsTerminal && !io.noColor;
}

int RunPlan(std::string_view className, const std::vector<std::string>& arguments, const Options& options,
            const Streams& io) {
    std::vector<std::string> words{std::string(className)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Every word is checked before anything runs, so a usage error prints no plan.
    const PlanRequest request = ReadPlanWords(words, CatalogueProfiles());
    if (!request.error.empty()) throw UsageError{request.error};
    const PriorityRead priority = options.path ? ReadPriority(*request.profile, options.priority) : PriorityRead{};
    if (!priority.error.empty()) throw UsageError{"--priority: " + priority.error};
    PlannerState state = LoadPlanner(*request.profile);
    bool refused = false;
    for (const PlanStep& step : request.steps) {
        if (ApplyPlanStep(state, step).empty()) continue;
        const std::optional<int> value = step.value.IsValid() ? std::optional<int>(step.value.value) : std::nullopt;
        io.err << "skillcalc-cli: " << Quoted(step.word) << " refused: " << RefusalReason(state, step.line, value)
               << "\n";
        refused = true;
    }
    if (options.path) {
        const int status = PrintPath(state, priority.lines, options.json, io.out, io.err);
        return refused ? kExitRefused : status;
    }
    if (options.code)
        io.out << (options.json ? JsonText(CodeJson(WritePlanCode(state))) : WritePlanCode(state)) << "\n";
    else if (options.json)
        io.out << JsonText(StateJson(state), 2) << "\n";
    else
        io.out << PlanTable(state, Coloured(options, io));
    return refused ? kExitRefused : kExitSuccess;
}

int RunGoal(std::string_view className, const std::vector<std::string>& arguments, const Options& options,
            const Streams& io) {
    const ClassEntry* entry = MatchClass(className);
    if (!entry) throw UsageError{"unknown class " + Quoted(className) + " (classes: " + ClassNames() + ")"};
    const GoalRead goal = ReadGoalWords(*entry->profile, arguments);
    if (!goal.error.empty()) throw UsageError{"--goal: " + goal.error};
    return PrintGoal(*entry->profile, goal.wanted, options.json, io.out, io.err);
}

ComparedPlan ReadCompared(const std::string& code, std::string_view which) {
    PlanFromCode read = ReadPlanCode(code, CatalogueProfiles());
    if (!read.state) throw UsageError{std::string(which) + " plan code " + Quoted(code) + ": " + read.error};
    return {code, std::move(*read.state)};
}

int RunCompare(const std::vector<std::string>& codes, const Options& options, const Streams& io) {
    const ComparedPlan a = ReadCompared(codes.at(0), "first");
    const ComparedPlan b = ReadCompared(codes.at(1), "second");
    io.out << (options.json ? JsonText(CompareJson(a, b), 2) + "\n" : CompareText(a, b, Coloured(options, io)));
    return kExitSuccess;
}

int Run(int argc, const char* const* argv, const Streams& io) {
    CLI::App app{"skillcalc-cli: plan the specialization points of a class without the windows.", "skillcalc-cli"};
    app.footer(std::string(kHelpFooter));
    app.set_version_flag("--version", "skillcalc-cli " + std::string(kVersion));
    Options options;
    bool list = false, script = false, goal = false;
    std::string className, colour = "auto";
    std::vector<std::string> arguments, compare;
    app.add_flag("--json", options.json, "print JSON instead of text");
    auto* codeFlag = app.add_flag("--code", options.code, "print the plan's code instead of its table");
    app.add_option("--color", colour, "colour red values: auto (on a terminal, unless NO_COLOR is set), always, never")
        ->check(CLI::IsMember({"auto", "always", "never"}));
    auto* listFlag = app.add_flag("--list", list, "list the classes with their lines");
    auto* scriptFlag = app.add_flag("--script", script, "read commands from standard input")->excludes(listFlag);
    app.add_option("--compare", compare, "print the plans of two codes side by side")
        ->expected(2)
        ->type_name("CODE")
        ->excludes(listFlag)
        ->excludes(scriptFlag)
        ->excludes(codeFlag);
    auto* pathFlag = app.add_flag("--path", options.path, "print the levelling path to the plan")
                         ->excludes(listFlag)
                         ->excludes(scriptFlag)
                         ->excludes(codeFlag);
    app.add_option("--priority", options.priority, "with --path: the order in which lines are raised")
        ->type_name("LINE,LINE,...")
        ->needs(pathFlag);
    app.add_flag("--goal", goal, "print the lowest level holding the LINE=N spec levels")
        ->excludes(listFlag)
        ->excludes(scriptFlag)
        ->excludes(codeFlag)
        ->excludes(pathFlag);
    app.add_option("CLASS", className, "the class to plan, e.g. Bard");
    app.add_option("LEVEL_AND_STEPS", arguments, "[LEVEL] [LINE=N ...]");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error, io.out, io.err);
        // The parser's messages hold the offending argument as it was given.
        throw UsageError{Printable(error.what(), kMaxParserMessage)};
    }
    options.colour = colour == "always" ? ColourMode::Always : colour == "never" ? ColourMode::Never : ColourMode::Auto;
    const bool hasClass = app.count("CLASS") > 0;
    const bool comparing = app.count("--compare") > 0;
    if (comparing && (options.path || goal)) throw UsageError{"--compare takes no --path or --goal"};
    if (list || script || comparing) {
        const std::string mode = list ? "--list" : script ? "--script" : "--compare";
        if (hasClass) throw UsageError{mode + " takes no CLASS"};
        if ((list || script) && options.code) throw UsageError{mode + " takes no --code"};
        if (comparing) return RunCompare(compare, options, io);
        if (list) {
            io.out << (options.json ? JsonText(ClassListJson()) + "\n" : ClassListText());
            return kExitSuccess;
        }
        return RunScript(io.in, io.out, options.json);
    }
    if (!hasClass) throw UsageError{"no CLASS given (classes: " + ClassNames() + "); see --help"};
    if (goal) return RunGoal(className, arguments, options, io);
    return RunPlan(className, arguments, options, io);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, const Streams& io) {
    try {
        return Run(argc, argv, io);
    } catch (const UsageError& error) {
        io.err << "skillcalc-cli: " << error.message << "\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        io.err << "skillcalc-cli: internal error: " << error.what() << "\n";
        return kExitRefused;
    }
}

}  // namespace skillcalc::cli

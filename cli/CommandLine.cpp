// skillcalc-cli's command line: argument handling and the one-shot plan
// CLASS [LEVEL] [LINE=N ...].

#include "CliTool.h"

#include "SkillcalcVersion.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <istream>
#include <ostream>
#include <vector>

namespace skillcalc::cli {

namespace {

constexpr int kDefaultLevel = 6;

constexpr std::string_view kHelpFooter = R"(Plan one class:
  skillcalc-cli CLASS [LEVEL] [LINE=N ...]
  opens CLASS, chooses LEVEL (6 to 50, default 6) and moves each LINE's
  slider to N, in the order given, as a user would. LINE is a line's caption,
  ignoring case (quote it when it has spaces: "Critical Strike=5"), or its
  number from 1; the value is after the last '='. The plan is printed as a
  table: spec level, slider position/maximum ("off" when the slider is
  disabled), points used, percent and abilities of every line. Values the
  calculator shows in red (points left below 0, a percent above 100) end
  in '!', and are also coloured red when the output is a terminal.

Run a script:
  skillcalc-cli --script [--json] < commands
  reads one command per line and answers each with one line: the state
  after it, the explanation for 'explain', or the error. Commands:
    open CLASS      a fresh plan for CLASS
    level N         choose level N (6 to 50)
    step -1|+1      the - and + buttons
    type TEXT       text typed into the level field (no entry selected)
    set LINE N      move LINE's slider to N
    explain LINE    the explanation behind LINE's abilities
    print           the state
  A refused command changes nothing and the script goes on.

Exit status: 0 success; 1 a step or command was refused (the rest still
ran); 2 usage error (unknown class or line, bad level, malformed LINE=N).)";

struct UsageError {
    std::string message;
};

struct Step {
    std::string argument;
    std::size_t line;
    ParsedNumber value;
};

struct PlanRequest {
    const ClassProfile* profile;
    int level;
    std::vector<Step> steps;
};

// Checks every argument before anything runs, so a usage error prints no plan.
PlanRequest ParsePlanRequest(std::string_view className, const std::vector<std::string>& arguments) {
    const ClassEntry* entry = MatchClass(className);
    if (!entry) throw UsageError{"unknown class " + Quoted(className) + " (classes: " + ClassNames() + ")"};
    PlanRequest request{entry->profile, kDefaultLevel, {}};
    auto argument = arguments.begin();
    if (argument != arguments.end() && argument->find('=') == std::string::npos) {
        const ParsedNumber level = ParseInteger(*argument);
        if (!level.IsValid() || level.value < kFirstLevel || level.value > kLastLevel)
            throw UsageError{"bad level " + Quoted(*argument) + ": choose a whole number from 6 to 50"};
        request.level = level.value;
        ++argument;
    }
    for (; argument != arguments.end(); ++argument) {
        const std::size_t equals = argument->rfind('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == argument->size())
            throw UsageError{"malformed step " + Quoted(*argument) + ": expected LINE=N"};
        const std::string_view lineName = std::string_view(*argument).substr(0, equals);
        const auto line = MatchLine(*request.profile, lineName);
        if (!line)
            throw UsageError{std::string(request.profile->name) + " has no line " + Quoted(lineName) + " (lines: " +
                             LineNames(*request.profile) + ", or their numbers)"};
        const ParsedNumber value = ParseInteger(std::string_view(*argument).substr(equals + 1));
        if (value.kind == ParsedNumber::Kind::Malformed)
            throw UsageError{"malformed step " + Quoted(*argument) + ": N must be a whole number"};
        request.steps.push_back({*argument, *line, value});
    }
    return request;
}

int RunPlan(std::string_view className, const std::vector<std::string>& arguments, bool json, const Streams& io) {
    const PlanRequest request = ParsePlanRequest(className, arguments);
    PlannerState state = LoadPlanner(*request.profile);
    ChangeLevel(state, request.level - kFirstLevel);
    bool refused = false;
    for (const Step& step : request.steps) {
        if (step.value.IsValid() && MoveSlider(state, step.line, step.value.value)) continue;
        io.err << "skillcalc-cli: " << Quoted(step.argument) << " refused: " << RefusalReason(state, step.line) << "\n";
        refused = true;
    }
    if (json)
        io.out << JsonText(StateJson(state), 2) << "\n";
    else
        io.out << PlanTable(state, io.outIsTerminal);
    return refused ? kExitRefused : kExitSuccess;
}

int Run(int argc, const char* const* argv, const Streams& io) {
    CLI::App app{"skillcalc-cli: plan the specialization points of a class without the windows.", "skillcalc-cli"};
    app.footer(std::string(kHelpFooter));
    app.set_version_flag("--version", "skillcalc-cli " + std::string(kVersion));
    bool json = false, list = false, script = false;
    std::string className;
    std::vector<std::string> arguments;
    app.add_flag("--json", json, "print JSON instead of text");
    auto* listFlag = app.add_flag("--list", list, "list the classes with their lines");
    app.add_flag("--script", script, "read commands from standard input")->excludes(listFlag);
    app.add_option("CLASS", className, "the class to plan, e.g. Bard");
    app.add_option("LEVEL_AND_STEPS", arguments, "[LEVEL] [LINE=N ...]");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error, io.out, io.err);
        throw UsageError{error.what()};
    }
    const bool hasClass = app.count("CLASS") > 0;
    if (list || script) {
        if (hasClass) throw UsageError{std::string(list ? "--list" : "--script") + " takes no CLASS"};
        if (list) {
            io.out << (json ? JsonText(ClassListJson()) + "\n" : ClassListText());
            return kExitSuccess;
        }
        return RunScript(io.in, io.out, json);
    }
    if (!hasClass) throw UsageError{"no CLASS given (classes: " + ClassNames() + "); see --help"};
    return RunPlan(className, arguments, json, io);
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

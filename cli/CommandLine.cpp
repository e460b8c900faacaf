// SPDX-License-Identifier: GPL-3.0-or-later
// skillcalc-cli's command line: argument handling, the one-shot plan
// CLASS [LEVEL] [LINE=N ...] and the comparison of two plan codes.

#include "CliTool.h"

#include "SkillcalcVersion.h"

#include <CLI/CLI.hpp>

#include <array>
#include <exception>
#include <initializer_list>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace skillcalc::cli {

namespace {

// Upper bound handed to Printable when a parser failure is reported. Such a message contains the
// user's argument, which can be as long as the shell allows.
constexpr std::size_t kMaxParserMessage = 200;

// This raw string becomes the footer of --help. It ends at the first closing parenthesis that is
// directly followed by a double quote, so that pair must not appear inside the text. Limits, exit
// statuses and option names are written out by hand here and do not follow the constants or the
// option table when those change.
constexpr std::string_view kHelpFooter = R"(Plan one class:
  skillcalc-cli CLASS [LEVEL] [LINE=N ...]
  opens CLASS, chooses LEVEL (6 to 50, default 6) and moves each LINE's
  slider to N, in the order given, as a user would. LINE is a line's caption
  ignoring case (quote it when it has spaces: "Critical Strike=5"), any
  prefix of exactly one caption ("Stealth=10"), or its number from 1; the
  value is after the last '='. A later bare number chooses that level at
  that point. These words are a plan code: --code prints the plan's own.
  A code's words are as a shell splits them ('Regrowth=5\ ' keeps its
  escaped blank), and a word in brackets ([10,Regrowth=5]) is refused.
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
  skillcalc-cli --goal CLASS LINE=N ... [--keeping CODE|@NAME]
  prints the lowest level at which all those spec levels can be held at
  once, the plan code that does it and its points left; or why no level can
  (exit 1). With --keeping, the plan of CODE (a plan code of CLASS, or the
  saved plan NAME) is kept:
  each line at the higher of its level there and its wanted level.

Compare two to four plans:
  skillcalc-cli --compare PLAN PLAN [PLAN [PLAN]]
  prints the plans (codes or @NAME) side by side, line by line; '*' marks
  what differs from the first plan.

Texts to post:
  skillcalc-cli ... --format markdown|bbcode
  prints a plan or a comparison as a Markdown or BBCode table with its
  plan code, for a chat or a forum (--format table and json: as without
  it and as --json).

Run a script:
  skillcalc-cli --script [FILE] [--json]
  reads one command per line from FILE (standard input without FILE or
  with '-') and answers each with one line: the state after it, the
  explanation for 'explain', the code for 'code', or the error. Command
  words and names ignore case; quote a name with spaces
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
    goal --keeping LINE=N ...  the same, keeping the plan's other lines
    compare PLAN ...  the open plan side by side with other plans
    format FORMAT   the open plan as markdown, bbcode, table or json
    save NAME       save the plan under NAME in the plans file
    load NAME       open the saved plan NAME
    plans           the saved plans
  A refused command changes nothing and the script goes on; an answer
  that cannot be written ends it.

Saved plans:
  skillcalc-cli --save NAME [--replace] CLASS [LEVEL] [LINE=N ...]
  saves the plan's code under NAME (1 to 80 characters, unique ignoring
  case); a name already saved is replaced only with --replace.
  skillcalc-cli --plans [--json | --names]   lists them in file order
  skillcalc-cli --forget NAME | --rename OLD NEW
  @NAME stands for a saved plan wherever a plan is given:
  skillcalc-cli @"Bard healer" --json, --compare @A @B, --path @A.
  The plans file is $XDG_DATA_HOME/skillcalc/plans.txt
  (~/.local/share/skillcalc/plans.txt), shared with the windows, or
  --library FILE. Lines of it that cannot be read are kept and reported.

Names for completion:
  skillcalc-cli --names [CLASS]
  prints the class names, or the captions of CLASS's lines, one per line.
  Installed, bash completes the options, class names and line names of
  skillcalc-cli, asking it for them this way.

Exit status:
  0  success
  1  a step or command was refused (the rest still ran),
     or the output could not be written (a full disk, a closed pipe),
     or a saved plan is not there, its name is taken, or the plans file
     could not be read, locked or written (it is then as it was)
  2  usage error: unknown class or line, bad level, malformed LINE=N,
     a plan code that cannot be read, a word in brackets
  3  the script could not be read (no such file, a closed standard input)
Every failure is named in one line on standard error.

Colour: with --color=auto, red values are coloured when standard output is
a terminal, unless NO_COLOR is set to a non-empty value or TERM is dumb.

Every option, command and JSON field with examples: docs/plan-tool.md in the
source tree, and the manual page: man skillcalc-cli)";

// Thrown from the checks below Run and turned into kExitUsage by RunReportingFailures. The message
// carries no program name and no newline, because the catch clause adds both.
struct UsageError {
    std::string message;
};

// Raised by RunScriptFrom when the script's stream reports a failure; it ends as kExitInput. Like
// the two other error structs it does not derive from std::exception, so it needs a catch clause
// of its own.
struct InputError {
    std::string message;
};

// A refused change of the saved plans, or a saved plan that is not there:
// exit status 1.
struct RefusedError {
    std::string message;
};

// The parsed form of --color. Auto leaves the decision to the terminal test in Coloured.
enum class ColourMode { Auto, Always, Never };

// Covers just the two formats that are posted as text. None stands for both table and json, since
// --format json is recorded in Options::json instead.
enum class PostFormat { None, Markdown, BBCode };

// The parser writes json, code, path, priority and keeping through references bound in Run. The
// fields colour, post and planName are filled in by Run after parsing, so they hold their defaults
// until then.
struct Options {
    bool json = false;
    bool code = false;
    bool path = false;
    std::string priority;  // with path: LINE,LINE,...
    // Empty when --keeping was not given. Run replaces an @NAME here by the saved plan's code, so
    // RunGoal gets a plan code and does no lookup in the plans file.
    std::optional<std::string> keeping;  // with goal: the plan code to keep
    ColourMode colour = ColourMode::Auto;
    PostFormat post = PostFormat::None;   // --format markdown or bbcode
    std::string planName;                 // the saved plan's name, when the plan is @NAME
};

// An explicit always or never wins over both the terminal test and NO_COLOR; those two count in
// auto mode alone. With always, a table piped to a file is therefore coloured too.
bool Coloured(const Options& options, const Streams& io) {
    switch (options.colour) {
    case ColourMode::Always: return true;
    case ColourMode::Never: return false;
    case ColourMode::Auto: break;
    }
    return io.outIsTerminal && !io.noColor;
}

// The words of CLASS [LEVEL] [LINE=N ...], each checked before anything
// runs, so a usage error prints no plan.
PlanRequest ReadPlanRequest(std::string_view className, const std::vector<std::string>& arguments) {
    // ReadPlanWords expects the whole plan with the class as its first word, while the command
    // line parser delivers the class separately, so the two are joined again here.
    std::vector<std::string> words{std::string(className)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    PlanRequest request = ReadPlanWords(words, CatalogueProfiles());
    if (!request.error.empty()) throw UsageError{request.error};
    return request;
}

// The plan the steps make, each refused step named on standard error.
PlannerState Replay(const PlanRequest& request, const Streams& io, bool& refused) {
    // The replay starts from the freshly loaded plan of the class and applies the steps in the
    // order given. Order matters because each step is judged against the state that the earlier
    // ones left.
    PlannerState state = LoadPlanner(*request.profile);
    refused = false;
    for (const PlanStep& step : request.steps) {
        // An empty answer means the step was taken. A refused step is reported and skipped, and
        // the steps after it still run, so the returned state can differ from the plan that was
        // asked for; callers learn this through refused.
        if (ApplyPlanStep(state, step).empty()) continue;
        // Takes the text after the last '='. For "Stealth=10" rfind gives 7, so the text from
        // index 8 is "10". A bare level such as "20" has no '=': rfind gives npos, adding 1 wraps
        // to 0, and the whole word is used.
        const std::string_view valueText = std::string_view(step.word).substr(step.word.rfind('=') + 1);
        // The reason is worked out from the state as it stands at this step, so the line has to be
        // written before a later step changes it.
        io.err << "skillcalc-cli: " << Quoted(step.word)
               << " refused: " << RefusalReason(state, step.line, step.value, valueText) << "\n";
        refused = true;
    }
    return state;
}

// Both the plan words and the priority list are read before Replay starts, so a usage error leaves
// standard output empty. After that exactly one form of output is chosen: path, code, post text,
// JSON or table.
int RunPlan(std::string_view className, const std::vector<std::string>& arguments, const Options& options,
            const Streams& io) {
    const PlanRequest request = ReadPlanRequest(className, arguments);
    // The priority names lines of this class, so it can be read only once the request has supplied
    // the profile. Without --path an empty PriorityRead stands in, and its empty error passes the
    // next check.
    const PriorityRead priority = options.path ? ReadPriority(*request.profile, options.priority) : PriorityRead{};
    if (!priority.error.empty()) throw UsageError{"--priority: " + priority.error};
    bool refused = false;
    const PlannerState state = Replay(request, io, refused);
    if (options.path) {
        // The path is printed for the plan that the accepted steps made. A refused step still
        // decides the exit status, even if PrintPath itself reports success.
        const int status = PrintPath(state, priority.lines, options.json, io.out, io.err);
        return refused ? kExitRefused : status;
    }
    // The code is tested before the post format. ApplyFormat has already refused --code together
    // with markdown or bbcode, so neither choice hides the other.
    if (options.code) {
        const PlanCodeText written = WritePlanCode(state);
        if (!written.code) {
            io.err << "skillcalc-cli: " << written.error << "\n";
            // Without a code nothing goes to standard output, so a caller capturing it gets an
            // empty result and a failing status rather than half an answer.
            return kExitRefused;
        }
        io.out << (options.json ? JsonText(CodeJson(*written.code)) : *written.code) << "\n";
    } else if (options.post != PostFormat::None)
        io.out << (options.post == PostFormat::Markdown ? PlanMarkdown(state, options.planName)
                                                        : PlanBBCode(state, options.planName));
    else if (options.json)
        io.out << JsonText(StateJson(state), 2) << "\n";
    else
        io.out << PlanTable(state, Coloured(options, io));
    return refused ? kExitRefused : kExitSuccess;
}

// What is wrong with the words a shell makes of `code`, read as the same
// words given as arguments are; empty when nothing is. The code reader trims
// blanks at both ends before it splits, so an escaped trailing blank would
// vanish there ('Regrowth=5\ ' as Regrowth=5), while as words, here and in
// a shell, it stays ("Regrowth=5 " is no step).
std::string ShellWordsError(std::string_view code) {
    // The code is trimmed in the way that keeps an escaped trailing blank, and then split. The
    // resulting words go through ReadPlanWords, the same reader that plain arguments use, so both
    // routes accept and refuse the same words.
    const PlanWords split = SplitPlanWords(TrimmedWords(code));
    if (!split.error.empty()) return {};  // the code reader names an open quote
    const PlanRequest request = ReadPlanWords(split.words, CatalogueProfiles());
    // The position errorWord counts from 1, and the class is word 1. A value of 0 or one beyond
    // the list points at no word, so the bare error is returned; otherwise the index is lowered by
    // one, and errorWord 3 quotes split.words[2].
    if (request.error.empty() || request.errorWord == 0 || request.errorWord > split.words.size())
        return request.error;
    return "Word " + std::to_string(request.errorWord) + " " + Quoted(split.words[request.errorWord - 1]) + ": " +
           request.error + ".";
}

// Checks the class, the wanted spec levels and the kept plan in that order, each against the
// profile of the class matched first. Any error is thrown before PrintGoal writes something.
int RunGoal(std::string_view className, const std::vector<std::string>& arguments, const Options& options,
            const Streams& io) {
    const ClassEntry* entry = MatchClass(className);
    if (!entry) throw UsageError{"unknown class " + Quoted(className) + " (classes: " + ClassNames() + ")"};
    const GoalRead goal = ReadGoalWords(*entry->profile, arguments);
    if (!goal.error.empty()) throw UsageError{"--goal: " + goal.error};
    // Stays empty without --keeping, and PrintGoal then gets a null pointer. Otherwise the pointer
    // refers to this local, which lives until the call returns.
    std::optional<PlannerState> kept;
    if (options.keeping) {
        KeptPlanRead read = ReadKeptPlan(*entry->profile, *options.keeping);
        if (!read.plan) throw UsageError{"--keeping: " + read.error};
        kept = std::move(read.plan);
    }
    return PrintGoal(*entry->profile, goal.wanted, kept ? &*kept : nullptr, options.json, io.out, io.err);
}

// Turns one code into a plan for the comparison. The zero-based position serves only to name the
// plan in an error, so position 1 is reported as the "second plan code".
PlanToCompare ReadCompared(const std::string& code, std::string name, std::size_t position) {
    // The array's size is kMostCompared. Raising that constant without adding words here would
    // leave empty strings at the end, and the error message would lose its ordinal.
    constexpr std::array<std::string_view, kMostCompared> kWhich{"first", "second", "third", "fourth"};
    PlanFromCode read = ReadPlanCode(code, CatalogueProfiles());
    // The word check runs only when the code reader has accepted the code, so a code that reader
    // refuses keeps the reader's own message. The plan is moved out of read.state further down
    // only if both checks pass.
    const std::string error = read.state ? ShellWordsError(code) : read.error;
    if (!error.empty()) throw UsageError{std::string(kWhich.at(position)) + " plan code " + Quoted(code) + ": " + error};
    return {std::move(name), code, std::move(*read.state)};
}

// Expects codes and names to be parallel: names[i] belongs to codes[i] and is empty when the code
// was typed directly. All plans are read before the first output, so one unreadable code prints no
// partial comparison.
int RunCompare(const std::vector<std::string>& codes, const std::vector<std::string>& names, const Options& options,
               const Streams& io) {
    std::vector<PlanToCompare> plans;
    for (std::size_t i = 0; i < codes.size(); ++i) plans.push_back(ReadCompared(codes[i], names[i], i));
    const Comparison comparison = ComparePlans(plans);
    if (!comparison.error.empty()) throw UsageError{comparison.error};
    if (options.post == PostFormat::Markdown)
        io.out << ComparisonMarkdown(comparison);
    else if (options.post == PostFormat::BBCode)
        io.out << ComparisonBBCode(comparison);
    else
        io.out << (options.json ? JsonText(CompareJson(comparison), 2) + "\n"
                                : CompareText(comparison, Coloured(options, io)));
    return kExitSuccess;
}

// Feeds shell completion as well as people, so the output is bare names, one per line, without
// quoting or headings. An unknown class is a usage error rather than an empty list.
int RunNames(const std::string& className, const Streams& io) {
    if (className.empty()) {
        for (const ClassEntry& entry : Catalogue()) io.out << entry.profile->name << "\n";
        return kExitSuccess;
    }
    const ClassEntry* entry = MatchClass(className);
    if (!entry) throw UsageError{"unknown class " + Quoted(className) + " (classes: " + ClassNames() + ")"};
    for (const SpecLine& line : entry->profile->lines) io.out << line.caption << "\n";
    return kExitSuccess;
}

// The code of the saved plan that `word` names when it is @NAME, else `word`
// itself; `name` gets the saved plan's name, or nothing.
std::string SavedCode(SavedPlans& saved, const std::string& word, std::string* name = nullptr) {
    // A word without the '@' is returned as it came, without asking the plans file and without
    // touching name. That lets callers pass every plan argument through here, whichever form it
    // has.
    if (!word.starts_with('@')) return word;
    const SavedPlans::Found found = saved.Code(std::string_view(word).substr(1));
    if (!found.error.empty()) throw RefusedError{found.error};
    if (name) *name = found.name;
    return found.code;
}

// Gives a plain word back as a single element and does not split it, so a quoted word with blanks
// stays one word. A saved code such as "Bard 20 Stealth=10" becomes three words, the first of them
// the class.
std::vector<std::string> SavedWords(SavedPlans& saved, const std::string& word, std::string* name) {
    if (!word.starts_with('@')) return {word};
    return SplitPlanWords(SavedCode(saved, word, name)).words;
}

// The calls on SavedPlans report failure as text, with an empty string for success. This turns
// such a text into the exception that ends the run with kExitRefused.
void Check(const std::string& error) {
    if (!error.empty()) throw RefusedError{error};
}

// --save NAME CLASS [LEVEL] [LINE=N ...]: the plan's own code is saved, and
// only a plan every step of which was taken.
int RunSave(const std::string& name, bool replace, std::string_view className,
            const std::vector<std::string>& arguments, SavedPlans& saved, const Streams& io) {
    const PlanRequest request = ReadPlanRequest(className, arguments);
    bool refused = false;
    const PlannerState state = Replay(request, io, refused);
    // Replay has already named each refused step on standard error; this adds what it means for
    // the save. It must come before the code is written, because the state then lacks the refused
    // steps and its code would describe another plan.
    if (refused) throw RefusedError{"nothing was saved: the plan is not the one the words ask for"};
    const PlanCodeText written = WritePlanCode(state);
    if (!written.code) throw RefusedError{written.error};
    Check(saved.Save(name, *written.code, replace, " Give --replace to replace it."));
    return kExitSuccess;
}

int RunPlans(bool names, const Options& options, SavedPlans& saved, const Streams& io) {
    const SavedPlans::Listed listed = saved.List();
    // A failed read is raised before the list is looked at; otherwise it could be shown as an
    // empty list and the user told that no plans are saved.
    Check(listed.error);
    // With no saved plans this form prints nothing and the JSON form still prints its JSON, so
    // programs get output they can parse. The sentence about an empty file appears in the text
    // form alone.
    if (names)
        for (const SavedPlan& plan : listed.plans) io.out << plan.name << "\n";
    else if (options.json)
        io.out << JsonText(PlansJson(listed.plans), 2) << "\n";
    else if (listed.plans.empty())
        io.out << "No plans are saved in " << saved.Path() << ".\n";
    else
        io.out << PlansText(listed.plans, Coloured(options, io));
    return kExitSuccess;
}

// The script of --script FILE; "-" and no FILE are standard input.
int RunScriptFrom(const std::string& path, const Options& options, SavedPlans& saved, const Streams& io) {
    const bool standardInput = path.empty() || path == "-";
    // Owns the buffer that fileStream merely points to. It is declared first so that it is
    // destroyed after the stream.
    std::unique_ptr<std::streambuf> file;
    if (!standardInput)
        file = io.openScript ? io.openScript(path) : std::make_unique<std::stringbuf>();
    // For standard input the buffer pointer is null and this stream starts in a bad state, which
    // does no harm because in then refers to io.in.
    std::istream fileStream(file.get());
    std::istream& in = standardInput ? io.in : fileStream;
    const int status = RunScript(in, io.out, options.json, &saved);
    // To the stream a read error looks much like the end of the input, so the buffer is asked
    // after the script has run. Commands read before the failure have been answered by then, but
    // the thrown error replaces their status.
    const std::string failure = FailureOf(in.rdbuf());
    if (!failure.empty()) {
        const std::string where = standardInput ? std::string("from standard input") : Quoted(path);
        throw InputError{"cannot read the script " + where + ": " + failure};
    }
    return status;
}

// The parser would take a word in brackets ("[10,Regrowth=5]") apart at its
// commas, one word as several: the plan's words and codes are refused in
// that form, so a word means what it says wherever it is given. The value of
// --script is a file name, not a plan word.
void RefuseBracketLists(int argc, const char* const* argv) {
    // Looks at every argument, including those after "--", since a plan word there must keep its
    // meaning too. Index 0 is the program name and is skipped.
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--script" && i + 1 < argc && argv[i + 1][0] != '-') {
            ++i;
            continue;
        }
        if (word.starts_with("--script=")) continue;
        // For the joined form of a long option only the part after the first '=' is judged, so
        // "--keeping=[10,Regrowth=5]" is tested as "[10,Regrowth=5]" and refused. A plan word such
        // as "Stealth=10" does not start with "--" and is tested whole.
        if (word.starts_with("--") && word.find('=') != std::string_view::npos) word.remove_prefix(word.find('=') + 1);
        if (word.size() >= 2 && word.front() == '[' && word.back() == ']')
            throw UsageError{Quoted(argv[i]) +
                             ": a word in brackets is refused, not split at its commas; give each word on its own"};
    }
}

// The options that take a value: how many words follow them (the FILE of
// --script is optional) and what the value is, for the refusals below.
struct ValueOption {
    std::string_view name;
    // The least number of words that must follow the option. It is 2 for --compare, whose further
    // plans are optional, and 0 for --script, which is thereby checked for repetition but never
    // for a missing value.
    int words;
    std::string_view value;
};
// The position of an entry here is also its index in the seen counters below. An option that is
// not listed is left to the parser's own checks.
constexpr std::array kValueOptions{
    ValueOption{"--color", 1, "auto, always or never"},
    ValueOption{"--priority", 1, "LINE,LINE,..."},
    ValueOption{"--script", 0, "[FILE]"},
    ValueOption{"--compare", 2, "CODE CODE [CODE [CODE]]"},
    ValueOption{"--format", 1, "table, json, markdown or bbcode"},
    ValueOption{"--library", 1, "FILE"},
    ValueOption{"--save", 1, "NAME"},
    ValueOption{"--forget", 1, "NAME"},
    ValueOption{"--rename", 2, "OLD NEW"},
};

// An option given twice, or given no value, is refused here in the tool's
// words; the parser would name its own counts ("At Most 1 required").
void RefuseRepeatedOrEmptyOptions(int argc, const char* const* argv) {
    // Counts start at zero, one for each table entry. The joined and the separate form raise the
    // same count, so "--color=always --color never" is refused as a repetition.
    std::array<int, kValueOptions.size()> seen{};
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Words after "--" are no longer options, so a plan or file there may look like one
        // without being counted.
        if (word == "--") return;
        for (std::size_t o = 0; o < kValueOptions.size(); ++o) {
            const ValueOption& option = kValueOptions[o];
            // The '=' must directly follow the name, so a longer option that merely begins with
            // the same letters does not match. The length is tested first, which keeps the index
            // inside the word.
            const bool joined = word.starts_with(option.name) && word.size() > option.name.size() &&
                                word[option.name.size()] == '=';
            if (word != option.name && !joined) continue;
            const std::string name(option.name);
            if (++seen[o] > 1) throw UsageError{name + " is given more than once; give it once"};
            // True when fewer words follow than the option needs. For "skillcalc-cli --rename A"
            // argc is 3 and 1 + 2 >= 3 holds, so it is refused; with "--rename A B" argc is 4 and
            // it passes.
            const bool last = i + option.words >= argc;
            if (option.words > 0 && (joined ? word.size() == option.name.size() + 1 : last))
                throw UsageError{name + " needs a value: " + std::string(option.value)};
            // Steps over the words that are values, so that a saved plan named like an option is
            // not counted as that option. The variable word still holds the option itself, so the
            // remaining table entries are compared with it and not with a value.
            if (!joined) i += option.words;
        }
    }
}

// The arguments as the parser should get them: the parser takes no FILE for
// --script from behind "--", and would read a FILE starting with '-' there
// as an option, so "--script -- FILE" is given to it as "--script=FILE".
struct ParserArguments {
    // Holds the text of an argument built here. Entries of argv may point into these strings, so
    // the object must outlive parsing, and a copy of it would still point into the source object.
    std::vector<std::string> joined;
    // Mostly the caller's own pointers. There is no terminating null pointer, so the length has to
    // be taken from size().
    std::vector<const char*> argv;
};
ParserArguments ForParser(int argc, const char* const* argv) {
    ParserArguments arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            // The test i > 1 makes sure that the preceding word is an argument and not the program
            // name.
            const bool afterScript = i > 1 && std::string_view(argv[i - 1]) == "--script";
            if (afterScript && i + 2 == argc) {
                // Reached when exactly one word follows "--". For "skillcalc-cli --script -- -x"
                // argc is 4 and i is 2; the "--script" already copied is overwritten with
                // "--script=-x", and the parser sees two arguments instead of four.
                arguments.joined.push_back("--script=" + std::string(argv[i + 1]));
                arguments.argv.back() = arguments.joined.back().c_str();
                break;
            }
            // In any other case the "--" and everything behind it are passed on unchanged, so the
            // parser applies its usual meaning to them.
            for (; i < argc; ++i) arguments.argv.push_back(argv[i]);
            break;
        }
        arguments.argv.push_back(argv[i]);
    }
    return arguments;
}

// --format: json is --json; markdown and bbcode print a plan or a
// comparison as a text to post, and go with nothing else that prints.
void ApplyFormat(const std::string& format, Options& options, bool planOrComparison) {
    // The table is the default, so the word changes nothing and only clashes with --json. Giving
    // --format json next to --json is accepted, because both ask for the same thing.
    if (format == "table") {
        if (options.json) throw UsageError{"--format table and --json cannot be given together"};
        return;
    }
    if (format == "json") {
        options.json = true;
        return;
    }
    if (options.json) throw UsageError{"--format " + format + " and --json cannot be given together"};
    if (!planOrComparison || options.code || options.path || options.keeping)
        throw UsageError{"--format " + format + " prints a plan or a --compare, without --code, --path or --goal"};
    // The parser has limited the value to four words and two of them returned above, so whatever
    // is not markdown here is bbcode.
    options.post = format == "markdown" ? PostFormat::Markdown : PostFormat::BBCode;
}

// Options that each choose what the tool does: at most one of them is given.
void RefuseTogether(std::initializer_list<std::pair<std::string_view, bool>> modes) {
    // Empty until a given mode is met. The second given one throws, and the message names the two
    // in the order of the list, not in the order they were typed.
    std::string_view first;
    for (const auto& [name, given] : modes) {
        if (!given) continue;
        if (!first.empty()) throw UsageError{std::string(first) + " and " + std::string(name) + " cannot be given together"};
        first = name;
    }
}

// Works in stages: checks on the raw words, parsing, checks on combinations, replacement of @NAME
// by saved codes, then one command. The order carries meaning, because later stages rely on what
// earlier ones refused or rewrote.
int Run(int argc, const char* const* originalArgv, const Streams& io) {
    // Both checks need the words as the user typed them. Once the parser has run, a bracketed word
    // would be split and a repeated option reported in the parser's terms.
    RefuseBracketLists(argc, originalArgv);
    RefuseRepeatedOrEmptyOptions(argc, originalArgv);
    // Must stay alive until parsing is done, since argv below points into it. The count is taken
    // anew because ForParser may have merged three words into one.
    const ParserArguments parserArguments = ForParser(argc, originalArgv);
    argc = static_cast<int>(parserArguments.argv.size());
    const char* const* argv = parserArguments.argv.data();
    CLI::App app{"skillcalc-cli: plan the specialization points of a class without the windows.", "skillcalc-cli"};
    app.footer(std::string(kHelpFooter));
    app.set_version_flag("--version", "skillcalc-cli " + std::string(kVersion));
    Options options;
    bool list = false, names = false, goal = false;
    std::string className, colour = "auto", scriptPath;
    std::vector<std::string> arguments, compare;
    app.add_flag("--json", options.json, "print JSON instead of text (as --format json)");
    std::string format;
    app.add_option("--format", format, "print a plan or a comparison as a table (the default), json, markdown or bbcode")
        ->check(CLI::IsMember({"table", "json", "markdown", "bbcode"}));
    auto* codeFlag = app.add_flag("--code", options.code, "print the plan's code instead of its table");
    app.add_option("--color", colour,
                   "colour red values: auto (on a terminal, unless NO_COLOR is set or TERM is dumb), always, never")
        ->check(CLI::IsMember({"auto", "always", "never"}));
    // The returned pointers serve the excludes and needs calls further down, so these options have
    // to be declared first. CLI11 records an exclusion on both options, which is why each pair is
    // stated once, on the later option.
    auto* listFlag = app.add_flag("--list", list, "list the classes with their lines");
    auto* namesFlag = app.add_flag("--names", names, "print the class names, or CLASS's line captions, one per line")
                          ->excludes(listFlag);
    // With expected(0, 1) the option may stand alone, leaving scriptPath empty. Whether it was
    // given is therefore asked with app.count and not read from the string.
    auto* scriptFlag = app.add_option("--script", scriptPath, "read commands from FILE, or from standard input")
                           ->expected(0, 1)
                           ->type_name("[FILE]")
                           ->excludes(listFlag)
                           ->excludes(namesFlag);
    app.add_option("--compare", compare, "print two to four plans side by side (codes or @NAME)")
        ->expected(2, static_cast<int>(kMostCompared))
        ->type_name("CODE")
        ->excludes(listFlag)
        ->excludes(scriptFlag)
        ->excludes(codeFlag)
        ->excludes(namesFlag)
        ->allow_extra_args(false);
    auto* pathFlag = app.add_flag("--path", options.path, "print the levelling path to the plan")
                         ->excludes(listFlag)
                         ->excludes(scriptFlag)
                         ->excludes(codeFlag)
                         ->excludes(namesFlag);
    app.add_option("--priority", options.priority, "with --path: the order in which lines are raised")
        ->type_name("LINE,LINE,...")
        ->needs(pathFlag);
    auto* goalFlag = app.add_flag("--goal", goal, "print the lowest level holding the LINE=N spec levels")
                         ->excludes(listFlag)
                         ->excludes(scriptFlag)
                         ->excludes(codeFlag)
                         ->excludes(pathFlag)
                         ->excludes(namesFlag);
    app.add_option("--keeping", options.keeping, "with --goal: keep the plan of CODE, raising its lines as wanted")
        ->type_name("CODE")
        ->needs(goalFlag);
    std::string library, saveName, forgetName;
    std::vector<std::string> renameNames;
    bool replace = false, plans = false;
    app.add_option("--library", library, "the plans file (default: $XDG_DATA_HOME/skillcalc/plans.txt)")
        ->type_name("FILE");
    auto* saveOption = app.add_option("--save", saveName, "save the plan given as words under NAME")
                           ->type_name("NAME")
                           ->excludes(listFlag)
                           ->excludes(scriptFlag)
                           ->excludes(codeFlag)
                           ->excludes(pathFlag)
                           ->excludes(namesFlag);
    app.add_flag("--replace", replace, "with --save: replace a plan saved under NAME")->needs(saveOption);
    // Declares no exclusions, because --names may accompany it. The other combinations are refused
    // by RefuseTogether after parsing.
    app.add_flag("--plans", plans, "list the saved plans (with --names: their names, one per line)");
    app.add_option("--forget", forgetName, "delete the saved plan NAME")->type_name("NAME");
    app.add_option("--rename", renameNames, "rename the saved plan OLD to NEW")
        ->expected(2)
        ->type_name("OLD NEW")
        ->allow_extra_args(false);
    // The first free word lands here and the remaining ones in arguments. Words left over by other
    // options arrive here as well, which the checks after parsing sort out.
    app.add_option("CLASS", className, "the class to plan, e.g. Bard, or @NAME for a saved plan");
    app.add_option("LEVEL_AND_STEPS", arguments, "[LEVEL] [LINE=N ...]");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help and --version as parse errors with a success code. Letting exit
        // print them keeps their text on io.out and their status at 0, while real errors go on to
        // become a UsageError.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error, io.out, io.err);
        // The parser's messages hold the offending argument as it was given.
        throw UsageError{Printable(error.what(), kMaxParserMessage)};
    }
    options.colour = colour == "always" ? ColourMode::Always : colour == "never" ? ColourMode::Never : ColourMode::Auto;
    // Counting tells an argument that was given but empty from one that was not given at all;
    // testing className for emptiness could not.
    bool hasClass = app.count("CLASS") > 0;
    const bool comparing = app.count("--compare") > 0;
    const bool script = app.count("--script") > 0;
    // --script takes its FILE after other options too (--script --json FILE,
    // --script -- FILE): the parser gives it to CLASS then.
    if (script && scriptPath.empty() && hasClass && arguments.empty()) {
        scriptPath = className;
        // Without this the file name would be treated as a plan below and refused with "--script
        // takes no CLASS". If more words follow, arguments is not empty, the move does not happen
        // and that refusal is the answer.
        hasClass = false;
    }
    const bool saving = app.count("--save") > 0, forgetting = app.count("--forget") > 0,
               renaming = app.count("--rename") > 0;
    if (app.count("--library") > 0 && library.empty()) throw UsageError{"--library needs a FILE"};
    // Runs before the checks of options.json below, so "--format json" is refused in the same
    // places as --json, for example together with --save.
    if (!format.empty()) ApplyFormat(format, options, (hasClass || comparing) && !goal && !names && !list && !script);
    // The commands on saved plans have combinations the parser was not told about, so the whole
    // set is compared here. --names counts as a mode of its own only without --plans, where it
    // merely selects the form of the list.
    if (saving || plans || forgetting || renaming)
        RefuseTogether({{"--list", list}, {"--names", names && !plans}, {"--script", script}, {"--compare", comparing},
                    {"--path", options.path}, {"--goal", goal}, {"--save", saving}, {"--plans", plans},
                    {"--forget", forgetting}, {"--rename", renaming}});
    const std::string libraryPath = library.empty() ? DefaultPlanFilePath() : library;
    SavedPlans saved(libraryPath, io.plans, io.err);
    // These three need no plan, so they are answered before any @NAME is looked up. Only the
    // listing has a JSON form, and it cannot be combined with --names.
    if (plans || forgetting || renaming) {
        if (hasClass) throw UsageError{std::string(plans ? "--plans" : forgetting ? "--forget" : "--rename") +
                                       " takes no plan"};
        if (options.code || (options.json && !plans) || (names && options.json))
            throw UsageError{"--code and --json go with a plan, --json also with --plans"};
        if (plans) return RunPlans(names, options, saved, io);
        Check(forgetting ? saved.Forget(forgetName) : saved.Rename(renameNames.at(0), renameNames.at(1)));
        return kExitSuccess;
    }
    if (hasClass) {
        // Replaces @NAME by the words of its code, ahead of the words typed after it. If the saved
        // code is "Bard 20 Stealth=10" and the user adds "Stealth=12", className becomes "Bard"
        // and the steps are 20, Stealth=10, Stealth=12, so the typed step comes last.
        std::vector<std::string> words = SavedWords(saved, className, &options.planName);
        // An empty list must stop here, because front() and begin() + 1 below need at least one
        // word.
        if (words.empty()) throw RefusedError{"the saved plan " + Quoted(className) + " has no words"};
        className = words.front();
        arguments.insert(arguments.begin(), words.begin() + 1, words.end());
    }
    // Sized like compare so that RunCompare can index both together. A plan given as a code keeps
    // an empty name.
    std::vector<std::string> compareNames(compare.size());
    if (comparing)
        for (std::size_t i = 0; i < compare.size(); ++i) compare[i] = SavedCode(saved, compare[i], &compareNames[i]);
    if (options.keeping) options.keeping = SavedCode(saved, *options.keeping);
    // Comes after the replacement above, so "--save NEW @OLD" with further steps saves a changed
    // copy of an existing plan.
    if (saving) {
        if (!hasClass) throw UsageError{"--save NAME needs a plan: CLASS [LEVEL] [LINE=N ...], or @NAME"};
        if (options.json) throw UsageError{"--save takes no --json"};
        return RunSave(saveName, replace, className, arguments, saved, io);
    }
    // The combination with --plans has already returned, so this is the plain listing of class
    // names or line captions.
    if (names) {
        if (!arguments.empty()) throw UsageError{"--names takes one CLASS at most"};
        if (options.code || options.json) throw UsageError{"--names takes no --code or --json"};
        return RunNames(className, io);
    }
    if (comparing && (options.path || goal)) throw UsageError{"--compare takes no --path or --goal"};
    if (list || script || comparing) {
        const std::string mode = list ? "--list" : script ? "--script" : "--compare";
        // Once --compare has taken its four plans, a further word falls to CLASS. Naming it as a
        // fifth plan explains the refusal better than the general message below.
        if (hasClass && comparing && compare.size() == kMostCompared)
            throw UsageError{"--compare takes two to four plans; " + Quoted(className) + " would be a fifth"};
        if (hasClass) throw UsageError{mode + " takes no CLASS"};
        if ((list || script) && options.code) throw UsageError{mode + " takes no --code"};
        if (comparing) return RunCompare(compare, compareNames, options, io);
        if (list) {
            io.out << (options.json ? JsonText(ClassListJson()) + "\n" : ClassListText());
            return kExitSuccess;
        }
        return RunScriptFrom(scriptPath, options, saved, io);
    }
    // Every mode that works without a class has returned by now, so a missing class is an error
    // for both remaining commands.
    if (!hasClass) throw UsageError{"no CLASS given (classes: " + ClassNames() + "); see --help"};
    if (goal) return RunGoal(className, arguments, options, io);
    return RunPlan(className, arguments, options, io);
}

}  // namespace

namespace {

// The one place where exceptions become exit statuses, each with one line on standard error. A new
// error type needs its own clause here, unless it derives from std::exception and may be reported
// as an internal error.
int RunReportingFailures(int argc, const char* const* argv, const Streams& io) {
    try {
        return Run(argc, argv, io);
    } catch (const UsageError& error) {
        io.err << "skillcalc-cli: " << error.message << "\n";
        return kExitUsage;
    } catch (const InputError& error) {
        io.err << "skillcalc-cli: " << error.message << "\n";
        return kExitInput;
    } catch (const RefusedError& error) {
        io.err << "skillcalc-cli: " << error.message << "\n";
        return kExitRefused;
    } catch (const std::exception& error) {
        io.err << "skillcalc-cli: internal error: " << error.what() << "\n";
        return kExitRefused;
    }
}

}  // namespace

// Runs the command and then makes sure that its output really arrived. Buffered text can fail as
// late as the flush, for instance on a full disk, so success is returned only after that.
int RunCommandLine(int argc, const char* const* argv, const Streams& io) {
    const int status = RunReportingFailures(argc, argv, io);
    if (io.out.flush()) return status;
    // The buffer may know the cause; if it gives none, the message ends without one. The failed
    // write then replaces whatever status the command had.
    const std::string failure = FailureOf(io.out.rdbuf());
    io.err << "skillcalc-cli: cannot write the output" << (failure.empty() ? "" : ": " + failure) << "\n";
    return kExitRefused;
}

}  // namespace skillcalc::cli

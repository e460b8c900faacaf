// SPDX-License-Identifier: GPL-3.0-or-later
// The script mode: one command per input line, one answer line per command.
// A refused command answers with an error, changes nothing, and the script
// goes on.

#include "CliTool.h"

#include "PathJson.h"

#include <array>
#include <istream>
#include <ostream>
#include <sstream>

namespace skillcalc::cli {

namespace {

// Reads commands one line at a time, runs each on a Session and writes the Reply before reading
// the next. Session::Run picks a handler by the first word, and the handler changes the session's
// planner state or returns a refusal. Answer then turns the reply into text or JSON, reading the
// state as it stands after the command. The open command has to come first, since every other
// handler works on the state it loads.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) { return TrimmedBlanks(text); }

// Splits off the first word; the rest comes back trimmed.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    // "set A 5" gives "set" and "A 5"; a lone word gives an empty rest.
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return {text.substr(0, end), Trimmed(text.substr(end))};
}

// Line hands back text to run and TooLong needs an error answer. Skipped needs none, and End means
// that no byte was left to read.
enum class ReadResult { Line, TooLong, Skipped, End };

bool IsCommentStart(char c) { return c == '#'; }

// One input line without its line ending ('\n' or "\r\n"). A line longer
// than kMaxScriptLine is skipped up to its '\n' without being kept, so an
// endless line costs no memory; it is TooLong, or Skipped when it is blank
// or a comment, which get no answer at any length.
ReadResult ReadLine(std::streambuf& in, std::string& line) {
    line.clear();
    // Only spaces and tabs are blanks; a carriage return is one only as the
    // first half of a CR LF ending, so it is judged by the byte after it.
    bool readAny = false, tooLong = false, blank = true, comment = false, carriageReturn = false;
    const auto finish = [&] {
        if (!tooLong && !line.empty() && line.back() == '\r') line.pop_back();
        if (!tooLong && line.size() <= kMaxScriptLine) return ReadResult::Line;
        return blank || comment ? ReadResult::Skipped : ReadResult::TooLong;
    };
    for (;;) {
        const auto c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) return readAny ? finish() : ReadResult::End;
        readAny = true;
        const char byte = std::char_traits<char>::to_char_type(c);
        if (byte == '\n') return finish();
        if (blank && (carriageReturn || (!IsBlank(byte) && byte != '\r'))) {
            blank = false;
            comment = !carriageReturn && IsCommentStart(byte);
        }
        carriageReturn = byte == '\r';
        // One byte more than the limit: room for the CR of a CR LF ending.
        if (line.size() <= kMaxScriptLine)
            line.push_back(byte);
        else
            tooLong = true;
    }
}

// The words of a command's arguments, quoted as in a shell, joined by one
// blank: set's LINE may be a caption with spaces, quoted or not.
std::string JoinedWords(const std::vector<std::string>& words, std::size_t count) {
    // With the words "A", "B", "50" and a count of 2 the result is "A B", which leaves the value
    // out.
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) joined += (i ? " " : "") + words[i];
    return joined;
}

struct Reply {
    enum class Kind { State, Explanation, Code, Error, Answer };
    Kind kind = Kind::State;
    std::string error;     // the message, or the code for Code
    std::size_t line = 0;  // for Explanation
    std::optional<Explanation> explanation;
    Json json;  // for Answer in JSON mode; in text mode its one-line text is in `error`
    bool stored = false;  // the command changed the plans file

    // Carries no data: Answer reads the session, so the reply shows the state as the command left
    // it.
    static Reply State() { return {}; }
    static Reply CodeOf(std::string code) { return {Kind::Code, std::move(code), 0, std::nullopt, {}}; }
    static Reply Error(std::string message) { return {Kind::Error, std::move(message), 0, std::nullopt, {}}; }
    static Reply ExplanationOf(std::size_t line, std::optional<Explanation> explanation) {
        return {Kind::Explanation, {}, line, std::move(explanation), {}};
    }
    // Holds both forms at once, because the path or goal result is gone by the time Answer picks
    // one.
    static Reply AnswerOf(Json json, std::string text) {
        return {Kind::Answer, std::move(text), 0, std::nullopt, std::move(json)};
    }
};

class Session {
public:
    // `json`: answers are printed as JSON, so only that form is built.
    Session(bool json, SavedPlans& saved) : json_(json), saved_(saved) {}
    Reply Run(std::string_view commandLine);
    const PlannerState& State() const { return *state_; }

private:
    Reply Open(std::string_view args);
    Reply Level(std::string_view args);
    Reply Step(std::string_view args);
    Reply Type(std::string_view args);
    Reply Set(std::string_view args);
    Reply Explain(std::string_view args);
    Reply Print(std::string_view args);
    Reply Code(std::string_view args);
    Reply Path(std::string_view args);
    Reply Goal(std::string_view args);
    Reply Save(std::string_view args);
    Reply Load(std::string_view args);
    Reply Plans(std::string_view args);
    Reply Compare(std::string_view args);
    Reply Format(std::string_view args);

    // refusal is written only when no line matches, so callers return it just in that case.
    std::optional<std::size_t> FindLine(std::string_view nameOrNumber, Reply& refusal) const;

    struct Command {
        std::string_view name;
        Reply (Session::*run)(std::string_view);
        bool needsPlanner;
    };
    static constexpr std::array kCommands{
        Command{"open", &Session::Open, false},      Command{"level", &Session::Level, true},
        Command{"step", &Session::Step, true},       Command{"type", &Session::Type, true},
        Command{"set", &Session::Set, true},         Command{"explain", &Session::Explain, true},
        Command{"print", &Session::Print, true},     Command{"code", &Session::Code, true},
        Command{"path", &Session::Path, true},       Command{"goal", &Session::Goal, true},
        Command{"save", &Session::Save, true},       Command{"load", &Session::Load, false},
        Command{"plans", &Session::Plans, false},    Command{"compare", &Session::Compare, false},
        Command{"format", &Session::Format, true},
    };

    bool json_;
    SavedPlans& saved_;
    // Empty until the first successful open. A later open replaces the whole plan, while a failed
    // one leaves the current plan in place.
    std::optional<PlannerState> state_;
};

Reply Session::Run(std::string_view commandLine) {
    const auto [name, args] = FirstWord(commandLine);
    for (const Command& command : kCommands) {
        if (!EqualsIgnoringCase(command.name, name)) continue;
        if (command.needsPlanner && !state_) return Reply::Error("no class is open; start with 'open CLASS'");
        return (this->*command.run)(args);
    }
    return Reply::Error("unknown command " + Quoted(name) +
                        "; commands: open, level, step, type, set, explain, code, print, path, goal, save, load, plans, "
                        "compare, format");
}

Reply Session::Open(std::string_view args) {
    const PlanWords words = SplitPlanWords(args);
    if (!words.error.empty()) return Reply::Error("usage: open CLASS (" + words.error + ")");
    if (words.words.empty()) return Reply::Error("usage: open CLASS (classes: " + ClassNames() + ")");
    // All words are joined, so a class name with spaces works without quotes.
    const std::string name = JoinedWords(words.words, words.words.size());
    const ClassEntry* entry = MatchClass(name);
    if (!entry) return Reply::Error("unknown class " + Quoted(name) + " (classes: " + ClassNames() + ")");
    state_ = LoadPlanner(*entry->profile);
    return Reply::State();
}

Reply Session::Level(std::string_view args) {
    const ParsedNumber level = ParseInteger(args);
    if (!level.IsValid() || level.value < kFirstLevel || level.value > kLastLevel)
        return Reply::Error("level must be a whole number from 6 to 50, not " + Quoted(args) +
                            (level.kind == ParsedNumber::Kind::OutOfRange ? " (" + std::string(OutOfRangeText(args)) + ")"
                                                                           : std::string()));
    ChangeLevel(*state_, level.value - kFirstLevel);
    return Reply::State();
}

Reply Session::Step(std::string_view args) {
    const ParsedNumber direction = ParseInteger(args);
    if (!direction.IsValid() || (direction.value != -1 && direction.value != 1))
        return Reply::Error("step takes -1 or +1, not " + Quoted(args));
    StepLevel(*state_, direction.value);
    return Reply::State();
}

Reply Session::Type(std::string_view) {
    // What was typed is never read as a level.
    ClearLevelSelection(*state_);
    return Reply::State();
}

// The qualifier reaches the core's search, which this member's name hides.
std::optional<std::size_t> Session::FindLine(std::string_view nameOrNumber, Reply& refusal) const {
    const LineMatch match = skillcalc::FindLine(*state_->profile, nameOrNumber);
    if (!match.line) refusal = Reply::Error(match.error);
    return match.line;
}

Reply Session::Set(std::string_view args) {
    const PlanWords words = SplitPlanWords(args);
    if (!words.error.empty()) return Reply::Error("usage: set LINE N (" + words.error + ")");
    if (words.words.size() < 2) return Reply::Error("usage: set LINE N");
    const std::string lineName = JoinedWords(words.words, words.words.size() - 1);
    const std::string& valueText = words.words.back();
    Reply refusal;
    const auto line = FindLine(lineName, refusal);
    if (!line) return refusal;
    const ParsedNumber value = ParseInteger(valueText);
    if (value.kind == ParsedNumber::Kind::Malformed)
        return Reply::Error("the value must be a whole number, not " + Quoted(valueText));
    if (!value.IsValid() || !MoveSlider(*state_, *line, value.value))
        return Reply::Error("cannot set " + std::string(state_->profile->lines[*line].caption) + " to " +
                            Quoted(valueText) + ": " + RefusalReason(*state_, *line, value, valueText));
    return Reply::State();
}

Reply Session::Explain(std::string_view args) {
    const PlanWords words = SplitPlanWords(args);
    if (!words.error.empty()) return Reply::Error("usage: explain LINE (" + words.error + ")");
    if (words.words.empty()) return Reply::Error("usage: explain LINE");
    Reply refusal;
    const auto line = FindLine(JoinedWords(words.words, words.words.size()), refusal);
    if (!line) return refusal;
    // A line without an explanation is an answer, not an error, so it does not affect the exit
    // code.
    return Reply::ExplanationOf(*line, ShowExplanation(*state_, *line));
}

Reply Session::Print(std::string_view args) {
    if (!args.empty()) return Reply::Error("print takes nothing after it, not " + Quoted(args));
    return Reply::State();
}

// Not every plan has to have a code: when WritePlanCode gives none, its message becomes the
// refusal.
Reply Session::Code(std::string_view args) {
    if (!args.empty()) return Reply::Error("code takes nothing after it, not " + Quoted(args));
    PlanCodeText written = WritePlanCode(*state_);
    if (!written.code) return Reply::Error(std::move(written.error));
    return Reply::CodeOf(std::move(*written.code));
}

Reply Session::Path(std::string_view args) {
    const PlanWords words = SplitPlanWords(args);
    if (!words.error.empty()) return Reply::Error("usage: path [LINE,LINE,...] (" + words.error + ")");
    const PriorityRead priority = ReadPriority(*state_->profile, JoinedWords(words.words, words.words.size()));
    if (!priority.error.empty()) return Reply::Error(priority.error);
    const LevellingPathResult path = LevellingPath(*state_->profile, *state_, priority.lines);
    if (!path.error.empty()) return Reply::Error("no path: " + path.error);
    if (json_) return Reply::AnswerOf({{"path", PathJson(*state_->profile, path)}}, {});
    return Reply::AnswerOf({}, PathSummary(*state_->profile, path));
}

Reply Session::Goal(std::string_view args) {
    PlanWords words = SplitPlanWords(args);
    if (!words.error.empty()) return Reply::Error("usage: goal [--keeping] LINE=N ... (" + words.error + ")");
    const ClassProfile& profile = *state_->profile;
    // "--keeping" first keeps the open plan's other lines.
    const bool keeping = !words.words.empty() && words.words.front() == "--keeping";
    if (keeping) words.words.erase(words.words.begin());
    const GoalRead read = ReadGoalWords(profile, words.words);
    if (!read.error.empty()) return Reply::Error("usage: goal [--keeping] LINE=N ...: " + read.error);
    const GoalResult goal = keeping ? AbilityGoal(profile, read.wanted, *state_) : AbilityGoal(profile, read.wanted);
    if (!goal.level) return Reply::Error(GoalAnswerText(profile, goal));
    if (json_) return Reply::AnswerOf(GoalJson(profile, goal), {});
    return Reply::AnswerOf({}, GoalAnswerText(profile, goal) + " | " + GoalPlanCode(profile, goal));
}

// A saved plan's name: the words after the command, as `set` reads a caption.
std::optional<std::string> NameWords(std::string_view args, std::string_view usage, Reply& refusal) {
    const PlanWords words = SplitPlanWords(args);
    if (!words.error.empty() || words.words.empty()) {
        refusal = Reply::Error(std::string(usage) + (words.error.empty() ? "" : " (" + words.error + ")"));
        return std::nullopt;
    }
    return JoinedWords(words.words, words.words.size());
}

Reply Session::Save(std::string_view args) {
    Reply refusal;
    const auto name = NameWords(args, "usage: save NAME", refusal);
    if (!name) return refusal;
    PlanCodeText written = WritePlanCode(*state_);
    if (!written.code) return Reply::Error(std::move(written.error));
    const std::string error = saved_.Save(*name, *written.code, false);
    if (!error.empty()) return Reply::Error(error);
    const std::string savedName = CheckPlanName(*name).name.value_or(*name);
    Reply reply = Reply::AnswerOf({{"saved", savedName}, {"code", *written.code}},
                                  "saved " + Quoted(savedName) + ": " + *written.code);
    reply.stored = true;
    return reply;
}

Reply Session::Load(std::string_view args) {
    Reply refusal;
    const auto name = NameWords(args, "usage: load NAME", refusal);
    if (!name) return refusal;
    const SavedPlans::Found found = saved_.Code(*name);
    if (!found.error.empty()) return Reply::Error(found.error);
    PlanFromCode read = ReadPlanCode(found.code, CatalogueProfiles());
    if (!read.state) return Reply::Error(read.error);
    state_ = std::move(*read.state);
    return Reply::State();
}

Reply Session::Plans(std::string_view args) {
    if (!args.empty()) return Reply::Error("plans takes nothing after it, not " + Quoted(args));
    const SavedPlans::Listed listed = saved_.List();
    if (!listed.error.empty()) return Reply::Error(listed.error);
    std::string text = "plans:";
    for (const SavedPlan& plan : listed.plans)
        text += (text.size() > 6 ? " | " : " ") + Quoted(plan.name) + " " + plan.code + " (" +
                RedMarked(plan.pointsLeftText, plan.pointsLeftRed) + " left)";
    if (listed.plans.empty()) text += " none";
    return Reply::AnswerOf({{"plans", PlansJson(listed.plans)}}, text);
}

// A text of several lines as one answer line: each line break written as
// \n and each backslash doubled.
std::string OneLine(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::string line;
    for (char c : text) line += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
    return line;
}

Reply Session::Compare(std::string_view args) {
    const PlanWords words = SplitPlanWords(args);
    const char* usage = "usage: compare PLAN ... (plan codes or @NAME; the open plan first when there is one)";
    if (!words.error.empty()) return Reply::Error(std::string(usage) + " (" + words.error + ")");
    std::vector<PlanToCompare> plans;
    if (state_) {
        PlanCodeText written = WritePlanCode(*state_);
        plans.push_back({{}, written.code.value_or(std::string()), *state_});
    }
    for (const std::string& word : words.words) {
        std::string name, code = word;
        if (word.starts_with('@')) {
            const SavedPlans::Found found = saved_.Code(std::string_view(word).substr(1));
            if (!found.error.empty()) return Reply::Error(found.error);
            name = found.name;
            code = found.code;
        }
        PlanFromCode read = ReadPlanCode(code, CatalogueProfiles());
        if (!read.state) return Reply::Error(read.error);
        plans.push_back({std::move(name), std::move(code), std::move(*read.state)});
    }
    const Comparison comparison = ComparePlans(plans);
    if (!comparison.error.empty()) return Reply::Error(comparison.error + " " + usage);
    if (json_) return Reply::AnswerOf(CompareJson(comparison), {});
    return Reply::AnswerOf({}, CompareSummary(comparison));
}

Reply Session::Format(std::string_view args) {
    const PlannerState& state = *state_;
    std::string text, format;
    if (EqualsIgnoringCase(args, "markdown")) text = PlanMarkdown(state), format = "markdown";
    else if (EqualsIgnoringCase(args, "bbcode")) text = PlanBBCode(state), format = "bbcode";
    else if (EqualsIgnoringCase(args, "table")) text = PlanTable(state, false), format = "table";
    else if (EqualsIgnoringCase(args, "json")) text = JsonText(StateJson(state), 2), format = "json";
    else return Reply::Error("usage: format markdown|bbcode|table|json, not " + Quoted(args));
    if (json_) return Reply::AnswerOf({{"format", format}, {"text", text}}, {});
    return Reply::AnswerOf({}, OneLine(text));
}

// In text mode the code and answer kinds print the error field, which holds their text.
std::string Answer(const Session& session, const Reply& reply, bool json) {
    switch (reply.kind) {
    case Reply::Kind::State:
        return json ? JsonText(StateJson(session.State())) : StateSummary(session.State());
    case Reply::Kind::Explanation:
        return json ? JsonText(ExplanationJson(reply.explanation))
                    : ExplanationSummary(session.State(), reply.line, reply.explanation);
    case Reply::Kind::Code:
        return json ? JsonText(CodeJson(reply.error)) : reply.error;
    case Reply::Kind::Answer:
        return json ? JsonText(reply.json) : reply.error;
    case Reply::Kind::Error:
        break;
    }
    // Errors leave the switch and end here, so each path returns a string.
    return json ? JsonText(ErrorJson(reply.error)) : "error: " + reply.error;
}

}  // namespace

int RunScript(std::istream& in, std::ostream& out, bool json, SavedPlans* plans) {
    std::ostringstream unreported;
    SavedPlans inMemory({}, {}, unreported);
    Session session(json, plans ? *plans : inMemory);
    bool refused = false;
    std::string text;
    for (ReadResult result; (result = ReadLine(*in.rdbuf(), text)) != ReadResult::End;) {
        if (result == ReadResult::Skipped) continue;
        const std::string_view command = Trimmed(text);
        // Blank lines and comments get no answer.
        if (result == ReadResult::Line && (command.empty() || IsCommentStart(command.front()))) continue;
        const Reply reply = result == ReadResult::TooLong
                                ? Reply::Error("line longer than " + std::to_string(kMaxScriptLine) + " bytes")
                                : session.Run(command);
        refused = refused || reply.kind == Reply::Kind::Error;
        // Written out before the tool waits for more input, so a caller can
        // talk to the tool line by line; while commands are already read
        // ahead, answers gather in the output buffer (one write per buffer,
        // not per answer). An answer that says the plans file was changed
        // goes out at once, so a caller learns of every change even when the
        // tool is stopped right after. An answer that cannot be written ends
        // the script.
        out << Answer(session, reply, json) << '\n';
        if (reply.stored || in.rdbuf()->in_avail() <= 0) out.flush();
        if (!out) break;
    }
    return refused ? kExitRefused : kExitSuccess;
}

}  // namespace skillcalc::cli

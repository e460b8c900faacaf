// The script mode: one command per input line, one answer line per command.
// A refused command answers with an error, changes nothing, and the script
// goes on.

#include "CliTool.h"

#include <array>
#include <istream>
#include <ostream>

namespace skillcalc::cli {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Splits off the first word; the rest comes back trimmed.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return {text.substr(0, end), Trimmed(text.substr(end))};
}

// Splits off the last word; the rest comes back trimmed.
std::pair<std::string_view, std::string_view> LastWord(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && !IsBlank(text[start - 1])) --start;
    return {Trimmed(text.substr(0, start)), text.substr(start)};
}

enum class ReadResult { Line, TooLong, End };

// One input line without its '\n'. Bytes beyond kMaxScriptLine are skipped
// up to the next '\n', so an endless line costs no memory.
ReadResult ReadLine(std::streambuf& in, std::string& line) {
    line.clear();
    bool readAny = false;
    bool tooLong = false;
    for (;;) {
        const auto c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) return !readAny ? ReadResult::End : tooLong ? ReadResult::TooLong : ReadResult::Line;
        readAny = true;
        if (c == '\n') return tooLong ? ReadResult::TooLong : ReadResult::Line;
        if (line.size() < kMaxScriptLine)
            line.push_back(std::char_traits<char>::to_char_type(c));
        else
            tooLong = true;
    }
}

struct Reply {
    enum class Kind { State, Explanation, Error };
    Kind kind = Kind::State;
    std::string error;
    std::size_t line = 0;  // for Explanation
    std::optional<Explanation> explanation;

    static Reply State() { return {}; }
    static Reply Error(std::string message) { return {Kind::Error, std::move(message), 0, std::nullopt}; }
    static Reply ExplanationOf(std::size_t line, std::optional<Explanation> explanation) {
        return {Kind::Explanation, {}, line, std::move(explanation)};
    }
};

class Session {
public:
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
        Command{"print", &Session::Print, true},
    };

    std::optional<PlannerState> state_;
};

Reply Session::Run(std::string_view commandLine) {
    const auto [name, args] = FirstWord(commandLine);
    for (const Command& command : kCommands) {
        if (command.name != name) continue;
        if (command.needsPlanner && !state_) return Reply::Error("no class is open; start with 'open CLASS'");
        return (this->*command.run)(args);
    }
    return Reply::Error("unknown command " + Quoted(name) +
                        "; commands: open, level, step, type, set, explain, print");
}

Reply Session::Open(std::string_view args) {
    if (args.empty()) return Reply::Error("usage: open CLASS (classes: " + ClassNames() + ")");
    const ClassEntry* entry = MatchClass(args);
    if (!entry) return Reply::Error("unknown class " + Quoted(args) + " (classes: " + ClassNames() + ")");
    state_ = LoadPlanner(*entry->profile);
    return Reply::State();
}

Reply Session::Level(std::string_view args) {
    const ParsedNumber level = ParseInteger(args);
    if (!level.IsValid() || level.value < kFirstLevel || level.value > kLastLevel)
        return Reply::Error("level must be a whole number from 6 to 50, not " + Quoted(args));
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

std::optional<std::size_t> Session::FindLine(std::string_view nameOrNumber, Reply& refusal) const {
    const ClassProfile& profile = *state_->profile;
    const auto line = MatchLine(profile, nameOrNumber);
    if (!line)
        refusal = Reply::Error(std::string(profile.name) + " has no line " + Quoted(nameOrNumber) + " (lines: " +
                               LineNames(profile) + ", or their numbers 1 to " +
                               std::to_string(profile.lines.size()) + ")");
    return line;
}

Reply Session::Set(std::string_view args) {
    const auto [lineName, valueText] = LastWord(args);
    if (lineName.empty() || valueText.empty()) return Reply::Error("usage: set LINE N");
    Reply refusal;
    const auto line = FindLine(lineName, refusal);
    if (!line) return refusal;
    const ParsedNumber value = ParseInteger(valueText);
    if (value.kind == ParsedNumber::Kind::Malformed)
        return Reply::Error("the value must be a whole number, not " + Quoted(valueText));
    if (!value.IsValid() || !MoveSlider(*state_, *line, value.value))
        return Reply::Error("cannot set " + std::string(state_->profile->lines[*line].caption) + " to " +
                            Quoted(valueText) + ": " + RefusalReason(*state_, *line));
    return Reply::State();
}

Reply Session::Explain(std::string_view args) {
    if (args.empty()) return Reply::Error("usage: explain LINE");
    Reply refusal;
    const auto line = FindLine(args, refusal);
    if (!line) return refusal;
    return Reply::ExplanationOf(*line, ShowExplanation(*state_, *line));
}

Reply Session::Print(std::string_view args) {
    if (!args.empty()) return Reply::Error("print takes nothing after it, not " + Quoted(args));
    return Reply::State();
}

std::string Answer(const Session& session, const Reply& reply, bool json) {
    switch (reply.kind) {
    case Reply::Kind::State:
        return json ? JsonText(StateJson(session.State())) : StateSummary(session.State());
    case Reply::Kind::Explanation:
        return json ? JsonText(ExplanationJson(reply.explanation))
                    : ExplanationSummary(session.State(), reply.line, reply.explanation);
    case Reply::Kind::Error:
        break;
    }
    return json ? JsonText(ErrorJson(reply.error)) : "error: " + reply.error;
}

}  // namespace

int RunScript(std::istream& in, std::ostream& out, bool json) {
    Session session;
    bool refused = false;
    std::string text;
    for (ReadResult result; (result = ReadLine(*in.rdbuf(), text)) != ReadResult::End;) {
        const std::string_view command = Trimmed(text);
        if (result == ReadResult::Line && command.empty()) continue;
        const Reply reply = result == ReadResult::TooLong
                                ? Reply::Error("line longer than " + std::to_string(kMaxScriptLine) + " bytes")
                                : session.Run(command);
        refused = refused || reply.kind == Reply::Kind::Error;
        // Flushed per answer, so a caller can talk to the tool line by line.
        out << Answer(session, reply, json) << std::endl;
    }
    return refused ? kExitRefused : kExitSuccess;
}

}  // namespace skillcalc::cli

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanCode.h"

#include "LimitTexts.h"
#include "UndoHistory.h"

#include <algorithm>
#include <functional>
#include <set>

namespace skillcalc {

namespace {

constexpr int kDefaultLevel = kFirstLevel;
// Slider moves tried while looking for a way to write a plan; far more than
// a plan that some order reproduces needs, few enough to stay instant when
// none does.
constexpr int kOrderSearchBudget = 20000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

std::string_view TrimmedText(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || IsLineBreak(text.front()))) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || IsLineBreak(text.back()))) text.remove_suffix(1);
    return text;
}

std::string FirstWordOf(std::string_view text) {
    const PlanWords split = SplitPlanWords(text.substr(0, kMaxPlanCodeLength));
    return split.words.empty() ? std::string() : split.words.front();
}

bool IsLevelNumber(const ParsedNumber& number) {
    return number.IsValid() && number.value >= kFirstLevel && number.value <= kLastLevel;
}

PlanRequest Refused(std::size_t word, std::string message) {
    PlanRequest request;
    request.error = std::move(message);
    request.errorWord = word;
    return request;
}

// A word safe to give a shell as it is.
bool IsPlainWord(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '=' || c == '-' ||
               c == '+' || c == '_' || c == '.' || c == ',' || c == '/';
    });
}

std::string ShellWord(const std::string& word) {
    if (IsPlainWord(word)) return word;
    const bool doubleQuotable = word.find_first_of("\"$`\\!") == std::string::npos;
    if (doubleQuotable) return "\"" + word + "\"";
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The state a replay should reach: what a code cannot hold (text typed into
// the level field) is taken as the level list shows it.
PlannerState AsReplayed(const PlannerState& state) {
    PlannerState target = state;
    target.selectedIndex = state.level - kFirstLevel;
    return target;
}

// One way to write a plan: phases, each choosing a level and then moving
// some lines to given values; the last phase chooses the plan's level.
// Setting lines at a higher level first reproduces plans that went over
// budget when the level was lowered, and closed lines that keep a setting
// from a level where they were open.
struct Move {
    std::size_t line = 0;
    int value = 1;
};
using Moves = std::vector<Move>;

struct Phase {
    int level = kFirstLevel;
    Moves moves;
};
using CodeShape = std::vector<Phase>;

// Finds an order for each phase's slider moves, depth first: each move must
// be taken and leave the lines placed before it where they belong. Any two
// such orders end in the same state (after the last move every open line
// shows what its position gives), so the first complete order decides.
class CodeSearch {
public:
    explicit CodeSearch(const PlannerState& target) : target_(target) {}

    enum class Outcome { Reached, Missed, NoOrder };

    // Puts the shape's lines in an order that replays, if there is one, and
    // tells whether the replay reaches the target.
    Outcome Try(CodeShape& shape) {
        dead_.clear();
        return Run(shape, 0, LoadPlanner(*target_.profile));
    }

private:
    Outcome Run(CodeShape& shape, std::size_t phase, const PlannerState& before) {
        if (phase == shape.size()) return Compare(before);
        PlannerState start = before;
        ChangeLevel(start, shape[phase].level - kFirstLevel);
        return Order(start, shape[phase].moves, phase, 0,
                     [&](const PlannerState& after) { return Run(shape, phase + 1, after); });
    }

    Outcome Compare(const PlannerState& end) const {
        return SameShownState(end, target_) ? Outcome::Reached : Outcome::Missed;
    }

    // The phase, every slider's position and how many of the phase's lines are
    // placed: states with the same key behave alike, so a key that found no
    // order is not tried again within one shape.
    static std::vector<int> Key(const PlannerState& state, std::size_t phase, std::size_t placed) {
        std::vector<int> key{static_cast<int>(phase), static_cast<int>(placed)};
        for (const LineState& line : state.lines) key.push_back(line.position);
        return key;
    }

    template <typename Finish>
    Outcome Order(const PlannerState& current, Moves& lines, std::size_t phase, std::size_t placed,
                  const Finish& finish) {
        if (placed == lines.size()) return finish(current);
        if (!dead_.insert(Key(current, phase, placed)).second) return Outcome::NoOrder;
        const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
        for (std::size_t k = placed; k < lines.size(); ++k) {
            if (--budget_ < 0) return Outcome::NoOrder;
            const Move move = lines[k];
            PlannerState next = current;
            if (!MoveSlider(next, move.line, move.value)) continue;
            const auto holds = [&](const Move& m) { return next.lines[m.line].position == m.value; };
            if (!holds(move) || !std::all_of(at(0), at(placed), holds)) continue;
            std::rotate(at(placed), at(k), at(k + 1));
            const Outcome outcome = Order(next, lines, phase, placed + 1, finish);
            if (outcome != Outcome::NoOrder) return outcome;
            std::rotate(at(placed), at(placed + 1), at(k + 1));
        }
        return Outcome::NoOrder;
    }

    const PlannerState& target_;
    int budget_ = kOrderSearchBudget;
    std::set<std::vector<int>> dead_;
};

bool IsOpenAt(const SpecLine& spec, int level) { return spec.gateLevel == 0 || level >= spec.gateLevel; }

// Moves of the lines open at `level` to their positions in the plan; with
// `closedAt`, only of those also closed there.
Moves LinesOpenAt(const PlannerState& state, int level, int closedAt = 0) {
    Moves moves;
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const SpecLine& spec = state.profile->lines[i];
        if (IsOpenAt(spec, level) && (closedAt == 0 || !IsOpenAt(spec, closedAt)))
            moves.push_back({i, state.lines[i].position});
    }
    return moves;
}

// The shape `reopening` with every line it leaves alone at its first level
// dragged, in line order, to the maximum it has at that moment.
bool Moved(const Moves& moves, std::size_t line) {
    return std::any_of(moves.begin(), moves.end(), [&](const Move& m) { return m.line == line; });
}

CodeShape SpendingAll(const PlannerState& state, CodeShape reopening) {
    Phase& first = reopening.front();
    PlannerState trial = LoadPlanner(*state.profile);
    ChangeLevel(trial, first.level - kFirstLevel);
    for (const Move& move : first.moves) MoveSlider(trial, move.line, move.value);
    for (std::size_t i = 0; i < trial.lines.size(); ++i) {
        if (Moved(first.moves, i) || !trial.lines[i].enabled) continue;
        const int maximum = trial.lines[i].maximum;
        if (MoveSlider(trial, i, maximum)) first.moves.push_back({i, maximum});
    }
    return reopening;
}

// Running sum skill + (skill+1) + ... + last.
double StepSum(int skill, int last) {
    double sum = 0;
    for (int k = skill; k <= last; ++k) sum += k;
    return sum;
}

// The shape `reopening` with points spent on the other lines at its first
// level, greedily, until the points left give every reopened line the
// maximum it has in the plan; nothing when no points left would.
std::optional<CodeShape> SpendingFor(const PlannerState& state, CodeShape reopening) {
    Phase& first = reopening.front();
    PlannerState trial = LoadPlanner(*state.profile);
    ChangeLevel(trial, first.level - kFirstLevel);
    for (const Move& move : first.moves)
        if (!MoveSlider(trial, move.line, move.value)) return std::nullopt;
    // LineLimit(skill, left, cap) is m < cap exactly when StepSum(skill, m - 1) < left <= StepSum(skill, m).
    double low = -1e18, high = 1e18;  // left must be above low, at most high
    for (const Move& move : first.moves) {
        const SpecLine& spec = state.profile->lines[move.line];
        const int wanted = state.lines[move.line].maximum;
        const Cap cap = LineCap(spec.capRule, first.level);
        if (cap && wanted > *cap) return std::nullopt;
        low = std::max(low, wanted > move.value ? StepSum(move.value, wanted - 1) : -1e18);
        if (!cap || wanted < *cap) high = std::min(high, StepSum(move.value, wanted));
    }
    if (low >= high || trial.pointsLeft <= low) return std::nullopt;
    for (std::size_t i = 0; i < trial.lines.size() && trial.pointsLeft > high; ++i) {
        if (Moved(first.moves, i) || !trial.lines[i].enabled) continue;
        // The highest value whose cost keeps the points left above low.
        int value = trial.lines[i].maximum;
        const int base = trial.lines[i].used;
        while (value > trial.lines[i].position && trial.pointsLeft - (SpecCost(value) - base) <= low) --value;
        if (value > trial.lines[i].position && MoveSlider(trial, i, value)) first.moves.push_back({i, value});
    }
    return reopening;
}

// Levels at which a closed line, set there on a fresh plan, gets the
// maximum it has in the plan; 0 stands for never opening it (its slider
// keeps the range it starts with). At most a few, the lowest first.
std::vector<int> ReopeningLevels(const PlannerState& state, std::size_t line) {
    constexpr std::size_t kMostLevels = 3;
    const LineState& closed = state.lines[line];
    const int gate = state.profile->lines[line].gateLevel;
    std::vector<int> levels;
    if (closed.position == LineState{}.position && closed.maximum == LineState{}.maximum) levels.push_back(0);
    for (int high = std::max(gate, state.level + 1); high <= kLastLevel && levels.size() < kMostLevels; ++high) {
        PlannerState trial = LoadPlanner(*state.profile);
        ChangeLevel(trial, high - kFirstLevel);
        if (MoveSlider(trial, line, closed.position) && trial.lines[line].maximum == closed.maximum)
            levels.push_back(high);
    }
    return levels;
}

// Shapes that visit, from the top down, the level where each closed line
// was last open, set it there, and end at the plan's level with the open
// lines: a line is set at the lowest visited level that opens it.
std::vector<CodeShape> DescendingShapes(const PlannerState& state) {
    constexpr std::size_t kMostShapes = 64;
    std::vector<std::size_t> closed;
    std::vector<std::vector<int>> choices;
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        if (IsOpenAt(state.profile->lines[i], state.level)) continue;
        closed.push_back(i);
        choices.push_back(ReopeningLevels(state, i));
        if (choices.back().empty()) return {};
    }
    std::vector<CodeShape> shapes;
    std::vector<std::size_t> pick(closed.size(), 0);
    while (!closed.empty() && shapes.size() < kMostShapes) {
        std::vector<int> levels;
        for (std::size_t c = 0; c < closed.size(); ++c)
            if (choices[c][pick[c]] > 0) levels.push_back(choices[c][pick[c]]);
        std::sort(levels.begin(), levels.end(), std::greater<>());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        CodeShape shape;
        for (int high : levels) shape.push_back({high, {}});
        bool fits = true;
        for (std::size_t c = 0; c < closed.size() && fits; ++c) {
            const int gate = state.profile->lines[closed[c]].gateLevel;
            // The lowest visited level that opens the line must be the one chosen for it.
            auto opening = std::find_if(shape.rbegin(), shape.rend(), [&](const Phase& p) { return p.level >= gate; });
            const int chosen = choices[c][pick[c]];
            fits = opening == shape.rend() ? chosen == 0 : opening->level == chosen;
            if (fits && chosen > 0) opening->moves.push_back({closed[c], state.lines[closed[c]].position});
        }
        if (fits && !levels.empty()) {
            shape.push_back({state.level, LinesOpenAt(state, state.level)});
            shapes.push_back(std::move(shape));
        }
        std::size_t c = 0;
        while (c < closed.size() && ++pick[c] == choices[c].size()) pick[c++] = 0;
        if (c == closed.size()) break;
    }
    return shapes;
}

// The first shape that reproduces the plan: at its own level; else from a
// higher level with every line set there; else with only the lines closed
// at the plan's level set there, or at the levels where each was last open.
// Failing all, the first shape that replays without a refused step, or the
// plain one.
CodeShape FindCodeShape(const PlannerState& state) {
    const PlannerState target = AsReplayed(state);
    const int level = state.level;
    std::vector<CodeShape> shapes{{{level, LinesOpenAt(state, level)}}};
    for (int high = level + 1; high <= kLastLevel; ++high)
        shapes.push_back({{high, LinesOpenAt(state, high)}, {level, {}}});
    std::vector<CodeShape> reopenings;
    for (int high = level + 1; high <= kLastLevel; ++high) {
        Moves reopened = LinesOpenAt(state, high, level);
        if (!reopened.empty()) reopenings.push_back({{high, std::move(reopened)}, {level, LinesOpenAt(state, level)}});
    }
    shapes.insert(shapes.end(), reopenings.begin(), reopenings.end());
    for (CodeShape& descending : DescendingShapes(state)) shapes.push_back(std::move(descending));
    // A closed line keeps the maximum it had when it was last open, often
    // with the points spent: there, drag every other line to its maximum.
    for (const CodeShape& reopening : reopenings) shapes.push_back(SpendingAll(state, reopening));
    // Or with just so much spent that the points left give each closed line its maximum.
    for (const CodeShape& reopening : reopenings)
        if (auto spent = SpendingFor(state, reopening)) shapes.push_back(std::move(*spent));
    CodeSearch search(target);
    std::optional<CodeShape> fallback;
    for (CodeShape& shape : shapes) {
        const CodeSearch::Outcome outcome = search.Try(shape);
        if (outcome == CodeSearch::Outcome::Reached) return shape;
        if (outcome == CodeSearch::Outcome::Missed && !fallback) fallback = shape;
    }
    return fallback ? *fallback : shapes.front();
}

std::string WordRef(const PlanStep& step) {
    if (step.wordNumber == 0) return "The level";
    return "Word " + std::to_string(step.wordNumber) + " " + Quoted(step.word);
}

}  // namespace

PlanWords SplitPlanWords(std::string_view text) {
    PlanWords result;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBlank(c)) {
            if (inWord) result.words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            if (++i < text.size()) word += text[i];
        } else if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) return {std::move(result.words), "a ' quote is not closed"};
            word.append(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) return {std::move(result.words), "a \" quote is not closed"};
                if (text[i] == '"') break;
                if (text[i] == '\\' && i + 1 < text.size() && std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos) ++i;
                word += text[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord) result.words.push_back(std::move(word));
    return result;
}

LineMatch FindLine(const ClassProfile& profile, std::string_view nameOrNumber) {
    const auto& lines = profile.lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (EqualsIgnoringCase(lines[i].caption, nameOrNumber)) return {i, {}};
    const ParsedNumber number = ParseInteger(nameOrNumber);
    if (number.IsValid() && number.value >= 1 && static_cast<std::size_t>(number.value) <= lines.size())
        return {static_cast<std::size_t>(number.value - 1), {}};
    std::vector<std::size_t> candidates;
    if (!nameOrNumber.empty())
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (StartsWithIgnoringCase(lines[i].caption, nameOrNumber)) candidates.push_back(i);
    if (candidates.size() == 1) return {candidates.front(), {}};
    const std::string name(profile.name);
    if (candidates.empty())
        return {std::nullopt, name + " has no line " + Quoted(nameOrNumber) + " (lines: " + LineNames(profile) +
                                  ", or their numbers 1 to " + std::to_string(lines.size()) + ")"};
    std::string names;
    for (std::size_t i : candidates) names += (names.empty() ? "" : ", ") + std::string(lines[i].caption);
    return {std::nullopt, Quoted(nameOrNumber) + " could be more than one " + name + " line: " + names};
}

std::string ClassNames(std::span<const ClassProfile* const> classes) {
    std::string names;
    for (const ClassProfile* profile : classes) names += (names.empty() ? "" : ", ") + std::string(profile->name);
    return names;
}

std::string LineNames(const ClassProfile& profile) {
    std::string names;
    for (const SpecLine& line : profile.lines) names += (names.empty() ? "" : ", ") + std::string(line.caption);
    return names;
}

const ClassProfile* FindClassProfile(std::span<const ClassProfile* const> classes, std::string_view name) {
    for (const ClassProfile* profile : classes)
        if (EqualsIgnoringCase(profile->name, name)) return profile;
    return nullptr;
}

PlanRequest ReadPlanWords(std::span<const std::string> words, std::span<const ClassProfile* const> classes) {
    if (words.empty()) return Refused(0, "no class given (classes: " + ClassNames(classes) + ")");
    const ClassProfile* profile = FindClassProfile(classes, words[0]);
    if (!profile) return Refused(1, "unknown class " + Quoted(words[0]) + " (classes: " + ClassNames(classes) + ")");
    PlanRequest request;
    request.profile = profile;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        PlanStep step;
        step.wordNumber = i + 1;
        step.word = word;
        const std::size_t equals = word.rfind('=');
        if (equals == std::string::npos) {
            const ParsedNumber level = ParseInteger(word);
            if (i > 1 && level.kind == ParsedNumber::Kind::Malformed)
                return Refused(i + 1, "malformed step " + Quoted(word) + ": expected LINE=N or a level");
            if (!IsLevelNumber(level))
                return Refused(i + 1, "bad level " + Quoted(word) + ": choose a whole number from 6 to 50");
            step.value = level;
            request.steps.push_back(std::move(step));
            continue;
        }
        if (equals == 0 || equals + 1 == word.size())
            return Refused(i + 1, "malformed step " + Quoted(word) + ": expected LINE=N");
        const LineMatch match = FindLine(*profile, std::string_view(word).substr(0, equals));
        if (!match.line) return Refused(i + 1, match.error);
        step.kind = PlanStep::Kind::Line;
        step.line = *match.line;
        step.value = ParseInteger(std::string_view(word).substr(equals + 1));
        if (step.value.kind == ParsedNumber::Kind::Malformed)
            return Refused(i + 1, "malformed step " + Quoted(word) + ": N must be a whole number");
        request.steps.push_back(std::move(step));
    }
    if (request.steps.empty() || request.steps.front().kind != PlanStep::Kind::Level) {
        PlanStep level;
        level.value = {ParsedNumber::Kind::Valid, kDefaultLevel};
        request.steps.insert(request.steps.begin(), std::move(level));
    }
    return request;
}

std::string ApplyPlanStep(PlannerState& state, const PlanStep& step) {
    if (step.kind == PlanStep::Kind::Level) {
        ChangeLevel(state, step.value.value - kFirstLevel);
        return {};
    }
    if (!step.value.IsValid()) return RangeText(state, step.line);
    if (MoveSlider(state, step.line, step.value.value)) return {};
    return MoveRefusal(state, step.line, step.value.value);
}

PlanFromCode ReadPlanCode(std::string_view code, std::span<const ClassProfile* const> classes) {
    const std::string_view text = TrimmedText(code);
    if (text.empty()) return {std::nullopt, "The text is empty, not a plan code."};
    if (text.size() > kMaxPlanCodeLength)
        return {std::nullopt, "Not a plan code: the text is " + std::to_string(text.size()) +
                                  " bytes long, and a code has at most " + std::to_string(kMaxPlanCodeLength) + "."};
    if (std::any_of(text.begin(), text.end(), IsLineBreak))
        return {std::nullopt, "Not a plan code: a code is one line, and this text has several."};
    const PlanWords split = SplitPlanWords(text);
    if (!split.error.empty()) return {std::nullopt, "Not a plan code: " + split.error + "."};
    if (split.words.empty()) return {std::nullopt, "The text is empty, not a plan code."};
    if (split.words.size() > kMaxPlanWords)
        return {std::nullopt, "Not a plan code: it has more than " + std::to_string(kMaxPlanWords) + " words."};
    if (!FindClassProfile(classes, split.words.front()))
        return {std::nullopt, "Not a plan code: it starts with " + Quoted(split.words.front()) +
                                  ", not with a class name (" + ClassNames(classes) + ")."};
    const PlanRequest request = ReadPlanWords(split.words, classes);
    if (!request.error.empty()) {
        const std::string where = request.errorWord == 0 || request.errorWord > split.words.size()
                                      ? std::string("In the code")
                                      : "Word " + std::to_string(request.errorWord) + " " +
                                            Quoted(split.words[request.errorWord - 1]);
        return {std::nullopt, where + ": " + request.error + "."};
    }
    PlannerState state = LoadPlanner(*request.profile);
    for (const PlanStep& step : request.steps) {
        const std::string refusal = ApplyPlanStep(state, step);
        if (!refusal.empty()) return {std::nullopt, WordRef(step) + " cannot be applied: " + refusal + "."};
    }
    return {std::move(state), {}};
}

bool StartsWithClassName(std::string_view text, std::span<const ClassProfile* const> classes) {
    return FindClassProfile(classes, FirstWordOf(TrimmedText(text))) != nullptr;
}

std::vector<std::string> PlanCodeWords(const PlannerState& state) {
    std::vector<std::string> words{std::string(state.profile->name)};
    for (const Phase& phase : FindCodeShape(state)) {
        words.push_back(std::to_string(phase.level));
        for (const Move& move : phase.moves)
            words.push_back(std::string(state.profile->lines[move.line].caption) + "=" + std::to_string(move.value));
    }
    return words;
}

std::string WritePlanCode(const PlannerState& state) {
    std::string code;
    for (const std::string& word : PlanCodeWords(state)) {
        if (!code.empty()) code += ' ';
        code += ShellWord(word);
    }
    return code;
}

}  // namespace skillcalc

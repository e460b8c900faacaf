// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanCode.h"

#include "LimitTexts.h"
#include "UndoHistory.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <cstdio>
#include <cstdlib>

namespace skillcalc {

namespace {

constexpr int kDefaultLevel = kFirstLevel;
// Slider moves tried while looking for an order of a plan's own lines; far
// more than a plan that some order reproduces needs, few enough to stay
// instant when none does.
constexpr int kOrderSearchBudget = 20000;
// Slider moves tried for each longer shape: they are built in an order that
// replays, so a few other orders suffice.
constexpr int kShapeOrderBudget = 200;
// Level choices tried for the visits of closed lines.
constexpr int kMostVisitChoices = 2000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Whether text[end - 1] follows an odd run of backslashes.
bool IsEscaped(std::string_view text, std::size_t end) {
    std::size_t backslashes = 0;
    while (backslashes + 1 < end && text[end - 2 - backslashes] == '\\') ++backslashes;
    return backslashes % 2 == 1;
}

// Blanks and line breaks off both ends; a blank escaped by a backslash is
// part of the last word, as in a shell, and stays.
std::string_view TrimmedText(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || IsLineBreak(text.front()))) text.remove_prefix(1);
    while (!text.empty() && (IsLineBreak(text.back()) || (IsBlank(text.back()) && !IsEscaped(text, text.size()))))
        text.remove_suffix(1);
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
    CodeSearch(const PlannerState& target, int budget) : target_(target), budget_(budget) {}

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
    int budget_;
    std::set<std::vector<int>> dead_;
};

bool IsOpenAt(const SpecLine& spec, int level) { return spec.gateLevel == 0 || level >= spec.gateLevel; }

// Moves of the lines open at `level` to their positions in the plan.
Moves LinesOpenAt(const PlannerState& state, int level) {
    Moves moves;
    for (std::size_t i = 0; i < state.lines.size(); ++i)
        if (IsOpenAt(state.profile->lines[i], level)) moves.push_back({i, state.lines[i].position});
    return moves;
}

// Running sum skill + (skill+1) + ... + last.
double StepSum(int skill, int last) {
    double sum = 0;
    for (int k = skill; k <= last; ++k) sum += k;
    return sum;
}

// ---- Plans that their own level cannot say ----
//
// At one level, slider moves never cut another slider, so what a plan shows
// follows from its level, every slider's position and, for each line its
// gate holds closed, the maximum the line got when it was last open. A code
// that rebuilds such a plan visits, from the top down, a level where each
// group of closed lines (one gate level) is open, with the lines at their
// positions and just so many points left that each gets its maximum there;
// then it goes down to the plan's level, where the other lines are set.

constexpr double kUnbounded = 1e18;

// Points left above `low` and at most `high`.
struct LeftRange {
    double low = -kUnbounded;
    double high = kUnbounded;
};

int ValueCap(const SpecLine& spec, int level) {
    const Cap cap = LineCap(spec.capRule, level);
    return cap ? *cap : kTopSkill;
}

// The points left at which a line open at `level`, at `position`, gets
// `maximum` as its limit; nothing when no points left do.
std::optional<LeftRange> RangeGiving(const SpecLine& spec, int level, int position, int maximum) {
    const Cap cap = LineCap(spec.capRule, level);
    if (maximum < position || (cap && maximum > *cap)) return std::nullopt;
    LeftRange range;
    if (maximum > position) range.low = StepSum(position, maximum - 1);
    if (!cap || maximum < *cap) range.high = StepSum(position, maximum);
    return range;
}

// Every slider's position, by line.
using Values = std::vector<int>;

Values Positions(const PlannerState& state) {
    Values values;
    for (const LineState& line : state.lines) values.push_back(line.position);
    return values;
}

// Points left at `level` with the sliders at `values`: a line its reset gate
// holds closed counts nothing.
double LeftWith(const ClassProfile& profile, int level, const Values& values) {
    double left = TotalPoints(level, profile.pointsPerLevel);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SpecLine& spec = profile.lines[i];
        if (IsOpenAt(spec, level) || spec.gateKind != GateKind::DisableAndReset) left -= SpecCost(values[i]);
    }
    return left;
}

// Raises some of `lines` (each at most to its cap at `level`) so that the
// points left there fall in `range`; false when that fill misses. `lines`
// come in the order to spend on: the lines with most room first, so that
// the finer steps of the others can make up the rest.
bool SpendInto(const ClassProfile& profile, int level, const std::vector<std::size_t>& lines, Values& values,
               LeftRange range) {
    double left = LeftWith(profile, level, values);
    for (std::size_t i : lines) {
        if (left <= range.high) break;
        const int from = values[i];
        const int cap = ValueCap(profile.lines[i], level);
        const auto leftAt = [&](int value) { return left - (SpecCost(value) - SpecCost(from)); };
        int value = from;
        while (value < cap && leftAt(value) > range.high) ++value;
        if (leftAt(value) <= range.low) --value;  // one step less, and finer lines make up the rest
        left = leftAt(value);
        values[i] = value;
    }
    return left > range.low && left <= range.high;
}

// Lines with one gate level, closed in the plan.
struct GateGroup {
    int gate = 0;
    std::vector<std::size_t> lines;
};

// One visit: a level at or above the gates of some groups (and below those
// visited before), where those lines get their maxima.
struct Visit {
    int level = 0;
    std::vector<std::size_t> lines;
};

// Moves from `from` to `to` at `level` for the lines open there: lowered
// lines first (that frees points), then raised ones, the smallest first.
Moves MovesBetween(const ClassProfile& profile, int level, const Values& from, const Values& to) {
    Moves lowered, raised;
    for (std::size_t i = 0; i < to.size(); ++i) {
        if (!IsOpenAt(profile.lines[i], level)) continue;
        const int now = std::min(from[i], ValueCap(profile.lines[i], level));
        if (to[i] < now) lowered.push_back({i, to[i]});
        if (to[i] > now) raised.push_back({i, to[i]});
    }
    std::stable_sort(raised.begin(), raised.end(), [](const Move& a, const Move& b) { return a.value < b.value; });
    lowered.insert(lowered.end(), raised.begin(), raised.end());
    return lowered;
}

// Builds and tries the codes of a plan with closed lines that got their
// maxima at other levels.
class ClosedLineCodes {
public:
    ClosedLineCodes(const PlannerState& plan, const std::function<bool(CodeShape)>& tryShape)
        : plan_(plan), profile_(*plan.profile), try_(tryShape) {
        for (std::size_t i = 0; i < plan.lines.size(); ++i) {
            const SpecLine& spec = profile_.lines[i];
            if (IsOpenAt(spec, plan.level)) {
                open_.push_back(i);
                continue;
            }
            auto group = std::find_if(groups_.begin(), groups_.end(),
                                      [&](const GateGroup& g) { return g.gate == spec.gateLevel; });
            if (group == groups_.end()) group = groups_.insert(groups_.end(), GateGroup{spec.gateLevel, {}});
            group->lines.push_back(i);
        }
        std::sort(groups_.begin(), groups_.end(),
                  [](const GateGroup& a, const GateGroup& b) { return a.gate > b.gate; });
    }

    bool HasClosedLines() const { return !groups_.empty(); }

    // Tries every way of grouping the visits, the fewest visits first; true once a code was taken.
    bool Run() {
        // Groups never opened (every line at the slider's start) need no
        // visit, nor may any visit open them: only the highest groups qualify.
        std::size_t unopened = 0;
        while (unopened < groups_.size() && NeverOpened(groups_[unopened])) ++unopened;
        for (std::size_t skip = 0; skip <= unopened; ++skip) {
            const std::size_t rest = groups_.size() - skip;
            if (rest == 0) return TryVisits({});
            // Each way to cut the remaining groups into consecutive runs, one visit a run.
            const std::size_t cuts = rest - 1;
            std::vector<std::vector<std::size_t>> partitions;
            for (std::size_t mask = 0; mask < (std::size_t{1} << cuts); ++mask)
                partitions.push_back(RunsOf(skip, mask));
            std::stable_sort(partitions.begin(), partitions.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
            for (const auto& runs : partitions)
                if (TryLevels(runs, skip)) return true;
        }
        return false;
    }

private:
    bool NeverOpened(const GateGroup& group) const {
        return std::all_of(group.lines.begin(), group.lines.end(), [&](std::size_t i) {
            return plan_.lines[i].position == LineState{}.position && plan_.lines[i].maximum == LineState{}.maximum;
        });
    }

    // The first group of each run, from `skip` on; bit k of `mask` cuts after group skip + k.
    std::vector<std::size_t> RunsOf(std::size_t skip, std::size_t mask) const {
        std::vector<std::size_t> starts{skip};
        for (std::size_t k = 0; skip + k + 1 < groups_.size(); ++k)
            if (mask & (std::size_t{1} << k)) starts.push_back(skip + k + 1);
        return starts;
    }

    // Every choice of a level for each run, lowest levels first.
    bool TryLevels(const std::vector<std::size_t>& starts, std::size_t skip) {
        std::vector<Visit> visits(starts.size());
        for (std::size_t r = 0; r < starts.size(); ++r) {
            const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : groups_.size();
            for (std::size_t g = starts[r]; g < end; ++g)
                visits[r].lines.insert(visits[r].lines.end(), groups_[g].lines.begin(), groups_[g].lines.end());
        }
        // A run's level opens its highest gate and stays below the lowest gate opened before.
        const auto lowestLevel = [&](std::size_t r) { return groups_[starts[r]].gate; };
        const auto highestLevel = [&](std::size_t r) {
            if (r > 0) return groups_[starts[r] - 1].gate - 1;
            return skip > 0 ? groups_[skip - 1].gate - 1 : kLastLevel;
        };
        return ChooseLevel(visits, 0, lowestLevel, highestLevel);
    }

    template <typename Low, typename High>
    bool ChooseLevel(std::vector<Visit>& visits, std::size_t r, const Low& low, const High& high) {
        if (r == visits.size()) return TryVisits(visits);
        for (int level = low(r); level <= high(r); ++level) {
            if (--attempts_ < 0) return false;
            visits[r].level = level;
            if (ChooseLevel(visits, r + 1, low, high)) return true;
        }
        return false;
    }

    // The sliders at each visit, worked out from the last visit up, with the
    // open lines starting from 1 (set after the visits) or from their
    // positions (kept from the visits); then the codes that replay them.
    bool TryVisits(const std::vector<Visit>& visits) {
        for (const bool keep : {false, true}) {
            Values base(plan_.lines.size(), 1);
            for (std::size_t i = 0; i < plan_.lines.size(); ++i)
                if (keep || !IsOpenAt(profile_.lines[i], plan_.level)) base[i] = plan_.lines[i].position;
            std::vector<Values> at(visits.size());
            bool fits = true;
            Values values = base;
            for (std::size_t r = visits.size(); r-- > 0 && fits;) {
                fits = SpendFor(visits[r], values);
                at[r] = values;
            }
            if (fits && TryCodes(visits, at)) return true;
        }
        return false;
    }

    // The open lines in the order to spend points on at `level`: first those
    // at the cap of the plan's level (going down cuts them back for free),
    // then those the plan sets highest, then those with most room.
    std::vector<std::size_t> SpendingOrder(int level, const Values& values) const {
        std::vector<std::size_t> lines = open_;
        const auto key = [&](std::size_t i) {
            const SpecLine& spec = profile_.lines[i];
            const int position = plan_.lines[i].position;
            const bool atCap = LineCap(spec.capRule, plan_.level) == position;
            return std::make_tuple(atCap, position, SpecCost(ValueCap(spec, level)) - SpecCost(values[i]));
        };
        std::stable_sort(lines.begin(), lines.end(), [&](std::size_t a, std::size_t b) { return key(a) > key(b); });
        return lines;
    }

    // Spends points on the open lines so that every line of the visit gets its maximum.
    bool SpendFor(const Visit& visit, Values& values) const {
        LeftRange range;
        for (std::size_t i : visit.lines) {
            const LineState& line = plan_.lines[i];
            const auto giving = RangeGiving(profile_.lines[i], visit.level, line.position, line.maximum);
            if (!giving) return false;
            range.low = std::max(range.low, giving->low);
            range.high = std::min(range.high, giving->high);
        }
        return range.low < range.high &&
               SpendInto(profile_, visit.level, SpendingOrder(visit.level, values), values, range);
    }

    // The visits set straight at the first level or from level 50, then the
    // plan's lines set at its own level or just below the lowest closed gate.
    bool TryCodes(const std::vector<Visit>& visits, const std::vector<Values>& at) {
        const Values fresh(plan_.lines.size(), 1);
        const Values target = Positions(plan_);
        const int belowGates = groups_.back().gate - 1;
        for (const bool fromTop : {false, true}) {
            if (fromTop && (visits.empty() || visits.front().level == kLastLevel)) continue;
            CodeShape visited;
            Values now = fresh;
            for (std::size_t r = 0; r < visits.size(); ++r) {
                if (r == 0 && fromTop) {
                    visited.push_back({kLastLevel, MovesBetween(profile_, kLastLevel, now, at[0])});
                    visited.push_back({visits[0].level, {}});
                } else {
                    visited.push_back({visits[r].level, MovesBetween(profile_, visits[r].level, now, at[r])});
                }
                now = at[r];
            }
            std::vector<int> levels{plan_.level};
            if (belowGates != plan_.level) levels.push_back(belowGates);
            for (const int setAt : levels) {
                CodeShape shape = visited;
                shape.push_back({setAt, MovesBetween(profile_, setAt, now, target)});
                if (setAt != plan_.level) shape.push_back({plan_.level, {}});
                if (try_(std::move(shape))) return true;
            }
        }
        return false;
    }

    const PlannerState& plan_;
    const ClassProfile& profile_;
    const std::function<bool(CodeShape)>& try_;
    std::vector<std::size_t> open_;
    std::vector<GateGroup> groups_;
    int attempts_ = kMostVisitChoices;
};

// The first shape that replays to the plan: at its own level with every
// open line, in line order where that replays; for a plan with no closed
// line, from a higher level with every line set there; for one with closed
// lines, the visits that give them their maxima. Nothing when none replays.
std::optional<CodeShape> FindCodeShape(const PlannerState& state) {
    const PlannerState target = AsReplayed(state);
    const int level = state.level;
    std::optional<CodeShape> found;
    CodeSearch plain(target, kOrderSearchBudget);
    CodeShape shape{{level, LinesOpenAt(state, level)}};
    if (plain.Try(shape) == CodeSearch::Outcome::Reached) return shape;
    const std::function<bool(CodeShape)> tryShape = [&](CodeShape candidate) {
        CodeSearch search(target, kShapeOrderBudget);
        if (search.Try(candidate) != CodeSearch::Outcome::Reached) return false;
        found = std::move(candidate);
        return true;
    };
    ClosedLineCodes closed(state, tryShape);
    if (closed.HasClosedLines()) {
        closed.Run();
        return found;
    }
    // Every slider open: set at a level where the points allow it, then
    // lowered to the plan's level; level 50 with the lowest values first
    // always replays a plan a user made.
    for (int high = level + 1; high <= kLastLevel && !found; ++high)
        tryShape({{high, LinesOpenAt(state, high)}, {level, {}}});
    if (!found) {
        const Values fresh(state.lines.size(), 1);
        tryShape({{kLastLevel, MovesBetween(*state.profile, kLastLevel, fresh, Positions(state))}, {level, {}}});
    }
    return found;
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
            // A shell keeps a backslash that ends the text as it is.
            word += ++i < text.size() ? text[i] : c;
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
            if (!IsLevelNumber(level)) {
                const std::string why = level.kind == ParsedNumber::Kind::OutOfRange
                                            ? std::string(OutOfRangeText(word)) + "; "
                                            : std::string();
                return Refused(i + 1, "bad level " + Quoted(word) + ": " + why + "choose a whole number from 6 to 50");
            }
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
    return ReadPlanCodeWords(split.words, classes);
}

PlanFromCode ReadPlanCodeWords(std::span<const std::string> words, std::span<const ClassProfile* const> classes) {
    if (words.empty()) return {std::nullopt, "The text is empty, not a plan code."};
    if (words.size() > kMaxPlanWords)
        return {std::nullopt, "Not a plan code: it has more than " + std::to_string(kMaxPlanWords) + " words."};
    if (!FindClassProfile(classes, words.front()))
        return {std::nullopt, "Not a plan code: it starts with " + Quoted(words.front()) +
                                  ", not with a class name (" + ClassNames(classes) + ")."};
    const PlanRequest request = ReadPlanWords(words, classes);
    if (!request.error.empty()) {
        const std::string where = request.errorWord == 0 || request.errorWord > words.size()
                                      ? std::string("In the code")
                                      : "Word " + std::to_string(request.errorWord) + " " +
                                            Quoted(words[request.errorWord - 1]);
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

namespace {

std::vector<std::string> WordsOf(const PlannerState& state, const CodeShape& shape) {
    std::vector<std::string> words{std::string(state.profile->name)};
    for (const Phase& phase : shape) {
        words.push_back(std::to_string(phase.level));
        for (const Move& move : phase.moves)
            words.push_back(std::string(state.profile->lines[move.line].caption) + "=" + std::to_string(move.value));
    }
    return words;
}

constexpr std::string_view kNoCode = "This plan cannot be written as a code: ";

}  // namespace

std::string ShellQuotedWord(std::string_view word) { return ShellWord(std::string(word)); }

std::string JoinedShellWords(std::span<const std::string> words) {
    std::string code;
    for (const std::string& word : words) {
        if (!code.empty()) code += ' ';
        code += ShellWord(word);
    }
    return code;
}

PlanCodeText WritePlanCode(const PlannerState& state) {
    const std::optional<CodeShape> shape = FindCodeShape(state);
    if (!shape)
        return {std::nullopt, std::string(kNoCode) +
                                  "no sequence of levels and slider moves that the writer tried rebuilds it exactly."};
    const std::string code = JoinedShellWords(WordsOf(state, *shape));
    // The text itself is read back as any pasted code would be, so what is
    // handed out is known to replay to this very plan.
    const ClassProfile* const classes[] = {state.profile};
    const PlanFromCode read = ReadPlanCode(code, classes);
    if (!read.state) return {std::nullopt, std::string(kNoCode) + read.error};
    if (!SameShownState(*read.state, AsReplayed(state)))
        return {std::nullopt, std::string(kNoCode) + "its code replays to another plan."};
    return {code, {}};
}

}  // namespace skillcalc

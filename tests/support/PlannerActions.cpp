// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerActions.h"

#include <array>
#include <string_view>

namespace skillcalc::testing {

namespace {

// Texts a user might type into the level field; none is ever read as a level.
constexpr std::array<std::string_view, 4> kTypedTexts{"7", "60", "x", "4a"};

// Script lines count from 1 while actions hold 0-based indices, so index 0 is written as "1".
std::string LineNumber(std::size_t line) { return std::to_string(line + 1); }

// Values a move outside the slider's range may take.
int OutOfRange(std::mt19937& random, const LineState& line) {
    // The four cases are equally likely. For a slider of 1 to 10 they give 0, 11, 12 to 70, or
    // -100 to -1, so both the nearest misses and far ones come up. The last case ignores the
    // line's own minimum and relies on that not being negative.
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: return line.minimum - 1;
    case 1: return line.maximum + 1;
    case 2: return line.maximum + std::uniform_int_distribution<int>(2, 60)(random);
    default: return -std::uniform_int_distribution<int>(1, 100)(random);
    }
}

// Rolls 0 to 7 move an enabled slider within its range, 8 moves a disabled one, and 9 takes any
// line with a value out of range. When the group a roll asks for is empty, control falls through
// to the out-of-range move, so a state with every line disabled still gets an action. The state
// must have at least one line.
PlannerAction RandomMove(std::mt19937& random, const PlannerState& state) {
    std::vector<std::size_t> enabled;
    std::vector<std::size_t> disabled;
    for (std::size_t i = 0; i < state.lines.size(); ++i) (state.lines[i].enabled ? enabled : disabled).push_back(i);
    const int roll = std::uniform_int_distribution<int>(0, 9)(random);
    if (!enabled.empty() && roll < 8) {
        const std::size_t line = enabled[std::uniform_int_distribution<std::size_t>(0, enabled.size() - 1)(random)];
        const LineState& slider = state.lines[line];
        const int value = std::uniform_int_distribution<int>(slider.minimum, slider.maximum)(random);
        return {PlannerAction::Kind::Move, value, line};
    }
    if (!disabled.empty() && roll == 8) {
        const std::size_t line = disabled[std::uniform_int_distribution<std::size_t>(0, disabled.size() - 1)(random)];
        // The value stays within 1 to the maximum, so the disabled slider is the reason to refuse
        // the move, not the range.
        const int value = std::uniform_int_distribution<int>(1, state.lines[line].maximum)(random);
        return {PlannerAction::Kind::Move, value, line};
    }
    const std::size_t line = std::uniform_int_distribution<std::size_t>(0, state.lines.size() - 1)(random);
    return {PlannerAction::Kind::Move, OutOfRange(random, state.lines[line]), line};
}

}  // namespace

// The checks for a level, a step and an explanation come before the call that changes the state,
// so a refusal there leaves it untouched. A move has no check here and passes on MoveSlider's own
// answer.
bool ApplyAction(PlannerState& state, const PlannerAction& action) {
    switch (action.kind) {
    case PlannerAction::Kind::Level:
        if (action.value < 0 || action.value >= kLevelCount) return false;
        ChangeLevel(state, action.value);
        return true;
    case PlannerAction::Kind::Step:
        if (action.value != -1 && action.value != 1) return false;
        StepLevel(state, action.value);
        return true;
    case PlannerAction::Kind::Type:
        // Which text was typed makes no difference to the state, so the action's value is not
        // read.
        ClearLevelSelection(state);
        return true;
    case PlannerAction::Kind::Move:
        return MoveSlider(state, action.line, action.value);
    case PlannerAction::Kind::Explain:
        if (action.line >= state.lines.size()) return false;
        ShowExplanation(state, action.line);
        return true;
    }
    // Reached only when kind holds a value that is none of the enumerators.
    return false;
}

std::string ScriptLine(const PlannerAction& action, const ClassProfile&) {
    switch (action.kind) {
    // The action holds a list index but the script wants the level itself: with a first level of
    // 6, index 4 becomes "level 10".
    case PlannerAction::Kind::Level: return "level " + std::to_string(kFirstLevel + action.value);
    // std::to_string writes a minus sign but no plus, so the plus is added by hand.
    case PlannerAction::Kind::Step: return action.value > 0 ? "step +" + std::to_string(action.value) : "step " + std::to_string(action.value);
    case PlannerAction::Kind::Type:
        // The remainder keeps the index inside the table for any value: 5 picks entry 1, "60".
        return "type " + std::string(kTypedTexts[static_cast<std::size_t>(action.value) % kTypedTexts.size()]);
    case PlannerAction::Kind::Move: return "set " + LineNumber(action.line) + " " + std::to_string(action.value);
    case PlannerAction::Kind::Explain: return "explain " + LineNumber(action.line);
    }
    return {};
}

std::string Script(std::span<const PlannerAction> actions, const ClassProfile& profile) {
    std::string script = "open " + std::string(profile.name) + "\n";
    for (const PlannerAction& action : actions) script += ScriptLine(action, profile) + "\n";
    return script;
}

// Out of 20 rolls, 4 choose a level, 3 step, 1 types, 2 explain and 10 move a slider. An
// explanation draws from 0 to size - 1, so the state needs at least one line.
PlannerAction RandomAction(std::mt19937& random, const PlannerState& state) {
    const int roll = std::uniform_int_distribution<int>(0, 19)(random);
    if (roll < 4) return {PlannerAction::Kind::Level, std::uniform_int_distribution<int>(0, kLevelCount - 1)(random), 0};
    if (roll < 7) return {PlannerAction::Kind::Step, std::uniform_int_distribution<int>(0, 1)(random) ? 1 : -1, 0};
    if (roll < 8)
        return {PlannerAction::Kind::Type,
                std::uniform_int_distribution<int>(0, static_cast<int>(kTypedTexts.size()) - 1)(random), 0};
    if (roll < 10)
        return {PlannerAction::Kind::Explain, 0,
                std::uniform_int_distribution<std::size_t>(0, state.lines.size() - 1)(random)};
    return RandomMove(random, state);
}

std::vector<PlannerAction> DecodeActions(std::span<const std::uint8_t> bytes, const ClassProfile& profile) {
    // Each action takes a kind byte and up to two argument bytes; missing
    // bytes at the end read as 0.
    std::size_t at = 0;
    // Each pass of the loop below reads at least its kind byte, so decoding always ends.
    auto next = [&bytes, &at]() -> int { return at < bytes.size() ? bytes[at++] : 0; };
    const std::size_t lineCount = profile.lines.empty() ? 1 : profile.lines.size();
    std::vector<PlannerAction> actions;
    while (at < bytes.size()) {
        const int kind = next() % 8;
        switch (kind) {
        case 0: actions.push_back({PlannerAction::Kind::Level, next() % kLevelCount, 0}); break;
        case 1: actions.push_back({PlannerAction::Kind::Step, next() % 2 ? 1 : -1, 0}); break;
        case 2: actions.push_back({PlannerAction::Kind::Type, next() % static_cast<int>(kTypedTexts.size()), 0}); break;
        case 3:
            actions.push_back({PlannerAction::Kind::Explain, 0, static_cast<std::size_t>(next()) % lineCount});
            break;
        default: {
            // Half the kinds are moves: a line, then a value from -8 to 247,
            // so out-of-range values are as reachable as valid ones.
            const std::size_t line = static_cast<std::size_t>(next()) % lineCount;
            // The line is read in its own statement because a braced list is evaluated left to
            // right and the value stands first in it. Reading both here would swap the two bytes
            // and change what saved inputs decode to. Bytes 4, 2, 18 give value 10 on line index 2
            // when the class has at least three lines.
            actions.push_back({PlannerAction::Kind::Move, next() - 8, line});
            break;
        }
        }
    }
    return actions;
}

}  // namespace skillcalc::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The constant description of a class: its lines, what each line's ability
// box shows at each spec level, the explanation behind the box, and the cap
// and gate rules the planner applies. Profiles are constexpr data in
// classes/; nothing changes them at run time.

#include "Points.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skillcalc {

// 24-bit colour written as &H00BBGGRR&: blue in the high byte, red in the low.
using Colour = std::uint32_t;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kGreen = 0x008000;
inline constexpr Colour kPurple = 0x800080;
inline constexpr Colour kDarkRed = 0x000080;
inline constexpr Colour kDarkerRed = 0x000040;
inline constexpr Colour kDarkGrey = 0x404040;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWarningRed = 0x0000FF;  // the value 255

// The highest spec level of an open last row.
inline constexpr int kOpenEnd = std::numeric_limits<int>::max();

struct AbilityRange {
    int lowest;
    int highest;  // kOpenEnd for a last row that holds every level from lowest up
    std::string_view text;
};

// Rows in increasing spec level. A style table (non-empty stylePrefix) takes
// its rows from a shared schedule and shows the prefix followed by the step
// number, the row's 1-based position.
struct AbilityTable {
    std::span<const AbilityRange> rows;
    std::string_view stylePrefix{};
};

inline constexpr std::array<AbilityRange, 15> WeaponStyleSchedule{{
    {2, 3, {}}, {4, 5, {}}, {6, 7, {}}, {8, 9, {}}, {10, 11, {}},
    {12, 14, {}}, {15, 17, {}}, {18, 20, {}}, {21, 24, {}}, {25, 28, {}},
    {29, 33, {}}, {34, 38, {}}, {39, 43, {}}, {44, 49, {}}, {50, kOpenEnd, {}},
}};

inline constexpr std::array<AbilityRange, 9> ShieldStyleSchedule{{
    {3, 7, {}}, {8, 12, {}}, {13, 17, {}}, {18, 22, {}}, {23, 28, {}},
    {29, 34, {}}, {35, 41, {}}, {42, 49, {}}, {50, kOpenEnd, {}},
}};

constexpr AbilityTable WeaponStyles(std::string_view prefix) { return {WeaponStyleSchedule, prefix}; }
constexpr AbilityTable ShieldStyles(std::string_view prefix) { return {ShieldStyleSchedule, prefix}; }

// The text of the first row holding `skill`; empty when no row holds it.
std::string LookupAbility(const AbilityTable& table, int skill);

// Writes LookupAbility(table, skill) into `text`, reusing its storage.
// Returns whether the text changed.
bool AssignAbility(std::string& text, const AbilityTable& table, int skill);

struct LineExplanation {
    std::string_view title;
    std::span<const std::string_view> bodyLines;
};

// The message text: body lines joined by CR LF, none before or after.
std::string ExplanationText(const LineExplanation& explanation);

// What a gate does while the character level is below gateLevel.
enum class GateKind {
    DisableOnly,         // the slider is disabled, nothing else changes
    DisableAndClearBox,  // the box is emptied and the slider disabled
    DisableAndReset,     // disabled, counted as spec level 1 with 0 points, box emptied
};

struct SpecLine {
    std::string_view caption{};
    Colour captionColour = kBlack;
    Colour boxColour = kBlack;
    std::string_view sliderName{};
    std::string_view skillLabelName{};
    std::string_view usedLabelName{};
    std::string_view percentLabelName{};
    std::string_view boxName{};
    CapRule capRule = CapRule::CapAtLevel;
    int gateLevel = 0;  // 0: open at every level
    GateKind gateKind = GateKind::DisableOnly;
    std::string_view gateText{};  // box text while open, for gates that write the box
    std::optional<AbilityTable> abilityTable{};
    std::optional<LineExplanation> explanation{};
};

struct ClassProfile {
    std::string_view name{};
    std::string_view windowCaption{};
    std::string_view titleText{};
    double pointsPerLevel = 1.0;
    std::string_view pointsPerLevelText{};
    std::string_view pointsPerLevelLabel = "Points/Level:";
    bool blockStartsDisabled = false;
    std::span<const SpecLine> lines{};
};

}  // namespace skillcalc

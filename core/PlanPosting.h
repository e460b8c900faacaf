// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plans as texts to post where players talk: a Markdown table for chats and
// sites that take Markdown, a BBCode [table] for forums. Every front end
// copies these same texts. Each has a heading line (name, class, level,
// points left), one row per line (spec level, points, percent, abilities)
// and the plan code on a line of its own, so a reader can paste it back.
// Over-budget values carry the '!' mark in Markdown and are red in BBCode,
// as the windows show them red. User text (a saved plan's name) is escaped
// so it reads as itself and never as markup.

#include "PlanCompare.h"
#include "Planner.h"

#include <string>
#include <string_view>

namespace skillcalc {

std::string PlanMarkdown(const PlannerState& state, std::string_view name = {});
std::string PlanBBCode(const PlannerState& state, std::string_view name = {});

// A comparison: a summary table (class, level, total, points used, points
// left), a table of the lines with one column per plan ("35 (+5)", bold where
// a plan differs from the first), and each plan's code.
std::string ComparisonMarkdown(const Comparison& comparison);
std::string ComparisonBBCode(const Comparison& comparison);

// Text that reads as itself in Markdown (every markup character escaped) and
// in BBCode (no '[' can open a tag).
std::string MarkdownEscaped(std::string_view text);
std::string BBCodeEscaped(std::string_view text);

}  // namespace skillcalc

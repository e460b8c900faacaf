// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page's Path panel onto the core: the levelling path of a planner's
// plan in a priority, each line's goal choices, and goals, as the plan
// tool's JSON. The page draws what these answer; it computes nothing.

#include "WebPlanner.h"

#include <string>

namespace skillcalc::web {

// The Path panel's words for a class: {"title", "priority", "moveUp",
// "moveDown", "table", "goals", "apply", "applyName", "applyKeeping",
// "applyKeepingName", "level", "noAbilities", "pointsLeft", "arrives",
// "lines": [{"caption", "goal"}]}, or "null" for no such class.
std::string PathTextsJson(const std::string& className);

// `priority` is a JSON array of line indices (others follow in class order).
// {"path": [rows as the plan tool's --path --json], "arrives": [each row's
// arrivals as one text]}, or {"error": "No path: ..."}.
std::string PathOf(const WebPlanner& planner, const std::string& priority);
// The path as the plan tool's table, or why there is none.
std::string PathTableOf(const WebPlanner& planner, const std::string& priority);
// PathOf's answer with, under "choices", each line's goal list:
// [[{"text", "skill"}, ...], ...], "any" first (skill 0), with the levels
// where that path reaches each row; both from one finding of the path.
std::string PathAndChoicesOf(const WebPlanner& planner, const std::string& priority);
// `wanted` is a JSON array of one spec level per line (0: any). What the two
// Apply buttons would do to the planner's plan: {"answer", "keepingAnswer",
// "canApply", "canApplyKeeping", "changes", "keepingChanges"}, with "apply"
// and "keeping" ({"level", "code", "pointsLeft"}) for each that can apply.
std::string GoalOf(const WebPlanner& planner, const std::string& wanted);

}  // namespace skillcalc::web

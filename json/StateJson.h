// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A planner state and an explanation as JSON objects. The plan tool prints
// them and other front ends hand them on, so every front end that speaks
// JSON answers in exactly the same shape, key for key.

#include "Planner.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace skillcalc {

// Keys keep the order they were written in.
using Json = nlohmann::ordered_json;

Json StateJson(const PlannerState& state);
Json ExplanationJson(const std::optional<Explanation>& explanation);

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan codes over the built-in classes: the one call a front end makes to
// turn a pasted code into a plan (see core/PlanCode.h for the code itself).

#include "PlanCode.h"

#include <string_view>

namespace skillcalc {

// A fresh plan of a built-in class replayed from the code, or what was wrong and where.
PlanFromCode ReadPlanCode(std::string_view code);

// Whether the text starts with the name of a built-in class.
bool StartsWithClassName(std::string_view text);

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan as a readable text table, the same in every front end: the class
// and level, points left of the total, then one row per line with spec level,
// slider position/maximum ("off" when disabled), points, percent and
// abilities. Values shown in red end in '!'; a front end that can colour
// text passes the markers to put around them (the plan tool's ANSI red).

#include "Planner.h"

#include <string>
#include <string_view>
#include <vector>

namespace skillcalc {

// Red values end in '!' and are wrapped in redStart ... redEnd. Columns are
// padded to the width of their plain text, markers not counted.
std::string PlanTable(const PlannerState& state, std::string_view redStart = {}, std::string_view redEnd = {});

// Text columns: every column padded to its widest cell (markers not
// counted), two blanks between columns, a last left-aligned column not padded.
struct TableCell {
    std::string text;
    bool red = false;  // wrapped in redStart ... redEnd
};
enum class Align { Left, Right };
std::string FormatTable(const std::vector<std::vector<TableCell>>& rows, const std::vector<Align>& aligns,
                        std::string_view redStart = {}, std::string_view redEnd = {});

// A line's slider as the table shows it: "35/35", "1/2 off".
std::string SliderText(const LineState& line);

// The text of a value followed by the red mark when it is shown in red.
std::string RedMarked(const std::string& text, bool red);

}  // namespace skillcalc

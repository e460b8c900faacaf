// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometry of one planner window, in twips (1/1440 inch), as plain data.
// Each class profile comes with one; the generic planner window builds its
// controls from it. Positions of the rows, the column headers and the
// caption labels are relative to the line block (fraStats).

#include <span>

namespace skillcalc {

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class TextAlign { Left, Right, Centre };

// The window's background: the system scroll-bar colour, or the toolkit's default.
enum class WindowBackground { ScrollBar, Default };

// One line's row: its caption label, the shared top of its slider and value
// boxes, and its ability box (outside the line block).
struct LineLayout {
    TwipRect caption;
    TextAlign captionAlign = TextAlign::Right;
    int rowTop = 0;
    TwipRect box;  // window coordinates: the boxes stand above the line block
};

// A control that takes the keyboard focus, for a class-specific tab order.
enum class FocusControl { LevelList, PointsPerLevelText, LevelUp, LevelDown, Slider };

struct FocusStop {
    FocusControl control;
    int line = -1;  // for Slider: the line index
};

inline constexpr int kRowHeight = 255;

// The level row ("Level:", the list, - and +) and the two points rows.
struct LevelRowsLayout {
    TwipRect levelLabel, levelList, levelDown, levelUp;
    TwipRect pointsPerLevelLabel, pointsPerLevelText;
    TwipRect pointsLeftLabel, pointsLeft, slash, totalPoints;
};

struct PlannerWindowLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    WindowBackground background = WindowBackground::ScrollBar;
    TwipRect title;
    double titlePointSize = 27.75;
    LevelRowsLayout levelRows;
    TwipRect skillsHeader, explanationHeader;
    TwipRect block;
    TwipRect specHeader, usedHeader, percentHeader;  // inside the block
    int sliderLeft = 0, sliderWidth = 0;
    int skillLeft = 0, skillWidth = 375;
    int usedLeft = 0, usedWidth = 495;
    int percentLeft = 0, percentWidth = 495;
    std::span<const LineLayout> lines;
    // Empty: the level list, -, + and the sliders top to bottom.
    std::span<const FocusStop> focusOrder{};
};

}  // namespace skillcalc

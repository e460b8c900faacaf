// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page's Compare panel onto the core (PlanCompare.h, PlanPosting.h): a
// class panel's plan side by side with up to three saved plans or pasted
// codes, and the texts to post of the plan and of the comparison. The
// panel draws what these answer; it computes nothing.

#include "Planner.h"
#include "WebPlanner.h"

#include <string>
#include <vector>

namespace skillcalc::web {

// The Compare panel's words for a class, or "null" for no such class.
std::string CompareTextsJson(const std::string& className);

// The shown plan as Markdown and as BBCode, the plan tool's --format texts.
std::string PlanMarkdownOf(const WebPlanner& planner);
std::string PlanBBCodeOf(const WebPlanner& planner);

// The columns of one Compare panel: the class panel's plan (whatever it is
// at the time of asking) and the plans added to it, in the order shown.
class WebComparison {
public:
    // Adds a plan code as the last column, with a saved plan's name (empty
    // for a pasted code); answers why not, or an empty text.
    std::string add(const std::string& code, const std::string& name);
    // Column `column` leaves the comparison; the shown plan's never does.
    void remove(int column);
    // Column `column` becomes the first, the one the others are set against.
    void makeFirst(int column);
    int count() const { return static_cast<int>(m_columns.size()); }

    // What the panel shows: {"columns": [{"title", "shown", "removable",
    // "code"}], "enough" (two plans or more), and with enough, "summary":
    // [{"caption", "cells": [{"text", "bold", "red"}]}], "lines": [{"caption",
    // "bold", "cells": [{"present", "spec", "points", "percent", "red",
    // "bold", "spoken", "onlyHere": [..]}]}], "onlyHere" (any line has such
    // abilities)}; "null" while the planner has no plan.
    std::string json(const WebPlanner& planner) const;
    // The comparison as the plan tool's --compare --format texts; empty
    // with fewer than two plans.
    std::string markdown(const WebPlanner& planner) const;
    std::string bbcode(const WebPlanner& planner) const;

private:
    struct Column {
        bool shown = false;  // the class panel's plan
        std::string name;
        std::string code;
        PlannerState state;
    };
    std::vector<Column> m_columns{Column{true, {}, {}, {}}};
};

}  // namespace skillcalc::web

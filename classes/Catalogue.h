#pragma once
// The built-in classes. Each frm<Class>.cpp holds one class as constant data:
// its profile (lines, ability tables, explanations, cap and gate rules) and
// the layout of its window. The catalogue lists them in the order of the
// picker's buttons; a front end looks a class up here and hands its profile
// to the planner core and its layout to the window.

#include "ClassProfile.h"
#include "WindowLayout.h"

#include <span>
#include <string_view>

namespace skillcalc {

struct ClassEntry {
    const ClassProfile* profile;
    const PlannerWindowLayout* layout;
};

// Every class built in so far, in picker order.
std::span<const ClassEntry> Catalogue();

// The class whose name is exactly `name`, or nullptr.
const ClassEntry* FindClass(std::string_view name);

extern const ClassProfile BardProfile;
extern const PlannerWindowLayout BardLayout;

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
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

// The profiles of Catalogue(), in the same order.
std::span<const ClassProfile* const> CatalogueProfiles();

// The class whose name is exactly `name`, or nullptr.
const ClassEntry* FindClass(std::string_view name);

// One profile and one layout per class, each defined in its frm<Class>.cpp.
extern const ClassProfile BardProfile;
extern const PlannerWindowLayout BardLayout;
extern const ClassProfile BlademasterProfile;
extern const PlannerWindowLayout BlademasterLayout;
extern const ClassProfile ChampionProfile;
extern const PlannerWindowLayout ChampionLayout;
extern const ClassProfile DruidProfile;
extern const PlannerWindowLayout DruidLayout;
extern const ClassProfile EldritchProfile;
extern const PlannerWindowLayout EldritchLayout;
extern const ClassProfile EnchanterProfile;
extern const PlannerWindowLayout EnchanterLayout;
extern const ClassProfile HeroProfile;
extern const PlannerWindowLayout HeroLayout;
extern const ClassProfile MentalistProfile;
extern const PlannerWindowLayout MentalistLayout;
extern const ClassProfile NightshadeProfile;
extern const PlannerWindowLayout NightshadeLayout;
extern const ClassProfile RangerProfile;
extern const PlannerWindowLayout RangerLayout;
extern const ClassProfile WardenProfile;
extern const PlannerWindowLayout WardenLayout;

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
// Finding classes by what the user typed. Lines, numbers and plan codes are
// read by the core (PlanCode.h, TextInput.h).

#include "CliTool.h"

namespace skillcalc::cli {

const ClassEntry* MatchClass(std::string_view name) {
    for (const ClassEntry& entry : Catalogue())
        if (EqualsIgnoringCase(entry.profile->name, name)) return &entry;
    return nullptr;
}

std::string ClassNames() { return skillcalc::ClassNames(CatalogueProfiles()); }

}  // namespace skillcalc::cli

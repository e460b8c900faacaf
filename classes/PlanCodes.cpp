// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanCodes.h"

#include "Catalogue.h"

namespace skillcalc {

// Both functions forward to the overloads that take a profile list, supplying the whole
// catalogue's profiles.
PlanFromCode ReadPlanCode(std::string_view code) { return ReadPlanCode(code, CatalogueProfiles()); }

bool StartsWithClassName(std::string_view text) { return StartsWithClassName(text, CatalogueProfiles()); }

}  // namespace skillcalc

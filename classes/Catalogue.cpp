// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogue.h"

#include <array>

namespace skillcalc {

namespace {

// Picker order: Bard, Blademaster, Champion, Druid, Eldritch, Enchanter,
// Hero, Mentalist, Nightshade, Ranger, Warden.
constexpr std::array kCatalogue{
    ClassEntry{&BardProfile, &BardLayout},
    ClassEntry{&BlademasterProfile, &BlademasterLayout},
    ClassEntry{&ChampionProfile, &ChampionLayout},
    ClassEntry{&DruidProfile, &DruidLayout},
    ClassEntry{&EldritchProfile, &EldritchLayout},
    ClassEntry{&EnchanterProfile, &EnchanterLayout},
    ClassEntry{&HeroProfile, &HeroLayout},
    ClassEntry{&MentalistProfile, &MentalistLayout},
    ClassEntry{&NightshadeProfile, &NightshadeLayout},
    ClassEntry{&RangerProfile, &RangerLayout},
    ClassEntry{&WardenProfile, &WardenLayout},
};

// Built at compile time from kCatalogue, so the two lists cannot differ in order or length when a
// class is added.
constexpr auto kProfiles = [] {
    std::array<const ClassProfile*, kCatalogue.size()> profiles{};
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) profiles[i] = kCatalogue[i].profile;
    return profiles;
}();

}  // namespace

// The span views a static array, so it and pointers into it stay valid for the whole run.
std::span<const ClassEntry> Catalogue() { return kCatalogue; }

std::span<const ClassProfile* const> CatalogueProfiles() { return kProfiles; }

const ClassEntry* FindClass(std::string_view name) {
    // Bound by reference because the entry's address is returned; a copy would leave the caller a
    // dangling pointer. The match is case-sensitive: "Bard" is found, "bard" gives nullptr.
    for (const ClassEntry& entry : kCatalogue)
        if (entry.profile->name == name) return &entry;
    return nullptr;
}

}  // namespace skillcalc

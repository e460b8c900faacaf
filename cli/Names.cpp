// Finding classes and lines by what the user typed, and strict number parsing.

#include "CliTool.h"

namespace skillcalc::cli {

const ClassEntry* MatchClass(std::string_view name) {
    for (const ClassEntry& entry : Catalogue())
        if (EqualsIgnoringCase(entry.profile->name, name)) return &entry;
    return nullptr;
}

std::optional<std::size_t> MatchLine(const ClassProfile& profile, std::string_view nameOrNumber) {
    for (std::size_t i = 0; i < profile.lines.size(); ++i)
        if (EqualsIgnoringCase(profile.lines[i].caption, nameOrNumber)) return i;
    const ParsedNumber number = ParseInteger(nameOrNumber);
    if (number.IsValid() && number.value >= 1 && static_cast<std::size_t>(number.value) <= profile.lines.size())
        return static_cast<std::size_t>(number.value - 1);
    return std::nullopt;
}

std::string ClassNames() { return skillcalc::ClassNames(CatalogueProfiles()); }

}  // namespace skillcalc::cli

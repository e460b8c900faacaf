#include "ClassProfile.h"

namespace skillcalc {

std::string LookupAbility(const AbilityTable& table, int skill) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const AbilityRange& row = table.rows[i];
        if (row.lowest <= skill && skill <= row.highest) {
            if (table.stylePrefix.empty()) return std::string(row.text);
            return std::string(table.stylePrefix) + std::to_string(i + 1);
        }
    }
    return {};
}

std::string ExplanationText(const LineExplanation& explanation) {
    std::string text;
    for (std::size_t i = 0; i < explanation.bodyLines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += explanation.bodyLines[i];
    }
    return text;
}

}  // namespace skillcalc

#include "ClassProfile.h"

#include <charconv>
#include <iterator>

namespace skillcalc {

std::string LookupAbility(const AbilityTable& table, int skill) {
    std::string text;
    AssignAbility(text, table, skill);
    return text;
}

void AssignAbility(std::string& text, const AbilityTable& table, int skill) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const AbilityRange& row = table.rows[i];
        if (row.lowest <= skill && skill <= row.highest) {
            if (table.stylePrefix.empty()) {
                text.assign(row.text);
                return;
            }
            char step[24];
            const auto end = std::to_chars(std::begin(step), std::end(step), i + 1).ptr;
            text.assign(table.stylePrefix);
            text.append(step, end);
            return;
        }
    }
    text.clear();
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

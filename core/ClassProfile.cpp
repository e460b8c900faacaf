// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassProfile.h"

#include <charconv>
#include <iterator>

namespace skillcalc {

// Turns a class's constant tables into display strings: a spec level into its ability text, and an
// explanation's lines into one message. The lookup that returns a string runs the in-place one on
// an empty string, so both follow the same rules.
std::string LookupAbility(const AbilityTable& table, int skill) {
    std::string text;
    AssignAbility(text, table, skill);
    return text;
}

bool AssignAbility(std::string& text, const AbilityTable& table, int skill) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const AbilityRange& row = table.rows[i];
        if (row.lowest <= skill && skill <= row.highest) {
            if (table.stylePrefix.empty()) return AssignText(text, row.text);
            char digits[24];
            const auto end = std::to_chars(std::begin(digits), std::end(digits), i + 1).ptr;
            const std::string_view prefix = table.stylePrefix;
            const std::string_view step(digits, static_cast<std::size_t>(end - digits));
            const std::string_view shown = text;
            // The text already shows this step, so it is left unwritten. Level 13 on the weapon
            // schedule falls in 12 to 14, the sixth row, so its step is 6.
            if (shown.size() == prefix.size() + step.size() && shown.starts_with(prefix) && shown.ends_with(step))
                return false;
            text.assign(prefix);
            text.append(step);
            return true;
        }
    }
    // No row holds the level: emptying the text counts as a change only if it held something.
    if (text.empty()) return false;
    text.clear();
    return true;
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Finding classes by what the user typed, and the ends of a text of words.
// Lines, numbers and plan codes are read by the core (PlanCode.h, TextInput.h).

#include "CliTool.h"

namespace skillcalc::cli {

const ClassEntry* MatchClass(std::string_view name) {
    for (const ClassEntry& entry : Catalogue())
        if (EqualsIgnoringCase(entry.profile->name, name)) return &entry;
    return nullptr;
}

std::string ClassNames() { return skillcalc::ClassNames(CatalogueProfiles()); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Whether text[end - 1] follows an odd run of backslashes.
bool IsEscaped(std::string_view text, std::size_t end) {
    std::size_t backslashes = 0;
    while (backslashes + 1 < end && text[end - 2 - backslashes] == '\\') ++backslashes;
    return backslashes % 2 == 1;
}

// `text` without what `isEnd` takes at its ends; an escaped blank at its
// end stays, being part of the last word.
std::string_view TrimmedBy(std::string_view text, bool (*isEnd)(char)) {
    while (!text.empty() && isEnd(text.front())) text.remove_prefix(1);
    while (!text.empty() && isEnd(text.back()) && !(IsBlank(text.back()) && IsEscaped(text, text.size())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view TrimmedWords(std::string_view text) {
    return TrimmedBy(text, [](char c) { return IsBlank(c) || IsLineBreak(c); });
}

std::string_view TrimmedBlanks(std::string_view text) { return TrimmedBy(text, IsBlank); }

}  // namespace skillcalc::cli

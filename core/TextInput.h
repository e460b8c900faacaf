// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading what a user typed or pasted: strict whole numbers, names compared
// ignoring case, and user text made safe to quote inside a message. Shared by
// the plan-code reader and the front ends, so every one of them accepts the
// same input and words its refusals the same way.

#include <cstddef>
#include <string>
#include <string_view>

namespace skillcalc {

// A whole decimal number with an optional sign; nothing else is accepted.
struct ParsedNumber {
    enum class Kind { Valid, OutOfRange, Malformed };
    Kind kind = Kind::Malformed;
    int value = 0;  // set only when Valid
    bool IsValid() const { return kind == Kind::Valid; }
};
ParsedNumber ParseInteger(std::string_view text);
// What is wrong with a number ParseInteger found OutOfRange: "too large",
// or "too small" for one below the smallest.
std::string_view OutOfRangeText(std::string_view numberText);

// ASCII letters compared without case; other bytes as they are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// User text quoted for a message: shortened, every valid UTF-8 character
// as it is, but controls, line separators, direction marks and invalid bytes
// as visible escapes (\x1B, \u{202E}), so hostile input cannot break or
// disguise the output line.
std::string Quoted(std::string_view userText);
// The same without quotes, cut after `maxLength` characters (then "...").
std::string Printable(std::string_view text, std::size_t maxLength);

}  // namespace skillcalc

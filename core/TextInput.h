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

// ASCII letters compared without case; other bytes as they are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// User text quoted for a message: shortened, control and non-ASCII bytes
// replaced by '?', so hostile input cannot break the output line.
std::string Quoted(std::string_view userText);
// The same replacement without quotes, for a message that holds user text.
std::string Printable(std::string_view text, std::size_t maxLength);

}  // namespace skillcalc

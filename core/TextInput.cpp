// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextInput.h"

#include <algorithm>
#include <charconv>

namespace skillcalc {

namespace {

// Turns typed text into numbers, compares names by ASCII letters and prepares user text for
// messages. Parsing checks the characters itself before converting, so malformed input and a
// number too large for int give different results. Quoting passes through the printable filter
// with this limit, counted in input bytes.
constexpr std::size_t kMaxQuoted = 40;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool SameLetter(char x, char y) { return LowerAscii(x) == LowerAscii(y); }

}  // namespace

ParsedNumber ParseInteger(std::string_view text) {
    std::string_view digits = text;
    // Drops one sign at most: in "+-5" the remaining '-' is no digit, so the text is malformed.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return {};
    // from_chars takes a leading '-' but not a '+', and reports overflow
    // instead of wrapping.
    const std::string_view number = text.front() == '-' ? text : digits;
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // With a 32-bit int, "2147483648" ends here while "-2147483648" is still valid.
    if (error == std::errc::result_out_of_range) return {ParsedNumber::Kind::OutOfRange};
    if (error != std::errc{} || end != number.data() + number.size()) return {};
    return {ParsedNumber::Kind::Valid, value};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Given both end iterators, std::equal returns false for different lengths instead of reading
    // past the shorter text.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return prefix.size() <= text.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string Printable(std::string_view text, std::size_t maxLength) {
    std::string printable;
    for (char c : text.substr(0, maxLength)) {
        // Where char is signed, bytes from 0x80 up would be negative; unsigned, they compare as
        // 128 to 255.
        const auto byte = static_cast<unsigned char>(c);
        printable += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    // The dots come on top of maxLength: 41 bytes with a limit of 40 give 43 characters.
    if (text.size() > maxLength) printable += "...";
    return printable;
}

std::string Quoted(std::string_view userText) {
    std::string quoted = "'";
    quoted += Printable(userText, kMaxQuoted);
    quoted += '\'';
    return quoted;
}

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextInput.h"

#include <algorithm>
#include <charconv>

namespace skillcalc {

namespace {

// Reads user text byte by byte, with no locale involved, into numbers, case-blind matches and text
// fit for display. A caller that gets OutOfRange from ParseInteger passes the same text on to
// OutOfRangeText for the wording. Quoted hands its text to Printable, which decodes one character
// at a time and escapes what ShownAsEscape picks out. The limit here counts source characters, not
// bytes or output length.
constexpr std::size_t kMaxQuoted = 40;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool SameLetter(char x, char y) { return LowerAscii(x) == LowerAscii(y); }

}  // namespace

ParsedNumber ParseInteger(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    // Only one sign was removed, so "+-5" fails on its '-', and a lone "-" or empty text fails as
    // empty. Passing this test also guarantees that text.front() below has a character to read.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return {};
    // from_chars takes a leading '-' but not a '+', and reports overflow
    // instead of wrapping.
    const std::string_view number = text.front() == '-' ? text : digits;
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) return {ParsedNumber::Kind::OutOfRange};
    if (error != std::errc{} || end != number.data() + number.size()) return {};
    return {ParsedNumber::Kind::Valid, value};
}

std::string_view OutOfRangeText(std::string_view numberText) {
    // Looks at the sign alone, so the answer means something only for text already found
    // OutOfRange.
    return numberText.starts_with('-') ? "too small" : "too large";
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal also compares lengths: "ab" does not match "abc".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return prefix.size() <= text.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

namespace {

// A number in upper-case hexadecimal, at least `digits` long.
std::string Hex(unsigned value, std::size_t digits) {
    constexpr std::string_view kFigures = "0123456789ABCDEF";
    std::string text;
    // Takes the lowest four bits first and inserts each figure in front. The size test pads with
    // zeros, so 7 with two digits becomes "07" and 0 becomes "00".
    for (; value != 0 || text.size() < digits; value >>= 4) text.insert(text.begin(), kFigures[value & 0xF]);
    return text;
}

// One UTF-8 character at `at`: its code point and byte length, or length 0
// for a byte that starts no valid character (stray, overlong, surrogate, cut off).
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};

// `at` must lie inside the text, as the lead byte is read unchecked.
CodePoint DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // C0 and C1 are left out because they could only start overlong forms; 80 to BF are
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // Must precede the loop, which would otherwise read past the end of a character cut short.
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80) return {};
        value = (value << 6) | (next & 0x3F);
    }
    // `least` rejects overlong forms: E0 80 80 decodes to 0, below 0x800. E2 80 AE gives 0x202E
    // and passes.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

// Characters that would break or disguise a message line: controls, the
// line and paragraph separators, marks that reverse the direction of text,
// and the invisible byte-order mark.
bool ShownAsEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxLength) {
    std::string shown;
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < maxLength; ++count) {
        const CodePoint point = DecodeUtf8(text, at);
        if (point.length == 0) {
            shown += "\\x" + Hex(static_cast<unsigned char>(text[at]), 2);
            // Skips just the bad byte, so decoding resumes at the next one: E2 followed by "A"
            // shows as \xE2A, keeping the letter.
            at += 1;
            continue;
        }
        if (ShownAsEscape(point.value)) {
            const auto value = static_cast<unsigned>(point.value);
            shown += value < 0x100 ? "\\x" + Hex(value, 2) : "\\u{" + Hex(value, 4) + "}";
        } else {
            shown += text.substr(at, point.length);
        }
        at += point.length;
    }
    // Bytes remain only when the count stopped the loop, so text of exactly maxLength characters
    // gets no dots.
    if (at < text.size()) shown += "...";
    return shown;
}

std::string Quoted(std::string_view userText) {
    std::string quoted = "'";
    quoted += Printable(userText, kMaxQuoted);
    quoted += '\'';
    return quoted;
}

}  // namespace skillcalc

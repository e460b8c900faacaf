// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a check that ends the run with a message when
// a property of the code under test does not hold, so libFuzzer saves the
// input as a crash artifact, and small helpers over the raw input.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc::fuzz {

// Aborts with `what` (and the offending text, shortened) when `holds` is false.
inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
    if (holds) return;
    constexpr std::size_t kMaxDetail = 400;
    std::fprintf(stderr, "property violated: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty())
        std::fprintf(stderr, "  in: %.*s\n", static_cast<int>(std::min(detail.size(), kMaxDetail)), detail.data());
    std::abort();
}

// The text split at every '\n'; a last line without one counts too.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// True when the text holds no control byte other than the line ending, so a
// terminal shows it as it is.
inline bool IsPrintableLine(std::string_view line) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace skillcalc::fuzz

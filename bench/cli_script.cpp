// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a plan-tool script for the speed comparison with the floor program
// (cli_floor.cpp): `open CLASS`, then COUNT commands drawn from a seeded
// generator, about a fifth `level N`, half `set LINE N`, and `code` and
// `path` (a third of them with a priority) sharing the rest. Lines are named
// by caption (quoted when it holds a blank), by lower-case prefix or by
// number, as a user would; some moves are refused, as a user's would be.
// The same COUNT and SEED give the same script on every machine
// (std::mt19937 is fully specified; no library distribution is used).
//   skillcalc_cli_script [COUNT [SEED [CLASS]]]   defaults: 100000 1 Bard
//   skillcalc_cli_script --classes                 the class names, one a line
#include "Catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Quoted(std::string_view text, char quote) {
    std::string out(1, quote);
    out += text;
    out += quote;
    return out;
}

// One of three ways of naming line `index`.
std::string LineName(const skillcalc::ClassProfile& profile, std::size_t index, std::size_t way) {
    const std::string_view caption = profile.lines[index].caption;
    const bool blank = caption.find(' ') != std::string_view::npos;
    switch (way) {
    case 0:
        return blank ? Quoted(caption, '"') : std::string(caption);
    case 1:
        return std::to_string(index + 1);
    default:
        // The whole caption in lower case: a prefix of no other caption, so
        // never ambiguous, and quoted when it holds a blank.
        return blank ? Quoted(Lowered(caption), '\'') : Lowered(caption);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--classes") {
        for (const skillcalc::ClassEntry& entry : skillcalc::Catalogue())
            std::printf("%.*s\n", static_cast<int>(entry.profile->name.size()), entry.profile->name.data());
        return 0;
    }
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    const std::string_view className = argc > 3 ? argv[3] : "Bard";
    const skillcalc::ClassEntry* entry = skillcalc::FindClass(className);
    if (count < 0 || !entry) {
        std::fprintf(stderr, "usage: skillcalc_cli_script [COUNT [SEED [CLASS]]]\n");
        return 2;
    }
    const skillcalc::ClassProfile& profile = *entry->profile;
    const std::size_t lines = profile.lines.size();
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    // A number from 0 to n - 1.
    const auto draw = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::string script = "open " + std::string(profile.name) + "\n";
    for (long i = 0; i < count; ++i) {
        const std::size_t kind = draw(20);
        if (kind < 4) {
            script += "level ";
            script += std::to_string(6 + draw(45));
        } else if (kind < 14) {
            const std::size_t line = draw(lines);
            // Mostly small steps, as a user drags; now and then a jump.
            const std::size_t value = draw(4) == 0 ? 1 + draw(50) : 1 + draw(12);
            script += "set ";
            script += LineName(profile, line, draw(3));
            script += ' ';
            script += std::to_string(value);
        } else if (kind < 17) {
            script += "code";
        } else if (draw(3) != 0) {
            script += "path";
        } else {
            const std::size_t first = draw(lines), second = (first + 1 + draw(lines - 1)) % lines;
            script += "path ";
            script += Lowered(profile.lines[first].caption);
            script += ',';
            script += Lowered(profile.lines[second].caption);
        }
        script += '\n';
    }
    return std::fwrite(script.data(), 1, script.size(), stdout) == script.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

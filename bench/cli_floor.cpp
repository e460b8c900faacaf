// SPDX-License-Identifier: GPL-3.0-or-later
// The plan tool's floor: the least a program does to answer a script of
// the commands `open`, `level`, `set`, `code` and `path` as the tool's text
// mode does, byte for byte. It reads the whole script at once, calls the
// same core functions the tool calls for each command (SplitPlanWords,
// FindLine, ParseInteger, LoadPlanner, ChangeLevel, MoveSlider, MoveRefusal,
// WritePlanCode, LevellingPath), appends each answer to one buffer and
// writes it in 64 KiB blocks; no streams, no per-answer flush, no command
// table. It knows only the commands cli_script.cpp writes and stops with
// status 2 at anything else, so it never answers what the tool would word
// differently. tools/cli-speed.sh and a test compare its output with the
// tool's.
//   skillcalc_cli_floor < SCRIPT
#include "Catalogue.h"
#include "LevellingPath.h"
#include "LimitTexts.h"
#include "PlanCode.h"
#include "PlanTable.h"
#include "Planner.h"
#include "TextInput.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace skillcalc;

// Serves twice: as the size of one read, and as the amount of buffered output that triggers a
// write in main.
constexpr std::size_t kBlock = 65536;

// Holds the whole script. The line and command views in main point into it, so it must not change
// once ReadAll has returned.
std::string input;
std::string output;

// A write may take only part of the bytes, so the loop drops what was taken and goes on with the
// rest. An interrupted call is retried; a result of zero counts as failure, which keeps the loop
// from spinning without progress.
bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Appends block by block until read returns 0, the end of input. Only that gives true; an error
// other than an interruption gives false.
bool ReadAll() {
    char block[kBlock];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        input.append(block, static_cast<std::size_t>(got));
    }
}

void Append(int number) {
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no terminator,
    // so the returned end pointer sets the length.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    output.append(digits, end);
}

// The core's red mark, asked for only when a value is red.
void AppendMarked(const std::string& text, bool red) { output += red ? RedMarked(text, true) : text; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's characters and copies nothing; text of blanks alone
// becomes empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Joins the first `count` words with one space between them; `count` must not exceed the number of
// words. With the words "a", "b", "12" and a count of 2 the result is "a b".
std::string Joined(const std::vector<std::string>& words, std::size_t count) {
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) joined += ' ';
        joined += words[i];
    }
    return joined;
}

// The state's lines and the profile's lines run in parallel: index i is the same line in both,
// with its values in one and its caption in the other.
void AppendState(const PlannerState& state) {
    output += state.profile->name;
    output += " level ";
    Append(state.level);
    if (state.selectedIndex < 0) output += " (no entry selected)";
    output += ": points left ";
    AppendMarked(state.pointsLeftText, state.pointsLeftRed);
    output += " of ";
    output += state.totalText;
    if (!state.blockEnabled) output += ", all lines disabled";
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        output += " | ";
        output += state.profile->lines[i].caption;
        output += ' ';
        output += line.skillText;
        output += " [";
        output += SliderText(line);
        output += "] ";
        output += line.usedText;
        output += " pts ";
        AppendMarked(line.percentText + "%", line.percentRed);
    }
}

void AppendPath(const ClassProfile& profile, const LevellingPathResult& path) {
    output += profile.name;
    output += " path:";
    for (const PathRow& row : path.rows) {
        // The row of the first level follows the heading directly and later rows get a bar, as in
        // "Bard path: 6: 1 1 (3 left) | 7: 2 1 (4 left)".
        output += row.level == kFirstLevel ? " " : " | ";
        Append(row.level);
        output += ':';
        for (int skill : row.skills) {
            output += ' ';
            Append(skill);
        }
        output += " (";
        Append(row.pointsLeft);
        output += " left)";
    }
}

// One command's answer, without its line end; false for a command the floor
// does not know.
bool Answer(std::optional<PlannerState>& state, std::string_view command) {
    // The command name ends at the first blank. Without one it is the whole command, and the
    // arguments are empty.
    std::size_t nameEnd = 0;
    while (nameEnd < command.size() && !IsBlank(command[nameEnd])) ++nameEnd;
    const std::string_view name = command.substr(0, nameEnd), args = Trimmed(command.substr(nameEnd));
    if (EqualsIgnoringCase(name, "open")) {
        const PlanWords words = SplitPlanWords(args);
        // Rejoining the words lets a class name of several words match.
        const std::string className = Joined(words.words, words.words.size());
        for (const ClassEntry& entry : Catalogue())
            if (EqualsIgnoringCase(entry.profile->name, className)) state = LoadPlanner(*entry.profile);
        if (!state) return false;
        AppendState(*state);
        return true;
    }
    // The commands below work on the open plan, so one that comes before any `open` ends the run.
    if (!state) return false;
    if (EqualsIgnoringCase(name, "level")) {
        const ParsedNumber level = ParseInteger(args);
        if (!level.IsValid() || level.value < kFirstLevel || level.value > kLastLevel) return false;
        // ChangeLevel takes an index into the level list, not the level: with 6 as the first
        // level, level 20 is index 14.
        ChangeLevel(*state, level.value - kFirstLevel);
        AppendState(*state);
        return true;
    }
    if (EqualsIgnoringCase(name, "set")) {
        const PlanWords words = SplitPlanWords(args);
        if (!words.error.empty() || words.words.size() < 2) return false;
        // The last word is the value and all words before it name the line, so a caption with
        // blanks also works unquoted.
        const LineMatch match = FindLine(*state->profile, Joined(words.words, words.words.size() - 1));
        const std::string& valueText = words.words.back();
        const ParsedNumber value = ParseInteger(valueText);
        if (!match.line || !value.IsValid()) return false;
        const std::size_t line = *match.line;
        if (MoveSlider(*state, line, value.value)) {
            AppendState(*state);
            return true;
        }
        // A refused move is an ordinary answer, not a failure: the reason goes to the output and
        // the script continues.
        output += "error: cannot set ";
        output += state->profile->lines[line].caption;
        output += " to ";
        // Quotes the word as typed, not the parsed number.
        output += Quoted(valueText);
        output += ": ";
        if (!state->lines[line].enabled) {
            output += "the ";
            output += state->profile->lines[line].caption;
            output += " slider is disabled at level ";
            Append(state->level);
            output += " (it stays at ";
            Append(state->lines[line].position);
            output += "): ";
        }
        output += MoveRefusal(*state, line, value.value);
        return true;
    }
    if (EqualsIgnoringCase(name, "code") && args.empty()) {
        const PlanCodeText written = WritePlanCode(*state);
        if (written.code)
            output += *written.code;
        else
            output += "error: " + written.error;
        return true;
    }
    if (EqualsIgnoringCase(name, "path")) {
        const PlanWords words = SplitPlanWords(args);
        if (!words.error.empty()) return false;
        std::vector<std::size_t> priority;
        std::string_view names;
        const std::string joined = Joined(words.words, words.words.size());
        if (!joined.empty()) names = joined;
        while (!names.empty()) {
            // Takes one name per turn: "music,blades" gives "music", then "blades", where no comma
            // is found and the view becomes empty, ending the loop. With no names at all the
            // priority stays empty.
            const std::size_t comma = names.find(',');
            const LineMatch match = FindLine(*state->profile, names.substr(0, comma));
            if (!match.line) return false;
            priority.push_back(*match.line);
            names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        }
        const LevellingPathResult path = LevellingPath(*state->profile, *state, priority);
        if (path.error.empty())
            AppendPath(*state->profile, path);
        else
            output += "error: no path: " + path.error;
        return true;
    }
    // Also reached by `code` with arguments.
    return false;
}

}  // namespace

int main() {
    if (!ReadAll()) {
        std::perror("skillcalc_cli_floor: reading the script");
        return 3;
    }
    // Output is written once it reaches one block, so it holds less than a block plus one answer;
    // two blocks avoid regrowth unless a single answer exceeds 64 KiB.
    output.reserve(2 * kBlock);
    std::optional<PlannerState> state;
    std::string_view rest = input;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // IsBlank does not count a carriage return, so Trimmed would leave it on the command.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view command = Trimmed(line);
        // Blank lines and comments get no answer, not even an empty line.
        if (command.empty() || command.front() == '#') continue;
        if (!Answer(state, command)) {
            std::fprintf(stderr, "skillcalc_cli_floor: not a command of the speed script: %.*s\n",
                         static_cast<int>(command.size()), command.data());
            return 2;
        }
        output += '\n';
        // Checked only after a complete answer, so a block may run somewhat over 64 KiB.
        if (output.size() >= kBlock) {
            if (!WriteAll(output)) return 1;
            output.clear();
        }
    }
    // Writes what remains below the threshold; with nothing left, WriteAll succeeds without a
    // call.
    return WriteAll(output) ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanLibrary.h"

#include "PlanCode.h"
#include "TextInput.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace skillcalc {

namespace {

// Keeps a text file of named plans, one NAME CODE per line, and edits it in memory. ReadPlanFile
// sorts the lines into kinds and replays each plan's code; each line keeps its own text and
// ending, so WritePlanFile gives untouched lines back as they were. SavePlan, RenamePlan,
// ForgetPlan and ImportPlans change the PlanFile, or refuse when `readOnly` is set, and leave
// writing to the caller. Names are unique ignoring case, and an unreadable line still holds its
// name if one was read. ImportPlans puts what it finds through SavePlan, so the same checks apply
// there.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The blank at the end belongs to the match, so HeaderVersion hands ParseInteger just what follows
// it.
constexpr std::string_view kHeaderPrefix = "# skillcalc plans ";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// For names and codes given from outside, which may bring line breaks along; lines of the file are
// trimmed with IsBlank.
bool IsSpace(char c) { return IsBlank(c) || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into `text`, so it lasts no longer than the caller's characters.
std::string_view Trimmed(std::string_view text, bool (*trim)(char)) {
    while (!text.empty() && trim(text.front())) text.remove_prefix(1);
    while (!text.empty() && trim(text.back())) text.remove_suffix(1);
    return text;
}

// A name that passed CheckPlanName, quoted for a message as it is.
std::string NameInMessage(std::string_view name) { return "'" + std::string(name) + "'"; }

// Whether the text is well-formed UTF-8; `points`, when given, gets its code points.
bool DecodeUtf8(std::string_view text, std::vector<std::uint32_t>* points) {
    // Each round takes one character: the lead byte gives the length and the top bits, each
    // further byte adds six bits. C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9. On failure
    // `points` may hold the characters before the bad one.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        // The smallest code point that needs this many bytes. C0 AF decodes to 0x2F, below 0x80,
        // and is refused as an overlong form.
        std::uint32_t lowest = 0;
        if (lead < 0x80) { length = 1; point = lead; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; point = lead & 0x1Fu; lowest = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; point = lead & 0x0Fu; lowest = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; point = lead & 0x07u; lowest = 0x10000; }
        else return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3Fu);
        }
        // Also refuses the surrogates D800 to DFFF and values past the end of Unicode, none of
        // which UTF-8 may encode.
        if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        if (points) points->push_back(point);
        i += length;
    }
    return true;
}

// Works on code points, not bytes: 0x80 to 0x9F are controls as characters but ordinary as later
// bytes of a longer one.
bool IsControl(std::uint32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// The format version a header line names, or nothing when the line is no header.
std::optional<int> HeaderVersion(std::string_view line) {
    const std::string_view text = Trimmed(line, IsBlank);
    if (text.substr(0, kHeaderPrefix.size()) != kHeaderPrefix) return std::nullopt;
    const ParsedNumber number = ParseInteger(text.substr(kHeaderPrefix.size()));
    // A line refused here still starts with '#', so ReadPlanFile takes it for a comment. A version
    // that is too new is returned as it is and judged there.
    if (!number.IsValid() || number.value < 1) return std::nullopt;
    return number.value;
}

SavedPlan Summary(std::string name, std::string code, const PlannerState& state) {
    return {std::move(name), std::move(code), state.profile, state.level, state.pointsLeft, state.pointsLeftText,
            state.pointsLeftRed};
}

// The name with its ASCII letters in lower case: equal for names that
// EqualsIgnoringCase takes for the same.
std::string LoweredName(std::string_view name) {
    // Bytes outside A to Z stay as they are, so names that differ in the case of an accented
    // letter remain two names.
    std::string lowered(name);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// Unreadable lines count as well, so a new plan cannot take the name of a line the user may still
// want to repair. A line whose name could not be read has an empty one and holds nothing.
bool HoldsName(const PlanFileLine& line, std::string_view name) {
    return (line.kind == PlanFileLine::Kind::Plan || line.kind == PlanFileLine::Kind::Unreadable) &&
           !line.name.empty() && EqualsIgnoringCase(line.name, name);
}

// The index of the line holding `name`, other than `except`.
std::optional<std::size_t> LineHolding(const PlanFile& file, std::string_view name,
                                       std::size_t except = static_cast<std::size_t>(-1)) {
    for (std::size_t i = 0; i < file.lines.size(); ++i)
        if (i != except && HoldsName(file.lines[i], name)) return i;
    return std::nullopt;
}

// Unlike LineHolding this passes over unreadable lines, so finding, renaming and forgetting work
// on plans that replayed.
std::optional<std::size_t> PlanLine(const PlanFile& file, std::string_view name) {
    for (std::size_t i = 0; i < file.lines.size(); ++i)
        if (file.lines[i].kind == PlanFileLine::Kind::Plan && EqualsIgnoringCase(file.lines[i].name, name)) return i;
    return std::nullopt;
}

// The first line that has an ending decides, so a file with "\r\n" gets its new lines in the same
// style.
std::string NewLineEnding(const PlanFile& file) {
    for (const PlanFileLine& line : file.lines)
        if (!line.ending.empty()) return line.ending;
    return "\n";
}

PlanChange Refusal(std::string error) { return {std::move(error), {}, false}; }

void Unreadable(PlanFileLine& line, std::string problem) {
    line.kind = PlanFileLine::Kind::Unreadable;
    line.problem = std::move(problem);
    // Keeps `plan` set on lines of kind Plan alone; several loops test just `line.plan`. The name
    // is left in place, so the line goes on holding it.
    line.plan.reset();
}

// Reads one line that is neither blank nor a comment as NAME CODE.
void ReadPlanLine(PlanFileLine& line, std::string_view text, std::span<const ClassProfile* const> classes) {
    const PlanWords split = SplitPlanWords(text);
    if (!split.error.empty()) return Unreadable(line, "the line cannot be read as words: " + split.error);
    // front() below relies on the text not being blank, which ReadPlanFile has checked.
    const std::vector<std::string>& words = split.words;
    // A class name alone does not prove that the name is missing. "Bard 50" reads as a code and is
    // refused here, but "Bard Bard 50" does not, so it goes on as a plan named Bard.
    if (FindClassProfile(classes, words.front()) && ReadPlanCode(text, classes).state)
        return Unreadable(line, "a plan code without a name: write the plan's name before it, as in \"" +
                                    words.front() + " plan\" " + std::string(text));
    const PlanName name = CheckPlanName(words.front());
    if (!name.name) return Unreadable(line, "the plan's name " + Quoted(words.front()) + " cannot be used: " + name.error);
    // Set before the code is read, so that a line with a bad code still holds its name against
    // duplicates.
    line.name = *name.name;
    if (words.size() == 1) return Unreadable(line, "the plan " + NameInMessage(line.name) + " has no plan code after its name");
    const std::span<const std::string> codeWords = std::span<const std::string>(words).subspan(1);
    // The code is rebuilt from its words, which evens out blanks and quotes: "Bard   50" is kept
    // as "Bard 50". The line's `text` keeps the user's spelling.
    const std::string code = JoinedShellWords(codeWords);
    // The words are split already; only a code too long or of several lines
    // goes through the whole reader, for its refusal.
    const bool plain = code.size() <= kMaxPlanCodeLength && code.find_first_of("\r\n") == std::string::npos;
    const PlanFromCode read = plain ? ReadPlanCodeWords(codeWords, classes) : ReadPlanCode(code, classes);
    if (!read.state) return Unreadable(line, "the plan " + NameInMessage(line.name) + ": " + read.error);
    line.kind = PlanFileLine::Kind::Plan;
    line.plan = Summary(line.name, code, *read.state);
}

// The counterpart of ReadPlanLine. A name with a blank has to be quoted, or its second word would
// be read as the start of the code.
std::string PlanLineText(std::string_view name, std::string_view code) {
    return PlanNameWord(name) + " " + std::string(code);
}

// Levenshtein distance ignoring case, with one row in place of the full table: after round i,
// row[j] is the distance from the first i bytes of `a` to the first j of `b`. "Bard" and "bart"
// are 1 apart. It counts bytes, so swapping e for a two-byte accented letter costs 2.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is overwritten, because it is the diagonal of the next column.
            const std::size_t above = row[j];
            const bool same = EqualsIgnoringCase(a.substr(i - 1, 1), b.substr(j - 1, 1));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // An empty part matches nothing here; PlanMatchesFilter, where it should match everything,
    // tests for that itself.
    if (part.empty()) return false;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsIgnoringCase(text.substr(i, part.size()), part)) return true;
    return false;
}

// The plan code on a line of free text: from the first word that is a class
// name to the end of the line. Or why there is none.
struct FoundCode {
    std::optional<PlannerState> state;
    std::string code;
    std::string error;
};
FoundCode FindCodeOnLine(std::string_view line, std::span<const ClassProfile* const> classes) {
    std::string firstError;
    // Each class name on the line gets its try, since the word may also occur in plain talk: in
    // "my bard is Bard 50" the code from "bard" fails and the one from "Bard" is taken. The code
    // runs to the end of the line, so talk after it spoils it.
    for (std::size_t start = 0; start < line.size();) {
        while (start < line.size() && IsBlank(line[start])) ++start;
        std::size_t end = start;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        if (end > start && FindClassProfile(classes, line.substr(start, end - start))) {
            const std::string_view code = Trimmed(line.substr(start), IsSpace);
            PlanFromCode read = ReadPlanCode(code, classes);
            if (read.state) return {std::move(read.state), std::string(code), {}};
            // The first failure is the one reported; later tries start further into the same text.
            if (firstError.empty()) firstError = read.error;
        }
        start = end;
    }
    return {std::nullopt, {}, firstError.empty() ? "no plan code on this line" : firstError};
}

}  // namespace

std::string PlanNameWord(std::string_view name) {
    // A plain word never starts with '#', so a name never reads as a comment.
    return ShellQuotedWord(name);
}

PlanName CheckPlanName(std::string_view name) {
    const std::string_view trimmed = Trimmed(name, IsSpace);
    std::vector<std::uint32_t> points;
    // Decoding comes first because the checks below work on code points; the length limit thus
    // counts an accented letter of two bytes once.
    if (!DecodeUtf8(trimmed, &points)) return {std::nullopt, "A plan's name must be UTF-8 text."};
    if (points.empty()) return {std::nullopt, "A plan needs a name."};
    if (std::any_of(points.begin(), points.end(), IsControl))
        return {std::nullopt, "A plan's name cannot hold line breaks, tabs or other control characters."};
    if (points.size() > kMaxPlanNameLength)
        return {std::nullopt, "A plan's name has at most " + std::to_string(kMaxPlanNameLength) +
                                  " characters (this one has " + std::to_string(points.size()) + ")."};
    return {std::string(trimmed), {}};
}

PlanFile ReadPlanFile(std::string_view text, std::span<const ClassProfile* const> classes) {
    PlanFile file;
    std::unordered_map<std::string, std::size_t> namesHeld;  // lowered name: its line's index
    // Taken off so that the header can match at the start of the first line, and remembered so
    // that WritePlanFile puts it back.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        file.byteOrderMark = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty()) {
        PlanFileLine line;
        const std::size_t end = text.find('\n');
        std::string_view content = text.substr(0, end);
        // A last line without a break keeps an empty ending and is written back that way. A text
        // that ends in a break makes no extra empty line, as the loop stops on empty text.
        if (end == std::string_view::npos) {
            text = {};
        } else {
            line.ending = "\n";
            text.remove_prefix(end + 1);
            // A '\r' belongs to the ending only right before '\n'; elsewhere it stays in the
            // line's text.
            if (!content.empty() && content.back() == '\r') {
                content.remove_suffix(1);
                line.ending = "\r\n";
            }
        }
        line.text = std::string(content);
        const std::string_view trimmed = Trimmed(content, IsBlank);
        // Only the first line can be the header; the same text further down starts with '#' and is
        // a comment.
        const std::optional<int> version = file.lines.empty() ? HeaderVersion(content) : std::nullopt;
        if (version) {
            line.kind = PlanFileLine::Kind::Header;
            file.version = *version;
        } else if (trimmed.empty()) {
            line.kind = PlanFileLine::Kind::Blank;
        } else if (trimmed.front() == '#') {
            line.kind = PlanFileLine::Kind::Comment;
        } else if (!DecodeUtf8(content, nullptr)) {
            // Tested after blanks and comments, so a comment in another encoding is kept without
            // being reported.
            Unreadable(line, "the line is not UTF-8 text");
        } else {
            ReadPlanLine(line, trimmed, classes);
            if (!line.name.empty()) {
                // The first line holding a name, found by its lowered form: a
                // scan of the earlier lines would make reading quadratic.
                const auto [earlier, first] = namesHeld.try_emplace(LoweredName(line.name), file.lines.size());
                // The index in the map counts from 0, the message from 1. A line that was
                // unreadable already has its problem replaced by this one, and the earliest holder
                // keeps the name even when its own code is bad.
                if (!first)
                    Unreadable(line, "the name " + NameInMessage(line.name) + " is already used on line " +
                                         std::to_string(earlier->second + 1));
            }
        }
        file.lines.push_back(std::move(line));
    }
    // The plans remain usable for reading; the text in `readOnly` is what the editing functions
    // return as their refusal.
    if (file.version > kPlanFileVersion)
        file.readOnly = "The plans file is in format " + std::to_string(file.version) +
                        ", newer than this skillcalc's format " + std::to_string(kPlanFileVersion) +
                        ": its plans are read, but it is not changed. Save into a new file instead.";
    return file;
}

std::string WritePlanFile(const PlanFile& file) {
    const std::string ending = NewLineEnding(file);
    std::string text;
    if (file.byteOrderMark) text += kByteOrderMark;
    // A file without a header, an empty one included, gains one when written.
    if (file.lines.empty() || file.lines.front().kind != PlanFileLine::Kind::Header)
        text += std::string(kPlanFileHeader) + ending;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const PlanFileLine& line = file.lines[i];
        text += line.text;
        // A missing ending is filled in only between lines, where two would otherwise run
        // together; the last line stays as it was.
        text += line.ending.empty() && i + 1 < file.lines.size() ? ending : line.ending;
    }
    return text;
}

std::vector<SavedPlan> PlansOf(const PlanFile& file) {
    std::vector<SavedPlan> plans;
    for (const PlanFileLine& line : file.lines)
        if (line.plan) plans.push_back(*line.plan);
    return plans;
}

std::vector<PlanFileProblem> ProblemsOf(const PlanFile& file) {
    std::vector<PlanFileProblem> problems;
    // Numbers count from 1 over the lines as they stand now, so they move when lines are erased.
    for (std::size_t i = 0; i < file.lines.size(); ++i)
        if (file.lines[i].kind == PlanFileLine::Kind::Unreadable) problems.push_back({i + 1, file.lines[i].problem});
    return problems;
}

const SavedPlan* FindPlan(const PlanFile& file, std::string_view name) {
    const auto line = PlanLine(file, Trimmed(name, IsSpace));
    // Points into `file.lines`; saving, forgetting or importing can leave it dangling.
    return line ? &*file.lines[*line].plan : nullptr;
}

std::vector<std::string> ClosestPlanNames(const PlanFile& file, std::string_view name, std::size_t most) {
    struct Candidate {
        std::size_t distance;
        std::string name;
    };
    std::vector<Candidate> candidates;
    for (const PlanFileLine& line : file.lines) {
        if (!line.plan) continue;
        const std::size_t distance = EditDistance(name, line.name);
        // The allowed distance grows with the name: 2 for 5 bytes, 4 for 12. Containment catches
        // shortened names: "healer" is 5 away from "Bard healer", beyond its limit of 2, yet is
        // offered.
        const bool close = distance <= std::max<std::size_t>(2, name.size() / 3) ||
                           ContainsIgnoringCase(line.name, name) || ContainsIgnoringCase(name, line.name);
        if (close) candidates.push_back({distance, line.name});
    }
    // Stable, so names equally far away stay in the file's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < candidates.size() && i < most; ++i) names.push_back(candidates[i].name);
    return names;
}

std::string SuggestPlanName(const PlanFile& file, std::string_view base) {
    if (!LineHolding(file, base)) return std::string(base);
    // With "Bard 50" taken, tries "Bard 50 (2)", then "(3)" and so on. The number can push a long
    // name past the length limit, which SavePlan then refuses.
    for (int n = 2;; ++n) {
        std::string name = std::string(base) + " (" + std::to_string(n) + ")";
        if (!LineHolding(file, name)) return name;
    }
}

std::string SuggestPlanName(const PlanFile& file, const ClassProfile& profile, int level) {
    return SuggestPlanName(file, std::string(profile.name) + " " + std::to_string(level));
}

PlanChange SavePlan(PlanFile& file, std::string_view name, std::string_view code, bool replace,
                    std::span<const ClassProfile* const> classes) {
    if (!file.readOnly.empty()) return Refusal(file.readOnly);
    const PlanName checked = CheckPlanName(name);
    if (!checked.name) return Refusal(checked.error);
    const std::string trimmedCode(Trimmed(code, IsSpace));
    // The code is replayed before anything is touched, so a refusal leaves the file as it was and
    // a saved plan has a code that reads.
    const PlanFromCode read = ReadPlanCode(trimmedCode, classes);
    if (!read.state) return Refusal(read.error);
    PlanFileLine line;
    line.kind = PlanFileLine::Kind::Plan;
    line.name = *checked.name;
    line.text = PlanLineText(line.name, trimmedCode);
    line.plan = Summary(line.name, trimmedCode, *read.state);
    if (const auto held = LineHolding(file, line.name)) {
        if (!replace) return Refusal("A plan named " + NameInMessage(file.lines[*held].name) + " is saved already.");
        PlanFileLine& old = file.lines[*held];
        // Compared as text and before the move: saving the same plan again reports no change,
        // while a mere difference in spacing counts as one.
        const bool changed = old.text != line.text;
        // The new line takes the old one's place and ending, so the rest of the file keeps its
        // order. An unreadable line that holds the name is replaced as well.
        line.ending = old.ending;
        old = std::move(line);
        return {{}, old.name, changed};
    }
    const std::string ending = NewLineEnding(file);
    // The former last line is about to have a line after it, so it needs a break.
    if (!file.lines.empty() && file.lines.back().ending.empty()) file.lines.back().ending = ending;
    line.ending = ending;
    file.lines.push_back(std::move(line));
    // `line` has been moved from; the name has to come from the stored copy.
    return {{}, file.lines.back().name, true};
}

PlanChange RenamePlan(PlanFile& file, std::string_view oldName, std::string_view newName) {
    if (!file.readOnly.empty()) return Refusal(file.readOnly);
    const auto index = PlanLine(file, Trimmed(oldName, IsSpace));
    // Quoted and not NameInMessage, since the old name is as given and has not passed
    // CheckPlanName.
    if (!index) return Refusal("No plan is named " + Quoted(oldName) + ".");
    const PlanName checked = CheckPlanName(newName);
    if (!checked.name) return Refusal(checked.error);
    // The plan's own line is left out of the search, or changing just the case, "bard healer" to
    // "Bard healer", would be refused.
    if (const auto held = LineHolding(file, *checked.name, *index))
        return Refusal("A plan named " + NameInMessage(file.lines[*held].name) + " is saved already.");
    PlanFileLine& line = file.lines[*index];
    if (line.name == *checked.name) return {{}, line.name, false};
    // The name stands in three places, `line.name`, the summary and the text, and they must change
    // together. The text is rebuilt from the stored code, so the user's own spacing on this line
    // goes.
    line.name = *checked.name;
    line.plan->name = line.name;
    line.text = PlanLineText(line.name, line.plan->code);
    return {{}, line.name, true};
}

PlanChange ForgetPlan(PlanFile& file, std::string_view name, std::optional<SavedPlan>* removed) {
    if (!file.readOnly.empty()) return Refusal(file.readOnly);
    const auto index = PlanLine(file, Trimmed(name, IsSpace));
    if (!index) return Refusal("No plan is named " + Quoted(name) + ".");
    // The name and, when asked for, the plan are copied out before the erase destroys the line.
    // `removed` may be null.
    PlanChange change{{}, file.lines[*index].name, true};
    if (removed) *removed = file.lines[*index].plan;
    file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(*index));
    return change;
}

ImportReport ImportPlans(PlanFile& file, std::string_view text, std::span<const ClassProfile* const> classes) {
    ImportReport report;
    if (!file.readOnly.empty()) {
        report.error = file.readOnly;
        return report;
    }
    const PlanFile given = ReadPlanFile(text, classes);
    // A plans file names its plans; in other text a line's first word may be
    // anything (a chat name), so only its code is taken.
    const bool plansFile = !given.lines.empty() && given.lines.front().kind == PlanFileLine::Kind::Header;
    for (std::size_t i = 0; i < given.lines.size(); ++i) {
        const PlanFileLine& line = given.lines[i];
        if (line.kind == PlanFileLine::Kind::Header || line.kind == PlanFileLine::Kind::Blank ||
            line.kind == PlanFileLine::Kind::Comment)
            continue;
        std::string name;
        std::string code;
        if (plansFile && line.plan) {
            name = line.name;
            code = line.plan->code;
        } else {
            // Also tried for an unreadable line of a plans file: one whose name was used twice
            // still yields its code, saved under its class and level.
            FoundCode found = FindCodeOnLine(line.text, classes);
            if (!found.state) {
                report.skipped.push_back({i + 1, plansFile && !line.problem.empty() ? line.problem : found.error});
                continue;
            }
            code = found.code;
            // This name is free already, so the check further down does not report it as renamed.
            name = SuggestPlanName(file, *found.state->profile, found.state->level);
        }
        // Matches the code's text, not the plan it replays to. It searches the file being filled,
        // so a code that occurs twice in the given text is saved once.
        const auto sameCode = std::find_if(file.lines.begin(), file.lines.end(), [&](const PlanFileLine& saved) {
            return saved.plan && saved.plan->code == code;
        });
        if (sameCode != file.lines.end()) {
            report.skipped.push_back({i + 1, "saved already as " + NameInMessage(sameCode->name)});
            continue;
        }
        // A taken name gets a number instead of replacing the saved plan, which is why SavePlan is
        // called without `replace`.
        const std::string free = SuggestPlanName(file, name);
        if (free != name) report.renamed.push_back(NameInMessage(name) + " saved as " + NameInMessage(free) + ": the name was taken");
        const PlanChange change = SavePlan(file, free, code, false, classes);
        if (change.ok()) report.saved.push_back(change.name);
        else report.skipped.push_back({i + 1, change.error});
    }
    return report;
}

// The message promises that the old file is still there, so it fits only failures that left it in
// place.
std::string PlanFileFailure(std::string_view path, std::string_view reason) {
    return "The plans were not saved: " + std::string(path) + ": " + std::string(reason) +
           ". The file on disk is as it was.";
}

std::string ExportPlans(const PlanFile& file, std::span<const std::string> names) {
    // With this header on top ImportPlans keeps the names; without it, it would take just the
    // codes.
    std::string text = std::string(kPlanFileHeader) + "\n";
    for (const PlanFileLine& line : file.lines) {
        if (!line.plan) continue;
        // No names means all plans. The order is the file's, not that of `names`, and a name no
        // plan has is passed over silently.
        const bool wanted = names.empty() || std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                                return EqualsIgnoringCase(Trimmed(name, IsSpace), line.name);
                            });
        if (wanted) text += PlanLineText(line.name, line.plan->code) + "\n";
    }
    return text;
}

std::string PlanPointsLeftText(const SavedPlan& plan) {
    return plan.pointsLeftRed ? plan.pointsLeftText + " (over budget)" : plan.pointsLeftText;
}

std::string PlanListName(const SavedPlan& plan) {
    std::string name = plan.name + ", ";
    if (plan.profile) name += std::string(plan.profile->name) + " ";
    name += "level " + std::to_string(plan.level) + ", " + plan.pointsLeftText;
    // Decided on the text that is shown, giving for example "Bard healer, Bard level 50, 1 point
    // left".
    name += plan.pointsLeftText == "1" ? " point left" : " points left";
    if (plan.pointsLeftRed) name += " (over budget)";
    return name;
}

std::string UnreadableLineName(const PlanFileProblem& problem, std::string_view text) {
    return "Line " + std::to_string(problem.line) + ", unreadable: " + problem.reason + ": " + std::string(text);
}

bool PlanMatchesFilter(const SavedPlan& plan, std::string_view text, std::string_view className) {
    // The class must match as a whole name, whereas the text may be a part of the plan's name or
    // code: "music" finds a code with Music=35. Both conditions must hold, and an empty one lets
    // all plans through.
    if (!className.empty() && (!plan.profile || !EqualsIgnoringCase(plan.profile->name, className))) return false;
    const std::string_view part = Trimmed(text, IsSpace);
    return part.empty() || ContainsIgnoringCase(plan.name, part) || ContainsIgnoringCase(plan.code, part);
}

}  // namespace skillcalc

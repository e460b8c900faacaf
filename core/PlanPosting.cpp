// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanPosting.h"

#include "PlanCode.h"
#include "PlanTable.h"

#include <algorithm>
#include <vector>

namespace skillcalc {

namespace {

// One document, written in either markup: runs of heading text, tables, and
// plan codes each on a line of its own.
struct Run {
    // Plain text as the user should see it. The writers escape it once while rendering, so text
    // escaped before it gets here would show its escape characters.
    std::string text;
    bool bold = false;
    bool red = false;
};
using Cell = Run;
// Every row needs as many cells as header has titles, and rightAligned needs one entry per title.
// Neither writer checks or pads, so a mismatch shifts columns or spoils the Markdown separator
// row.
struct Table {
    std::vector<std::string> header;
    // Read by the Markdown writer alone; the BBCode writer emits no alignment.
    std::vector<bool> rightAligned;
    std::vector<std::vector<Cell>> rows;
};
struct CodeLine {
    std::string label;  // user text, "" for a single plan
    std::string code;
};
// Both writers emit the parts in a fixed order: heading runs joined on one line, tables, the
// noCode text, then the code lines.
struct Post {
    std::vector<Run> heading;
    std::vector<Table> tables;
    std::vector<CodeLine> codes;
    std::string noCode;  // why a plan has no code, instead of its line
};

// Works from the inside out: escape, mark red, then bold. Escaping has to come first, or it would
// put backslashes into the markup added here. Empty text stays bare because bold around nothing
// would come out as four literal asterisks.
std::string MarkdownRun(const Run& run) {
    std::string text = MarkdownEscaped(run.text);
    if (run.red) text = RedMarked(text, true);
    return run.bold && !text.empty() ? "**" + text + "**" : text;
}

// The same nesting as MarkdownRun, with the tags added after escaping so that they still work as
// tags.
std::string BBCodeRun(const Run& run) {
    std::string text = BBCodeEscaped(run.text);
    if (run.red) text = "[color=red]" + text + "[/color]";
    return run.bold && !text.empty() ? "[b]" + text + "[/b]" : text;
}

// A code in backticks: a run of backticks one longer than any inside it.
std::string MarkdownCode(const std::string& code) {
    std::size_t longest = 0;
    // run counts the backticks ending at position i and drops to 0 at any other character. For
    // a`b``c it goes 0, 1, 0, 1, 2, 0, so longest is 2 and the fence is three backticks.
    for (std::size_t i = 0, run = 0; i < code.size(); ++i) {
        run = code[i] == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const std::string fence(longest + 1, '`');
    // The padding spaces keep a backtick at either end of the code from merging with the fence;
    // Markdown strips one space from each side when it renders. A code without backticks gets a
    // single-backtick fence and no padding.
    return fence + (longest ? " " + code + " " : code) + fence;
}

std::string Markdown(const Post& post) {
    std::string out;
    for (const Run& run : post.heading) out += MarkdownRun(run);
    out += "\n";
    for (const Table& table : post.tables) {
        // The text so far already ends in a newline, so this one makes the blank line that
        // separates the table from the heading or from the table before it.
        out += "\n|";
        for (const std::string& title : table.header) out += " " + MarkdownEscaped(title) + " |";
        out += "\n|";
        for (bool right : table.rightAligned) out += right ? " ---: |" : " --- |";
        out += "\n";
        for (const auto& row : table.rows) {
            out += "|";
            for (const Cell& cell : row) out += " " + MarkdownRun(cell) + " |";
            out += "\n";
        }
    }
    // Without this blank line, Markdown would read the text that follows as another row of the
    // last table.
    out += "\n";
    if (!post.noCode.empty()) out += MarkdownEscaped(post.noCode) + "\n";
    for (const CodeLine& line : post.codes)
        out += (line.label.empty() ? "" : MarkdownEscaped(line.label) + ": ") + MarkdownCode(line.code) + "\n";
    return out;
}

std::string BBCode(const Post& post) {
    std::string out;
    for (const Run& run : post.heading) out += BBCodeRun(run);
    out += "\n";
    for (const Table& table : post.tables) {
        out += "[table]\n[tr]";
        for (const std::string& title : table.header) out += "[th]" + BBCodeEscaped(title) + "[/th]";
        out += "[/tr]\n";
        for (const auto& row : table.rows) {
            out += "[tr]";
            for (const Cell& cell : row) out += "[td]" + BBCodeRun(cell) + "[/td]";
            out += "[/tr]\n";
        }
        out += "[/table]\n";
    }
    if (!post.noCode.empty()) out += BBCodeEscaped(post.noCode) + "\n";
    // The code goes in unescaped, unlike its label: inside a code tag the empty bold pair would
    // show as text and spoil the code for pasting.
    for (const CodeLine& line : post.codes)
        out += (line.label.empty() ? "" : BBCodeEscaped(line.label) + ": ") + "[code]" + line.code + "[/code]\n";
    return out;
}

Post PlanPost(const PlannerState& state, std::string_view name) {
    Post post;
    // With a name, the name is the bold part and the class follows plain, as in "Bard healer:
    // Bard, level 50". Without one, the class and level are bold instead.
    if (!name.empty()) post.heading = {{std::string(name), true, false}, {": ", false, false}};
    post.heading.push_back({std::string(state.profile->name) + ", level " + std::to_string(state.level), name.empty(), false});
    post.heading.push_back({", points left ", false, false});
    post.heading.push_back({state.pointsLeftText, false, state.pointsLeftRed});
    post.heading.push_back({" / " + state.totalText, false, false});
    Table table{{"Line", "Spec level", "Points", "Percent", "Abilities"}, {false, true, true, true, false}, {}};
    // state.lines and profile->lines run in parallel: index i must mean the same line in both, and
    // the profile needs at least as many entries.
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        table.rows.push_back({{std::string(state.profile->lines[i].caption)},
                              {line.skillText},
                              {line.usedText},
                              {line.percentText, false, line.percentRed},
                              {line.abilityText}});
    }
    post.tables.push_back(std::move(table));
    const PlanCodeText code = WritePlanCode(state);
    // Exactly one of the two is filled: a code line, unlabelled since there is just one plan, or
    // the reason there is none.
    if (code.code) post.codes.push_back({"", *code.code});
    else post.noCode = code.error;
    return post;
}

Post ComparisonPost(const Comparison& comparison) {
    Post post;
    std::vector<std::string> titles;
    // The titles serve twice, as column headers and as labels of the code lines, so a reader can
    // match a code to its column.
    for (std::size_t p = 0; p < comparison.plans.size(); ++p) titles.push_back(ComparedPlanTitle(comparison, p));
    post.heading.push_back({"Comparing " + std::to_string(comparison.plans.size()) + " plans", true, false});

    const std::size_t count = comparison.plans.size();
    // One caption column, left-aligned, then one column per plan; three plans give four entries.
    std::vector<bool> right(count + 1, true);
    right[0] = false;
    std::vector<std::string> header{""};
    header.insert(header.end(), titles.begin(), titles.end());
    Table summary{header, right, {}};
    // Builds a row from its title and value(plan) for each plan, in the order of the titles. It
    // appends to summary by reference, so all calls must come before summary is moved into the
    // post.
    auto summaryRow = [&](std::string title, auto value) {
        std::vector<Cell> row{{std::move(title)}};
        for (const ComparedSummary& plan : comparison.plans) row.push_back(value(plan));
        summary.rows.push_back(std::move(row));
    };
    summaryRow("Class", [](const ComparedSummary& plan) { return Cell{std::string(plan.profile->name)}; });
    summaryRow("Level", [](const ComparedSummary& plan) { return Cell{std::to_string(plan.level)}; });
    summaryRow("Total", [](const ComparedSummary& plan) { return Cell{plan.totalText}; });
    summaryRow("Points used", [](const ComparedSummary& plan) { return Cell{std::to_string(plan.pointsUsed)}; });
    summaryRow("Points left",
               [](const ComparedSummary& plan) { return Cell{plan.pointsLeftText, false, plan.pointsLeftRed}; });
    post.tables.push_back(std::move(summary));

    // The summary table took its own copy of header, so its corner cell stays empty.
    header[0] = "Line";
    Table lines{header, right, {}};
    std::vector<bool> left(count + 1, false);
    Table abilities{header, left, {}};
    for (const ComparedLine& line : comparison.lines) {
        std::vector<Cell> row{{line.caption}};
        // Collected beside the main row and kept only if at least one plan has text in it. A kept
        // row still holds an empty cell for each plan without text, so the columns line up.
        std::vector<Cell> only{{line.caption}};
        bool anyOnly = false;
        for (const ComparedCell& cell : line.plans) {
            row.push_back({ComparedCellText(cell), cell.differs, false});
            const std::string held = OnlyHereText(cell);
            anyOnly = anyOnly || !held.empty();
            only.push_back({held});
        }
        lines.rows.push_back(std::move(row));
        if (anyOnly) abilities.rows.push_back(std::move(only));
    }
    post.tables.push_back(std::move(lines));
    // With no such row the whole table is left out, rather than posted as a bare header.
    if (!abilities.rows.empty()) {
        abilities.header[0] = "Abilities only some plans hold";
        post.tables.push_back(std::move(abilities));
    }
    // A plan without a code (one no sequence of steps rebuilds) has no line to paste.
    for (std::size_t p = 0; p < count; ++p)
        if (!comparison.plans[p].code.empty()) post.codes.push_back({titles[p], comparison.plans[p].code});
    return post;
}

}  // namespace

// Puts a backslash before each markup character, so a|b becomes a\|b and cannot end a table cell
// early. Going byte by byte is fine for UTF-8, since the bytes of a multi-byte character never
// equal an ASCII one.
std::string MarkdownEscaped(std::string_view text) {
    constexpr std::string_view kMarkup = "\\`*_[]<>|#~&";
    std::string escaped;
    for (char c : text) {
        if (kMarkup.find(c) != std::string_view::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string BBCodeEscaped(std::string_view text) {
    // BBCode has no escape character. An empty bold pair right after a '['
    // keeps every forum's parser from reading a tag there, and shows nothing.
    std::string escaped;
    // For example, [b]x becomes [[b][/b]b]x, which displays as [b]x.
    for (char c : text) {
        escaped += c;
        if (c == '[') escaped += "[b][/b]";
    }
    return escaped;
}

// Both formats render the same Post, so a change to what is posted belongs in PlanPost or
// ComparisonPost, and a change to how it looks in Markdown or BBCode.
std::string PlanMarkdown(const PlannerState& state, std::string_view name) { return Markdown(PlanPost(state, name)); }
std::string PlanBBCode(const PlannerState& state, std::string_view name) { return BBCode(PlanPost(state, name)); }
std::string ComparisonMarkdown(const Comparison& comparison) { return Markdown(ComparisonPost(comparison)); }
std::string ComparisonBBCode(const Comparison& comparison) { return BBCode(ComparisonPost(comparison)); }

}  // namespace skillcalc

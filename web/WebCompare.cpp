// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebCompare.h"

#include "Catalogue.h"
#include "PlanCode.h"
#include "PlanCompare.h"
#include "PlanPosting.h"
#include "WebJson.h"

#include <optional>
#include <string_view>

namespace skillcalc::web {

namespace {

// The Compare panel's words; "{title}" stands for a column's title.
constexpr std::string_view kCompareTexts = R"json(
"open":"Compare","openTitle":"Compare (Ctrl+D)",
"table":"Plans side by side","line":"Line","columns":["Spec level","Points","Percent"],
"shown":"this plan","onlyHere":"Only here:",
"makeFirst":"Make first","makeFirstName":"Make {title} first","remove":"Remove","removeName":"Remove {title}",
"savedLabel":"Saved plan:","savedAdd":"Add","savedAddName":"Add the saved plan",
"noSaved":"No plan of this class is saved",
"codeLabel":"Plan code:","codeAdd":"Add","codeAddName":"Add the plan code",
"added":"Added {title}.","removed":"Removed {title}.","first":"Made {title} first: the others are set against it.",
"enough":"Add a saved plan or a plan code: this plan is set against up to three others.",
"forum":"Copy for a forum","planMarkdown":"Plan as Markdown","planBBCode":"Plan as BBCode",
"comparisonMarkdown":"Comparison as Markdown","comparisonBBCode":"Comparison as BBCode",
"copied":"Copied for a forum: {title}.","copyFailed":"Not copied: the browser refused the clipboard.",
"close":"Close"})json";

// Spells the limit out in words, so it has to change together with kMostCompared, which add()
// tests.
constexpr std::string_view kFull = "Four plans are compared: remove one to add another.";

// A missing difference and a difference of 0 both leave the text as it is. With text "40" and
// difference 2, the signed 2 follows in brackets; with 0 the result is just "40".
std::string Differed(const std::string& text, const std::optional<int>& difference) {
    return difference && *difference != 0 ? text + " (" + SignedDifference(*difference) + ")" : text;
}

// One JSON text written front to back: each value is one call, so the many
// members of a comparison cost little code. A comma goes before every item
// but the first of an array or object.
class JsonWriter {
public:
    // An opening bracket starts a value, so it goes through next() and may need a comma before it;
    // close() appends directly, because no comma may stand before a closing bracket. Nothing
    // tracks the nesting: callers must pair the brackets themselves.
    JsonWriter& open(char bracket) { return next(std::string_view(&bracket, 1)); }
    JsonWriter& close(char bracket) {
        out += bracket;
        return *this;
    }
    // The ':' left at the end is what keeps next() from putting a comma between the name and its
    // value.
    JsonWriter& key(std::string_view name) {
        next(Str(name));
        out += ':';
        return *this;
    }
    JsonWriter& text(std::string_view value) { return next(Str(value)); }
    JsonWriter& flag(bool value) { return next(Bool(value)); }
    JsonWriter& member(std::string_view name, std::string_view value) { return key(name).text(value); }
    // A bare string literal as the value would pick this overload, since pointer to bool is a
    // standard conversion and string_view needs a user-defined one. Pass texts as std::string or
    // std::string_view.
    JsonWriter& member(std::string_view name, bool value) { return key(name).flag(value); }
    std::string out;

private:
    JsonWriter& next(std::string_view item) {
        // The last character alone tells whether an item came before: after {"a":"x" it is a
        // quote, so a comma is due, while after {"a": it is a colon, so none is. A text that
        // itself ends in ':' or '[' does no harm, because its closing quote comes last.
        if (!out.empty() && out.back() != '[' && out.back() != '{' && out.back() != ':') out += ',';
        out += item;
        return *this;
    }
};

// Writes one cell per plan and marks as bold those whose text differs from the first, so the first
// cell is never bold. An empty `red` means no red cells; otherwise it needs an entry for every
// text.
void SummaryRow(JsonWriter& json, std::string_view caption, const std::vector<std::string>& texts,
                const std::vector<bool>& red = {}) {
    json.open('{').member("caption", caption).key("cells").open('[');
    for (std::size_t p = 0; p < texts.size(); ++p)
        json.open('{').member("text", texts[p]).member("bold", texts[p] != texts.front())
            .member("red", !red.empty() && red[p]).close('}');
    json.close(']').close('}');
}

// Sets one plan's cell against the first column's cell on the same line. A line the plan lacks
// reads "absent" with empty points and percent, and is bold only if the first plan has the line.
void CellJson(JsonWriter& json, const Comparison& comparison, std::size_t line, std::size_t plan) {
    const ComparedCell& cell = comparison.lines[line].plans[plan];
    const ComparedCell& first = comparison.lines[line].plans.front();
    const bool both = cell.present && first.present;
    const std::string spec = cell.present ? cell.skillText + (cell.enabled ? "" : " off") : "absent";
    json.open('{').member("present", cell.present).member("spec", Differed(spec, cell.skillDifference));
    // Skill and enabled state count only when both plans have the line; otherwise the difference
    // in presence decides alone.
    json.member("specBold", cell.present != first.present ||
                                (both && (cell.skill != first.skill || cell.enabled != first.enabled)));
    json.member("points", cell.present ? Differed(cell.usedText, cell.usedDifference) : "");
    json.member("pointsBold", both && cell.used != first.used);
    json.member("percent", cell.present ? cell.percentText : "");
    json.member("percentBold", both && (cell.percentText != first.percentText || cell.percentRed != first.percentRed));
    json.member("red", cell.present && cell.percentRed);
    json.member("spoken", SpokenComparedCell(comparison, line, plan));
    json.key("onlyHere").open('[');
    for (const std::string& ability : cell.onlyHere) json.text(ability);
    json.close(']').close('}');
}

}  // namespace

std::string CompareTextsJson(const std::string& className) {
    const ClassEntry* entry = FindClass(className);
    if (!entry) return "null";
    // kCompareTexts begins with a member and ends with the closing brace, so only the opening
    // brace, the title and a comma go in front.
    return "{" + Member("title", Str(std::string(entry->profile->name) + " Compare")) + "," + std::string(kCompareTexts);
}

std::string PlanMarkdownOf(const WebPlanner& planner) {
    return planner.plan() ? PlanMarkdown(*planner.plan()) : std::string();
}

std::string PlanBBCodeOf(const WebPlanner& planner) { return planner.plan() ? PlanBBCode(*planner.plan()) : std::string(); }

std::string WebComparison::add(const std::string& code, const std::string& name) {
    // The shown plan's column counts towards the limit. Both refusals return before m_columns is
    // touched, so a failed add leaves the comparison as it was.
    if (m_columns.size() >= kMostCompared) return std::string(kFull);
    PlanFromCode plan = ReadPlanCode(code, CatalogueProfiles());
    if (!plan.state) return BriefMessage(plan.error);
    m_columns.push_back({false, name, code, std::move(*plan.state)});
    return {};
}

void WebComparison::remove(int column) {
    // Keeping the shown column means m_columns is never empty, which json() relies on when it
    // takes plans.front(). The range tests must come before the indexing.
    if (column < 0 || column >= count() || m_columns[column].shown) return;
    m_columns.erase(m_columns.begin() + column);
}

void WebComparison::makeFirst(int column) {
    // Column 0 is already first, so it is ignored like an index out of range. The others keep
    // their order: makeFirst(2) turns A, B, C, D into C, A, B, D.
    if (column <= 0 || column >= count()) return;
    Column moved = std::move(m_columns[column]);
    m_columns.erase(m_columns.begin() + column);
    m_columns.insert(m_columns.begin(), std::move(moved));
}

namespace {

// The columns as the core compares them, the class panel's plan as it is now.
template <typename Columns>
std::vector<PlanToCompare> PlansOf(const Columns& columns, const PlannerState& shown) {
    // The column type is a template parameter because Column is private to WebComparison and
    // cannot be named here. The result keeps the order of the columns, so one index serves both
    // lists.
    std::vector<PlanToCompare> plans;
    for (const auto& column : columns) {
        // The shown column's own code and state stay empty; both are taken from the planner on
        // each call. If no code can be written for the plan, its code is an empty text.
        if (column.shown) plans.push_back({"", WritePlanCode(shown).code.value_or(""), shown});
        else plans.push_back({column.name, column.code, column.state});
    }
    return plans;
}

}  // namespace

std::string WebComparison::json(const WebPlanner& planner) const {
    if (!planner.plan()) return "null";
    const std::vector<PlanToCompare> plans = PlansOf(m_columns, *planner.plan());
    // With too few plans, the only one is passed twice so that ComparePlans has a pair to work on.
    // The loop below runs over `plans`, not over the comparison, so the duplicate never becomes a
    // column.
    const bool enough = plans.size() >= kFewestCompared;
    // With the class panel's plan alone, its column is titled as it would be.
    const Comparison comparison = ComparePlans(enough ? plans : std::vector<PlanToCompare>{plans.front(), plans.front()});
    JsonWriter json;
    json.open('{').key("columns").open('[');
    for (std::size_t p = 0; p < plans.size(); ++p)
        json.open('{').member("title", ComparedPlanTitle(comparison, p)).member("shown", m_columns[p].shown)
            .member("removable", !m_columns[p].shown).member("code", plans[p].code).close('}');
    json.close(']').member("enough", enough);
    // The object ends here without "summary", "lines" or "onlyHere", so a reader must look at
    // "enough" first.
    if (!enough) return json.close('}').out;

    std::vector<std::string> classes, levels, totals, used, left;
    std::vector<bool> red;
    for (const ComparedSummary& plan : comparison.plans) {
        const ComparedSummary& first = comparison.plans.front();
        classes.emplace_back(plan.profile->name);
        // Differences are taken from the first column: levels 30 and 34 give 0 and 4, so only the
        // second shows one. Totals and points left carry no difference and are only marked bold.
        levels.push_back(Differed(std::to_string(plan.level), plan.level - first.level));
        totals.push_back(plan.totalText);
        used.push_back(Differed(std::to_string(plan.pointsUsed), plan.pointsUsed - first.pointsUsed));
        left.push_back(plan.pointsLeftText);
        red.push_back(plan.pointsLeftRed);
    }
    json.key("summary").open('[');
    SummaryRow(json, "Class", classes);
    SummaryRow(json, "Level", levels);
    SummaryRow(json, "Total", totals);
    SummaryRow(json, "Points used", used);
    SummaryRow(json, "Points left", left, red);
    json.close(']').key("lines").open('[');
    bool anyOnly = false;
    for (std::size_t l = 0; l < comparison.lines.size(); ++l) {
        json.open('{').member("caption", comparison.lines[l].caption).member("bold", comparison.lines[l].differs);
        json.key("cells").open('[');
        for (std::size_t p = 0; p < plans.size(); ++p) {
            CellJson(json, comparison, l, p);
            anyOnly = anyOnly || !comparison.lines[l].plans[p].onlyHere.empty();
        }
        json.close(']').close('}');
    }
    // "onlyHere" comes after the lines because its value is known only once every cell has been
    // visited.
    return json.close(']').member("onlyHere", anyOnly).close('}').out;
}

std::string WebComparison::markdown(const WebPlanner& planner) const {
    // The count can be tested on m_columns before the plans are copied, since PlansOf yields one
    // plan per column.
    if (!planner.plan() || m_columns.size() < kFewestCompared) return {};
    return ComparisonMarkdown(ComparePlans(PlansOf(m_columns, *planner.plan())));
}

std::string WebComparison::bbcode(const WebPlanner& planner) const {
    if (!planner.plan() || m_columns.size() < kFewestCompared) return {};
    return ComparisonBBCode(ComparePlans(PlansOf(m_columns, *planner.plan())));
}

}  // namespace skillcalc::web

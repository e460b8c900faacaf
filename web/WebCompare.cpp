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

constexpr std::string_view kFull = "Four plans are compared: remove one to add another.";

std::string Differed(const std::string& text, const std::optional<int>& difference) {
    return difference && *difference != 0 ? text + " (" + SignedDifference(*difference) + ")" : text;
}

std::string SummaryRow(std::string_view caption, const std::vector<std::string>& texts,
                       const std::vector<bool>& red = {}) {
    std::vector<std::string> cells;
    for (std::size_t p = 0; p < texts.size(); ++p)
        cells.push_back(Object({Member("text", Str(texts[p])), Member("bold", Bool(texts[p] != texts.front())),
                                Member("red", Bool(!red.empty() && red[p]))}));
    return Object({Member("caption", Str(caption)), Member("cells", Array(cells))});
}

std::string CellJson(const Comparison& comparison, std::size_t line, std::size_t plan) {
    const ComparedCell& cell = comparison.lines[line].plans[plan];
    const ComparedCell& first = comparison.lines[line].plans.front();
    const bool both = cell.present && first.present;
    const std::string spec = cell.present ? cell.skillText + (cell.enabled ? "" : " off") : "absent";
    return Object({Member("present", Bool(cell.present)),
                   Member("spec", Str(Differed(spec, cell.skillDifference))),
                   Member("specBold", Bool(cell.present != first.present ||
                                           (both && (cell.skill != first.skill || cell.enabled != first.enabled)))),
                   Member("points", Str(cell.present ? Differed(cell.usedText, cell.usedDifference) : "")),
                   Member("pointsBold", Bool(both && cell.used != first.used)),
                   Member("percent", Str(cell.present ? cell.percentText : "")),
                   Member("percentBold", Bool(both && (cell.percentText != first.percentText ||
                                                      cell.percentRed != first.percentRed))),
                   Member("red", Bool(cell.present && cell.percentRed)),
                   Member("spoken", Str(SpokenComparedCell(comparison, line, plan))),
                   Member("onlyHere", Array(Strings(cell.onlyHere)))});
}

}  // namespace

std::string CompareTextsJson(const std::string& className) {
    const ClassEntry* entry = FindClass(className);
    if (!entry) return "null";
    return "{" + Member("title", Str(std::string(entry->profile->name) + " Compare")) + "," + std::string(kCompareTexts);
}

std::string PlanMarkdownOf(const WebPlanner& planner) {
    return planner.plan() ? PlanMarkdown(*planner.plan()) : std::string();
}

std::string PlanBBCodeOf(const WebPlanner& planner) { return planner.plan() ? PlanBBCode(*planner.plan()) : std::string(); }

std::string WebComparison::add(const std::string& code, const std::string& name) {
    if (m_columns.size() >= kMostCompared) return std::string(kFull);
    PlanFromCode plan = ReadPlanCode(code, CatalogueProfiles());
    if (!plan.state) return BriefMessage(plan.error);
    m_columns.push_back({false, name, code, std::move(*plan.state)});
    return {};
}

void WebComparison::remove(int column) {
    if (column < 0 || column >= count() || m_columns[column].shown) return;
    m_columns.erase(m_columns.begin() + column);
}

void WebComparison::makeFirst(int column) {
    if (column <= 0 || column >= count()) return;
    Column moved = std::move(m_columns[column]);
    m_columns.erase(m_columns.begin() + column);
    m_columns.insert(m_columns.begin(), std::move(moved));
}

namespace {

// The columns as the core compares them, the class panel's plan as it is now.
template <typename Columns>
std::vector<PlanToCompare> PlansOf(const Columns& columns, const PlannerState& shown) {
    std::vector<PlanToCompare> plans;
    for (const auto& column : columns) {
        if (column.shown) plans.push_back({"", WritePlanCode(shown).code.value_or(""), shown});
        else plans.push_back({column.name, column.code, column.state});
    }
    return plans;
}

}  // namespace

std::string WebComparison::json(const WebPlanner& planner) const {
    if (!planner.plan()) return "null";
    const std::vector<PlanToCompare> plans = PlansOf(m_columns, *planner.plan());
    const bool enough = plans.size() >= kFewestCompared;
    // With the class panel's plan alone, its column is titled as it would be.
    const Comparison comparison = ComparePlans(enough ? plans : std::vector<PlanToCompare>{plans.front(), plans.front()});
    std::vector<std::string> columns;
    for (std::size_t p = 0; p < plans.size(); ++p)
        columns.push_back(Object({Member("title", Str(ComparedPlanTitle(comparison, p))),
                                  Member("shown", Bool(m_columns[p].shown)),
                                  Member("removable", Bool(!m_columns[p].shown)),
                                  Member("code", Str(plans[p].code))}));
    std::string out = Object({Member("columns", Array(columns)), Member("enough", Bool(enough))});
    if (!enough) return out;

    std::vector<std::string> classes, levels, totals, used, left;
    std::vector<bool> red;
    for (const ComparedSummary& plan : comparison.plans) {
        const ComparedSummary& first = comparison.plans.front();
        classes.emplace_back(plan.profile->name);
        levels.push_back(Differed(std::to_string(plan.level), plan.level - first.level));
        totals.push_back(plan.totalText);
        used.push_back(Differed(std::to_string(plan.pointsUsed), plan.pointsUsed - first.pointsUsed));
        left.push_back(plan.pointsLeftText);
        red.push_back(plan.pointsLeftRed);
    }
    const std::vector<std::string> summary{SummaryRow("Class", classes), SummaryRow("Level", levels),
                                           SummaryRow("Total", totals), SummaryRow("Points used", used),
                                           SummaryRow("Points left", left, red)};
    std::vector<std::string> lines;
    bool anyOnly = false;
    for (std::size_t l = 0; l < comparison.lines.size(); ++l) {
        std::vector<std::string> cells;
        for (std::size_t p = 0; p < plans.size(); ++p) {
            cells.push_back(CellJson(comparison, l, p));
            anyOnly = anyOnly || !comparison.lines[l].plans[p].onlyHere.empty();
        }
        lines.push_back(Object({Member("caption", Str(comparison.lines[l].caption)),
                                Member("bold", Bool(comparison.lines[l].differs)), Member("cells", Array(cells))}));
    }
    out.pop_back();
    return out + "," + Member("summary", Array(summary)) + "," + Member("lines", Array(lines)) + "," +
           Member("onlyHere", Bool(anyOnly)) + "}";
}

std::string WebComparison::markdown(const WebPlanner& planner) const {
    if (!planner.plan() || m_columns.size() < kFewestCompared) return {};
    return ComparisonMarkdown(ComparePlans(PlansOf(m_columns, *planner.plan())));
}

std::string WebComparison::bbcode(const WebPlanner& planner) const {
    if (!planner.plan() || m_columns.size() < kFewestCompared) return {};
    return ComparisonBBCode(ComparePlans(PlansOf(m_columns, *planner.plan())));
}

}  // namespace skillcalc::web

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebPlans.h"

#include "Catalogue.h"
#include "PlanCode.h"
#include "PlanLibrary.h"
#include "StateJson.h"
#include "TextInput.h"

#include <string_view>
#include <vector>

namespace skillcalc::web {

namespace {

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

PlanFile Read(const std::string& text) { return ReadPlanFile(text, CatalogueProfiles()); }

std::string InQuotes(std::string_view name) { return "'" + std::string(name) + "'"; }

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsIgnoringCase(text.substr(i, part.size()), part)) return true;
    return false;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "3 points left", "1 point left", "-10 points left".
std::string PointsLeftWords(const std::string& text) {
    return text + (text == "1" || text == "-1" ? " point left" : " points left");
}

// How a screen reader reads a row of the list.
std::string SpokenPlan(const SavedPlan& plan) {
    return plan.name + ", " + std::string(plan.profile->name) + " level " + std::to_string(plan.level) + ", " +
           PointsLeftWords(plan.pointsLeftText);
}

// A change's answer: the new text when the change was applied.
Json ChangeJson(const PlanFile& file, const PlanChange& change, std::string answer) {
    return {{"text", WritePlanFile(file)},
            {"changed", change.ok() && change.changed},
            {"error", change.error},
            {"answer", change.ok() ? std::move(answer) : change.error},
            {"name", change.name}};
}

}  // namespace

std::string PlansTextsJson() {
    return Dump({
        {"title", "Plans"},
        {"open", "Plans"},
        {"openTitle", "Plans (Ctrl+O)"},
        {"filter", "Filter:"},
        {"filterName", "Filter the plans by name"},
        {"classFilter", "Class:"},
        {"allClasses", "All classes"},
        {"list", "Saved plans"},
        {"columns", {"Name", "Class", "Level", "Points left"}},
        {"problems", "Lines that cannot be read, kept as they are:"},
        {"save", "Save plan\u2026"},
        {"saveTitle", "Save plan (Ctrl+S)"},
        {"openPlan", "Open"},
        {"openPlanTitle", "Open the plan in its class's panel (Enter)"},
        {"rename", "Rename\u2026"},
        {"renameTitle", "Rename (F2)"},
        {"forget", "Delete"},
        {"forgetTitle", "Delete (Del)"},
        {"undo", "Undo delete"},
        {"undoTitle", "Undo delete (Ctrl+Z)"},
        {"copy", "Copy code"},
        {"export", "Export"},
        {"exportTitle", "Download every saved plan as plans.txt"},
        {"import", "Import\u2026"},
        {"importTitle", "Import a plans file, or any text with plan codes in it (or drop it here)"},
        {"fileName", "plans.txt"},
        {"close", "Close"},
        {"nameLabel", "Name:"},
        {"saveDialog", "Save plan"},
        {"saveButton", "Save"},
        {"renameDialog", "Rename plan"},
        {"renameButton", "Rename"},
        {"replaceDialog", "Replace plan"},
        {"replaceButton", "Replace"},
        {"cancel", "Cancel"},
        {"onlyHere",
         "These plans are kept only in this browser: Export saves them as plans.txt, which the desktop program "
         "and the plan tool read."},
        {"persistGranted", "The browser keeps this page's saved plans: it granted persistent storage."},
        {"persistDenied",
         "The browser did not grant persistent storage: it may clear the saved plans when it runs short of space. "
         "Export keeps a copy."},
        {"persistUnknown", "This browser cannot be asked to keep the saved plans: Export keeps a copy."},
        {"noPlanShown", "No plan is shown: open a class's panel to save its plan."},
        {"opened", "Opened '{name}'."},
        {"copied", "Copied the plan code of '{name}'."},
        {"copyFailed", "The plan code of '{name}' was not copied: the browser refused the clipboard."},
        {"restored", "Brought back '{name}'."},
        {"exported", "The saved plans were exported as plans.txt."},
        {"readFailed", "The file could not be read: nothing was imported."},
    });
}

std::string PlansListJson(const std::string& text, const std::string& filter, const std::string& className) {
    const PlanFile file = Read(text);
    const std::string wanted = Trimmed(filter);
    const std::vector<SavedPlan> plans = PlansOf(file);
    Json listed = Json::array();
    for (const SavedPlan& plan : plans) {
        if (!className.empty() && !EqualsIgnoringCase(plan.profile->name, className)) continue;
        if (!ContainsIgnoringCase(plan.name, wanted)) continue;
        listed.push_back({{"name", plan.name},
                          {"class", std::string(plan.profile->name)},
                          {"level", plan.level},
                          {"pointsLeft", plan.pointsLeftText},
                          {"red", plan.pointsLeftRed},
                          {"code", plan.code},
                          {"spoken", SpokenPlan(plan)}});
    }
    Json problems = Json::array();
    for (const PlanFileProblem& problem : ProblemsOf(file))
        problems.push_back({{"line", problem.line},
                            {"reason", problem.reason},
                            {"text", "Line " + std::to_string(problem.line) + ": " + problem.reason},
                            {"lineText", file.lines[problem.line - 1].text}});
    std::string empty;
    if (plans.empty()) empty = "No plan is saved yet: Ctrl+S (or Save plan\u2026) saves the plan of the class panel shown.";
    else if (listed.empty()) empty = "No saved plan matches the filter.";
    return Dump({{"plans", std::move(listed)},
                 {"count", plans.size()},
                 {"problems", std::move(problems)},
                 {"readOnly", file.readOnly},
                 {"empty", empty}});
}

std::string SavePlanJson(const std::string& text, const std::string& name, const std::string& code, bool replace) {
    PlanFile file = Read(text);
    const PlanChange change = SavePlan(file, name, code, replace, CatalogueProfiles());
    Json answer = ChangeJson(file, change, "Saved " + InQuotes(change.name) + ".");
    // A name already held: replacing it is what would save the plan.
    bool clash = false;
    if (!change.ok() && !replace) {
        PlanFile again = Read(text);
        clash = SavePlan(again, name, code, true, CatalogueProfiles()).ok();
    }
    answer["clash"] = clash;
    if (clash) answer["answer"] = change.error + " Replace it?";
    return Dump(answer);
}

std::string RenamePlanJson(const std::string& text, const std::string& oldName, const std::string& newName) {
    PlanFile file = Read(text);
    const PlanChange change = RenamePlan(file, oldName, newName);
    const std::string answer = change.changed ? "Renamed " + InQuotes(Trimmed(oldName)) + " to " + InQuotes(change.name) + "."
                                              : "The name is as it was.";
    return Dump(ChangeJson(file, change, answer));
}

std::string ForgetPlanJson(const std::string& text, const std::string& name) {
    PlanFile file = Read(text);
    std::optional<SavedPlan> removed;
    const PlanChange change = ForgetPlan(file, name, &removed);
    Json answer = ChangeJson(file, change, "Deleted " + InQuotes(change.name) + ": Undo delete (Ctrl+Z) brings it back.");
    answer["code"] = removed ? removed->code : std::string();
    return Dump(answer);
}

std::string ImportPlansJson(const std::string& text, const std::string& given) {
    PlanFile file = Read(text);
    const ImportReport report = ImportPlans(file, given, CatalogueProfiles());
    Json skipped = Json::array();
    for (const PlanFileProblem& problem : report.skipped)
        skipped.push_back({{"line", problem.line},
                           {"reason", problem.reason},
                           {"text", "Line " + std::to_string(problem.line) + " skipped: " + problem.reason}});
    std::string answer;
    if (!report.error.empty()) {
        answer = report.error;
    } else {
        answer = report.saved.empty() ? "No plan was imported" : "Imported " + Counted(report.saved.size(), "plan", "plans");
        if (!report.skipped.empty()) answer += ", " + Counted(report.skipped.size(), "line", "lines") + " skipped";
        for (const std::string& renamed : report.renamed) answer += "; " + renamed;
        answer += ".";
    }
    return Dump({{"text", WritePlanFile(file)},
                 {"changed", !report.saved.empty()},
                 {"error", report.error},
                 {"answer", answer},
                 {"saved", report.saved},
                 {"renamed", report.renamed},
                 {"skipped", std::move(skipped)}});
}

std::string ExportPlansText(const std::string& text) { return WritePlanFile(Read(text)); }

std::string SuggestedPlanName(const std::string& text, const std::string& code) {
    const PlanFromCode plan = ReadPlanCode(code, CatalogueProfiles());
    if (!plan.state) return {};
    return SuggestPlanName(Read(text), *plan.state->profile, plan.state->level);
}

std::string StorageFailure(const std::string& errorName, bool writing) {
    std::string reason;
    if (errorName == "QuotaExceededError") reason = "this browser's storage for the page is full";
    else if (errorName == "SecurityError") reason = "this browser does not let the page store data (a private window, or site data blocked)";
    else if (errorName == "NotFoundError" || errorName == "InvalidStateError")
        reason = "this browser's storage for the page was cleared or closed; try again";
    else reason = "this browser's storage failed (" + (errorName.empty() ? std::string("no reason given") : errorName) + ")";
    if (!writing) return "The saved plans cannot be read: " + reason + ".";
    return "The plans were not saved: " + reason + ". The saved plans are as they were, and the plan shown stays.";
}

}  // namespace skillcalc::web

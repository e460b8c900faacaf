// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebPlans.h"

#include "Catalogue.h"
#include "PlanCode.h"
#include "PlanLibrary.h"
#include "TextInput.h"
#include "WebJson.h"

#include <optional>
#include <string_view>
#include <vector>

namespace skillcalc::web {

namespace {

// Works on the text of a plans file that the caller holds: each operation reads that text, does
// its work on the result and answers in text. Nothing is kept here between calls, so the "text" of
// a change's answer must be stored by the caller and passed to the next call, or the change is
// lost. Saving, renaming and deleting share one answer form, made by ChangeJson; importing builds
// a similar one with its own lists. The JSON is put together as strings with the WebJson helpers,
// so texts must go through Str while numbers and nested arrays go in as they are.
PlanFile Read(const std::string& text) { return ReadPlanFile(text, CatalogueProfiles()); }

std::string InQuotes(std::string_view name) { return "'" + std::string(name) + "'"; }

// Takes off spaces and tabs only; line breaks stay. A text of nothing but blanks becomes empty.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    // Only a count of exactly 1 takes the singular: "1 plan", but "0 plans" and "2 plans".
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A change's answer, with any `more` members: the new text when the change was applied.
std::string ChangeJson(const PlanFile& file, const PlanChange& change, const std::string& answer,
                       std::initializer_list<std::string> more = {}) {
    // "text" is written in all cases, applied or not. "answer" holds the error when the change
    // failed, so the page can show that one member either way, while "error" tells the two cases
    // apart. "changed" is false for a change that was accepted but altered nothing.
    std::string out = Object({Member("text", Str(WritePlanFile(file))),
                              Member("changed", Bool(change.ok() && change.changed)),
                              Member("error", Str(change.error)),
                              Member("answer", Str(change.ok() ? answer : change.error)),
                              Member("name", Str(change.name))});
    // Puts the member in just before the closing brace: {"a":1} with "b":2 becomes {"a":1,"b":2}.
    // The comma is right because the object already has members.
    for (const std::string& member : more) out.insert(out.size() - 1, "," + member);
    return out;
}

// The Plans panel's words, as one constant.
constexpr std::string_view kPlansTexts = R"json({
"title":"Plans","open":"Plans","openTitle":"Plans (Ctrl+O)",
"filter":"Filter:","filterName":"Filter the plans by name","classFilter":"Class:","allClasses":"All classes",
"list":"Saved plans","columns":["Name","Class","Level","Points left"],
"problems":"Lines that cannot be read, kept as they are:",
"save":"Save plan…","saveTitle":"Save plan (Ctrl+S)",
"openPlan":"Open","openPlanTitle":"Open the plan in its class's panel (Enter)",
"rename":"Rename…","renameTitle":"Rename (F2)","forget":"Delete","forgetTitle":"Delete (Del)",
"undo":"Undo delete","undoTitle":"Undo delete (Ctrl+Z)","copy":"Copy code",
"export":"Export","exportTitle":"Download every saved plan as plans.txt",
"import":"Import…","importTitle":"Import a plans file, or any text with plan codes in it (or drop it here)",
"fileName":"plans.txt","close":"Close","nameLabel":"Name:",
"saveDialog":"Save plan","saveButton":"Save","renameDialog":"Rename plan","renameButton":"Rename",
"replaceDialog":"Replace plan","replaceButton":"Replace","cancel":"Cancel",
"onlyHere":"These plans are kept only in this browser: Export saves them as plans.txt, which the desktop program and the plan tool read.",
"persistGranted":"The browser keeps this page's saved plans: it granted persistent storage.",
"persistDenied":"The browser did not grant persistent storage: it may clear the saved plans when it runs short of space. Export keeps a copy.",
"persistUnknown":"This browser cannot be asked to keep the saved plans: Export keeps a copy.",
"noPlanShown":"No plan is shown: open a class's panel to save its plan.",
"opened":"Opened '{name}'.","copied":"Copied the plan code of '{name}'.",
"copyFailed":"The plan code of '{name}' was not copied: the browser refused the clipboard.",
"restored":"Brought back '{name}'.","exported":"The saved plans were exported as plans.txt.",
"readFailed":"The file could not be read: nothing was imported."
})json";

}  // namespace

// The text goes out as it stands: places such as {name} are still in it, for the page to fill.
std::string PlansTextsJson() { return std::string(kPlansTexts); }

std::string PlansListJson(const std::string& text, const std::string& filter, const std::string& className) {
    const PlanFile file = Read(text);
    const std::string wanted = Trimmed(filter);
    // All plans are kept beside the filtered list, because "count" and the choice of the empty
    // message need the number before filtering.
    const std::vector<SavedPlan> plans = PlansOf(file);
    std::vector<std::string> listed;
    for (const SavedPlan& plan : plans) {
        if (!PlanMatchesFilter(plan, wanted, className)) continue;
        listed.push_back(Object({Member("name", Str(plan.name)),
                                 Member("class", Str(plan.profile->name)),
                                 Member("level", std::to_string(plan.level)),
                                 Member("pointsLeft", Str(PlanPointsLeftText(plan))),
                                 Member("red", Bool(plan.pointsLeftRed)),
                                 Member("code", Str(plan.code)),
                                 Member("spoken", Str(PlanListName(plan)))}));
    }
    std::vector<std::string> problems;
    // Problem lines count from 1 and file.lines from 0, hence the minus one when the line's own
    // text is fetched.
    for (const PlanFileProblem& problem : ProblemsOf(file))
        problems.push_back(Object({Member("line", std::to_string(problem.line)),
                                   Member("reason", Str(problem.reason)),
                                   Member("text", Str("Line " + std::to_string(problem.line) + ": " + problem.reason)),
                                   Member("lineText", Str(file.lines[problem.line - 1].text))}));
    std::string empty;
    // An empty list has two causes with different advice: nothing saved at all, or nothing that
    // passes the filter. With at least one plan listed the message stays empty.
    if (plans.empty()) empty = "No plan is saved yet: Ctrl+S (or Save plan\u2026) saves the plan of the class panel shown.";
    else if (listed.empty()) empty = "No saved plan matches the filter.";
    return Object({Member("plans", Array(listed)),
                   Member("count", std::to_string(plans.size())),
                   Member("problems", Array(problems)),
                   Member("readOnly", Str(file.readOnly)),
                   Member("empty", Str(empty))});
}

std::string SavePlanJson(const std::string& text, const std::string& name, const std::string& code, bool replace) {
    PlanFile file = Read(text);
    const PlanChange change = SavePlan(file, name, code, replace, CatalogueProfiles());
    // A name already held: replacing it is what would save the plan.
    bool clash = false;
    // Finds out whether the name was the only obstacle by trying the same save with replacing
    // allowed. A plan code that cannot be saved fails again, so no question is asked about it.
    if (!change.ok() && !replace) {
        // The trial needs its own copy: run on `file`, it would put the replaced plan into the
        // text that is answered, before the user has agreed.
        PlanFile again = Read(text);
        clash = SavePlan(again, name, code, true, CatalogueProfiles()).ok();
    }
    // The question is the refusal followed by "Replace it?", and is empty without a clash. Calling
    // again with `replace` true then carries out the save.
    return ChangeJson(file, change, "Saved " + InQuotes(change.name) + ".",
                      {Member("clash", Bool(clash)), Member("question", Str(clash ? change.error + " Replace it?" : ""))});
}

std::string RenamePlanJson(const std::string& text, const std::string& oldName, const std::string& newName) {
    PlanFile file = Read(text);
    const PlanChange change = RenamePlan(file, oldName, newName);
    // A failed rename also lands in the second text, but ChangeJson then shows the error instead.
    // So "The name is as it was." is seen only when the rename was accepted and nothing differed.
    const std::string answer = change.changed ? "Renamed " + InQuotes(Trimmed(oldName)) + " to " + InQuotes(change.name) + "."
                                              : "The name is as it was.";
    return ChangeJson(file, change, answer);
}

std::string ForgetPlanJson(const std::string& text, const std::string& name) {
    PlanFile file = Read(text);
    // Filled when a plan is taken out. Its code goes into the answer, and with the name that is
    // what SavePlanJson needs to bring the plan back. When nothing was removed the code is empty.
    std::optional<SavedPlan> removed;
    const PlanChange change = ForgetPlan(file, name, &removed);
    return ChangeJson(file, change, "Deleted " + InQuotes(change.name) + ": Undo delete (Ctrl+Z) brings it back.",
                      {Member("code", Str(removed ? removed->code : std::string()))});
}

std::string ImportPlansJson(const std::string& text, const std::string& given) {
    PlanFile file = Read(text);
    const ImportReport report = ImportPlans(file, given, CatalogueProfiles());
    std::vector<std::string> skipped;
    for (const PlanFileProblem& problem : report.skipped)
        skipped.push_back(Object({Member("line", std::to_string(problem.line)),
                                  Member("reason", Str(problem.reason)),
                                  Member("text", Str("Line " + std::to_string(problem.line) + " skipped: " + problem.reason))}));
    std::string answer;
    // An error of the import as a whole replaces the summary; skipped lines are no such error and
    // are only counted in it.
    if (!report.error.empty()) {
        answer = report.error;
    } else {
        // The sentence grows piece by piece. Two plans saved and one line skipped give "Imported 2
        // plans, 1 line skipped."; any renamings follow, each after a semicolon and before the
        // full stop.
        answer = report.saved.empty() ? "No plan was imported" : "Imported " + Counted(report.saved.size(), "plan", "plans");
        if (!report.skipped.empty()) answer += ", " + Counted(report.skipped.size(), "line", "lines") + " skipped";
        for (const std::string& renamed : report.renamed) answer += "; " + renamed;
        answer += ".";
    }
    return Object({Member("text", Str(WritePlanFile(file))),
                   Member("changed", Bool(!report.saved.empty())),
                   Member("error", Str(report.error)),
                   Member("answer", Str(answer)),
                   Member("saved", Array(Strings(report.saved))),
                   Member("renamed", Array(Strings(report.renamed))),
                   Member("skipped", Array(skipped))});
}
// The text is read and written again, not handed back as it came, so an export has the form that
// WritePlanFile gives.
std::string ExportPlansText(const std::string& text) { return WritePlanFile(Read(text)); }

std::string SuggestedPlanName(const std::string& text, const std::string& code) {
    const PlanFromCode plan = ReadPlanCode(code, CatalogueProfiles());
    // A code that cannot be read gives an empty suggestion and no error text.
    if (!plan.state) return {};
    return SuggestPlanName(Read(text), *plan.state->profile, plan.state->level);
}

std::string StorageFailure(const std::string& errorName, bool writing) {
    // Each reason is a clause without a full stop, so that it fits into both sentences below.
    std::string reason;
    // These are the names browsers give their storage exceptions. Another name is shown in
    // parentheses, as in "this browser's storage failed (AbortError)", and an empty one as "no
    // reason given".
    if (errorName == "QuotaExceededError") reason = "this browser's storage for the page is full";
    else if (errorName == "SecurityError") reason = "this browser does not let the page store data (a private window, or site data blocked)";
    else if (errorName == "NotFoundError" || errorName == "InvalidStateError")
        reason = "this browser's storage for the page was cleared or closed; try again";
    else reason = "this browser's storage failed (" + (errorName.empty() ? std::string("no reason given") : errorName) + ")";
    // A failed read ends here; the assurance that the saved plans are as they were belongs to a
    // failed write alone.
    if (!writing) return "The saved plans cannot be read: " + reason + ".";
    return "The plans were not saved: " + reason + ". The saved plans are as they were, and the plan shown stays.";
}

}  // namespace skillcalc::web

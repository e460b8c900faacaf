// SPDX-License-Identifier: GPL-3.0-or-later
// The JavaScript names of the browser edition's planner and catalogue.

#include "WebCompare.h"
#include "WebPath.h"
#include "WebPlanner.h"
#include "WebPlans.h"

#include <emscripten/bind.h>

// Registers the browser edition's functions and two classes with Embind, so that JavaScript
// reaches them through the compiled module under the quoted names. Those names are the page's
// interface: changing a quoted name breaks the scripts that call it, while renaming only the C++
// side does not. A script makes a Planner, acts on it, and passes that same object to a Comparison
// when it wants the plans set side by side. Strings cross the boundary as copies, so an answer
// stays as it was when the object changes later.
EMSCRIPTEN_BINDINGS(skillcalc) {
    using skillcalc::web::WebPlanner;
    emscripten::function("catalogue", &skillcalc::web::CatalogueJson);
    emscripten::function("classWindow", &skillcalc::web::ClassWindowJson);
    emscripten::function("startsWithClass", &skillcalc::web::StartsWithClass);
    emscripten::function("dragPreview", &skillcalc::web::DragPreview);
    emscripten::function("pathTexts", &skillcalc::web::PathTextsJson);
    emscripten::function("briefMessage", &skillcalc::web::BriefMessage);
    emscripten::function("plansTexts", &skillcalc::web::PlansTextsJson);
    emscripten::function("plansList", &skillcalc::web::PlansListJson);
    emscripten::function("savePlan", &skillcalc::web::SavePlanJson);
    emscripten::function("renamePlan", &skillcalc::web::RenamePlanJson);
    emscripten::function("forgetPlan", &skillcalc::web::ForgetPlanJson);
    emscripten::function("importPlans", &skillcalc::web::ImportPlansJson);
    emscripten::function("exportPlans", &skillcalc::web::ExportPlansText);
    emscripten::function("suggestedPlanName", &skillcalc::web::SuggestedPlanName);
    emscripten::function("storageFailure", &skillcalc::web::StorageFailure);
    // An unknown class gives the text "null", which JSON.parse turns into a null value instead of
    // throwing.
    emscripten::function("compareTexts", &skillcalc::web::CompareTextsJson);
    // An object made with new in JavaScript lives in the WebAssembly heap until its delete() is
    // called. The entries from "path" on are free functions, not members: Embind passes the object
    // as their first argument, so planner.markdown() runs PlanMarkdownOf(planner).
    emscripten::class_<WebPlanner>("Planner")
        .constructor<>()
        .function("open", &WebPlanner::open)
        .function("isOpen", &WebPlanner::isOpen)
        .function("chooseLevel", &WebPlanner::chooseLevel)
        .function("stepLevel", &WebPlanner::stepLevel)
        .function("typeLevelText", &WebPlanner::typeLevelText)
        .function("moveSlider", &WebPlanner::moveSlider)
        .function("loadCode", &WebPlanner::loadCode)
        .function("code", &WebPlanner::code)
        .function("codeError", &WebPlanner::codeError)
        .function("table", &WebPlanner::table)
        .function("limitTexts", &WebPlanner::limitTexts)
        .function("spokenNames", &WebPlanner::spokenNames)
        .function("undo", &WebPlanner::undo)
        .function("startHistory", &WebPlanner::startHistory)
        .function("redo", &WebPlanner::redo)
        .function("recorded", &WebPlanner::recorded)
        .function("undoCount", &WebPlanner::undoCount)
        .function("state", &WebPlanner::state)
        .function("explanation", &WebPlanner::explanation)
        .function("path", &skillcalc::web::PathOf)
        .function("pathTable", &skillcalc::web::PathTableOf)
        .function("pathAndChoices", &skillcalc::web::PathAndChoicesOf)
        .function("goal", &skillcalc::web::GoalOf)
        .function("markdown", &skillcalc::web::PlanMarkdownOf)
        .function("bbcode", &skillcalc::web::PlanBBCodeOf);
    using skillcalc::web::WebComparison;
    // The last three calls take a Planner argument, because the comparison stores no state for the
    // shown plan and reads it afresh each time.
    emscripten::class_<WebComparison>("Comparison")
        .constructor<>()
        .function("add", &WebComparison::add)
        .function("remove", &WebComparison::remove)
        .function("makeFirst", &WebComparison::makeFirst)
        .function("count", &WebComparison::count)
        .function("json", &WebComparison::json)
        .function("markdown", &WebComparison::markdown)
        .function("bbcode", &WebComparison::bbcode);
}

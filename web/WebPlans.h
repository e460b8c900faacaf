// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page's saved plans onto the core (PlanLibrary.h). The page keeps the
// text of one plans file in the browser's storage; every change is one of
// these functions over the text as it is stored at that moment, answering
// the new text and what happened. The page reads, calls, writes and draws
// what they answer; it computes nothing.

#include <string>

namespace skillcalc::web {

// The Plans panel's words: captions, button texts, notes and answers that
// need no saved plan to be worded.
std::string PlansTextsJson();

// The list the Plans panel shows of `text`: {"plans": [{"name", "class",
// "level", "pointsLeft", "red", "code", "spoken"}] (those matching `filter`
// in their name, ignoring case, and of class `className` unless it is
// empty), "count" (all plans), "problems": [{"line", "reason", "text", "lineText"}] (every
// unreadable line, whatever the filter), "readOnly" (why the text is never
// changed, or empty), "empty" (the answer when no plan is listed, or empty)}.
std::string PlansListJson(const std::string& text, const std::string& filter, const std::string& className);

// Each change answers {"text" (the new text), "changed", "error", "answer"
// (one line saying what was done, or the error), "name"} and more as noted.
// Saves `code` as `name`; "clash" when only replacing it would save it,
// with the "question" to ask.
std::string SavePlanJson(const std::string& text, const std::string& name, const std::string& code, bool replace);
std::string RenamePlanJson(const std::string& text, const std::string& oldName, const std::string& newName);
// Also "code": the deleted plan's, to bring it back with SavePlanJson.
std::string ForgetPlanJson(const std::string& text, const std::string& name);
// Saves every plan in `given` (a plans file or any text with codes in it);
// also "saved", "renamed" (texts) and "skipped": [{"line", "reason"}].
std::string ImportPlansJson(const std::string& text, const std::string& given);

// The plans file to download: the stored text with every line as it is and
// the header in front where it has none.
std::string ExportPlansText(const std::string& text);

// The name to offer for saving `code` ("Bard 50", "Bard 50 (2)"), or an
// empty text when the code names no plan.
std::string SuggestedPlanName(const std::string& text, const std::string& code);

// The one line the page shows when the browser's storage failed, from the
// DOMException's name: `writing` true for a change, false for reading.
std::string StorageFailure(const std::string& errorName, bool writing);

}  // namespace skillcalc::web

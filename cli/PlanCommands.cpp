// SPDX-License-Identifier: GPL-3.0-or-later
// Saved plans in the plan tool: looking plans up by name, the changes
// (save, forget, rename) as one core operation each on the file as it is
// on disk, and the list of saved plans as text or JSON.

#include "CliTool.h"

#include <algorithm>
#include <cstdint>
#include <ostream>

namespace skillcalc::cli {

namespace {

// Answers plan lookups and makes plan changes through the two store functions, load and change, or
// on the plans held in memory where a function is not set. A lookup loads the file anew, while a
// change hands its operation to the store, which runs it on the file it has just read. Failures
// come back as text for the caller to print; only unreadable lines go straight to the error
// stream. The list that results is laid out as a table or as JSON.
std::string NameInMessage(std::string_view name) { return Quoted(name); }

// Characters, not bytes, so UTF-8 names line up.
std::size_t Width(std::string_view text) {
    // Counts the bytes that start a character: "é" is C3 A9 in UTF-8, and A9 & C0 is 80, so it
    // counts once.
    std::size_t width = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    return width;
}

// Text already wider than `width` comes back unchanged; without the test the unsigned subtraction
// would wrap to a huge count.
std::string Padded(const std::string& text, std::size_t width) {
    const std::size_t has = Width(text);
    return text + std::string(width > has ? width - has : 0, ' ');
}

// The answer when a store is set but the path is empty, as DefaultPlanFilePath returns it when it
// finds no folder to use.
constexpr std::string_view kNoPlansFile =
    "there is no plans file: neither XDG_DATA_HOME nor HOME is set; give --library FILE";

}  // namespace

// `err` is kept by reference for Report, so the stream must outlive this object.
SavedPlans::SavedPlans(std::string path, PlanStoreAccess store, std::ostream& err)
    : path_(std::move(path)), store_(store), err_(err) {}

// Warns once per object, however many times the file is read. The flag is set only when there was
// something to report, so problems that first show up in a later read are still named.
void SavedPlans::Report(const PlanFile& file) {
    if (reported_) return;
    const std::vector<PlanFileProblem> problems = ProblemsOf(file);
    if (problems.empty()) return;
    reported_ = true;
    for (const PlanFileProblem& problem : problems)
        err_ << "skillcalc-cli: " << path_ << " line " << problem.line << " cannot be read and is kept as it is: "
             << problem.reason << "\n";
}

std::string SavedPlans::Unknown(const PlanFile& file, std::string_view name) const {
    std::string text = "no plan is named " + NameInMessage(name) + " in " + path_;
    const std::vector<std::string> closest = ClosestPlanNames(file, name);
    if (closest.empty()) return text + " (--plans lists the saved plans)";
    text += "; did you mean ";
    // Three names are joined as A, B or C. The first index is tested before the last, so a single
    // name gets no "or" in front.
    for (std::size_t i = 0; i < closest.size(); ++i)
        text += (i == 0 ? "" : i + 1 == closest.size() ? " or " : ", ") + NameInMessage(closest[i]);
    return text + "?";
}

SavedPlans::Listed SavedPlans::List() {
    // Comes before the path check, because plans in memory need no path.
    if (!store_.load) return {PlansOf(memory_), {}};
    if (path_.empty()) return {{}, std::string(kNoPlansFile)};
    // With LoadPlanFile as the store, a file that does not exist yet loads as an empty one, so the
    // list is empty rather than a failure.
    const StoredPlans stored = store_.load(path_);
    if (!stored.failure.empty()) return {{}, "cannot read the plans file " + path_ + ": " + stored.failure};
    Report(stored.file);
    return {PlansOf(stored.file), {}};
}

// On success the name is returned as the file holds it, along with the code.
SavedPlans::Found SavedPlans::Code(std::string_view name) {
    if (store_.load && path_.empty()) return {{}, std::string(kNoPlansFile), {}};
    const StoredPlans stored = store_.load ? store_.load(path_) : StoredPlans{memory_, {}};
    if (!stored.failure.empty()) return {{}, "cannot read the plans file " + path_ + ": " + stored.failure, {}};
    Report(stored.file);
    const SavedPlan* plan = FindPlan(stored.file, name);
    if (!plan) return {{}, Unknown(stored.file, name), {}};
    return {plan->code, {}, plan->name};
}

// Returns empty text on success, which includes an operation that had nothing to change.
// `operation` gets a file it may edit; ChangePlanFile writes that back only when the operation
// succeeded and changed something.
std::string SavedPlans::Change(const std::function<PlanChange(PlanFile&)>& operation) {
    if (!store_.change) return operation(memory_).error;
    if (path_.empty()) return std::string(kNoPlansFile);
    const StoredChange stored = store_.change(path_, operation);
    Report(stored.file);
    // A store failure is checked first: the operation may have succeeded in memory while the file
    // could not be written.
    if (!stored.failure.empty()) return stored.failure;
    if (stored.change.ok()) return {};
    // A file in a newer format: say where the plan can go instead.
    return stored.file.readOnly.empty() ? stored.change.error
                                        : stored.change.error + " (" + path_ + "; give another file with --library FILE)";
}

// The operation captures the arguments by reference, so a store has to run it before it returns,
// as ChangePlanFile does. `clashHint` is added only to the refusal of a name already taken.
std::string SavedPlans::Save(std::string_view name, std::string_view code, bool replace, std::string_view clashHint) {
    return Change([&](PlanFile& file) {
        PlanChange change = SavePlan(file, name, code, replace, CatalogueProfiles());
        // The code replays (it was just written), so a valid name was refused for being taken.
        if (!change.ok() && !replace && file.readOnly.empty() && CheckPlanName(name).name)
            change.error += clashHint;
        return change;
    });
}

std::string SavedPlans::Forget(std::string_view name) {
    return Change([&](PlanFile& file) {
        // Looks the plan up first to answer with the closest names. A read-only file skips this,
        // so ForgetPlan's own answer is given and Change can add the advice about another file.
        if (file.readOnly.empty() && !FindPlan(file, name)) return PlanChange{Unknown(file, name), {}, false};
        return ForgetPlan(file, name);
    });
}

std::string SavedPlans::Rename(std::string_view oldName, std::string_view newName) {
    return Change([&](PlanFile& file) {
        // The lookup and the rename run in one operation, so both see the same state of the file.
        // Only the old name is checked here; the new one is left to RenamePlan.
        if (file.readOnly.empty() && !FindPlan(file, oldName)) return PlanChange{Unknown(file, oldName), {}, false};
        return RenamePlan(file, oldName, newName);
    });
}

std::string PlansText(const std::vector<SavedPlan>& plans, bool colour) {
    struct Row {
        std::string name, className, level, pointsLeft, code;
    };
    // The headings are row 0, so they count towards the column widths, and an empty list still
    // prints them.
    std::vector<Row> rows{{"Name", "Class", "Level", "Points left", "Code"}};
    for (const SavedPlan& plan : plans)
        rows.push_back({plan.name, std::string(plan.profile->name), std::to_string(plan.level),
                        RedMarked(plan.pointsLeftText, plan.pointsLeftRed), plan.code});
    // Four widths for five columns: the code comes last and needs no padding.
    std::size_t widths[4] = {};
    for (const Row& row : rows) {
        const std::string* cells[] = {&row.name, &row.className, &row.level, &row.pointsLeft};
        for (std::size_t i = 0; i < 4; ++i) widths[i] = std::max(widths[i], Width(*cells[i]));
    }
    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // Row r shows plans[r - 1] because of the headings.
        const bool red = r > 0 && plans[r - 1].pointsLeftRed;
        std::string points = Padded(row.pointsLeft, widths[3]);
        // Colour goes on after padding, since Width would count the escape bytes. A cell of 4
        // characters in a column of 11 is coloured alone, followed by its 7 plain blanks.
        if (red && colour) points = "\x1b[31m" + row.pointsLeft + "\x1b[0m" + points.substr(row.pointsLeft.size());
        out += Padded(row.name, widths[0]) + "  " + Padded(row.className, widths[1]) + "  " +
               Padded(row.level, widths[2]) + "  " + points + "  " + row.code + "\n";
    }
    return out;
}

// Gives the points left as a plain number, without the red mark of the table; no plans give an
// empty array.
Json PlansJson(const std::vector<SavedPlan>& plans) {
    Json list = Json::array();
    for (const SavedPlan& plan : plans)
        list.push_back({{"name", plan.name},
                        {"class", std::string(plan.profile->name)},
                        {"level", plan.level},
                        {"pointsLeft", static_cast<std::int64_t>(plan.pointsLeft)},
                        {"code", plan.code}});
    return list;
}

}  // namespace skillcalc::cli

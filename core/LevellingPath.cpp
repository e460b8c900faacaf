// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevellingPath.h"

#include "PathTexts.h"
#include "PlanCode.h"
#include "PlanTable.h"

#include <algorithm>
#include <cmath>

namespace skillcalc {

namespace {

// Builds a level-by-level training path to a plan and finds the lowest level at which wanted spec
// levels fit together. The path checks its target first, then raises lines greedily in priority
// order, carrying the points spent and each box's last text from one level to the next. The goal
// search walks the same floored level totals but prices the wanted spec levels in one sum, because
// they are held at once. Both read gates and caps the same way, and a reached goal can be turned
// back into a planner state. Failures travel as text inside the results, so a caller looks at the
// error or the level first.
bool IsClosedAt(const SpecLine& spec, int level) { return spec.gateLevel > 0 && level < spec.gateLevel; }

// The text the line's box shows at this spec and character level.
std::string ShownText(const SpecLine& spec, int skill, int level) {
    // A line without a table gives empty text even when its gate writes the box, so gateText never
    // becomes an arrival; the opening is reported by its own flag.
    if (!spec.abilityTable || IsClosedAt(spec, level)) return {};
    return LookupAbility(*spec.abilityTable, skill);
}

// Every cap and gate the plan must respect at its level, and its budget.
std::string TargetRefusal(const ClassProfile& profile, const PlannerState& target) {
    // The profile is compared by address, so an equal copy is refused too. The size check lets one
    // index serve both line lists below.
    if (target.profile != &profile || target.lines.size() != profile.lines.size())
        return "the plan is not a " + std::string(profile.name) + " plan";
    const int level = target.level;
    if (level < kFirstLevel || level > kLastLevel) return "the plan has no level chosen";
    long long used = 0;
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        const SpecLine& spec = profile.lines[i];
        const int skill = target.lines[i].skill;
        const std::string caption(spec.caption);
        // A closed line may stay at spec level 1, which costs nothing. With a gate at 15, spec
        // level 4 at level 12 is refused because the path skips the line at every level it covers.
        if (IsClosedAt(spec, level) && skill > 1)
            return caption + " holds spec level " + std::to_string(skill) + " but is closed below level " +
                   std::to_string(spec.gateLevel) + ": levelling up to level " + std::to_string(level) +
                   " cannot reach it";
        const Cap cap = LineCap(spec.capRule, level);
        // An empty cap means that the rule sets no limit.
        if (cap && skill > *cap)
            return caption + " holds spec level " + std::to_string(skill) + ", above its cap of " +
                   std::to_string(*cap) + " at level " + std::to_string(level);
        used += SpecCost(skill);
    }
    const long long total = static_cast<long long>(TotalPoints(level, profile.pointsPerLevel));
    if (used > total) {
        const long long over = used - total;
        return "the plan is over budget by " + std::to_string(over) + (over == 1 ? " point" : " points") +
               " at level " + std::to_string(level);
    }
    return {};
}

std::string Points(long long points) { return std::to_string(points) + (points == 1 ? " point" : " points"); }

}  // namespace

std::vector<std::size_t> CompletePriority(const ClassProfile& profile, std::span<const std::size_t> given) {
    const std::size_t count = profile.lines.size();
    std::vector<std::size_t> order;
    order.reserve(count);
    std::vector<bool> taken(count, false);
    // Drops unknown and repeated lines; the range test must come first because taken is indexed by
    // the same value. With four lines, a given order of 2, 9, 2, 0 becomes 2, 0, 1, 3.
    const auto take = [&](std::size_t line) {
        if (line >= count || taken[line]) return;
        taken[line] = true;
        order.push_back(line);
    };
    for (std::size_t line : given) take(line);
    for (std::size_t line = 0; line < count; ++line) take(line);
    return order;
}

// Each level has two passes: the first spends points, the second compares box texts with the level
// before. No line passes its target and the whole target fits the last level's total, so the last
// row reaches every spec level the plan holds.
LevellingPathResult LevellingPath(const ClassProfile& profile, const PlannerState& target,
                                  std::span<const std::size_t> priority) {
    LevellingPathResult path;
    path.error = TargetRefusal(profile, target);
    if (!path.error.empty()) return path;

    const std::vector<std::size_t> order = CompletePriority(profile, priority);
    const std::size_t count = profile.lines.size();
    std::vector<int> skills(count, 1);
    std::vector<std::string> shown(count);  // each box's text at the level before
    std::vector<int> shownSkill(count, 1);  // the spec levels they were looked up for
    int used = 0;
    double total = 14;  // TotalPoints, one level at a time
    path.rows.reserve(static_cast<std::size_t>(target.level - kFirstLevel + 1));
    for (int level = kFirstLevel; level <= target.level; ++level) {
        // The fraction is dropped at every level and not carried on, so one rounding at the end
        // would differ. At 1.5 points per level the totals for levels 6 to 9 are 23, 33, 45 and
        // 58, where a single sum would give 59.
        total = std::floor(total + profile.pointsPerLevel * level);
        // used covers all levels so far, so points saved earlier are available again here.
        int left = static_cast<int>(total) - used;
        for (std::size_t line : order) {
            const SpecLine& spec = profile.lines[line];
            if (IsClosedAt(spec, level)) continue;
            const Cap cap = LineCap(spec.capRule, level);
            // The cap only limits this level; a line held back by it catches up at later levels as
            // the cap allows.
            const int wanted = cap ? std::min(target.lines[line].skill, *cap) : target.lines[line].skill;
            int& skill = skills[line];
            // A step costs the spec level it reaches. With 10 points left, a line at 1 goes to 2,
            // 3 and 4, leaving 8, 5 and then 1; the step to 5 is too dear, and the last point
            // passes to the next line in the order.
            while (skill < wanted && skill + 1 <= left) {
                ++skill;
                left -= skill;
                used += skill;
            }
        }
        PathRow row{level, skills, used, left, {}};
        for (std::size_t line = 0; line < count; ++line) {
            const SpecLine& spec = profile.lines[line];
            const bool opensNow = level == spec.gateLevel && level > kFirstLevel;
            // The opening goes in before the line's abilities, an order ArrivesText depends on. A
            // gate at or below the first level is not reported as an opening.
            if (opensNow) row.arrivals.push_back({line, {}, true});
            // The text changes only with the spec level or when the gate opens.
            if (level != kFirstLevel && !opensNow && skills[line] == shownSkill[line]) continue;
            shownSkill[line] = skills[line];
            std::string now = ShownText(spec, skills[line], level);
            if (now == shown[line]) continue;
            // These views point into shown[line], so that string may be replaced only after the
            // comparison loop has finished.
            const std::vector<std::string_view> before = AbilityItems(shown[line]);
            // Only new items are reported: going from "Shout(1), Song" to "Shout(2), Song" adds
            // just "Shout(2)". Items that disappear leave no arrival.
            for (std::string_view item : AbilityItems(now))
                if (std::find(before.begin(), before.end(), item) == before.end())
                    row.arrivals.push_back({line, std::string(item), false});
            shown[line] = std::move(now);
        }
        path.rows.push_back(std::move(row));
    }
    return path;
}

// Both indices must be in range; the first row is compared with the starting spec level 1.
bool RisesAt(const LevellingPathResult& path, std::size_t r, std::size_t line) {
    const int before = r == 0 ? 1 : path.rows[r - 1].skills[line];
    return path.rows[r].skills[line] > before;
}

// The items are views into the caller's text, which must outlive them. Only spaces are trimmed,
// and empty pieces are dropped, so " A,, B " gives "A" and "B".
std::vector<std::string_view> AbilityItems(std::string_view text) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (!item.empty()) items.push_back(item);
        // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop
        // would never end.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return items;
}

AbilityArrivals AbilityArrivalLevels(const ClassProfile& profile, const LevellingPathResult& path) {
    AbilityArrivals arrivals(profile.lines.size());
    // The gate test matters because a closed line already stands at spec level 1, so a row
    // starting at 1 would otherwise count as reached before the line opens.
    const auto firstLevel = [&](std::size_t line, int lowest) -> std::optional<int> {
        for (const PathRow& row : path.rows)
            if (!IsClosedAt(profile.lines[line], row.level) && row.skills[line] >= lowest) return row.level;
        return std::nullopt;
    };
    for (std::size_t line = 0; line < profile.lines.size(); ++line) {
        const SpecLine& spec = profile.lines[line];
        if (!spec.abilityTable) {
            if (!spec.gateText.empty()) arrivals[line].push_back(firstLevel(line, 1));
            continue;
        }
        // One entry is added per table row, in table order, so both can share an index. A line
        // that jumps from 1 to 5 within a level gives that same level to rows starting at 2 and at
        // 4. A path without rows gives empty entries.
        for (const AbilityRange& range : spec.abilityTable->rows) arrivals[line].push_back(firstLevel(line, range.lowest));
    }
    return arrivals;
}

std::string PathTable(const ClassProfile& profile, const LevellingPathResult& path,
                      std::span<const std::size_t> priority) {
    if (!path.error.empty()) return NoPathText(path) + "\n";
    std::string heading = std::string(profile.name) + " path to level " +
                          std::to_string(path.rows.empty() ? kFirstLevel : path.rows.back().level) + ", priority ";
    // Completing the priority as LevellingPath does makes the heading name the order really used,
    // as long as both get the same priority.
    const std::vector<std::size_t> order = CompletePriority(profile, priority);
    for (std::size_t i = 0; i < order.size(); ++i) heading += (i ? ", " : "") + std::string(profile.lines[order[i]].caption);

    std::vector<std::vector<TableCell>> rows(1);
    // Alignments grow in step with the header cells, one per column: three lines give six columns,
    // counting level, points left and arrivals.
    std::vector<Align> aligns{Align::Right};
    rows[0].push_back({"Level"});
    for (const SpecLine& spec : profile.lines) {
        rows[0].push_back({std::string(spec.caption)});
        aligns.push_back(Align::Right);
    }
    rows[0].push_back({std::string(kPointsLeftColumn)});
    rows[0].push_back({std::string(kArrivesColumn)});
    aligns.push_back(Align::Right);
    aligns.push_back(Align::Left);
    for (const PathRow& row : path.rows) {
        std::vector<TableCell> cells{{std::to_string(row.level)}};
        for (int skill : row.skills) cells.push_back({std::to_string(skill)});
        cells.push_back({std::to_string(row.pointsLeft)});
        cells.push_back({ArrivesText(profile, row)});
        rows.push_back(std::move(cells));
    }
    return heading + "\n\n" + FormatTable(rows, aligns);
}

// An empty wish costs nothing and has no gate or cap to meet, so the search can stop at the first
// level with every line at 1.
GoalResult AbilityGoal(const ClassProfile& profile, std::span<const WantedLevel> wanted) {
    GoalResult goal;
    const std::size_t count = profile.lines.size();
    std::vector<std::optional<int>> want(count);
    // Storing by line index merges repeats and also puts goal.wanted in line order. Wanting 10 and
    // then 14 on one line keeps 14; unknown lines are ignored.
    for (const WantedLevel& w : wanted)
        if (w.line < count) want[w.line] = std::max(want[w.line].value_or(w.skill), w.skill);
    long long cost = 0;
    std::vector<std::string> reasons;
    for (std::size_t line = 0; line < count; ++line) {
        if (!want[line]) continue;
        goal.wanted.push_back({line, *want[line]});
        if (*want[line] < 1) {
            reasons.push_back(std::string(profile.lines[line].caption) + " cannot be below spec level 1");
            continue;
        }
        // Spec level n costs n(n+1)/2 - 1, counted wide enough for any int.
        const long long n = *want[line];
        cost += n * (n + 1) / 2 - 1;
    }
    // Filled before the early return, so even a refused goal has one spec level per line, none
    // below 1.
    goal.skills.assign(count, 1);
    for (const WantedLevel& w : goal.wanted) goal.skills[w.line] = std::max(1, w.skill);
    if (!reasons.empty()) {
        goal.reason = reasons.front();
        return goal;
    }

    const auto holds = [&](int level) {
        for (const WantedLevel& w : goal.wanted) {
            const SpecLine& spec = profile.lines[w.line];
            const Cap cap = LineCap(spec.capRule, level);
            if (IsClosedAt(spec, level) || (cap && w.skill > *cap)) return false;
        }
        return true;
    };
    double total = 14;
    // Levels are tried upwards, so the first that fits is the lowest. At 1 point per level, spec
    // levels 10 and 4 cost 54 + 9 = 63; level 10 has 54 points and level 11 has 65, so if gates
    // and caps allow, the answer is 11 with 2 left.
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        total = std::floor(total + profile.pointsPerLevel * level);
        if (!holds(level) || cost > static_cast<long long>(total)) continue;
        goal.level = level;
        goal.pointsLeft = static_cast<int>(static_cast<long long>(total) - cost);
        return goal;
    }

    // Nothing holds it: say what is missing at the last level.
    for (const WantedLevel& w : goal.wanted) {
        const SpecLine& spec = profile.lines[w.line];
        const std::string caption(spec.caption);
        const Cap cap = LineCap(spec.capRule, kLastLevel);
        // A line closed even at the last level gets only the gate reason, not the cap reason as
        // well.
        if (IsClosedAt(spec, kLastLevel))
            reasons.push_back(caption + " opens only at level " + std::to_string(spec.gateLevel));
        else if (cap && w.skill > *cap)
            reasons.push_back(caption + " " + std::to_string(w.skill) + " is above its cap of " + std::to_string(*cap) +
                              " at level " + std::to_string(kLastLevel));
    }
    // The loop ran to its end, so total now belongs to the last level.
    const long long last = static_cast<long long>(total);
    if (cost > last)
        reasons.push_back("it costs " + Points(cost) + ", " + Points(cost - last) + " more than the " +
                          std::to_string(last) + " of level " + std::to_string(kLastLevel));
    for (std::size_t i = 0; i < reasons.size(); ++i) goal.reason += (i ? "; " : "") + reasons[i];
    return goal;
}

GoalResult AbilityGoal(const ClassProfile& profile, std::span<const WantedLevel> wanted, const PlannerState& plan) {
    // The plan's lines above 1 are wanted too; a line wanted twice takes the
    // higher spec level, so each line ends at the higher of the two.
    std::vector<WantedLevel> held(wanted.begin(), wanted.end());
    // Lines at 1 are left out because wanting them would force their gates open and could push the
    // level up for nothing.
    for (std::size_t line = 0; line < plan.lines.size() && line < profile.lines.size(); ++line)
        if (plan.lines[line].skill > 1) held.push_back({line, plan.lines[line].skill});
    return AbilityGoal(profile, held);
}

bool GoalChangesPlan(const GoalResult& goal, const PlannerState& plan) {
    if (!goal.level) return false;
    // The size test must come before the loop, which uses one index for both lists.
    if (plan.level != *goal.level || plan.lines.size() != goal.skills.size()) return true;
    for (std::size_t line = 0; line < goal.skills.size(); ++line)
        if (plan.lines[line].skill != goal.skills[line]) return true;
    return false;
}

PlannerState GoalPlan(const ClassProfile& profile, const GoalResult& goal) {
    PlannerState state = LoadPlanner(profile);
    if (!goal.level) return state;
    // The level comes before the sliders, whose maxima depend on it and on the points left.
    // ChangeLevel gets the distance from the first level, so level 11 is passed as 5.
    ChangeLevel(state, *goal.level - kFirstLevel);
    for (const WantedLevel& w : goal.wanted) MoveSlider(state, w.line, w.skill);
    return state;
}

std::string GoalPlanCode(const ClassProfile& profile, const GoalResult& goal) {
    return WritePlanCode(GoalPlan(profile, goal)).code.value();
}

std::string GoalAnswerText(const ClassProfile& profile, const GoalResult& goal) {
    if (!goal.level) return "Not reachable: " + goal.reason;
    std::string text = "Reachable at level " + std::to_string(*goal.level) + ": ";
    if (goal.wanted.empty()) text += "every line at 1";
    for (std::size_t i = 0; i < goal.wanted.size(); ++i)
        text += (i ? ", " : "") + std::string(profile.lines[goal.wanted[i].line].caption) + " " +
                std::to_string(goal.wanted[i].skill);
    return text + "; " + Points(goal.pointsLeft) + " to spare";
}

}  // namespace skillcalc

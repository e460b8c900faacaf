/*
 * Builds what a screen reader says for a value box by joining a caption, a fixed phrase and the
 * text already formatted in the planner state, so speech and display agree. The per-line functions
 * share one helper for the "caption phrase: value" pattern. Nothing is kept between calls, so a
 * name has to be built again after the state changes.
 */
#include "AccessibleNames.h"

namespace skillcalc::accessible {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Named(std::string_view caption, const char* what, const std::string& value) {
    return Utf8(caption) + ' ' + QLatin1String(what) + ": " + QString::fromStdString(value);
}

}  // namespace

QString SkillBoxName(std::string_view caption, const LineState& line) {
    return Named(caption, "spec level", line.skillText);
}

QString UsedBoxName(std::string_view caption, const LineState& line) {
    return Named(caption, "points used", line.usedText);
}

QString PercentBoxName(std::string_view caption, const LineState& line) {
    QString name = Named(caption, "percent of total", line.percentText);
    if (line.percentRed) name += " (over 100 percent)";
    return name;
}

QString AbilityBoxName(std::string_view caption, const LineState& line) {
    return Named(caption, "abilities", line.abilityText.empty() ? std::string("none") : line.abilityText);
}

QString PointsLeftName(const PlannerState& state) {
    QString name = "Points left: " + QString::fromStdString(state.pointsLeftText);
    if (state.pointsLeftRed) name += " (over budget)";
    return name;
}

QString TotalPointsName(const PlannerState& state) { return "Total points: " + QString::fromStdString(state.totalText); }

}  // namespace skillcalc::accessible

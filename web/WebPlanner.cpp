// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebPlanner.h"

#include "LimitTexts.h"
#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlanTable.h"
#include "SpokenNames.h"
#include "StateJson.h"
#include "TextInput.h"

#include <cmath>
#include <string_view>

namespace skillcalc::web {

namespace {

// Keeps one plan with its undo history for the page, and writes the plan, the class windows and
// the messages as text. Operations check their arguments and then change m_state, mostly through
// act(), which stores the earlier state as a step when the shown state differs. The plan,
// m_history and m_recorded belong together: open() starts all three afresh, while loadCode() keeps
// the history. Until one of those two succeeds there is no plan, and the operations do nothing.
// The catalogue functions depend on no planner and give the page each class's colours and layout.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A number in hexadecimal, at least `digits` long. Written by hand: the C
// library's formatted printing would bring its floating-point printing into
// the download.
std::string Hex(unsigned value, std::size_t digits) {
    constexpr const char* figures = "0123456789abcdef";
    std::string text;
    // Digits go in at the front, lowest first, until the value is used up and the text is long
    // enough. Hex(0xA, 2) writes "a", then a leading "0", giving "0a"; zero gives "00".
    for (; value != 0 || text.size() < digits; value >>= 4) text.insert(text.begin(), figures[value & 0xF]);
    return text;
}

// &H00BBGGRR& as a CSS colour "#rrggbb".
std::string CssColour(Colour colour) {
    // Red is in the lowest byte, so the bytes come out in reverse: 0x336699 becomes "#996633".
    return "#" + Hex(colour & 0xFF, 2) + Hex((colour >> 8) & 0xFF, 2) + Hex((colour >> 16) & 0xFF, 2);
}

// The WCAG relative luminance of a colour.
double Luminance(unsigned red, unsigned green, unsigned blue) {
    // Undoes the sRGB curve of one channel from 0 to 255, with a straight piece for the darkest
    // values. The weights below add up to 1, so black gives 0 and white gives 1.
    const auto linear = [](unsigned channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The lightest background a text stands on: the grey of the button face.
constexpr double kFaceLuminance = 0.8714;  // #f0f0f0
// The contrast that normal-sized text needs (WCAG 1.4.3), with a margin for rounding.
constexpr double kTextContrast = 4.6;

// For readers who ask for more contrast: the same hue darkened just enough
// to stand out from the button face, or the colour itself where it already does.
std::string StrongerCss(Colour colour) {
    const unsigned red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // Darkens all three channels by one common factor, which keeps the hue, and stops at the first
    // step with enough contrast. Step 0 is the colour itself. Step 255 is black, whose contrast of
    // about 18 passes, so the search ends there at the latest. Pure red passes at step 37, as
    // "#da0000".
    for (int step = 0; step <= 255; ++step) {
        const double factor = (255 - step) / 255.0;
        const auto scaled = [factor](unsigned channel) { return static_cast<unsigned>(std::lround(channel * factor)); };
        const unsigned r = scaled(red), g = scaled(green), b = scaled(blue);
        // The WCAG contrast ratio, with the lighter background on top. It holds once the text's
        // luminance is about 0.150 or less: red 218 gives 0.149 and passes, 219 gives 0.151 and
        // does not.
        if ((kFaceLuminance + 0.05) / (Luminance(r, g, b) + 0.05) >= kTextContrast)
            return CssColour(static_cast<Colour>(r | (g << 8) | (b << 16)));
    }
    return CssColour(kBlack);
}

Json RectJson(const TwipRect& rect) {
    return {{"left", rect.left}, {"top", rect.top}, {"width", rect.width}, {"height", rect.height}};
}

const char* AlignName(TextAlign align) {
    // Right leaves the switch for the return below it, so there is an answer on every way out.
    // With no default case, a compiler can warn when an alignment is added but not named here.
    // FocusName is built the same way, with the slider last.
    switch (align) {
    case TextAlign::Left: return "left";
    case TextAlign::Centre: return "center";
    case TextAlign::Right: break;
    }
    return "right";
}

const char* FocusName(FocusControl control) {
    switch (control) {
    case FocusControl::LevelList: return "levelList";
    case FocusControl::PointsPerLevelText: return "pointsPerLevelText";
    case FocusControl::LevelUp: return "levelUp";
    case FocusControl::LevelDown: return "levelDown";
    case FocusControl::Slider: break;
    }
    return "slider";
}

// The keyboard order of the window: the class's own, else the level list,
// -, + and the sliders top to bottom.
Json FocusOrderJson(const PlannerWindowLayout& layout, std::size_t lineCount) {
    Json order = Json::array();
    // An empty order in the layout means the class has none of its own, so the standard one is
    // made from the number of its lines.
    if (layout.focusOrder.empty()) {
        order.push_back({{"control", "levelList"}});
        order.push_back({{"control", "levelDown"}});
        order.push_back({{"control", "levelUp"}});
        for (std::size_t i = 0; i < lineCount; ++i) order.push_back({{"control", "slider"}, {"line", i}});
        return order;
    }
    for (const FocusStop& stop : layout.focusOrder) {
        Json item{{"control", FocusName(stop.control)}};
        // Only slider stops carry "line"; the other controls exist once in the window and need no
        // index.
        if (stop.control == FocusControl::Slider) item["line"] = stop.line;
        order.push_back(std::move(item));
    }
    return order;
}

Json LevelRowsJson(const LevelRowsLayout& rows) {
    return {
        {"levelLabel", RectJson(rows.levelLabel)},
        {"levelList", RectJson(rows.levelList)},
        {"levelDown", RectJson(rows.levelDown)},
        {"levelUp", RectJson(rows.levelUp)},
        {"pointsPerLevelLabel", RectJson(rows.pointsPerLevelLabel)},
        {"pointsPerLevelText", RectJson(rows.pointsPerLevelText)},
        {"pointsLeftLabel", RectJson(rows.pointsLeftLabel)},
        {"pointsLeft", RectJson(rows.pointsLeft)},
        {"slash", RectJson(rows.slash)},
        {"totalPoints", RectJson(rows.totalPoints)},
    };
}

Json ClassJson(const ClassEntry& entry) {
    const ClassProfile& profile = *entry.profile;
    const PlannerWindowLayout& layout = *entry.layout;
    Json lines = Json::array();
    // The profile's lines and the layout's lines are matched by index, so the layout must hold a
    // place for each line of the profile, in the same order.
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        const SpecLine& spec = profile.lines[i];
        const LineLayout& place = layout.lines[i];
        lines.push_back({
            {"caption", std::string(spec.caption)},
            {"captionColour", CssColour(spec.captionColour)},
            {"captionColourStronger", StrongerCss(spec.captionColour)},
            {"boxColour", CssColour(spec.boxColour)},
            {"boxColourStronger", StrongerCss(spec.boxColour)},
            {"sliderName", std::string(spec.sliderName)},
            {"skillLabelName", std::string(spec.skillLabelName)},
            {"usedLabelName", std::string(spec.usedLabelName)},
            {"percentLabelName", std::string(spec.percentLabelName)},
            {"boxName", std::string(spec.boxName)},
            {"hasExplanation", spec.explanation.has_value()},
            {"captionRect", RectJson(place.caption)},
            {"captionAlign", AlignName(place.captionAlign)},
            {"rowTop", place.rowTop},
            {"box", RectJson(place.box)},
        });
    }
    // Positions and sizes go out in the layout's own units, without scaling. The row height is one
    // constant for all classes; the other measures come from the class's layout.
    return {
        {"name", std::string(profile.name)},
        {"windowCaption", std::string(profile.windowCaption)},
        {"titleText", std::string(profile.titleText)},
        {"pointsPerLevelText", std::string(profile.pointsPerLevelText)},
        {"pointsPerLevelLabel", std::string(profile.pointsPerLevelLabel)},
        {"layout",
         {
             {"clientWidth", layout.clientWidth},
             {"clientHeight", layout.clientHeight},
             {"background", layout.background == WindowBackground::ScrollBar ? "scrollBar" : "default"},
             {"title", RectJson(layout.title)},
             {"titlePointSize", layout.titlePointSize},
             {"levelRows", LevelRowsJson(layout.levelRows)},
             {"skillsHeader", RectJson(layout.skillsHeader)},
             {"explanationHeader", RectJson(layout.explanationHeader)},
             {"block", RectJson(layout.block)},
             {"specHeader", RectJson(layout.specHeader)},
             {"usedHeader", RectJson(layout.usedHeader)},
             {"percentHeader", RectJson(layout.percentHeader)},
             {"rowHeight", kRowHeight},
             {"slider", {{"left", layout.sliderLeft}, {"width", layout.sliderWidth}}},
             {"skill", {{"left", layout.skillLeft}, {"width", layout.skillWidth}}},
             {"used", {{"left", layout.usedLeft}, {"width", layout.usedWidth}}},
             {"percent", {{"left", layout.percentLeft}, {"width", layout.percentWidth}}},
             {"focusOrder", FocusOrderJson(layout, profile.lines.size())},
         }},
        {"lines", std::move(lines)},
    };
}

// How many characters of a user's text a message quotes.
constexpr std::size_t kShownLength = 16;

// A user's text as a message shows it (see Printable), cut after
// kShownLength characters.
std::string ShownText(std::string_view text) { return Printable(text, kShownLength); }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty text is found at every position, so replacing it would never come to an end.
    if (from.empty() || from == to) return;
    // The search goes on behind the text just put in. Otherwise a replacement that contains the
    // searched text, such as "a" by "aa", would be replaced again and again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The core quotes longer texts than the page's messages hold, so each word
// of the code it quoted is quoted again, cut where the page cuts it.
std::string WithUserTextShown(const std::string& code, std::string error) {
    for (const std::string& word : SplitPlanWords(code).words) {
        const std::size_t equals = word.rfind('=');
        // A message may quote the whole word or just one side of its last "=", so for "x=40" the
        // parts "x=40", "x" and "40" are tried. Without an "=" the second part is the word again
        // and the third is empty and skipped. Only the form that Quoted gives is searched for, so
        // the same letters elsewhere in the message stay.
        for (const std::string& part : {word, word.substr(0, equals), equals == std::string::npos ? std::string() : word.substr(equals + 1)})
            if (!part.empty()) ReplaceAll(error, Quoted(part), "'" + ShownText(part) + "'");
    }
    return error;
}

}  // namespace

std::string BriefMessage(const std::string& message) {
    // A list in parentheses ("(classes: Bard, Blademaster, ...)") is what
    // the picker's buttons and the panel's captions already show.
    std::string brief = message;
    for (std::size_t open = brief.find(" ("); open != std::string::npos; open = brief.find(" (", open + 1)) {
        const std::size_t close = brief.find(')', open);
        // A parenthesis that is never closed is left as it stands, with all that follows it.
        if (close == std::string::npos) break;
        // A comma and a space inside mark a list; other parentheses stay. The space in front goes
        // too, so "No such class (classes: Bard, Blademaster)." becomes "No such class." without a
        // gap before the full stop.
        if (brief.substr(open, close - open).find(", ") != std::string::npos) brief.erase(open, close + 1 - open);
    }
    return brief;
}

std::string CatalogueJson() {
    Json classes = Json::array();
    for (const ClassEntry& entry : Catalogue()) classes.push_back(std::string(entry.profile->name));
    Json levels = Json::array();
    // An entry's position is the index that chooseLevel takes.
    for (int i = 0; i < kLevelCount; ++i) levels.push_back(LevelEntryText(i));
    return Dump({
        {"classes", std::move(classes)},
        {"levelEntries", std::move(levels)},
        {"colours",
         {{"warning", CssColour(kWarningRed)},
          {"warningStronger", StrongerCss(kWarningRed)},
          {"normal", CssColour(kBlack)},
          {"title", CssColour(kBlue)}}},
    });
}

std::string ClassWindowJson(const std::string& className) {
    const ClassEntry* entry = FindClass(className);
    return entry ? Dump(ClassJson(*entry)) : "null";
}

// The caller must have made sure that a plan is open, and the action must leave one, since m_state
// is read on both sides of it. The copy is taken before the action because the action changes the
// plan in place. An action that leaves the shown state the same makes no step, so undo does not
// stop at places where nothing seems to happen.
template <typename Action>
void WebPlanner::act(Action action) {
    PlannerState before = *m_state;
    action();
    m_recorded = !SameShownState(before, *m_state);
    if (m_recorded) RecordAction(m_history, std::move(before));
}

bool WebPlanner::open(const std::string& className) {
    const ClassEntry* entry = FindClass(className);
    // The name is looked up before anything is touched, so an unknown class leaves plan and
    // history as they are.
    if (!entry) return false;
    m_state = LoadPlanner(*entry->profile);
    // The old steps hold plans from before; if they stayed, undo could bring back a plan of the
    // class just left.
    ClearHistory(m_history);
    m_recorded = false;
    return true;
}

void WebPlanner::chooseLevel(int index) {
    // Cleared first, because act() does not run for a refused index or without a plan, and
    // recorded() would then still report an earlier step. The other operations do the same.
    m_recorded = false;
    if (m_state && index >= 0 && index < kLevelCount) act([&] { ChangeLevel(*m_state, index); });
}

void WebPlanner::stepLevel(int direction) {
    m_recorded = false;
    // Just one level down or up; 0 and larger steps are ignored.
    if (m_state && (direction == -1 || direction == 1)) act([&] { StepLevel(*m_state, direction); });
}

void WebPlanner::typeLevelText() {
    // Typing is no step of its own.
    m_recorded = false;
    // Changes the state without act(), so the cleared selection is part of the state that the next
    // action saves.
    if (m_state) ClearLevelSelection(*m_state);
}

bool WebPlanner::moveSlider(int line, int value) {
    m_recorded = false;
    bool accepted = false;
    // The sign is tested before the cast, which would turn -1 into a huge line number. Whether the
    // move was accepted and whether it became a step are separate answers: the first is
    // MoveSlider's, the second depends on the shown state.
    if (m_state && line >= 0) act([&] { accepted = MoveSlider(*m_state, static_cast<std::size_t>(line), value); });
    return accepted;
}

void WebPlanner::startHistory() {
    ClearHistory(m_history);
    m_recorded = false;
}

bool WebPlanner::undo() {
    // Going back or forward moves within the history and adds no step, so recorded() is false
    // after it even when the plan changed.
    m_recorded = false;
    return m_state && Undo(m_history, *m_state);
}

bool WebPlanner::redo() {
    m_recorded = false;
    return m_state && Redo(m_history, *m_state);
}

std::string DragPreview(int skill) { return DragPreviewText(skill); }

std::string WebPlanner::limitTexts() const {
    if (!m_state) return "null";
    Json sliders = Json::array();
    for (std::size_t i = 0; i < m_state->lines.size(); ++i) sliders.push_back(SliderLimitText(*m_state, i));
    return Dump({{"sliders", std::move(sliders)}, {"pointsLeft", PointsLeftTooltip(*m_state)}});
}

std::string WebPlanner::spokenNames() const {
    if (!m_state) return "null";
    Json lines = Json::array();
    // Captions come from the class profile and values from the plan, both at the same line index,
    // which is also the entry's place in "lines".
    for (std::size_t i = 0; i < m_state->lines.size(); ++i) {
        const std::string_view caption = m_state->profile->lines[i].caption;
        const LineState& line = m_state->lines[i];
        lines.push_back({{"skill", SkillBoxName(caption, line)},
                         {"used", UsedBoxName(caption, line)},
                         {"percent", PercentBoxName(caption, line)},
                         {"abilities", AbilityBoxName(caption, line)}});
    }
    return Dump({{"levelField", kLevelFieldName},
                 {"levelDown", kLevelDownName},
                 {"levelUp", kLevelUpName},
                 {"pointsPerLevel", kPointsPerLevelName},
                 {"pointsLeft", PointsLeftName(*m_state)},
                 {"total", TotalPointsName(*m_state)},
                 {"lines", std::move(lines)}});
}

bool StartsWithClass(const std::string& text) { return StartsWithClassName(text); }

std::string WebPlanner::loadCode(const std::string& code) {
    m_recorded = false;
    PlanFromCode plan = ReadPlanCode(code);
    // The code is read into a plan of its own, so a bad one is answered before the current plan is
    // touched.
    if (!plan.state) return WithUserTextShown(code, plan.error);
    // Over an open plan the swap is one step, and since the history is kept, undo can return to
    // the earlier plan even when the code names another class. With no plan open there is no
    // earlier state to save, so the new plan is put in directly and recorded() stays false.
    if (m_state) {
        act([&] { m_state = std::move(plan.state); });
    } else {
        m_state = std::move(plan.state);
    }
    return {};
}

// The code is written anew on each call, as it is in codeError(), so the two agree as long as no
// operation comes between them.
std::string WebPlanner::code() const { return m_state ? WritePlanCode(*m_state).code.value_or("") : std::string(); }

std::string WebPlanner::codeError() const { return m_state ? WritePlanCode(*m_state).error : std::string(); }

std::string WebPlanner::table() const { return m_state ? PlanTable(*m_state) : std::string(); }

std::string WebPlanner::state() const { return m_state ? Dump(StateJson(*m_state)) : "null"; }

std::string WebPlanner::explanation(int line) const {
    // Without a plan, or for a negative line, the answer is still an explanation object and not
    // "null", so the page reads one shape in all cases.
    if (!m_state || line < 0) return Dump(ExplanationJson(std::nullopt));
    return Dump(ExplanationJson(ShowExplanation(*m_state, static_cast<std::size_t>(line))));
}

}  // namespace skillcalc::web

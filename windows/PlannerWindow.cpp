// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerWindow.h"

#include "AbilityBox.h"
#include "AccessibleRoles.h"
#include "BorderedLabel.h"
#include "CompareWindow.h"
#include "LevelFieldAccessible.h"
#include "LimitTexts.h"
#include "Look.h"
#include "PathWindow.h"
#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlanLibrary.h"
#include "PlanMenu.h"
#include "PlanNameDialog.h"
#include "PlanPaste.h"
#include "PlanPicture.h"
#include "PlanPosting.h"
#include "PlanStore.h"
#include "PlanTable.h"
#include "PlansWindow.h"
#include "QtText.h"
#include "SliderThumb.h"
#include "SpokenNames.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardPaths>
#include <QToolTip>

#include <array>

namespace skillcalc {

namespace {

Qt::Alignment ToQt(TextAlign align) {
    switch (align) {
    case TextAlign::Left: return Qt::AlignLeft;
    case TextAlign::Centre: return Qt::AlignHCenter;
    case TextAlign::Right: break;
    }
    return Qt::AlignRight;
}

QLabel* MakeLabel(QWidget* parent, std::string_view text, const TwipRect& rect, Qt::Alignment align,
                  const QFont& font = look::SansFont()) {
    auto* label = new QLabel(ToQString(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignTop);
    label->setFont(font);
    look::Place(*label, rect);
    return label;
}

// A value box: a right-aligned number in a bordered label.
QLabel* MakeValueBox(QWidget* parent, std::string_view name, const TwipRect& rect, bool bold = false) {
    auto* label = new BorderedLabel(parent);
    label->setObjectName(ToQString(name));
    label->setFont(look::SansFont(8.25, bold));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    look::Place(*label, rect);
    return label;
}

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

void SetWarning(QLabel& label, bool red) {
    SetTextColour(label, look::ToQColor(red ? kWarningRed : kBlack));
}

// Renames only on a change, so a redraw that changes nothing tells a screen
// reader nothing.
void SetName(QWidget& widget, const std::string& spoken) {
    const QString name = QString::fromStdString(spoken);
    if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

// The same for a description: a screen reader speaks the focused control's
// description anew whenever it changes.
void SetDescription(QWidget& widget, const std::string& spoken) {
    const QString description = QString::fromStdString(spoken);
    if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

// The window's own keys. They work wherever the focus is in the window, so
// the text fields must let them through rather than take them as their own
// copy, paste and undo.
const std::array<QKeySequence, 6>& WindowKeys() {
    static const std::array<QKeySequence, 6> keys{
        QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
        QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_Z),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
    return keys;
}

// The index of the pressed key in WindowKeys(), or the count when it is none of them.
std::size_t WindowKeyIndex(const QKeyEvent& event) {
    const QKeySequence pressed(event.keyCombination());
    std::size_t index = 0;
    while (index < WindowKeys().size() && WindowKeys()[index] != pressed) ++index;
    return index;
}

bool IsWindowKey(const QKeyEvent& event) { return WindowKeyIndex(event) < WindowKeys().size(); }

// The index in WindowKeys() from which the keys change the plan (paste, undo, redo).
constexpr std::size_t kFirstChangingKey = 2;

}  // namespace

PlannerWindow::PlannerWindow(const ClassEntry& entry, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_profile(*entry.profile),
      m_layout(*entry.layout),
      m_state(LoadPlanner(*entry.profile)) {
    InstallAccessibleRoles();
    setObjectName(QStringLiteral("frm") + ToQString(m_profile.name));
    setWindowTitle(ToQString(m_profile.windowCaption));
    setAttribute(Qt::WA_DeleteOnClose);  // closing the window discards it and its plan
    setFixedSize(look::ToPixels(m_layout.clientWidth, m_layout.clientHeight));
    if (m_layout.background == WindowBackground::ScrollBar) {
        QPalette background = palette();
        background.setColor(QPalette::Window, background.color(QPalette::Button));
        setPalette(background);
        setAutoFillBackground(true);
    }
    setFont(look::SansFont());

    QLabel* title = MakeLabel(this, m_profile.titleText, m_layout.title, Qt::AlignHCenter,
                              look::SerifFont(m_layout.titlePointSize, true, true));
    title->setObjectName("lblTitle");
    SetTextColour(*title, look::ToQColor(kBlue));

    buildLevelAndPoints();
    buildHeaders();
    buildRows();
    applyFocusOrder();
    buildShortcuts();
    buildMenuKeys();
    // A plan picture dropped here opens its plan, as a pasted code does.
    AcceptPlanPictures(*this, dynamic_cast<ClassWindowHost*>(owner));
    redraw();
}

void PlannerWindow::buildLevelAndPoints() {
    MakeLabel(this, "Level:", m_layout.levelRows.levelLabel, Qt::AlignRight)->setObjectName("Label1");

    LevelFieldAccessible::InstallFor("cmbLevel");
    m_level = new QComboBox(this);
    m_level->setObjectName("cmbLevel");
    m_level->setEditable(true);
    m_level->setInsertPolicy(QComboBox::NoInsert);
    m_level->setCompleter(nullptr);
    m_level->setMaxVisibleItems(12);
    m_level->setAccessibleName(ToQString(kLevelFieldName));
    for (int i = 0; i < kLevelCount; ++i) m_level->addItem(QString::fromStdString(LevelEntryText(i)));
    // Typed text never chooses a level: only an entry picked from the list
    // (or with the arrow keys) does. The combo box would otherwise select a
    // matching entry when editing ends.
    disconnect(m_level->lineEdit(), &QLineEdit::editingFinished, m_level, nullptr);
    disconnect(m_level->lineEdit(), &QLineEdit::returnPressed, m_level, nullptr);
    m_level->lineEdit()->setAccessibleName(ToQString(kLevelFieldName));
    // The window's own menu, not the field's, opens on a right click here too.
    m_level->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    look::Place(*m_level, m_layout.levelRows.levelList);
    m_level->installEventFilter(this);
    // With the list dropped down its entries have the keys: the window's keys
    // are taken from them too.
    m_level->view()->installEventFilter(this);
    connect(m_level, &QComboBox::activated, this, &PlannerWindow::chooseLevel);
    connect(m_level->lineEdit(), &QLineEdit::textEdited, this, &PlannerWindow::typeLevelText);

    m_levelDown = new QPushButton("-", this);
    m_levelDown->setObjectName("cmdLevelDown");
    m_levelDown->setAccessibleName(ToQString(kLevelDownName));
    look::Place(*m_levelDown, m_layout.levelRows.levelDown);
    m_levelDown->installEventFilter(this);
    connect(m_levelDown, &QPushButton::clicked, this, [this] { stepLevel(-1); });

    m_levelUp = new QPushButton("+", this);
    m_levelUp->setObjectName("cmdLevelUp");
    m_levelUp->setAccessibleName(ToQString(kLevelUpName));
    look::Place(*m_levelUp, m_layout.levelRows.levelUp);
    m_levelUp->installEventFilter(this);
    connect(m_levelUp, &QPushButton::clicked, this, [this] { stepLevel(+1); });

    MakeLabel(this, m_profile.pointsPerLevelLabel, m_layout.levelRows.pointsPerLevelLabel, Qt::AlignRight)
        ->setObjectName("label2_0");
    m_pointsPerLevel = new QLineEdit(ToQString(m_profile.pointsPerLevelText), this);
    m_pointsPerLevel->setObjectName("Text1");
    m_pointsPerLevel->setAccessibleName(ToQString(kPointsPerLevelName));
    m_pointsPerLevel->setReadOnly(true);
    m_pointsPerLevel->setFocusPolicy(Qt::ClickFocus);
    QPalette menuColour = m_pointsPerLevel->palette();
    menuColour.setColor(QPalette::Base, menuColour.color(QPalette::Window));
    m_pointsPerLevel->setPalette(menuColour);
    m_pointsPerLevel->setTextMargins(0, 0, 0, 0);
    m_pointsPerLevel->installEventFilter(this);
    look::Place(*m_pointsPerLevel, m_layout.levelRows.pointsPerLevelText);

    MakeLabel(this, "Points Left:", m_layout.levelRows.pointsLeftLabel, Qt::AlignRight)->setObjectName("label2_1");
    m_pointsLeft = MakeValueBox(this, "lblPointsLeft", m_layout.levelRows.pointsLeft);
    QLabel* slash = MakeLabel(this, "/", m_layout.levelRows.slash, Qt::AlignLeft);
    slash->setObjectName("Label17");
    HideFromAssistiveTechnology(*slash);  // the boxes on either side name themselves
    m_total = MakeValueBox(this, "lblTotalPoints", m_layout.levelRows.totalPoints);
}

void PlannerWindow::buildHeaders() {
    MakeLabel(this, "Skills Available", m_layout.skillsHeader, Qt::AlignHCenter);
    MakeLabel(this, "(Click for an explanation)", m_layout.explanationHeader, Qt::AlignLeft,
              look::SansFont(8.25, false, true));

    m_block = new QFrame(this);
    m_block->setObjectName("fraStats");
    m_block->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_block->setAccessibleName(ToQString(kLineBlockName));
    look::Place(*m_block, m_layout.block);

    MakeLabel(m_block, "Specialization Level", m_layout.specHeader, Qt::AlignHCenter, look::SansFont(8.25, true));
    MakeLabel(m_block, "Pts Used", m_layout.usedHeader, Qt::AlignLeft);
    MakeLabel(m_block, "%", m_layout.percentHeader, Qt::AlignHCenter)->setAccessibleName(ToQString(kPercentHeaderName));
}

void PlannerWindow::buildRows() {
    const auto& lines = m_profile.lines;
    m_rows.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SpecLine& spec = lines[i];
        const LineLayout& place = m_layout.lines[i];
        Row& row = m_rows[i];

        row.caption = MakeLabel(m_block, spec.caption, place.caption, ToQt(place.captionAlign));
        // Taller caption labels hold two-line captions; a one-row label keeps
        // its caption on one line rather than wrapping it out of sight.
        row.caption->setWordWrap(place.caption.height > kRowHeight);
        SetTextColour(*row.caption, look::ToQColor(spec.captionColour));

        row.slider = new QSlider(Qt::Horizontal, m_block);
        row.slider->setObjectName(ToQString(spec.sliderName));
        // The caption names the slider; its value interface gives the spec level.
        row.slider->setAccessibleName(ToQString(spec.caption));
        row.slider->installEventFilter(this);
        row.slider->setRange(1, 2);
        row.slider->setSingleStep(1);
        row.slider->setPageStep(1);
        // A drag is one move, taken when the thumb is released.
        row.slider->setTracking(false);
        look::Place(*row.slider, {m_layout.sliderLeft, place.rowTop, m_layout.sliderWidth, kRowHeight});
        connect(row.slider, &QSlider::valueChanged, this, [this, i](int value) { moveSlider(i, value); });
        connect(row.slider, &QSlider::sliderMoved, this, [this, i](int value) { previewDrag(i, value); });
        connect(row.slider, &QSlider::sliderReleased, this, [] { QToolTip::hideText(); });
        // The style draws a disabled slider much like an enabled one: fade a
        // closed line's slider so it reads as closed.
        auto* fade = new QGraphicsOpacityEffect(row.slider);
        fade->setOpacity(0.45);
        fade->setEnabled(false);
        row.slider->setGraphicsEffect(fade);

        row.skill = MakeValueBox(m_block, spec.skillLabelName,
                                 {m_layout.skillLeft, place.rowTop, m_layout.skillWidth, kRowHeight}, true);
        row.used = MakeValueBox(m_block, spec.usedLabelName,
                                {m_layout.usedLeft, place.rowTop, m_layout.usedWidth, kRowHeight});
        row.percent = MakeValueBox(m_block, spec.percentLabelName,
                                   {m_layout.percentLeft, place.rowTop, m_layout.percentWidth, kRowHeight});

        row.box = new AbilityBox(this);
        row.box->setObjectName(ToQString(spec.boxName));
        row.box->setFont(look::SmallFont(6.75));
        row.box->setWordWrap(true);
        row.box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetTextColour(*row.box, look::ToQColor(spec.boxColour));
        look::Place(*row.box, place.box);
        if (spec.explanation) {
            row.box->setExplains(true);
            row.box->setAccessibleDescription(QString::fromStdString(AbilityBoxDescription(spec.caption)));
            connect(row.box, &AbilityBox::clicked, this, [this, i] { showExplanation(i); });
        }
    }
}

void PlannerWindow::applyFocusOrder() {
    std::vector<QWidget*> order;
    if (m_layout.focusOrder.empty()) {
        order = {m_level, m_levelDown, m_levelUp};
        for (const Row& row : m_rows) order.push_back(row.slider);
    } else {
        for (const FocusStop& stop : m_layout.focusOrder) {
            switch (stop.control) {
            case FocusControl::LevelList: order.push_back(m_level); break;
            case FocusControl::PointsPerLevelText:
                m_pointsPerLevel->setFocusPolicy(Qt::StrongFocus);
                order.push_back(m_pointsPerLevel);
                break;
            case FocusControl::LevelUp: order.push_back(m_levelUp); break;
            case FocusControl::LevelDown: order.push_back(m_levelDown); break;
            case FocusControl::Slider: order.push_back(m_rows.at(static_cast<std::size_t>(stop.line)).slider); break;
            }
        }
    }
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    m_level->setFocus();
}

void PlannerWindow::buildShortcuts() {
    for (std::size_t i = 0; i < WindowKeys().size(); ++i)
        connect(new QShortcut(WindowKeys()[i], this), &QShortcut::activated, this, [this, i] { pressPlanKey(i); });
}

void PlannerWindow::pressPlanKey(std::size_t index) {
    // In the order of WindowKeys().
    static constexpr std::array<void (PlannerWindow::*)(), 6> actions{
        &PlannerWindow::copyCode, &PlannerWindow::copyTable, &PlannerWindow::paste,
        &PlannerWindow::undo,     &PlannerWindow::redo,      &PlannerWindow::redo};
    (this->*actions.at(index))();
}

void PlannerWindow::buildMenuKeys() {
    connect(new QShortcut(kPathKey, this), &QShortcut::activated, this, &PlannerWindow::openPath);
    connect(new QShortcut(kSavePlanKey, this), &QShortcut::activated, this, &PlannerWindow::savePlan);
    connect(new QShortcut(kPlansKey, this), &QShortcut::activated, this, &PlannerWindow::openPlans);
    connect(new QShortcut(kCompareKey, this), &QShortcut::activated, this, &PlannerWindow::openCompare);
    connect(new QShortcut(kSavePictureKey, this), &QShortcut::activated, this, &PlannerWindow::savePicture);
    // The context menu from the keyboard, at the focused control.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] {
            QWidget* focus = focusWidget() ? focusWidget() : this;
            ShowPlanMenu(*this, focus->mapToGlobal(focus->rect().center()));
        });
}

void PlannerWindow::contextMenuEvent(QContextMenuEvent* event) { ShowPlanMenu(*this, event->globalPos()); }

PathWindow* PlannerWindow::pathWindow() const { return m_path; }

CompareWindow* PlannerWindow::compareWindow() const { return m_compare; }

void PlannerWindow::openCompare() {
    if (!m_compare) m_compare = new CompareWindow(*this);
    m_compare->showBeside();
}

PlansWindow* PlannerWindow::plansWindow() const { return m_plans; }

void PlannerWindow::openPlans() {
    if (auto* host = dynamic_cast<ClassWindowHost*>(parentWidget())) {
        host->showPlans();
        return;
    }
    if (!m_plans) m_plans = new PlansWindow(nullptr, this, this);
    m_plans->showBeside(*this, nullptr);
}

namespace {

void TellNotSaved(QWidget* parent, const QString& why) {
    QMessageBox box(QMessageBox::Warning, "Plan not saved", why, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText("The plan stays in its window.");
    box.exec();
}

}  // namespace

void PlannerWindow::savePlan() {
    if (thumbHeld()) return;
    const PlanCodeText written = WritePlanCode(m_state);
    if (!written.code) {
        TellNotSaved(this, QString::fromStdString(written.error));
        return;
    }
    const PlanStore store;
    const PlanFileRead now = store.read();
    if (!now.failure.isEmpty()) {
        TellNotSaved(this, QString::fromStdString(PlanFileFailure(store.path().toStdString(), now.failure.toStdString())));
        return;
    }
    QString suggestion = QString::fromStdString(SuggestPlanName(now.file, m_profile, m_state.level));
    for (;;) {
        const std::optional<QString> typed = AskPlanName(this, "Save plan", suggestion, "Save");
        if (!typed) return;
        suggestion = *typed;
        const PlanName checked = CheckPlanName(typed->toStdString());
        if (!checked.name) {
            TellNotSaved(this, QString::fromStdString(checked.error));
            continue;
        }
        bool replace = false;
        // The file as it is now: another program may have saved meanwhile.
        const PlanFileRead latest = store.read();
        if (const SavedPlan* held = FindPlan(latest.file, *checked.name)) {
            QMessageBox ask(QMessageBox::Question, "Replace plan",
                            "A plan named '" + ToQString(held->name) + "' is saved already. Replace it?",
                            QMessageBox::Yes | QMessageBox::No, this);
            ask.setTextFormat(Qt::PlainText);
            ask.setDefaultButton(QMessageBox::No);
            if (ask.exec() != QMessageBox::Yes) continue;
            replace = true;
        }
        const QString failure = store.change([&](PlanFile& file) {
            return SavePlan(file, *checked.name, *written.code, replace, CatalogueProfiles());
        });
        if (!failure.isEmpty()) TellNotSaved(this, failure);
        return;
    }
}

void PlannerWindow::openPath() {
    if (!m_path) m_path = new PathWindow(*this);
    m_path->showBeside();
}

bool PlannerWindow::eventFilter(QObject* watched, QEvent* event) {
    // The dropped-down level list: the window's shortcuts do not reach it,
    // and it would take Ctrl+C as copying its highlighted entry. A key that
    // changes the plan closes the list first, so the field shows the plan.
    if (watched == m_level->view() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const std::size_t key = WindowKeyIndex(*static_cast<QKeyEvent*>(event));
        if (key >= WindowKeys().size()) return QWidget::eventFilter(watched, event);
        event->accept();  // the key comes as a key press, not as a shortcut
        if (event->type() == QEvent::KeyPress) {
            if (key >= kFirstChangingKey) m_level->hidePopup();
            pressPlanKey(key);
        }
        return true;
    }
    // Shift+F1 shows the focused control's tip once F1 is released (on some
    // platforms a key released while a tip is shown takes it away again).
    // The next key other than a modifier takes it away: the key may change
    // what the tip says.
    if (watched != m_level->view() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        if (key.key() == Qt::Key_F1 && press && key.modifiers() == Qt::ShiftModifier) {
            m_keyboardTipPending = true;
            return true;
        }
        if (key.key() == Qt::Key_F1 && !press && m_keyboardTipPending) {
            if (!key.isAutoRepeat()) {
                m_keyboardTipPending = false;
                showKeyboardTip(watched);
            }
            return true;
        }
        if (press) {
            m_keyboardTipPending = false;
            if (key.key() < Qt::Key_Shift || key.key() > Qt::Key_ScrollLock) QToolTip::hideText();
        }
    }
    // Left unaccepted, the window's keys reach its shortcuts even from the
    // level field and the points-per-level box.
    if (event->type() == QEvent::ShortcutOverride && IsWindowKey(*static_cast<QKeyEvent*>(event))) return true;
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        if (pressed == kCompareKey || pressed == kSavePictureKey) return true;
    }
    // F1 on a focused slider opens its line's explanation, as a click on the
    // line's ability box does.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].slider != watched) continue;
            showExplanation(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

template <typename Action>
void PlannerWindow::act(Action action) {
    PlannerState before = m_state;
    // The field as the user last saw it: choosing an entry has already
    // changed its text by the time the action runs.
    const QString fieldText = m_shownFieldText;
    action();
    if (!SameShownState(before, m_state)) {
        RecordAction(m_history, std::move(before));
        m_fieldTexts.redo.clear();
        m_fieldTexts.undo.push_back(fieldText);
        // The history forgets its oldest steps past its capacity; so do the texts.
        while (m_fieldTexts.undo.size() > m_history.undo.size()) m_fieldTexts.undo.pop_front();
    }
    redraw();
}

void PlannerWindow::chooseLevel(int index) {
    act([&] { ChangeLevel(m_state, index); });
}

void PlannerWindow::typeLevelText() {
    // Typing is no step of its own.
    ClearLevelSelection(m_state);
    redraw();
}

void PlannerWindow::stepLevel(int direction) {
    act([&] { StepLevel(m_state, direction); });
}

void PlannerWindow::moveSlider(std::size_t line, int value) {
    act([&] { MoveSlider(m_state, line, value); });
}

void PlannerWindow::replacePlan(PlannerState plan) {
    act([&] { m_state = std::move(plan); });
}

bool PlannerWindow::thumbHeld() const {
    for (const Row& row : m_rows)
        if (row.slider->isSliderDown()) return true;
    return false;
}

void PlannerWindow::undo() {
    // A held thumb belongs to the drag under way; the keys wait for its release.
    if (thumbHeld() || !Undo(m_history, m_state)) return;
    restoreFieldText(m_fieldTexts.undo, m_fieldTexts.redo);
    redraw();
}

void PlannerWindow::redo() {
    if (thumbHeld() || !Redo(m_history, m_state)) return;
    restoreFieldText(m_fieldTexts.redo, m_fieldTexts.undo);
    redraw();
}

void PlannerWindow::restoreFieldText(std::deque<QString>& from, std::deque<QString>& to) {
    if (from.empty()) return;
    to.push_back(m_shownFieldText);
    const QString text = from.back();
    from.pop_back();
    // A restored plan with no level selected had typed text in the field:
    // bring that text back with it, so the field never shows a level that
    // - and + do not act on.
    if (m_state.selectedIndex < 0) {
        const QSignalBlocker blocker(m_level);
        m_level->setEditText(text);
    }
}

void PlannerWindow::copyCode() {
    const PlanCodeText written = WritePlanCode(m_state);
    if (written.code) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(*written.code));
        return;
    }
    // No code would bring this plan back: say so rather than copy another plan.
    QMessageBox box(QMessageBox::Warning, "Plan code not copied", QString::fromStdString(written.error),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText("The clipboard was not changed.");
    box.exec();
}

void PlannerWindow::copyTable() { QGuiApplication::clipboard()->setText(QString::fromStdString(PlanTable(m_state))); }

void PlannerWindow::copyMarkdown() { QGuiApplication::clipboard()->setText(ToQString(PlanMarkdown(m_state))); }

void PlannerWindow::copyBBCode() { QGuiApplication::clipboard()->setText(ToQString(PlanBBCode(m_state))); }

void PlannerWindow::savePicture() {
    if (thumbHeld()) return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString suggestion =
        QDir(folder).filePath(QString("%1 level %2.png").arg(ToQString(m_profile.name)).arg(m_state.level));
    QString path = QFileDialog::getSaveFileName(this, "Save picture", suggestion, "PNG pictures (*.png)");
    if (path.isEmpty()) return;
    if (!path.endsWith(".png", Qt::CaseInsensitive)) path += ".png";
    const QString failure = savePictureTo(path);
    if (failure.isEmpty()) return;
    QMessageBox box(QMessageBox::Warning, "Picture not saved", failure, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString PlannerWindow::savePictureTo(const QString& path) { return SavePlanPicture(*this, path); }

void PlannerWindow::paste() {
    if (thumbHeld()) return;
    const QString text = QGuiApplication::clipboard()->text();
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    const bool picture = offered && !StartsWithClassName(text.toStdString()) && OffersPicture(*offered);
    // In the level field, text that is no code is typed text, as typing it
    // would be; an empty clipboard types nothing.
    if (m_level->hasFocus() && !picture && !StartsWithClassName(text.toStdString())) {
        if (text.isEmpty()) return;
        m_level->lineEdit()->paste();
        typeLevelText();
        return;
    }
    PastePlanFromClipboard(*this, dynamic_cast<ClassWindowHost*>(parentWidget()));
}

void PlannerWindow::previewDrag(std::size_t line, int skill) {
    // Beside the thumb under the pointer: the spec level it stands for and
    // its cost. Nothing is recalculated before the thumb is released.
    // Level with the thumb, right of it, or left of it where the tip would
    // cover the row's spec-level box.
    QSlider& slider = *m_rows[line].slider;
    const QRect thumb(slider.mapToGlobal(ThumbRect(slider).topLeft()), ThumbRect(slider).size());
    const QLabel& skillBox = *m_rows[line].skill;
    const QRect keepClear(skillBox.mapToGlobal(QPoint(0, 0)), skillBox.size());
    ShowTipAt(QString::fromStdString(DragPreviewText(skill)), slider,
              [&](QSize tip) { return PreviewTipPlace(thumb, tip, keepClear); });
}

void PlannerWindow::showKeyboardTip(const QObject* focus) {
    QWidget* owner = m_pointsLeft;
    for (const Row& row : m_rows)
        if (row.slider == focus) owner = row.slider;
    // Just below the control, as a pointer resting on it would show it.
    const QPoint below = owner->mapToGlobal(QPoint(0, owner->height() + 2));
    ShowTipAt(owner->toolTip(), *owner, [&](QSize) { return below; });
}

void PlannerWindow::showExplanation(std::size_t line) {
    const std::optional<Explanation> explanation = ShowExplanation(m_state, line);
    if (!explanation) return;
    // The toolkit breaks lines at LF alone.
    const QString text = QString::fromStdString(explanation->text).replace("\r\n", "\n");
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(explanation->title), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    // A screen reader reads an alert's description with its title: without
    // one it reads the title alone.
    box.setAccessibleDescription(text);
    box.exec();
}

void PlannerWindow::redraw() {
    if (m_state.selectedIndex >= 0) {
        const QSignalBlocker blocker(m_level);
        m_level->setCurrentIndex(m_state.selectedIndex);
        m_level->setEditText(m_level->itemText(m_state.selectedIndex));
    }
    m_pointsLeft->setText(QString::fromStdString(m_state.pointsLeftText));
    SetWarning(*m_pointsLeft, m_state.pointsLeftRed);
    SetName(*m_pointsLeft, PointsLeftName(m_state));
    m_pointsLeft->setToolTip(QString::fromStdString(PointsLeftTooltip(m_state)));
    m_total->setText(QString::fromStdString(m_state.totalText));
    SetName(*m_total, TotalPointsName(m_state));
    m_block->setEnabled(m_state.blockEnabled);

    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const LineState& line = m_state.lines[i];
        Row& row = m_rows[i];
        {
            // Values set from the state are not user moves.
            const QSignalBlocker blocker(row.slider);
            row.slider->setMaximum(line.maximum);
            row.slider->setValue(line.position);
            row.slider->setEnabled(line.enabled);
            row.slider->graphicsEffect()->setEnabled(!line.enabled);
        }
        row.slider->setToolTip(QString::fromStdString(SliderLimitText(m_state, i)));
        row.skill->setText(QString::fromStdString(line.skillText));
        row.used->setText(QString::fromStdString(line.usedText));
        row.percent->setText(QString::fromStdString(line.percentText));
        SetWarning(*row.percent, line.percentRed);
        row.box->setText(QString::fromStdString(line.abilityText));

        const std::string_view caption = m_profile.lines[i].caption;
        SetName(*row.skill, SkillBoxName(m_state, i));
        SetName(*row.used, UsedBoxName(caption, line));
        SetName(*row.percent, PercentBoxName(caption, line));
        SetName(*row.box, AbilityBoxName(caption, line));
        SetDescription(*row.slider, SliderDescription(m_state, i));
    }
    m_shownFieldText = m_level->currentText();
    emit planChanged();
}

}  // namespace skillcalc

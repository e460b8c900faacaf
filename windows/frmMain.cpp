// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include "AccessibleRoles.h"
#include "Catalogue.h"
#include "Global.h"
#include "Look.h"
#include "PlanMenu.h"
#include "PlanPicture.h"
#include "PlannerWindow.h"
#include "PlansWindow.h"
#include "QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <span>

namespace skillcalc {

namespace {

constexpr int kButtonLeft = 120;
constexpr int kFirstButtonTop = 240;
constexpr int kButtonPitch = 360;

QLabel* MakeLabel(QWidget* parent, const char* text, const TwipRect& rect, const QFont& font, Qt::Alignment align) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignTop);
    look::Place(*label, rect);
    return label;
}

// The place of the class in the catalogue, or the catalogue's size.
std::size_t CatalogueIndex(std::string_view className) {
    const std::span<const ClassEntry> classes = Catalogue();
    std::size_t index = 0;
    while (index < classes.size() && classes[index].profile->name != className) ++index;
    return index;
}

}  // namespace

QPoint ClassWindowPlace(const QRect& pickerFrame, int frameWidth, const QRect& screen) {
    const QPoint right(pickerFrame.x() + pickerFrame.width(), pickerFrame.y());
    const QPoint left(pickerFrame.x() - frameWidth, pickerFrame.y());
    const int roomRight = screen.x() + screen.width() - right.x();
    const int roomLeft = pickerFrame.x() - screen.x();
    if (frameWidth <= roomRight) return right;
    if (frameWidth <= roomLeft) return left;
    return roomLeft > roomRight ? left : right;
}

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    InstallAccessibleRoles();
    setObjectName("frmMain");
    setWindowTitle("Hibernia");
    setFont(look::SansFont());
    resize(look::ToPixels(2160, 4710));
    RemoveCloseCommand(*this);

    QLabel* title = MakeLabel(this, "Skills Calculator", {120, -25, 1815, 255}, look::SerifFont(12, true, false),
                              Qt::AlignHCenter);
    title->setObjectName("Label1");
    QPalette blue = title->palette();
    blue.setColor(QPalette::WindowText, look::ToQColor(kBlue));
    title->setPalette(blue);

    const std::span<const ClassEntry> classes = Catalogue();
    m_windows.resize(classes.size());
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const QString name = ToQString(classes[i].profile->name);
        auto* button = new QPushButton(name, this);
        button->setObjectName("cmd" + name);
        button->setFont(look::SansFont(9.75, true));
        button->setAutoDefault(true);
        look::Place(*button, {kButtonLeft, kFirstButtonTop + kButtonPitch * static_cast<int>(i), 1935, 375});
        connect(button, &QPushButton::clicked, this, [this, i] { toggleClass(i); });
        buttons.push_back(button);
    }

    m_exit = new QPushButton("E&xit", this);
    m_exit->setObjectName("cmdExit");
    m_exit->setFont(look::SansFont());
    m_exit->setAutoDefault(true);
    m_exit->setDefault(true);
    look::Place(*m_exit, {480, 4320, 1215, 375});
    connect(m_exit, &QPushButton::clicked, this, &frmMain::exitProgram);

    MakeLabel(this, "10/1/01", {0, 4440, 495, 255}, look::SmallFont(6), Qt::AlignLeft)->setObjectName("Label2");

    // Exit first, then the class buttons in their keyboard order; a class
    // missing from that order still gets a place, after the others.
    std::vector<QPushButton*> keyboardOrder;
    for (std::string_view name : kKeyboardOrder)
        if (const std::size_t index = CatalogueIndex(name); index < classes.size())
            keyboardOrder.push_back(buttons[index]);
    for (QPushButton* button : buttons)
        if (std::find(keyboardOrder.begin(), keyboardOrder.end(), button) == keyboardOrder.end())
            keyboardOrder.push_back(button);
    QWidget* previous = m_exit;
    for (QPushButton* button : keyboardOrder) {
        setTabOrder(previous, button);
        previous = button;
    }
    m_exit->setFocus();

    // A pasted plan code, or a plan picture pasted or dropped here, shows
    // its class's window with the plan.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_V), this), &QShortcut::activated, this,
            [this] { PastePlanFromClipboard(*this, this); });
    AcceptPlanPictures(*this, this);
    connect(new QShortcut(kPlansKey, this), &QShortcut::activated, this, &frmMain::showPlans);
}

PlansWindow* frmMain::plansWindow() const { return m_plans; }

void frmMain::showPlans() {
    if (!m_plans) m_plans = new PlansWindow(this, nullptr, this);
    const QWidget* shown = nullptr;
    for (const QPointer<PlannerWindow>& window : m_windows)
        if (window && window->isVisible()) shown = window;
    m_plans->showBeside(*this, shown);
}

PlannerWindow* frmMain::classWindow(std::string_view className) const {
    const std::size_t index = CatalogueIndex(className);
    return index < m_windows.size() ? m_windows[index] : nullptr;
}

void frmMain::HideClassWindows() {
    for (const QPointer<PlannerWindow>& window : m_windows)
        if (window) window->hide();
}

void frmMain::toggleClass(std::size_t index) {
    if (m_windows[index] && m_windows[index]->isVisible()) {
        m_windows[index]->hide();
        return;
    }
    showClassWindow(Catalogue()[index]);
}

PlannerWindow* frmMain::showClassWindow(const ClassEntry& entry) {
    const std::size_t index = CatalogueIndex(entry.profile->name);
    if (index >= m_windows.size()) return nullptr;
    QPointer<PlannerWindow>& window = m_windows[index];
    if (!window) window = new PlannerWindow(entry, this);
    if (window->isVisible()) return window;
    HideClassWindows();
    placeClassWindow(*window);
    window->show();
    window->activateWindow();
    return window;
}

// Puts the window's frame against the picker's right edge, tops aligned,
// wherever the picker is now, or against its left edge where the window
// would not fit on the screen on the right (ClassWindowPlace). A window
// never shown has no frame yet: its frame is taken to be as wide as the
// picker's. Once a window has been shown and hidden, Qt may
// hold it as frameless: a window manager that takes the frame away on
// unmapping reports no frame extents, and QWidget::move alone then puts the
// client area where the frame belongs. Setting the frame position on the
// window handle as well hands the window manager a frame position (north-west
// gravity), which it applies to the frame it adds on mapping. Where Qt still
// knows the frame extents, move has already turned the place into a client
// position, and showing the window sends that one instead.
void frmMain::placeClassWindow(QWidget& window) const {
    const QRect picker = frameGeometry();
    const int frameWidth = window.frameGeometry().width() > window.width()
                               ? window.frameGeometry().width()
                               : window.width() + picker.width() - width();
    const QPoint place = ClassWindowPlace(picker, frameWidth, screen()->availableGeometry());
    window.move(place);
    if (QWindow* handle = window.windowHandle()) handle->setFramePosition(place);
}

void frmMain::exitProgram() {
    HideClassWindows();
    m_exiting = true;
    close();
    QApplication::quit();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The picker has no close command: only Exit closes it.
    if (m_exiting) {
        event->accept();
    } else {
        event->ignore();
    }
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button; with no button focused, Exit.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_exit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace skillcalc

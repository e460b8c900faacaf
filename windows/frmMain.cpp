#include "frmMain.h"

#include "Catalogue.h"
#include "Global.h"
#include "Look.h"
#include "PlannerWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace skillcalc {

namespace {

constexpr int kButtonLeft = 120;
constexpr int kFirstButtonTop = 240;
constexpr int kButtonPitch = 360;

// Keyboard order after Exit, as indices into kClassNames.
constexpr std::array<std::size_t, 11> kTabOrder{0, 2, 3, 4, 5, 7, 8, 10, 6, 9, 1};

QLabel* MakeLabel(QWidget* parent, const char* text, const TwipRect& rect, const QFont& font, Qt::Alignment align) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignTop);
    look::Place(*label, rect);
    return label;
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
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

    std::array<QPushButton*, kClassNames.size()> buttons{};
    for (std::size_t i = 0; i < kClassNames.size(); ++i) {
        const QString name = QString::fromLatin1(kClassNames[i].data(), static_cast<qsizetype>(kClassNames[i].size()));
        auto* button = new QPushButton(name, this);
        button->setObjectName("cmd" + name);
        button->setFont(look::SansFont(9.75, true));
        button->setAutoDefault(true);
        look::Place(*button, {kButtonLeft, kFirstButtonTop + kButtonPitch * static_cast<int>(i), 1935, 375});
        // Until a class is built in, its button stays disabled.
        button->setEnabled(FindClass(kClassNames[i]) != nullptr);
        connect(button, &QPushButton::clicked, this, [this, i] { toggleClass(i); });
        buttons[i] = button;
    }

    m_exit = new QPushButton("E&xit", this);
    m_exit->setObjectName("cmdExit");
    m_exit->setFont(look::SansFont(9.75, true));
    m_exit->setAutoDefault(true);
    m_exit->setDefault(true);
    look::Place(*m_exit, {480, 4320, 1215, 375});
    connect(m_exit, &QPushButton::clicked, this, &frmMain::exitProgram);

    MakeLabel(this, "10/1/01", {0, 4440, 495, 255}, look::SmallFont(6), Qt::AlignLeft)->setObjectName("Label2");

    QWidget* previous = m_exit;
    for (std::size_t index : kTabOrder) {
        setTabOrder(previous, buttons[index]);
        previous = buttons[index];
    }
    m_exit->setFocus();
}

PlannerWindow* frmMain::classWindow(std::string_view className) const {
    for (std::size_t i = 0; i < kClassNames.size(); ++i)
        if (kClassNames[i] == className) return m_windows[i];
    return nullptr;
}

void frmMain::HideClassWindows() {
    for (const QPointer<PlannerWindow>& window : m_windows)
        if (window) window->hide();
}

void frmMain::toggleClass(std::size_t index) {
    const ClassEntry* entry = FindClass(kClassNames[index]);
    if (!entry) return;
    QPointer<PlannerWindow>& window = m_windows[index];
    if (!window) window = new PlannerWindow(*entry, this);
    if (window->isVisible()) {
        window->hide();
        return;
    }
    HideClassWindows();
    // Against the picker's right edge, tops aligned, wherever the picker is now.
    const QRect picker = frameGeometry();
    window->move(picker.x() + picker.width(), picker.y());
    window->show();
    window->activateWindow();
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Global.h"

#include "AppIcon.h"
#include "frmMain.h"
#include "SkillcalcVersion.h"
#include "WarmUp.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace skillcalc {

namespace {

// Qt ends the process with an abort when no platform can be opened, after a
// few lines of its own. While the application object is being built, its
// messages are held back: if it fails for want of a display, the user gets
// one line saying so and how to run the program, and the exit status 1;
// otherwise the held messages go on to the usual handler unchanged.
class StartupMessages {
public:
    StartupMessages() {
        const std::lock_guard lock(s_mutex);
        s_previous = qInstallMessageHandler(&Hold);  // Qt's default handler unless one was installed
        s_holding = true;
    }
    ~StartupMessages() { Release(); }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    // Puts the usual handler back and hands it the held messages.
    static void Release() {
        std::vector<Held> held;
        {
            const std::lock_guard lock(s_mutex);
            if (!s_holding) return;
            s_holding = false;
            qInstallMessageHandler(s_previous);
            held.swap(s_held);
        }
        for (const Held& message : held) {
            const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                             message.category.constData());
            s_previous(message.type, context, message.text);
        }
    }

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) NoDisplay();
        bool held = false;
        {
            const std::lock_guard lock(s_mutex);
            if (s_holding) {
                s_held.push_back({type, context.file, context.function, context.category, context.line, text});
                held = true;
            }
        }
        if (!held)
            s_previous(type, context, text);
        else if (type == QtFatalMsg)
            Release();  // any other fatal message goes out at once, with what came before it
    }

    [[noreturn]] static void NoDisplay() {
        std::string line = "skillcalc: no display to open a window on";
        bool named = false;
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            if (qEnvironmentVariableIsEmpty(variable)) continue;
            line += named ? ", " : " (tried ";
            line += std::string(variable) + "=" + qEnvironmentVariable(variable).toStdString();
            named = true;
        }
        line += named ? ")" : " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        line += "; run it in a desktop session, or with QT_QPA_PLATFORM=offscreen to run it without a screen\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }

    static inline std::mutex s_mutex;
    static inline bool s_holding = false;
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<Held> s_held;
};

}  // namespace

int Main(int argc, char** argv) {
    StartupMessages startup;
    QApplication app(argc, argv);
    StartupMessages::Release();
    QApplication::setApplicationName("skillcalc");
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion.data(), static_cast<qsizetype>(kVersion.size())));
    // Lets the desktop match the windows to the installed menu entry.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId.data(), static_cast<qsizetype>(kAppId.size())));
    QApplication::setWindowIcon(AppIcon());
    // Planner windows are hidden, not closed, when the picker toggles them;
    // the program ends through Exit alone.
    QApplication::setQuitOnLastWindowClosed(false);
    frmMain picker;
    WarmUpAfterFirstPaint(picker);
    picker.show();
    return QApplication::exec();
}

void RemoveCloseCommand(QWidget& window) {
    window.setWindowFlag(Qt::WindowCloseButtonHint, false);
}

}  // namespace skillcalc

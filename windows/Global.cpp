// SPDX-License-Identifier: GPL-3.0-or-later
#include "Global.h"

#include "AppIcon.h"
#include "frmMain.h"
#include "SkillcalcVersion.h"
#include "WarmUp.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc {

namespace {

// Set while QT_QPA_PLATFORM holds the platform chosen here rather than the user's.
bool s_platformChosenHere = false;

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

    // Drops the held messages of the given categories.
    static void Forget(std::initializer_list<std::string_view> categories) {
        const std::lock_guard lock(s_mutex);
        std::erase_if(s_held, [&](const Held& message) {
            return std::find(categories.begin(), categories.end(), message.category.constData()) != categories.end();
        });
    }

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) NoPlatform(text);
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

    // The platform asked for that Qt has no plugin for, from Qt's held
    // warning ('Could not find the Qt platform plugin "NAME" in ...'), or
    // empty when every plugin asked for is installed.
    static std::string MissingPlugin() {
        static const QLatin1String kMissing("Could not find the Qt platform plugin \"");
        const std::lock_guard lock(s_mutex);
        for (const Held& message : s_held) {
            const qsizetype start = message.text.indexOf(kMissing);
            if (start < 0) continue;
            const qsizetype from = start + kMissing.size();
            const qsizetype end = message.text.indexOf(QLatin1Char('"'), from);
            if (end > from) return message.text.mid(from, end - from).toStdString();
        }
        return {};
    }

    // Qt's fatal message ends with the plugins it has: "Available platform
    // plugins are: eglfs, ..., xcb."
    static std::string InstalledPlugins(const QString& fatal) {
        static const QLatin1String kAvailable("Available platform plugins are: ");
        const qsizetype start = fatal.indexOf(kAvailable);
        if (start < 0) return {};
        QString list = fatal.mid(start + kAvailable.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (list.endsWith(QLatin1Char('.'))) list.chop(1);
        QStringList names = list.split(QLatin1String(", "), Qt::SkipEmptyParts);
        names.sort();
        return names.join(QLatin1String(", ")).toStdString();
    }

    // Qt could open no platform: either none of the plugins asked for is
    // installed (the line names it and those that are), or the display is
    // missing or unreachable.
    [[noreturn]] static void NoPlatform(const QString& fatal) {
        const std::string missing = MissingPlugin();
        if (!missing.empty()) {
            const std::string installed = InstalledPlugins(fatal);
            std::string line = "skillcalc: there is no platform \"" + missing + "\"";
            line += installed.empty() ? " (none is installed)" : " (installed: " + installed + ")";
            line += "; choose one with -platform NAME or QT_QPA_PLATFORM=NAME, or QT_QPA_PLATFORM=offscreen to run it "
                    "without a screen\n";
            std::fputs(line.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(1);
        }
        NoDisplay();
    }

    [[noreturn]] static void NoDisplay() {
        std::string line = "skillcalc: no display to open a window on";
        bool named = false;
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            if (qEnvironmentVariableIsEmpty(variable)) continue;
            if (s_platformChosenHere && std::strcmp(variable, "QT_QPA_PLATFORM") == 0) continue;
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

constexpr std::string_view kHelp =
    "Usage: skillcalc [--help | --version]\n"
    "Skills Calculator: plan how a Hibernia character spends its specialization points.\n"
    "\n"
    "Started without arguments, it opens the class picker; each class button shows\n"
    "that class's window beside the picker. The program ends through Exit.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "On a Wayland desktop it runs on the desktop's X display (XWayland) when there is\n"
    "one, so that a class window stands beside the picker; QT_QPA_PLATFORM chooses\n"
    "Qt's platform instead. skillcalc-cli plans without windows.\n";

// --help and --version are answered before any window system is touched, so
// they work without a display. Any other argument goes to Qt as before (its
// own options such as -platform; the rest is ignored). Returns the exit
// status when the program should end here.
std::optional<int> AnswerOption(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc && text.empty(); ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            text = kHelp;
        else if (argument == "--version")
            text = "skillcalc " + std::string(kVersion) + "\n";
    }
    if (text.empty()) return std::nullopt;
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "skillcalc: cannot write to standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

// Where a class window goes is the program's defining rule, and on Wayland
// the compositor alone places windows. On a Wayland desktop that also offers
// an X display (XWayland), the X11 platform is used, with Wayland behind it
// should that display refuse the connection; on Wayland alone, Wayland.
// A platform the user chose (QT_QPA_PLATFORM, or Qt's -platform option,
// which wins over the variable) is left as it is.
void ChoosePlatform(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") return;
    }
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (!wayland) return;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb;wayland");
    s_platformChosenHere = true;
}

}  // namespace

int Main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerOption(argc, argv)) return *status;
    ChoosePlatform(argc, argv);
    StartupMessages startup;
    QApplication app(argc, argv);
    const bool onWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // An X display that refused the connection is told in the line below,
    // not in the X11 platform's own lines.
    const bool xRefused = onWayland && s_platformChosenHere && !qEnvironmentVariableIsEmpty("DISPLAY");
    if (xRefused) StartupMessages::Forget({"qt.qpa.xcb", "qt.qpa.plugin"});
    StartupMessages::Release();
    // The choice was for this process alone, not for programs it may start.
    if (s_platformChosenHere) qunsetenv("QT_QPA_PLATFORM");
    if (onWayland) {
        std::string note = "skillcalc: running on Wayland";
        if (xRefused) note += " (the X display " + qEnvironmentVariable("DISPLAY").toStdString() + " could not be opened)";
        note += ", where the compositor places the windows: a class window may not stand beside the picker\n";
        std::fputs(note.c_str(), stderr);
    }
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

#include "Global.h"

#include "AppIcon.h"
#include "frmMain.h"
#include "SkillcalcVersion.h"

#include <QApplication>

namespace skillcalc {

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("skillcalc");
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion.data(), static_cast<qsizetype>(kVersion.size())));
    QApplication::setWindowIcon(AppIcon());
    // Planner windows are hidden, not closed, when the picker toggles them;
    // the program ends through Exit alone.
    QApplication::setQuitOnLastWindowClosed(false);
    frmMain picker;
    picker.show();
    return QApplication::exec();
}

void RemoveCloseCommand(QWidget& window) {
    window.setWindowFlag(Qt::WindowCloseButtonHint, false);
}

}  // namespace skillcalc

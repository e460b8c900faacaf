#include "AppIcon.h"

#include <QDirIterator>

namespace skillcalc {

QIcon AppIcon() {
    // The shield rendered from the icon's SVG at build time and embedded,
    // one PNG per size (32 x 32 is the design; the others serve title bars
    // and window switchers). The build decides which sizes are embedded.
    QIcon icon;
    QDirIterator pngs(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (pngs.hasNext()) icon.addFile(pngs.next());
    return icon;
}

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIcon.h"

#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace skillcalc {

QIcon AppIcon() {
    // The shield rendered from the icon's SVG at build time and embedded,
    // one PNG per size (32 x 32 is the design; the others serve title bars
    // and window switchers). The build decides which sizes are embedded.
    //
    // Each file is read as PNG with format detection off: a reader left to
    // detect the format (as QIcon::addFile's is) loads every image-format
    // plugin installed to ask whether it reads the file, before it decodes
    // the file with the PNG reader built into Qt anyway. The images are the
    // same; start-up spares the plugins' loading.
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QImageReader reader(files.next(), "png");
        reader.setAutoDetectImageFormat(false);
        QImage image;
        if (reader.read(&image)) icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

}  // namespace skillcalc

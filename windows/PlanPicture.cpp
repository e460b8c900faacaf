// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanPicture.h"

#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlanPaste.h"
#include "PlannerWindow.h"

#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

namespace skillcalc {

namespace {

constexpr char kPngFormat[] = "image/png";

const QString kNoCode = "This picture holds no plan code.";

// The code in a picture's text: its own key, else a Description that reads as a code.
PictureCode CodeOf(const QString& own, const QString& description) {
    if (!own.isEmpty()) return {own, {}};
    if (StartsWithClassName(description.toStdString())) return {description, {}};
    return {{}, kNoCode};
}

// The text of PNG bytes; the pixels are never decoded.
PictureCode CodeInPng(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    if (!reader.canRead()) return {{}, kNoCode};
    return CodeOf(reader.text(kPictureCodeKey), reader.text(kPictureDescriptionKey));
}

PictureCode CodeInFile(const QString& path) {
    const QFileInfo info(path);
    // Only a plain file: a device or a pipe could be read without end.
    if (!info.isFile()) return {{}, QString("%1 is not a picture file.").arg(info.fileName())};
    if (info.size() > kLargestPictureFile) return {{}, QString("%1 is too large for a plan picture.").arg(info.fileName())};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, QString("%1 could not be read: %2").arg(info.fileName(), file.errorString())};
    // The size may have grown since it was looked at: read no more than the bound.
    const QByteArray bytes = file.read(kLargestPictureFile + 1);
    if (bytes.size() > kLargestPictureFile) return {{}, QString("%1 is too large for a plan picture.").arg(info.fileName())};
    return CodeInPng(bytes);
}

QString LocalFileOf(const QMimeData& data) {
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

PlanPictureImage PlanPicture(PlannerWindow& window) {
    const PlanCodeText written = WritePlanCode(window.state());
    if (!written.code) return {{}, QString::fromStdString(written.error)};
    QImage image = window.grab().toImage();
    const QString code = QString::fromStdString(*written.code);
    image.setText(kPictureCodeKey, code);
    image.setText(kPictureDescriptionKey, code);
    return {image, {}};
}

QString SavePlanPicture(PlannerWindow& window, const QString& path) {
    const PlanPictureImage picture = PlanPicture(window);
    if (picture.image.isNull()) return picture.error;
    QImageWriter writer(path, "png");
    if (!writer.write(picture.image)) return QString("%1 could not be written: %2").arg(path, writer.errorString());
    return {};
}

bool OffersPicture(const QMimeData& data) {
    return data.hasImage() || data.hasFormat(kPngFormat) || !LocalFileOf(data).isEmpty();
}

PictureCode PlanCodeInPicture(const QMimeData& data) {
    if (const QString file = LocalFileOf(data); !file.isEmpty()) return CodeInFile(file);
    if (data.hasFormat(kPngFormat)) {
        const QByteArray bytes = data.data(kPngFormat);
        if (bytes.size() > kLargestPictureFile) return {{}, "This picture is too large for a plan picture."};
        if (!bytes.isEmpty()) return CodeInPng(bytes);
    }
    // An image put on the clipboard by this program keeps its text.
    if (data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        return CodeOf(image.text(kPictureCodeKey), image.text(kPictureDescriptionKey));
    }
    return {{}, kNoCode};
}

namespace {

bool PasteFound(QWidget& from, ClassWindowHost* host, const PictureCode& found) {
    if (found.code.isEmpty()) {
        RefusePlanCode(from, found.error);
        return false;
    }
    return PastePlanCode(from, host, found.code);
}

}  // namespace

bool PastePlanPicture(QWidget& from, ClassWindowHost* host, const QMimeData& data) {
    return PasteFound(from, host, PlanCodeInPicture(data));
}

bool PastePlanFromClipboard(QWidget& from, ClassWindowHost* host) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString text = QGuiApplication::clipboard()->text();
    // A file copied in a file manager comes with its name as text: a code
    // in the text wins, a picture comes next.
    if (data && !StartsWithClassName(text.toStdString()) && OffersPicture(*data))
        return PastePlanPicture(from, host, *data);
    return PastePlanCode(from, host, text);
}

namespace {

class PictureDrop : public QObject {
public:
    PictureDrop(QWidget& target, ClassWindowHost* host) : QObject(&target), m_target(target), m_host(host) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!drag->mimeData() || !OffersPicture(*drag->mimeData())) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData() || !OffersPicture(*drop->mimeData())) return false;
            drop->acceptProposedAction();
            // Read now, while the dropped data exist; applied once the drop
            // has ended, so that no message box opens inside it.
            QTimer::singleShot(0, &m_target, [this, found = PlanCodeInPicture(*drop->mimeData())] {
                PasteFound(m_target, m_host, found);
            });
            return true;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    QWidget& m_target;
    ClassWindowHost* m_host;
};

}  // namespace

void AcceptPlanPictures(QWidget& target, ClassWindowHost* host) {
    target.setAcceptDrops(true);
    target.installEventFilter(new PictureDrop(target, host));
}

}  // namespace skillcalc

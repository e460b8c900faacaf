// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanStore.h"

#include "Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skillcalc {

namespace {

// Longer than any save takes, short enough that a user waits for it.
constexpr int kLockWaitMs = 10000;

QString g_chosenPath;

QString Failure(const QString& path, const QString& reason) {
    return QString::fromStdString(PlanFileFailure(path.toStdString(), reason.toStdString()));
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Creates the folder and any missing folder above it, private to the user
// (0700). Returns an empty text or the reason it could not be made.
QString MakeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) return {};
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder) {
        if (QString why = MakeFolder(parent); !why.isEmpty()) return why;
    }
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) return ErrnoText(errno);
    if (!QFileInfo(folder).isDir()) return ErrnoText(ENOTDIR);
    return {};
}

// The version on disk becomes `path~`, in one step: a second name of the
// file is linked beside it and renamed over the backup, so the backup is
// always one whole version. Returns an empty text or why not.
QString KeepBackup(const QString& path) {
    if (!QFileInfo::exists(path)) return {};
    const QByteArray file = QFile::encodeName(path);
    const QByteArray backup = QFile::encodeName(path + "~");
    const QByteArray link = QFile::encodeName(path + "~." + QString::number(::getpid()));
    ::unlink(link.constData());
    if (::link(file.constData(), link.constData()) != 0) {
        // A file system without hard links: a copy serves as well.
        if (!QFile::copy(path, QFile::decodeName(link))) return ErrnoText(errno ? errno : EIO);
    }
    if (::rename(link.constData(), backup.constData()) != 0) {
        const int error = errno;
        ::unlink(link.constData());
        return ErrnoText(error);
    }
    return {};
}

// The file a change writes: the plans file itself, or the file its symbolic
// link points to, so a plans file kept elsewhere stays a link.
QString WrittenPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

QString Write(const QString& linkOrFile, const std::string& text, bool backup) {
    const QString path = WrittenPath(linkOrFile);
    if (QString why = MakeFolder(QFileInfo(path).absolutePath()); !why.isEmpty()) return Failure(path, why);
    QSaveFile out(path);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) return Failure(path, out.errorString());
    if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        const QString why = out.errorString();
        out.cancelWriting();
        return Failure(path, why);
    }
    if (backup) {
        if (QString why = KeepBackup(path); !why.isEmpty()) {
            out.cancelWriting();
            return Failure(path + "~", why);
        }
    }
    // Flushes the new file to the disk and renames it over the old one.
    if (!out.commit()) return Failure(path, out.errorString());
    // Makes the rename itself durable. The new file is in place by now, so a
    // failure here is no failed save.
    if (const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

}  // namespace

QString DefaultPlanFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/skillcalc/plans.txt";
}

QString PlanFilePath() { return g_chosenPath.isEmpty() ? DefaultPlanFilePath() : g_chosenPath; }

void UsePlanFile(const QString& path) { g_chosenPath = path; }

PlanStore::PlanStore(QString path) : m_path(std::move(path)) {}

PlanFileRead PlanStore::read() const {
    PlanFileRead result;
    QFile in(m_path);
    if (!in.exists()) {
        result.file = ReadPlanFile("", CatalogueProfiles());
        return result;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        result.failure = in.errorString();
        return result;
    }
    const QByteArray text = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        result.failure = in.errorString();
        return result;
    }
    result.file = ReadPlanFile(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                               CatalogueProfiles());
    return result;
}

QString PlanStore::change(const Operation& operation) const {
    // The lock file lies beside the plans file: its folder must be there.
    if (QString why = MakeFolder(QFileInfo(m_path).absolutePath()); !why.isEmpty()) return Failure(m_path, why);
    QLockFile lock(m_path + ".lock");
    // Held only while a change runs; a lock is stale only when its program is gone.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLockWaitMs)) {
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            return Failure(m_path, "another program has held its lock file " + m_path + ".lock for " +
                                       QString::number(kLockWaitMs / 1000) + " s");
        case QLockFile::PermissionError: return Failure(m_path + ".lock", ErrnoText(EACCES));
        default: return Failure(m_path + ".lock", ErrnoText(EIO));
        }
    }
    PlanFileRead now = read();
    if (!now.failure.isEmpty()) return Failure(m_path, now.failure);
    const PlanChange change = operation(now.file);
    if (!change.ok()) return QString::fromStdString(change.error);
    if (!change.changed) return {};
    return Write(m_path, WritePlanFile(now.file), true);
}

QString PlanStore::writeWhole(const QString& path, const std::string& text) { return Write(path, text, false); }

}  // namespace skillcalc

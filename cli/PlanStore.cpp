// SPDX-License-Identifier: GPL-3.0-or-later
// The plans file on disk: its path, its lock and its atomic rewrite, in
// plain POSIX calls.

#include "PlanStore.h"

#include "Catalogue.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace skillcalc::cli {

namespace {

using Clock = std::chrono::steady_clock;

// How long a change waits for a lock held by another program.
constexpr auto kLockWait = std::chrono::seconds(10);
// A lock file that names no process is taken for one left behind by a
// holder that died before it wrote it, once it is this old.
constexpr auto kUnnamedLockAge = std::chrono::seconds(2);

std::string Reason(int error) { return std::strerror(error); }

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The whole file; ENOENT in `error` when it does not exist.
std::string ReadWhole(const std::string& path, int& error) {
    error = 0;
    int fd = -1;
    do {
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = errno;
        return {};
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the folder and its missing parents, each 0700.
bool MakeFolder(const std::string& folder, int& error) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) return true;
    if (errno != ENOENT) {
        error = errno;
        return false;
    }
    const std::string parent = Folder(folder);
    if (parent != folder && !MakeFolder(parent, error)) return false;
    if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return true;
    error = errno;
    return false;
}

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// The file name of the program running as `pid`, when it can be seen.
std::string ProgramOf(pid_t pid) {
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char target[4096];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return {};
    std::string path(target, static_cast<std::size_t>(length));
    constexpr std::string_view kDeleted = " (deleted)";  // the program file was replaced while it ran
    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return path.substr(path.rfind('/') + 1);
}

// What a lock file says: "PID\nPROGRAM\nHOST\n" (QLockFile adds more lines).
struct LockHolder {
    pid_t pid = 0;
    std::string program;
    std::string host;
};

LockHolder ReadHolder(std::string_view text) {
    LockHolder holder;
    std::string lines[3];
    for (std::string& line : lines) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;
        line = std::string(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    char* end = nullptr;
    const long pid = std::strtol(lines[0].c_str(), &end, 10);
    if (!lines[0].empty() && end && *end == '\0' && pid > 0) holder.pid = static_cast<pid_t>(pid);
    holder.program = lines[1];
    holder.host = lines[2];
    return holder;
}

std::string Describe(const LockHolder& holder) {
    if (holder.pid == 0) return "another program";
    std::string text = "process " + std::to_string(holder.pid);
    if (!holder.program.empty()) text += " (" + holder.program + ")";
    if (!holder.host.empty()) text += " on " + holder.host;
    return text;
}

// The lock of the plans file: "plans.txt.lock" made exclusively, holding
// its owner's process id, program and host, and flock()ed while held, as
// QLockFile does; removed on release.
class PlanLock {
public:
    explicit PlanLock(std::string path) : path_(std::move(path)) {}
    PlanLock(const PlanLock&) = delete;
    PlanLock& operator=(const PlanLock&) = delete;
    ~PlanLock() {
        if (fd_ < 0) return;
        unlink(path_.c_str());
        close(fd_);
    }

    // Empty when the lock is held, else why not.
    std::string Acquire() {
        std::minstd_rand random(static_cast<unsigned>(getpid()));
        const Clock::time_point deadline = Clock::now() + kLockWait;
        for (;;) {
            fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd_ >= 0) return Fill();
            if (errno != EEXIST) return Reason(errno);
            LockHolder holder;
            if (RemoveIfStale(holder)) continue;
            if (Clock::now() > deadline)
                return "the lock file " + path_ + " is held by " + Describe(holder) +
                       "; try again when that program has finished";
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 20));
        }
    }

private:
    std::string Fill() {
        // A QLockFile that finds the file stale takes its flock before it removes it.
        while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
        const std::string program = ProgramOf(getpid());
        const std::string text = std::to_string(getpid()) + "\n" + (program.empty() ? "skillcalc-cli" : program) +
                                 "\n" + HostName() + "\n";
        if (WriteAll(fd_, text)) return {};
        const std::string reason = Reason(errno);
        unlink(path_.c_str());
        close(fd_);
        fd_ = -1;
        return reason;
    }

    // Removes the lock file when its holder is gone: a process of this host
    // that no longer runs (or whose id now runs another program), or nobody
    // named in a file old enough. As QLockFile does, only under its flock,
    // so a lock that is still held is never removed.
    bool RemoveIfStale(LockHolder& holder) const {
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT;
        char buffer[1024];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        holder = ReadHolder(std::string_view(buffer, got > 0 ? static_cast<std::size_t>(got) : 0));
        bool stale = false;
        if (holder.pid != 0) {
            if (holder.host.empty() || holder.host == HostName()) {
                const std::string running = ProgramOf(holder.pid);
                stale = (kill(holder.pid, 0) != 0 && errno == ESRCH) ||
                        (!running.empty() && !holder.program.empty() && running != holder.program);
            }
        } else {
            struct stat info {};
            const auto age = std::chrono::system_clock::now() -
                             std::chrono::system_clock::from_time_t(fstat(fd, &info) == 0 ? info.st_mtime : 0);
            stale = age > kUnnamedLockAge;
        }
        bool removed = false;
        if (stale && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat held {}, named {};
            // Still the same file, not a new lock made meanwhile.
            if (fstat(fd, &held) == 0 && stat(path_.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
                held.st_dev == named.st_dev)
                removed = unlink(path_.c_str()) == 0;
        }
        close(fd);
        return removed;
    }

    std::string path_;
    int fd_ = -1;
};

// The permissions of a new plans file: 0666 less the umask.
constexpr mode_t kNewFileMode = 0;

// Writes `text` as the file `path` names, flushed to the disk, with mode
// `mode` (kNewFileMode: as a new file gets). Made anew; `path` is only ever
// a name of our own beside the plans file.
bool WriteNewFile(const std::string& path, std::string_view text, mode_t mode, int& error) {
    unlink(path.c_str());  // left behind by a change that was killed
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool written =
        WriteAll(fd, text) && (mode == kNewFileMode || fchmod(fd, mode) == 0) && fsync(fd) == 0;
    if (!written) error = errno;
    if (close(fd) != 0 && written) {
        error = errno;
        unlink(path.c_str());
        return false;
    }
    if (!written) unlink(path.c_str());
    return written;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // the renames are done; a failure here cannot undo them
    close(fd);
}

// Replaces the file by `text`; the old file, when there is one, becomes
// path~ first. Empty when done, else why not, with nothing changed.
std::string Replace(const std::string& path, std::string_view text, const std::string* oldText, mode_t mode) {
    int error = 0;
    const std::string fresh = path + ".new";
    if (!WriteNewFile(fresh, text, mode, error)) return Reason(error);
    if (oldText) {
        // The backup appears at once too: a second name for the old file,
        // or else a copy of it, renamed over the old backup.
        const std::string backup = path + "~", freshBackup = backup + ".new";
        unlink(freshBackup.c_str());
        const bool made = link(path.c_str(), freshBackup.c_str()) == 0 ||
                          WriteNewFile(freshBackup, *oldText, mode, error);
        if (!made || rename(freshBackup.c_str(), backup.c_str()) != 0) {
            if (made) error = errno;
            unlink(freshBackup.c_str());
            unlink(fresh.c_str());
            return Reason(error);
        }
    }
    if (rename(fresh.c_str(), path.c_str()) != 0) {
        error = errno;
        unlink(fresh.c_str());
        return Reason(error);
    }
    SyncFolder(Folder(path));
    return {};
}

// The file a change writes: the plans file itself, or the file its symbolic
// link points to (a plans file kept elsewhere, say in a synced folder, stays
// a link after the change), with its backup beside it.
std::string WrittenPath(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (char* resolved = realpath(path.c_str(), nullptr)) {
        std::string target(resolved);
        std::free(resolved);
        return target;
    }
    // A link to a file not made yet: the file it names, read from the link.
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX), '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return path;
    target.resize(static_cast<std::size_t>(length));
    return target.front() == '/' ? target : Folder(path) + "/" + target;
}

}  // namespace

std::string DefaultPlanFilePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/skillcalc/plans.txt";
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') return {};
    return std::string(home) + "/.local/share/skillcalc/plans.txt";
}

StoredPlans LoadPlanFile(const std::string& path) {
    int error = 0;
    const std::string text = ReadWhole(path, error);
    if (error != 0 && error != ENOENT) return {{}, Reason(error)};
    return {ReadPlanFile(text, CatalogueProfiles()), {}};
}

StoredChange ChangePlanFile(const std::string& path, const std::function<PlanChange(PlanFile&)>& operation) {
    StoredChange result;
    const auto fail = [&](const std::string& reason) {
        result.failure = PlanFileFailure(path, reason);
        return result;
    };
    int error = 0;
    if (!MakeFolder(Folder(path), error)) return fail(Reason(error));
    PlanLock lock(path + ".lock");
    if (const std::string locked = lock.Acquire(); !locked.empty()) return fail(locked);
    const std::string oldText = ReadWhole(path, error);
    if (error != 0 && error != ENOENT) return fail(Reason(error));
    const bool existed = error == 0;
    struct stat info {};
    const mode_t mode = existed && stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : kNewFileMode;
    result.file = ReadPlanFile(oldText, CatalogueProfiles());
    result.change = operation(result.file);
    if (!result.change.ok() || !result.change.changed) return result;
    if (const std::string failed =
            Replace(WrittenPath(path), WritePlanFile(result.file), existed ? &oldText : nullptr, mode);
        !failed.empty()) {
        result.file = ReadPlanFile(oldText, CatalogueProfiles());  // as it still is on disk
        return fail(failed);
    }
    return result;
}

}  // namespace skillcalc::cli

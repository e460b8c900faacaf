// SPDX-License-Identifier: GPL-3.0-or-later
// A QLockFile on a plans file's lock, for the tests that check that the plan
// tool and the windows exclude each other:
//   skillcalc_qt_lock hold LOCKFILE MS   locks, prints "locked", holds it MS milliseconds, unlocks
//   skillcalc_qt_lock try LOCKFILE       tryLock(0): prints "locked" (exit 0), or the holder's
//                                        "PID APPNAME HOSTNAME" (exit 1)

#include <QCoreApplication>
#include <QLockFile>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    QLockFile lock(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "hold") == 0 && argc == 4) {
        if (!lock.tryLock(10000)) return 1;
        std::printf("locked\n");
        std::fflush(stdout);
        QThread::msleep(std::stoul(argv[3]));
        lock.unlock();
        return 0;
    }
    if (std::strcmp(argv[1], "try") != 0) return 2;
    if (lock.tryLock(0)) {
        std::printf("locked\n");
        return 0;
    }
    qint64 pid = 0;
    QString host, program;
    lock.getLockInfo(&pid, &host, &program);
    std::printf("%lld %s %s\n", static_cast<long long>(pid), program.toLocal8Bit().constData(),
                host.toLocal8Bit().constData());
    return 1;
}

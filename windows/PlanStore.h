// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' plans file on disk. Every change is one core operation on
// the file as it is on disk at that moment: lock (plans.txt.lock beside the
// file, which the plan tool honours too), read, apply, write, unlock. A
// write goes to a new file in the same folder, flushed and renamed over the
// old one (QSaveFile), after the old version has become plans.txt~; a
// failure leaves the file as it was and is told in one line.

#include "PlanLibrary.h"

#include <QString>

#include <functional>

namespace skillcalc {

// $XDG_DATA_HOME/skillcalc/plans.txt, or ~/.local/share/skillcalc/plans.txt.
QString DefaultPlanFilePath();

// The file the windows use: the default, or the one chosen with UsePlanFile
// (a Save As away from a file this program must not write).
QString PlanFilePath();
void UsePlanFile(const QString& path);

struct PlanFileRead {
    PlanFile file;
    QString failure;  // the file is there but cannot be read: why (it is then never written)
};

class PlanStore {
public:
    explicit PlanStore(QString path = PlanFilePath());
    const QString& path() const { return m_path; }

    // The file as it is now (a missing file is an empty one). No lock is
    // needed: every write replaces the file whole.
    PlanFileRead read() const;

    // Runs `operation` on the file as it is on disk, under the lock, and
    // writes the result when the operation changed it. Returns an empty text,
    // or the one line to show: the operation's own refusal, or what kept the
    // file from being read, locked or written.
    using Operation = std::function<PlanChange(PlanFile&)>;
    QString change(const Operation& operation) const;

    // Writes `text` as the whole file at `path` (an export, a Save As), never
    // half-written. Returns an empty text or the one line of the failure.
    static QString writeWhole(const QString& path, const std::string& text);

private:
    QString m_path;
};

}  // namespace skillcalc

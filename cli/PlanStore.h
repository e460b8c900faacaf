// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plans file on disk for the plan tool, without Qt: where it lives, the
// lock it shares with the windows (the lock file protocol of QLockFile), and
// one change as read the file, apply one core operation, write it anew. A
// write goes to a new file in the same folder that is flushed to the disk
// and renamed over the old one, after the old one became "plans.txt~", so
// neither file is ever half-written; a failed write leaves both as they were.

#include "PlanLibrary.h"

#include <functional>
#include <string>

namespace skillcalc::cli {

// $XDG_DATA_HOME/skillcalc/plans.txt, or ~/.local/share/skillcalc/plans.txt
// when XDG_DATA_HOME is unset or not absolute; empty when neither is known.
std::string DefaultPlanFilePath();

// The file as it is on disk now (a file that does not exist is empty), or
// why it cannot be read, in `failure`.
struct StoredPlans {
    PlanFile file;
    std::string failure;  // the reason alone ("Permission denied")
};
StoredPlans LoadPlanFile(const std::string& path);

// What one change did. `failure` is the one line that says the file could
// not be read, locked or written (PlanFileFailure); `change` is the
// operation's own answer (a refusal in change.error); `file` is the file as
// it is on disk now: as read, with the change applied when it was written.
struct StoredChange {
    std::string failure;
    PlanChange change;
    PlanFile file;
};

// Under the lock: reads the file, applies `operation` and, when it changed
// something, writes the file. The folder is made (0700) when missing.
StoredChange ChangePlanFile(const std::string& path, const std::function<PlanChange(PlanFile&)>& operation);

}  // namespace skillcalc::cli

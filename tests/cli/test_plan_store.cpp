// SPDX-License-Identifier: GPL-3.0-or-later
// The plans file under stress: the plan tool killed while it saves, eight
// tools saving at once, writes that fail, stale locks, and the lock shared
// with QLockFile in both directions.

#include "CliJson.h"
#include "PlanFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <ostream>
#include <random>
#include <set>
#include <thread>

namespace skillcalc::cli_test {
namespace {

using namespace std::chrono_literals;

// Puts --library FILE in front of the tool's own arguments, so {"--plans", "--names"} becomes
// {"--library", FILE, "--plans", "--names"}. The list is taken by value, so the caller's copy
// stays as it was.
std::vector<std::string> WithLibrary(const std::filesystem::path& file, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--library", file.string()});
    return arguments;
}

// Reads the file back through the tool itself, so a damaged line shows up as output on standard
// error. The checks are EXPECT, not ASSERT: after a failure the names that were listed are still
// returned and the caller's own checks run too.
std::vector<std::string> SavedNames(const std::filesystem::path& file) {
    const CliResult listed = RunCli(WithLibrary(file, {"--plans", "--names"}));
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.err, "") << "the file has lines that cannot be read";
    return Lines(listed.out);
}

// The names a script's answers say were saved ("saved 'NAME': CODE").
std::vector<std::string> ReportedSaves(const std::string& out) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(out)) {
        // "saved '" is 7 characters long. In "saved 'run0-3': CODE" the closing "': " stands at
        // 13, so the name is the 13 - 7 = 6 characters from 7 on.
        if (!line.starts_with("saved '")) continue;
        const std::size_t end = line.find("': ");
        // A kill can cut the last answer short. Without the closing quote the name may be
        // incomplete, so such a line is not counted as a save that returned.
        if (end != std::string::npos) names.push_back(line.substr(7, end - 7));
    }
    return names;
}

// Saves one plan `count` times under numbered names: SaveScript("tool3", 50) gives tool3-0 to
// tool3-49. Callers that share a file must pass different prefixes, because a save under a taken
// name is refused.
std::string SaveScript(const std::string& prefix, int count) {
    std::string script = "open Bard\nlevel 20\n";
    for (int i = 0; i < count; ++i) script += "save " + prefix + "-" + std::to_string(i) + "\n";
    return script;
}

TEST(PlanStore, KilledAtRandomMomentsWhileSavingLosesNoSavedPlan) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    // The seed goes into the failure message so that the same delays can be drawn again. The
    // moment each kill hits the tool still depends on the scheduler.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Both ends are included: the kill comes from 0 to 40 ms after the start, so it can land
    // before the first save as well as in the middle of one.
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    // Holds names whose save was answered before the kill. The check below goes one way: each of
    // these must be in the file, but the file may hold more, since a kill can fall between the
    // write and its answer.
    std::set<std::string> returned;
    constexpr int kKills = 220;
    for (int run = 0; run < kKills; ++run) {
        // Every run works on the same file, so each one starts from whatever the kill before it
        // left behind, a lock included. The run number in the prefix keeps the names apart.
        RunningProgram tool(SKILLCALC_CLI_PATH, WithLibrary(file, {"--script"}),
                            SaveScript("run" + std::to_string(run), 10));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        // SIGKILL cannot be caught, so the tool has no chance to finish a write or remove its
        // lock.
        const CliResult killed = tool.Kill(SIGKILL);
        for (const std::string& name : ReportedSaves(killed.out)) returned.insert(name);
    }
    const std::vector<std::string> names = SavedNames(file);
    const std::set<std::string> saved(names.begin(), names.end());
    // The set drops repeated names, so the two sizes differ exactly when a name was listed more
    // than once.
    EXPECT_EQ(saved.size(), names.size()) << "a name is saved twice";
    for (const std::string& name : returned) EXPECT_TRUE(saved.count(name)) << name << " was saved, then lost";
    // With no returned saves the loop above would check nothing and the test would pass without
    // testing anything.
    EXPECT_GT(returned.size(), 0u) << "no save ever returned: the kills came too early to test anything";
    // A lock left by a killed tool does not stop the next one.
    EXPECT_EQ(RunCli(WithLibrary(file, {"--save", "after", "Bard"})).status, 0);
    std::cout << returned.size() << " saves had returned before " << kKills << " kills; " << saved.size()
              << " plans in the file\n";
}

TEST(PlanStore, EightToolsSavingAtOnceKeepEveryPlan) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    // All eight are started before the first is waited for, so their saves overlap. If two tools
    // read the same contents and each wrote its own version back, one plan would be lost and the
    // count would fall below 8 * 50 = 400.
    std::vector<std::unique_ptr<RunningProgram>> tools;
    for (int i = 0; i < 8; ++i)
        tools.push_back(std::make_unique<RunningProgram>(SKILLCALC_CLI_PATH, WithLibrary(file, {"--script"}),
                                                         SaveScript("tool" + std::to_string(i), 50)));
    for (auto& tool : tools) {
        const CliResult result = tool->Wait();
        EXPECT_EQ(result.status, 0) << result.err << result.out;
    }
    const std::vector<std::string> names = SavedNames(file);
    // The total alone could hide a lost plan behind a repeated one, so the distinct names are
    // counted as well.
    EXPECT_EQ(names.size(), 400u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 400u);
}

// A file of many plans, so that writing it anew takes more than a few blocks.
std::string LargePlansFile() {
    // The 200 lines come to 5200 bytes before the header is added: more than one 4 KiB page, and
    // more than the limit in FileSizeLimit. Blades runs from 1 to 20 and starts again: plan-19 has
    // 20, plan-20 has 1.
    std::string text = kPlansHeader;
    for (int i = 0; i < 200; ++i) text += "plan-" + std::to_string(i) + " Bard 20 Blades=" + std::to_string(i % 20 + 1) + "\n";
    return text;
}

// When `skipped` has text, `result` is just the default value and must not be checked; the test
// looks at `skipped` first.
struct FailedWrite {
    CliResult result;
    std::string skipped;  // why the case cannot be arranged here
};

// Runs `script` in a shell of its own mount namespace (as root), where it
// may mount; exit status 90 from it means the mount was refused.
FailedWrite InMountNamespace(const std::string& script, const std::filesystem::path& folder) {
    if (geteuid() != 0) return {{}, "not root: no mount namespace"};
    // Private propagation keeps the mounts out of the rest of the system, and they go away with
    // the namespace, so nothing has to be unmounted. The "sh" after the script becomes $0, which
    // makes the folder $1.
    const CliResult result = RunProgram("/usr/bin/unshare", {"--mount", "--propagation", "private", "/bin/sh", "-c",
                                                             script, "sh", folder.string()});
    // 127 is the shell's status for a command it cannot find. Status 1 is also what the tool
    // returns for a refused save, so it counts as a refused mount only when the error text begins
    // with "unshare:".
    if (result.status == 90 || result.status == 127 || (result.status == 1 && result.err.find("unshare:") == 0))
        return {{}, "mounting is not allowed here: " + result.err};
    return {result, {}};
}

// Makes the folder refuse new files in one of two ways. For root it is first bound onto itself,
// because only a mount point can be remounted read-only; if either step fails, exit 90 turns the
// case into a skip.
FailedWrite ReadOnlyFolder(const std::filesystem::path& folder) {
    if (geteuid() != 0) {
        // Creating a file needs write permission on its folder. Read and search permission remain,
        // so plans.txt itself can still be found and opened.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        FailedWrite failed{RunCli(WithLibrary(folder / "plans.txt", {"--save", "new", "Bard"})), {}};
        // Write permission is given back before returning, so that the folder can be changed and
        // cleared again.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        return failed;
    }
    // Root writes into any folder: the folder is mounted read-only instead.
    return InMountNamespace(R"(mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 90
exec "$SKILLCALC_CLI" --library "$1/plans.txt" --save new Bard)",
                            folder);
}

// For a file of two pages the filler takes 16 - 2 - 2 = 12 pages. The tool's status is kept before
// cp and ls replace it, and their results go to the parent folder because the tmpfs vanishes with
// the namespace. Exit 91, a failed setup, is not a skip: it fails the status check in the test.
FailedWrite FullFileSystem(const std::filesystem::path& folder) {
    // A file system of sixteen 4 KiB pages holding the file (two pages or
    // more) and a filler that leaves two: one for the lock file, too few for
    // the new file.
    return InMountNamespace(R"(mount -t tmpfs -o size=64k tmpfs "$1" || exit 90
cp "$1/../plans.txt" "$1/plans.txt" || exit 91
pages=$(( ($(stat -c %s "$1/plans.txt") + 4095) / 4096 ))
dd if=/dev/zero of="$1/filler" bs=4096 count=$((16 - pages - 2)) 2>/dev/null || exit 91
"$SKILLCALC_CLI" --library "$1/plans.txt" --save new Bard
status=$?
cp "$1/plans.txt" "$1/../after.txt"; ls -A "$1" > "$1/../listing"
exit $status)",
                            folder / "mount");
}

// `ulimit -f 4` allows at most 4096 bytes, whether the shell counts in units of 512 or 1024, and
// the plans file is larger. Passing the limit raises SIGXFSZ, which ends a process by default, so
// the expected message also shows that the tool outlives the signal.
FailedWrite FileSizeLimit(const std::filesystem::path& folder) {
    return {RunProgram("/bin/sh",
                       {"-c", R"(ulimit -f 4 && exec "$SKILLCALC_CLI" --library "$1/plans.txt" --save new Bard)", "sh",
                        folder.string()}),
            {}};
}

struct FailedWriteCase {
    const char* name;
    // Called with a folder that already holds plans.txt and an empty folder "mount".
    FailedWrite (*run)(const std::filesystem::path& folder);
    std::string reason;  // as strerror says it
    std::string inFolder;  // where the file is, below the test's folder
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailedWriteCase& c, std::ostream* os) { *os << c.name; }

class FailedWrites : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(FailedWrites, SayWhyInOneLineAndLeaveTheFileAsItWas) {
    const FailedWriteCase& c = GetParam();
    const std::filesystem::path folder = FreshPlansFolder();
    const std::string before = LargePlansFile();
    WriteFile(folder / "plans.txt", before);
    std::filesystem::create_directories(folder / "mount");
    const FailedWrite failed = c.run(folder);
    if (!failed.skipped.empty()) GTEST_SKIP() << failed.skipped;
    // With an empty inFolder this is still folder/plans.txt, with a single slash. The exact
    // spelling matters because the path is compared as part of the error message.
    const std::filesystem::path file = folder / c.inFolder / "plans.txt";
    EXPECT_EQ(failed.result.status, 1) << failed.result.err;
    EXPECT_EQ(failed.result.err, "skillcalc-cli: The plans were not saved: " + file.string() + ": " + c.reason +
                                     ". The file on disk is as it was.\n");
    if (c.inFolder.empty()) {
        EXPECT_EQ(FileText(file), before);
        EXPECT_FALSE(std::filesystem::exists(folder / "plans.txt~"));
        EXPECT_FALSE(std::filesystem::exists(folder / "plans.txt.new"));
        EXPECT_FALSE(std::filesystem::exists(folder / "plans.txt.lock"));
    } else {
        EXPECT_EQ(FileText(folder / "after.txt"), before);
        // `ls -A` shows hidden files too, so this exact listing rules out a backup, a .new file
        // and a lock at once.
        EXPECT_EQ(FileText(folder / "listing"), "filler\nplans.txt\n") << "the new file or the lock was left behind";
    }
}

// The expected reason follows the user id because ReadOnlyFolder does: root meets a read-only
// mount, anyone else a folder without write permission.
INSTANTIATE_TEST_SUITE_P(PlanStore, FailedWrites,
                         ::testing::Values(FailedWriteCase{"ReadOnlyFolder", ReadOnlyFolder,
                                                           geteuid() == 0 ? "Read-only file system" : "Permission denied",
                                                           ""},
                                           FailedWriteCase{"FullFileSystem", FullFileSystem, "No space left on device",
                                                           "mount"},
                                           FailedWriteCase{"FileSizeLimit", FileSizeLimit, "File too large", ""}),
                         CaseName<FailedWriteCase>);

TEST(PlanStore, UnreadableFileIsNeverWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    WriteFile(file, kPlansHeader);
    // The file can be written but not read. A tool that took the failed read for an empty file
    // could replace the plans, and the last check would show it.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write);
    const CliResult result = RunCli(WithLibrary(file, {"--save", "x", "Bard"}));
    // Read permission has to be back before FileText looks at the file.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << result.err;
    EXPECT_EQ(FileText(file), kPlansHeader);
}

// A plans file kept elsewhere through a symbolic link stays a link: the
// change is written to the file it points to, the backup beside that file.
TEST(PlanStore, SymbolicLinkStaysALink) {
    const std::filesystem::path folder = FreshPlansFolder();
    const std::filesystem::path elsewhere = folder / "synced";
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path link = folder / "plans.txt";
    // The dangling link must come first: the loop does not remove plans.txt~, so a backup from the
    // other pass would break the check that none exists.
    for (const bool targetExists : {false, true}) {
        // Removes the link itself, not its target, and does nothing on the first pass, when no
        // link exists yet.
        std::filesystem::remove(link);
        std::filesystem::remove(elsewhere / "plans.txt");
        if (targetExists) WriteFile(elsewhere / "plans.txt", std::string(kPlansHeader) + "first Bard 10\n");
        // A relative target is resolved from the folder of the link, not from the working
        // directory, so it leads to `elsewhere`.
        std::filesystem::create_symlink(std::filesystem::path("synced") / "plans.txt", link);
        const CliResult result = RunCli(WithLibrary(link, {"--save", "second", "Bard", "20"}));
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << (targetExists ? "with a target" : "dangling");
        EXPECT_EQ(SavedNames(link), targetExists ? (std::vector<std::string>{"first", "second"})
                                                 : (std::vector<std::string>{"second"}));
        EXPECT_EQ(std::filesystem::exists(elsewhere / "plans.txt~"), targetExists);
        EXPECT_FALSE(std::filesystem::exists(folder / "plans.txt~"));
    }
}

std::string HostName() {
    // The buffer starts as zeros and its last byte is withheld from gethostname, so the name stays
    // terminated even when it is cut.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// A lock left by a process that is gone, or whose id now runs another
// program, is removed; so is one that names nobody once it is old.
TEST(PlanStore, StaleLocksAreTakenOver) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    const std::filesystem::path lock = file.string() + ".lock";
    // A lock holds three lines: process id, program name, host name. The first id is far above the
    // largest Linux gives out; the second is this test's own, alive but under another program's
    // name.
    const std::string stale[] = {
        "2147483646\nskillcalc-cli\n" + HostName() + "\n",
        std::to_string(getpid()) + "\nsome-other-program\n" + HostName() + "\n",
        "",
    };
    int saved = 0;
    for (const std::string& text : stale) {
        SCOPED_TRACE(text);
        WriteFile(lock, text);
        if (text.empty()) {
            // An empty lock may belong to a process that has created it and not yet written its
            // id, so the age has to show that it is stale.
            const auto old = std::filesystem::file_time_type::clock::now() - 10s;
            std::filesystem::last_write_time(lock, old);
        }
        const CliResult result = RunCli(WithLibrary(file, {"--save", "p" + std::to_string(saved++), "Bard"}));
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(std::filesystem::exists(lock));
    }
    EXPECT_EQ(SavedNames(file).size(), 3u);
}

// Polls every 5 ms for up to 10 s and returns false when the time is up. The limit is looked at
// between calls, so `ready` must not block.
bool WaitFor(const std::function<bool()>& ready) {
    for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
        if (ready()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(PlanStoreWithQLockFile, ToolWaitsForAHeldQLockFileAndSavesAfter) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    RunningProgram holder(SKILLCALC_QT_LOCK_PATH, {"hold", file.string() + ".lock", "1500"});
    // The tool may start only once the lock is known to be held; otherwise it could save first and
    // there would be no wait to measure.
    ASSERT_TRUE(WaitFor([&] { return holder.Output() == "locked\n"; })) << "the QLockFile was not taken";
    const auto start = std::chrono::steady_clock::now();
    const CliResult result = RunCli(WithLibrary(file, {"--save", "after the lock", "Bard"}));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.status, 0) << result.err;
    // The lock is held for 1500 ms, and the clock starts shortly after it is taken. A bound of 500
    // ms leaves room for a slow start.
    EXPECT_GT(waited, 500ms) << "the tool did not wait for the QLockFile";
    EXPECT_EQ(holder.Wait().status, 0);
    EXPECT_EQ(SavedNames(file), (std::vector<std::string>{"after the lock"}));
}

TEST(PlanStoreWithQLockFile, ToolGivesUpOnAQLockFileHeldTooLong) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    WriteFile(file, kPlansHeader);
    // The hold of 30 s has to outlast the tool's patience: the checks below expect the lock to be
    // still in place after the tool has given up.
    RunningProgram holder(SKILLCALC_QT_LOCK_PATH, {"hold", file.string() + ".lock", "30000"});
    ASSERT_TRUE(WaitFor([&] { return holder.Output() == "locked\n"; })) << "the QLockFile was not taken";
    const CliResult result = RunCli(WithLibrary(file, {"--save", "x", "Bard"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("The plans were not saved: " + file.string() + ": the lock file " + file.string() +
                              ".lock is held by process " + std::to_string(holder.pid()) + " (skillcalc_qt_lock)"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(FileText(file), kPlansHeader);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".lock")) << "a held lock was removed";
}

// The plans file is a named pipe here, so the tool holds its lock while it
// waits to read the file, until the test writes it.
TEST(PlanStoreWithQLockFile, QLockFileCannotBeTakenWhileTheToolHoldsTheLock) {
    const std::filesystem::path file = FreshPlansFolder() / "plans.txt";
    const std::string lock = file.string() + ".lock";
    // Opening a named pipe for reading blocks until someone opens it for writing, which stops the
    // tool at a known point with the lock in its hands.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    RunningProgram tool(SKILLCALC_CLI_PATH, WithLibrary(file, {"--save", "x", "Bard"}));
    // Waits for all three lines, not just for the file, so that QLockFile does not meet a
    // half-written lock.
    ASSERT_TRUE(WaitFor([&] { return Lines(FileText(lock).value_or("")).size() == 3; })) << "no lock file";

    const CliResult held = RunProgram(SKILLCALC_QT_LOCK_PATH, {"try", lock});
    EXPECT_EQ(held.status, 1) << "QLockFile took the lock the tool holds";
    EXPECT_EQ(held.out, std::to_string(tool.pid()) + " skillcalc-cli " + HostName() + "\n");

    // Opening for writing waits in turn for a reader, so this returns once the tool has the pipe
    // open.
    const int pipe = open(file.c_str(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    const std::string text = std::string(kPlansHeader) + "before Bard\n";
    ASSERT_EQ(write(pipe, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // The tool reads until the end of the file, which comes when the last writer closes. Without
    // this, Wait below would not return.
    close(pipe);
    const CliResult saved = tool.Wait();
    EXPECT_EQ(saved.status, 0) << saved.err;
    // Listing the names opens the path again. That would block on a pipe, so the save must have
    // put a regular file in its place.
    EXPECT_EQ(SavedNames(file), (std::vector<std::string>{"before", "x"}));
    EXPECT_EQ(RunProgram(SKILLCALC_QT_LOCK_PATH, {"try", lock}).out, "locked\n");
}

}  // namespace
}  // namespace skillcalc::cli_test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

// Starts programs with posix_spawn and collects what they wrote and how they ended. Most runs
// follow one path: the input goes into a temporary file, Spawn puts the files on the child's
// standard streams, WaitFor reaps it, and only then are the output files read. That order matters
// because parent and child share each file's offset. The terminal and pipe runs read while the
// child is alive instead, since those hold little and would stall it. RunningProgram splits the
// same steps over its lifetime.
extern char** environ;

namespace skillcalc::cli_test {

namespace {

// An unnamed temporary file: removed from the directory as soon as it is open.
class TempFile {
public:
    TempFile() {
        std::string name = (std::filesystem::temp_directory_path() / "skillcalc-cli-test-XXXXXX").string();
        // mkstemp writes the chosen name over the X's, so it needs a mutable string.
        fd_ = mkstemp(name.data());
        if (fd_ < 0) throw std::runtime_error("cannot create a temporary file");
        unlink(name.c_str());
    }
    // A copy would close the same descriptor twice.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { close(fd_); }

    int fd() const { return fd_; }

    // Loops because write may take only part of the text. The final rewind is needed because the
    // child inherits this offset: without it, the child would start reading at the end and see
    // empty input.
    void Write(std::string_view text) {
        while (!text.empty()) {
            const ssize_t written = write(fd_, text.data(), text.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) throw std::runtime_error("cannot write a temporary file");
            text.remove_prefix(static_cast<std::size_t>(written));
        }
        lseek(fd_, 0, SEEK_SET);
    }

    // Rewinds first, as the child's writes left the shared offset at the end. Use it only after
    // the child has ended, or its next write would land in the wrong place.
    std::string ReadAll() const {
        lseek(fd_, 0, SEEK_SET);
        return ReadUntilEnd(fd_);
    }

    static std::string ReadUntilEnd(int fd) {
        std::string text;
        char buffer[65536];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return text;  // a terminal whose other side closed reports EIO
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }

private:
    int fd_ = -1;
};

// The pointers refer into `path` and `arguments`, so both must outlive the spawn call. `path`
// becomes argv[0], and the closing null ends the list.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments, std::string& path) {
    std::vector<char*> argv{path.data()};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// The test's own environment without what chooses colour (NO_COLOR, TERM),
// plus the tool's path and `extra`, whose entries replace inherited ones of
// the same name (HOME, XDG_DATA_HOME).
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    // Compares names with their '=' included: "HOME=/tmp" gives "HOME=", which matches an
    // inherited "HOME=/root" but not "HOMEPAGE=x". Each entry of `extra` must therefore have the
    // form NAME=value.
    const auto replaced = [&](std::string_view text) {
        for (const std::string& entry : extra)
            if (text.starts_with(entry.substr(0, entry.find('=') + 1))) return true;
        return false;
    };
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("NO_COLOR=") && !text.starts_with("TERM=") && !text.starts_with("SKILLCALC_CLI=") &&
            !replaced(text))
            entries.emplace_back(text);
    }
    entries.emplace_back(std::string("SKILLCALC_CLI=") + SKILLCALC_CLI_PATH);
    // Only inherited variables are filtered, so a test can still set TERM or NO_COLOR through
    // `extra`.
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// Returns as soon as the child is started; the caller has to reap it with WaitFor. `path` is taken
// by value because argv needs a writable buffer, and it is not searched for in PATH.
pid_t Spawn(const std::vector<std::string>& arguments, int in, int out, int err,
            const std::vector<std::string>& environment = {}, std::string path = SKILLCALC_CLI_PATH) {
    std::vector<char*> argv = ArgumentVector(arguments, path);
    const std::vector<std::string> entries = Environment(environment);
    std::vector<char*> envp;
    for (const std::string& entry : entries) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A descriptor of -1 leaves that stream closed.
    const int targets[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    const int sources[] = {in, out, err};
    for (int i = 0; i < 3; ++i) {
        if (sources[i] < 0)
            posix_spawn_file_actions_addclose(&actions, targets[i]);
        else
            posix_spawn_file_actions_adddup2(&actions, sources[i], targets[i]);
    }
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not report through errno.
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + path);
    return pid;
}

// Blocks until the child ends. Exit code 2 gives 2, death by SIGKILL (9) gives 128 + 9 = 137, and
// -1 means that waiting failed.
int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& arguments, std::string_view input) {
    TempFile in, out, err;
    in.Write(input);
    CliResult result;
    result.status = WaitFor(Spawn(arguments, in.fd(), out.fd(), err.fd()));
    result.out = out.ReadAll();
    result.err = err.ReadAll();
    return result;
}

CliResult RunCliOnTerminal(const std::vector<std::string>& arguments, bool& available,
                           const std::vector<std::string>& environment) {
    CliResult result;
    // O_NOCTTY keeps the new terminal from becoming the test process's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    available = master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0;
    const char* slaveName = available ? ptsname(master) : nullptr;
    const int slave = slaveName ? open(slaveName, O_RDWR | O_NOCTTY) : -1;
    // Without a terminal nothing is started, and the result keeps its status of -1 and empty
    // texts.
    available = slave >= 0;
    if (available) {
        TempFile in, err;
        const pid_t pid = Spawn(arguments, in.fd(), slave, err.fd(), environment);
        // The parent's copy has to go before reading: while it stays open, the master never
        // reports that the other side closed, and ReadUntilEnd would not return.
        close(slave);
        // Read while the child runs: a terminal holds only a little output.
        result.out = TempFile::ReadUntilEnd(master);
        result.status = WaitFor(pid);
        result.err = err.ReadAll();
    }
    if (master >= 0) close(master);
    return result;
}

CliResult RunCliThroughShell(const std::string& command) {
    // The quotes keep a tool path with spaces in one word, while `command` is left for the shell
    // to split.
    return RunProgram("/bin/sh", {"-c", std::string("\"") + SKILLCALC_CLI_PATH + "\" " + command});
}

CliResult RunCliWith(const std::vector<std::string>& arguments, std::string_view input, const CliStreams& streams) {
    TempFile in, out, err;
    in.Write(input);
    // When standard output is closed or goes to a path, nothing reaches `out`, so the result's
    // output text is empty. The path is opened without O_CREAT and must already exist.
    int output = streams.closeOutput ? -1 : out.fd();
    if (!streams.outputPath.empty()) output = open(streams.outputPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (output < 0 && !streams.closeOutput) throw std::runtime_error("cannot open " + streams.outputPath);
    CliResult result;
    result.status = WaitFor(Spawn(arguments, streams.closeInput ? -1 : in.fd(), output, err.fd()));
    if (!streams.outputPath.empty()) close(output);
    result.out = out.ReadAll();
    result.err = err.ReadAll();
    return result;
}

CliResult RunCliOnNonBlockingPipes(const std::vector<std::string>& arguments, std::string_view input) {
    int in[2], out[2];
    // Close-on-exec keeps this side's pipe ends out of the child. If the child held a copy of
    // in[1], its standard input would never reach its end.
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    // Only the tool's ends are non-blocking; this side blocks as usual.
    fcntl(in[0], F_SETFL, fcntl(in[0], F_GETFL) | O_NONBLOCK);
    // The flag belongs to the open pipe end, not to the descriptor number, so it still holds after
    // Spawn duplicates it onto the child's stream.
    fcntl(out[1], F_SETFL, fcntl(out[1], F_GETFL) | O_NONBLOCK);
    TempFile err;
    const pid_t pid = Spawn(arguments, in[0], out[1], err.fd());
    // The child has its own copies now. Keeping out[1] open here would stop the read below from
    // ever seeing the end; keeping in[0] open would hide from the writer that the tool has gone.
    close(in[0]);
    close(out[1]);
    constexpr auto kPause = std::chrono::milliseconds(200);
    // Writing needs its own thread: large input blocks until the tool reads, and the tool may
    // itself be waiting for its output to be drained. Writing starts after 200 ms, reading after
    // 400 ms.
    std::thread writer([&] {
        // A tool that ends early makes a write fail with EPIPE, not kill the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        std::this_thread::sleep_for(kPause);
        for (std::string_view left = input; !left.empty();) {
            const ssize_t written = write(in[1], left.data(), left.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;  // the tool went away
            left.remove_prefix(static_cast<std::size_t>(written));
        }
        // Gives the tool the end of its input.
        close(in[1]);
    });
    std::this_thread::sleep_for(2 * kPause);
    CliResult result;
    result.out = TempFile::ReadUntilEnd(out[0]);
    close(out[0]);
    // The thread uses `input` and `in` by reference, so it must finish before this function
    // returns.
    writer.join();
    result.status = WaitFor(pid);
    result.err = err.ReadAll();
    return result;
}

CliResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment) {
    TempFile in, out, err;
    CliResult result;
    result.status = WaitFor(Spawn(arguments, in.fd(), out.fd(), err.fd(), environment, path));
    result.out = out.ReadAll();
    result.err = err.ReadAll();
    return result;
}

// Defined here so that TempFile stays out of the header. The destructor must follow this
// definition, because unique_ptr can only delete a complete type.
struct RunningProgram::Files {
    TempFile in, out, err;
};

RunningProgram::RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                               std::string_view input, const std::vector<std::string>& environment)
    : files_(std::make_unique<Files>()) {
    files_->in.Write(input);
    pid_ = Spawn(arguments, files_->in.fd(), files_->out.fd(), files_->err.fd(), environment, path);
}

RunningProgram::~RunningProgram() {
    // Wait sets pid_ to -1, so a program already reaped is not signalled again, even if its
    // process id has been reused.
    if (pid_ > 0) Kill(SIGKILL);
}

// Opening the /proc entry gives a new description starting at offset 0. Rewinding the shared one
// would make the running program overwrite its earlier output.
std::string RunningProgram::Output() const {
    // Through a description of its own: the program shares the offset of its output's.
    const int fd = open(("/proc/self/fd/" + std::to_string(files_->out.fd())).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot read a program's output while it runs");
    std::string text = TempFile::ReadUntilEnd(fd);
    close(fd);
    return text;
}

// Call it once: afterwards pid_ no longer names a child.
CliResult RunningProgram::Wait() {
    CliResult result;
    result.status = WaitFor(pid_);
    pid_ = -1;
    result.out = files_->out.ReadAll();
    result.err = files_->err.ReadAll();
    return result;
}

// Only for a program not yet waited for, since kill takes a process id of -1 to mean every process
// it may signal.
CliResult RunningProgram::Kill(int signal) {
    kill(pid_, signal);
    return Wait();
}

// A final '\n' adds no empty line, but blank lines in between are kept: "a\n\nb\n" gives "a", "",
// "b". Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace skillcalc::cli_test

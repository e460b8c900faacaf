// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built skillcalc-cli as a child process with given arguments and
// standard input, and hands back what it wrote and how it ended.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc::cli_test {

struct CliResult {
    int status = -1;  // the exit status, or 128 + signal number when killed by a signal
    std::string out;
    std::string err;
};

// Standard input, output and error are temporary files, so no pipe can fill
// up and block either side.
CliResult RunCli(const std::vector<std::string>& arguments, std::string_view input = {});

// Like RunCli, but standard output is a terminal. Returns false in `available`
// when no pseudo-terminal can be opened here. `environment` entries
// ("NAME=value") are added to the tool's environment.
CliResult RunCliOnTerminal(const std::vector<std::string>& arguments, bool& available,
                           const std::vector<std::string>& environment = {});

// Runs `command` with the tool's path in front through /bin/sh, so plan
// codes are split exactly as a shell splits them; standard output and status.
CliResult RunCliThroughShell(const std::string& command);

// Standard streams of the tool other than temporary files.
struct CliStreams {
    bool closeInput = false;  // standard input closed instead of holding the input text
    std::string outputPath;   // standard output opened for writing here ("/dev/full") ...
    bool closeOutput = false; // ... or closed
};
CliResult RunCliWith(const std::vector<std::string>& arguments, std::string_view input, const CliStreams& streams);

// Like RunCli, but standard input and output are pipes the tool finds in
// non-blocking mode: the input is written only after a pause, and the
// output is read only after another, so the tool meets both an empty input
// and a full output.
CliResult RunCliOnNonBlockingPipes(const std::vector<std::string>& arguments, std::string_view input);

// Runs any program by its path, with `environment` entries added; the
// tool's path is in its environment as SKILLCALC_CLI.
CliResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {});

// A program started in the background with `input` on its standard input;
// its standard output and error go to temporary files. Killed when it is
// dropped still running.
class RunningProgram {
public:
    RunningProgram(const std::string& path, const std::vector<std::string>& arguments, std::string_view input = {},
                   const std::vector<std::string>& environment = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    int pid() const { return pid_; }
    std::string Output() const;  // what it has written to standard output so far
    CliResult Wait();            // waits for it to end
    CliResult Kill(int signal);  // sends `signal`, then waits

private:
    struct Files;
    std::unique_ptr<Files> files_;
    int pid_ = -1;
};

// The lines of a text, without their '\n'.
std::vector<std::string> Lines(const std::string& text);

}  // namespace skillcalc::cli_test

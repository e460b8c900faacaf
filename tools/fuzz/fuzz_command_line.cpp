// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the plan tool's one-shot argument handling. The input is split at
// NUL bytes into at most kMaxArguments arguments after the program name, and
// the tool runs over them with an empty standard input, once as if its
// output were a terminal and once not. Beyond what the sanitizers catch it
// checks the promises of the exit status: 0, 1 or 2 only; never an internal
// error; a usage error (2) prints nothing on standard output and exactly one
// line on standard error; every line on standard error names the tool.

#include "CliTool.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace skillcalc;
using fuzz::Require;

constexpr std::size_t kMaxArguments = 24;

std::vector<std::string> SplitArguments(std::string_view input) {
    std::vector<std::string> arguments;
    while (!input.empty() && arguments.size() < kMaxArguments) {
        const std::size_t end = input.find('\0');
        arguments.emplace_back(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return arguments;
}

void RunOnce(const std::vector<std::string>& arguments, bool terminal) {
    std::vector<const char*> argv{"skillcalc-cli"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    std::istringstream in;
    std::ostringstream out, err;
    const int status = cli::RunCommandLine(static_cast<int>(argv.size() - 1), argv.data(), {in, out, err, terminal});
    Require(status == cli::kExitSuccess || status == cli::kExitRefused || status == cli::kExitUsage,
            "the exit status is not 0, 1 or 2");

    const std::string errors = err.str();
    Require(errors.empty() || errors.back() == '\n', "standard error does not end its line", errors);
    const auto errorLines = fuzz::SplitLines(errors);
    for (const std::string_view line : errorLines)
        Require(line.starts_with("skillcalc-cli: ") && fuzz::IsPrintableLine(line),
                "a line on standard error does not name the tool or holds a control byte", line);
    for (const std::string_view line : errorLines)
        Require(!line.starts_with("skillcalc-cli: internal error: "), "an internal error", line);
    if (status == cli::kExitUsage) {
        Require(out.str().empty(), "a usage error printed on standard output", out.str());
        Require(errorLines.size() == 1, "a usage error is not exactly one line", errors);
    }
    if (status == cli::kExitSuccess) Require(errors.empty(), "success with a message on standard error", errors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto arguments = SplitArguments({reinterpret_cast<const char*>(data), size});
    RunOnce(arguments, false);
    RunOnce(arguments, true);
    return 0;
}

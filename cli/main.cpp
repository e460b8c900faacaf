// SPDX-License-Identifier: GPL-3.0-or-later
// skillcalc-cli: the plan tool's process entry, over the standard streams.

#include "CliTool.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    using namespace skillcalc::cli;
    // Standard input and output through buffers that keep why a read or a
    // write failed: the tool stops at a failed write and names it.
    FileBuffer input(STDIN_FILENO, false), output(STDOUT_FILENO, false);
    // A write beyond the file size limit fails with EFBIG and is reported,
    // instead of ending the tool halfway through saving a plan.
    signal(SIGXFSZ, SIG_IGN);
    std::istream in(&input);
    std::ostream out(&output);
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    const bool colourOff = (noColor && *noColor != '\0') || (term && std::string_view(term) == "dumb");
    return RunCommandLine(argc, argv, {in, out, std::cerr, isatty(STDOUT_FILENO) == 1, colourOff, OpenScriptFile,
                                          kPlanStoreOnDisk});
}

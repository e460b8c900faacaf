// SPDX-License-Identifier: GPL-3.0-or-later
// skillcalc-cli: the plan tool's process entry, over the standard streams.

#include "CliTool.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    using namespace skillcalc::cli;
    std::ios::sync_with_stdio(false);
    const char* noColor = std::getenv("NO_COLOR");
    return RunCommandLine(argc, argv,
                          {std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1, noColor && *noColor != '\0'});
}

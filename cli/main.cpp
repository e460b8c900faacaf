// skillcalc-cli: the plan tool's process entry, over the standard streams.

#include "CliTool.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    using namespace skillcalc::cli;
    std::ios::sync_with_stdio(false);
    return RunCommandLine(argc, argv, {std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1});
}

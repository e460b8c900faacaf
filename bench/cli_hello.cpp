// SPDX-License-Identifier: GPL-3.0-or-later
// The plan tool's start-up floor: hello, world, built and linked as
// skillcalc-cli is (the same libraries, the same flags; bench/CMakeLists.txt),
// so what start-up costs beyond it is the tool's own.
#include <iostream>

int main() {
    std::cout << "hello, world\n";
    return 0;
}

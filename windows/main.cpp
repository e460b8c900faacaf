// SPDX-License-Identifier: GPL-3.0-or-later
#include "Global.h"

// Hands the command line to skillcalc::Main, whose result becomes the exit code.
int main(int argc, char** argv) { return skillcalc::Main(argc, argv); }

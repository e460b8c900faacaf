// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace skillcalc {

// Start-up: shows the class picker and runs the program until Exit.
int Main(int argc, char** argv);

// Takes the close command away from a window's title bar. Close requests
// that still reach the window (Alt+F4, the window manager) are refused by
// the window itself.
void RemoveCloseCommand(QWidget& window);

}  // namespace skillcalc

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace skillcalc {

// The one icon all windows share: a 32 x 32 design in the 16-colour palette,
// the same picture the installed desktop entry shows.
QIcon AppIcon();

}  // namespace skillcalc

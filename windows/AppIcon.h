#pragma once

#include <QIcon>

namespace skillcalc {

// The one icon all windows share: 32 x 32 pixels in a 16-colour palette.
QIcon AppIcon();

}  // namespace skillcalc

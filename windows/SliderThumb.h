// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QSlider;

namespace skillcalc {

// Where the slider's style draws its thumb, in the slider's coordinates.
QRect ThumbRect(const QSlider& slider);

}  // namespace skillcalc

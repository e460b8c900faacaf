// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a slider's thumb is, and where the tips shown for a slider go: the
// drag preview beside the thumb and the tips the keyboard asks for.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QSlider;
class QString;
class QWidget;

namespace skillcalc {

// Where the slider's style draws its thumb, in the slider's coordinates.
QRect ThumbRect(const QSlider& slider);

// The top-left corner of a tip of `tip` size beside `thumb`, level with it:
// right of the thumb, or left of it where the right side would cover `keepClear`
// (the row's spec-level box). All in screen coordinates.
QPoint PreviewTipPlace(const QRect& thumb, QSize tip, const QRect& keepClear);

// Shows `text` as the tooltip of `owner` with its top-left corner where
// `place` puts a tip of its size (screen coordinates). The toolkit would put
// it below and right of a point by the pointer's size.
void ShowTipAt(const QString& text, QWidget& owner, const std::function<QPoint(QSize)>& place);

}  // namespace skillcalc

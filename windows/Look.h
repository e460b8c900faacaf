// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows share about looks: twips turned into pixels through the
// screen's logical DPI, the colours of the class data turned into QColor,
// and the three font faces with their nearest available substitutes.

#include "ClassProfile.h"
#include "WindowLayout.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace skillcalc::look {

inline constexpr double kTwipsPerInch = 1440.0;

int ToPixelsX(int twips);
int ToPixelsY(int twips);
QRect ToPixels(const TwipRect& rect);
QSize ToPixels(int widthTwips, int heightTwips);

QColor ToQColor(Colour colour);  // &H00BBGGRR& to RGB

// The dialog sans face ("MS Sans Serif"), else a metric-compatible sans.
QFont SansFont(double pointSize = 8.25, bool bold = false, bool italic = false);
// "Times New Roman", else a metric-compatible serif.
QFont SerifFont(double pointSize, bool bold, bool italic);
// "Small Fonts", the tiny face of the ability boxes, else a narrow sans.
QFont SmallFont(double pointSize);

// Places `widget` at `rect` (twips) inside its parent.
void Place(QWidget& widget, const TwipRect& rect);

}  // namespace skillcalc::look

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first class window of a run would otherwise pay for the font engines
// of its faces and sizes, each one a fontconfig match that Qt makes on first
// use and caches for the rest of the run. Once the picker is on screen and
// the program idle, those engines are loaded, so that the first class window
// the user opens costs about what later ones do. Loading them takes a few
// milliseconds and about 0.1 MB; building a window ahead would cost 2 MB or
// more for little more speed.

class QWidget;

namespace skillcalc {

// Loads the class windows' fonts right after `picker`'s first paint, once
// the event loop is idle again.
void WarmUpAfterFirstPaint(QWidget& picker);

}  // namespace skillcalc

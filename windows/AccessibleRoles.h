// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader sees of the windows' structure. Qt reports a plain
// top-level widget as a filler and a frame as a frame, so a screen reader
// takes the line block for the window, finds that "window" never active and
// drops the events of the sliders in it. Installed, these interfaces make:
// - every plain top-level window or dialog widget a window, named by its
//   caption and active while it is the active window;
// - a frame that has an accessible name a named group;
// - an ability box that explains its line a label with a press action that
//   opens the explanation, as a click does;
// - a label marked as a live status a notification, which a screen reader
//   speaks whenever AnnounceLiveStatus says it changed;
// and leave the widgets marked with HideFromAssistiveTechnology out of the
// children the window and the group report.

class QString;
class QWidget;

namespace skillcalc {

// Installs the interfaces above for every widget created from now on; call
// once an application object exists (later factories take precedence over
// Qt's own). Calling it again does nothing.
void InstallAccessibleRoles();

// Marks a decoration (a "/" between two boxes that name themselves) that a
// screen reader should not read.
void HideFromAssistiveTechnology(QWidget& widget);

// Marks a label whose text a screen reader should speak when it changes,
// wherever the focus is (the answer of a search the user set up); call
// before the label is first shown.
void MarkLiveStatus(QWidget& label);
// Tells a screen reader that a live status changed: it speaks the label's
// accessible name. Nothing while the label is not visible.
void AnnounceLiveStatus(QWidget& label);
// Speaks `text` through a live status that shows nothing (an empty label,
// `announcer`), for a change a screen reader does not report by itself: a
// combo box's new choice. Nothing while the announcer's window is hidden.
void Announce(QWidget& announcer, const QString& text);

}  // namespace skillcalc

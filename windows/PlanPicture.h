// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plans as pictures to post: a PNG of a class window as shown (its widgets
// rendered, not the screen), with the plan's code in the picture's text
// under "skillcalc-plan" and "Description"; and such a picture, dropped or
// pasted onto the picker or a class window, opens its plan as a pasted code
// does. A picture is outside input: a file is read only when it is a plain
// file of bounded size, as a PNG, and only its text is read; the code in it
// goes through the same code reader as a pasted code.

#include <QImage>
#include <QString>

class QMimeData;
class QWidget;

namespace skillcalc {

class ClassWindowHost;
class PlannerWindow;

inline constexpr char kPictureCodeKey[] = "skillcalc-plan";
inline constexpr char kPictureDescriptionKey[] = "Description";
// The largest picture file read for its code.
inline constexpr qint64 kLargestPictureFile = 16 * 1024 * 1024;

struct PlanPictureImage {
    QImage image;  // null where the plan has no code
    QString error;
};

// The window as shown, its plan's code in the image's text.
PlanPictureImage PlanPicture(PlannerWindow& window);

// Writes PlanPicture as a PNG file; the failure, or empty when written.
QString SavePlanPicture(PlannerWindow& window, const QString& path);

// Whether `data` offers a picture (image data or a local file) rather than text to paste.
bool OffersPicture(const QMimeData& data);

struct PictureCode {
    QString code;   // the plan code the picture holds
    QString error;  // why there is none
};

// The plan code the offered picture holds.
PictureCode PlanCodeInPicture(const QMimeData& data);

// Opens the offered picture's plan as PastePlanCode opens a pasted code, or
// tells why not in the same message box.
bool PastePlanPicture(QWidget& from, ClassWindowHost* host, const QMimeData& data);

// The clipboard pasted into `from` (the picker, a class window): a picture's
// plan, or the text as a plan code.
bool PastePlanFromClipboard(QWidget& from, ClassWindowHost* host);

// Lets pictures be dropped onto `target` and its children, each opening its plan.
void AcceptPlanPictures(QWidget& target, ClassWindowHost* host);

}  // namespace skillcalc

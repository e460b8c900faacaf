#include "Look.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cmath>

namespace skillcalc::look {

namespace {

double LogicalDpiX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double LogicalDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QFont FontOf(const QStringList& families, double pointSize, bool bold, bool italic) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

int ToPixelsX(int twips) { return static_cast<int>(std::lround(twips * LogicalDpiX() / kTwipsPerInch)); }
int ToPixelsY(int twips) { return static_cast<int>(std::lround(twips * LogicalDpiY() / kTwipsPerInch)); }

QRect ToPixels(const TwipRect& rect) {
    // Convert the edges, not the sizes, so neighbouring controls stay flush.
    const int left = ToPixelsX(rect.left);
    const int top = ToPixelsY(rect.top);
    return QRect(left, top, ToPixelsX(rect.left + rect.width) - left, ToPixelsY(rect.top + rect.height) - top);
}

QSize ToPixels(int widthTwips, int heightTwips) { return QSize(ToPixelsX(widthTwips), ToPixelsY(heightTwips)); }

QColor ToQColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The dialog faces are narrower than their scalable substitutes: where the
// named face is missing, condense the substitute so every text keeps to the
// room it was laid out for. The stretch is always set, never inherited.
QFont DialogFont(const QStringList& families, double pointSize, bool bold, bool italic) {
    QFont font = FontOf(families, pointSize, bold, italic);
    font.setStretch(QFontDatabase::hasFamily(families.front()) ? QFont::Unstretched : 90);
    return font;
}

QFont SansFont(double pointSize, bool bold, bool italic) {
    return DialogFont({"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"}, pointSize, bold, italic);
}

QFont SerifFont(double pointSize, bool bold, bool italic) {
    QFont font = FontOf({"Times New Roman", "Liberation Serif", "Times", "DejaVu Serif"}, pointSize, bold, italic);
    font.setStyleHint(QFont::Serif);
    font.setStretch(QFont::Unstretched);
    return font;
}

QFont SmallFont(double pointSize) {
    return DialogFont({"Small Fonts", "Liberation Sans", "Arial", "DejaVu Sans"}, pointSize, false, false);
}

void Place(QWidget& widget, const TwipRect& rect) { widget.setGeometry(ToPixels(rect)); }

}  // namespace skillcalc::look

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Look.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <map>
#include <tuple>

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

enum class Face { Sans, Serif, Small };

// Each face's name first, then its substitutes, nearest first.
QStringList Candidates(Face face) {
    switch (face) {
    case Face::Sans: return {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"};
    case Face::Serif: return {"Times New Roman", "Liberation Serif", "Times", "DejaVu Serif"};
    case Face::Small: break;
    }
    return {"Small Fonts", "Liberation Sans", "Arial", "DejaVu Sans"};
}

// The family a face is drawn with: its first installed candidate.
struct Resolved {
    QStringList families;  // that one family, or every candidate when none is installed
    bool named = false;    // the face itself is installed
};

// `installed` is the font database's list of families: asking it once is
// cheap, while QFontDatabase::hasFamily runs fontconfig's substitution rules
// on every call.
Resolved Resolve(Face face, const QStringList& installed) {
    const QStringList candidates = Candidates(face);
    for (qsizetype i = 0; i < candidates.size(); ++i)
        if (installed.contains(candidates[i], Qt::CaseInsensitive)) return {{candidates[i]}, i == 0};
    return {candidates, false};
}

QFont MakeFont(const Resolved& resolved, Face face, double pointSize, bool bold, bool italic) {
    QFont font;
    font.setFamilies(resolved.families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    if (face == Face::Serif) {
        font.setStyleHint(QFont::Serif);
        font.setStretch(QFont::Unstretched);
    } else {
        // The dialog faces are narrower than their scalable substitutes:
        // where the named face is missing, condense the substitute so every
        // text keeps to the room it was laid out for. The stretch is always
        // set, never inherited.
        font.setStyleHint(QFont::SansSerif);
        font.setStretch(resolved.named ? QFont::Unstretched : 90);
    }
    return font;
}

// A window asks for the same few fonts dozens of times: the installed
// families are listed once, each face resolved once and each font made once
// per application object, then copied (copies share their data, and with it
// the font engine Qt matched for them). The cache empties when the
// application object goes, while the fonts can still be released. Used from
// the user-interface thread only.
struct FontCache {
    bool ready = false;
    QStringList installed;
    std::map<Face, Resolved> faces;
    std::map<std::tuple<Face, double, bool, bool>, QFont> fonts;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

QFont CachedFont(Face face, double pointSize, bool bold, bool italic) {
    FontCache& cache = Cache();
    if (!cache.ready) {
        qAddPostRoutine([] { Cache() = FontCache{}; });
        cache.installed = QFontDatabase::families();
        cache.ready = true;
    }
    const auto key = std::make_tuple(face, pointSize, bold, italic);
    auto font = cache.fonts.find(key);
    if (font == cache.fonts.end()) {
        auto resolved = cache.faces.find(face);
        if (resolved == cache.faces.end()) resolved = cache.faces.emplace(face, Resolve(face, cache.installed)).first;
        font = cache.fonts.emplace(key, MakeFont(resolved->second, face, pointSize, bold, italic)).first;
    }
    return font->second;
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

QFont SansFont(double pointSize, bool bold, bool italic) { return CachedFont(Face::Sans, pointSize, bold, italic); }

QFont SerifFont(double pointSize, bool bold, bool italic) { return CachedFont(Face::Serif, pointSize, bold, italic); }

QFont SmallFont(double pointSize) { return CachedFont(Face::Small, pointSize, false, false); }

void Place(QWidget& widget, const TwipRect& rect) { widget.setGeometry(ToPixels(rect)); }

}  // namespace skillcalc::look

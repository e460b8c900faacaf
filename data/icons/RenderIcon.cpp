// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: renders the icon's SVG to a square PNG of the given size
// in the 16-colour palette, every pixel fully opaque or fully transparent, so
// each size keeps the look of the 32 x 32 design. The SVG renderer always
// smooths edges, which would blend colours outside the palette; so the SVG is
// drawn at eight times the size, every fine pixel is snapped to the palette
// (or to transparent), and each output pixel takes the colour that covers
// most of its fine pixels.
// Usage: skillcalc_render_icon SOURCE.svg SIZE OUTPUT.png

#include "IconPalette.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <cstddef>
#include <cstdio>
#include <limits>

namespace {

using skillcalc::kIconPalette;

constexpr int kSupersampling = 8;
constexpr std::size_t kTransparent = kIconPalette.size();

// The palette index nearest to a pixel, or kTransparent for a pixel that is
// less than half opaque.
std::size_t Snap(QRgb pixel) {
    if (qAlpha(pixel) < 128) return kTransparent;
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < kIconPalette.size(); ++i) {
        const int dr = qRed(pixel) - qRed(kIconPalette[i]);
        const int dg = qGreen(pixel) - qGreen(kIconPalette[i]);
        const int db = qBlue(pixel) - qBlue(kIconPalette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The colour covering most of the fine pixels of output pixel (x, y). A tie
// goes to the later, lighter palette entry and never to transparency, so a
// thin light stroke that straddles two pixels at small sizes (the blade at
// 16 x 16) is kept rather than lost.
QRgb MajorityColour(const QImage& fine, int x, int y) {
    std::array<int, kIconPalette.size() + 1> votes{};
    for (int fy = 0; fy < kSupersampling; ++fy) {
        for (int fx = 0; fx < kSupersampling; ++fx) {
            ++votes[Snap(fine.pixel(x * kSupersampling + fx, y * kSupersampling + fy))];
        }
    }
    std::size_t winner = kTransparent;
    for (std::size_t i = 0; i < kIconPalette.size(); ++i) {
        if (votes[i] >= votes[winner]) winner = i;
    }
    return winner == kTransparent ? qRgba(0, 0, 0, 0) : (kIconPalette[winner] | 0xFF000000u);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE.svg SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    const int size = QString::fromLocal8Bit(argv[2]).toInt();
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || size < 1) {
        std::fprintf(stderr, "%s: cannot render %s at size %s\n", argv[0], argv[1], argv[2]);
        return 1;
    }

    // Straight (not premultiplied) colour, so half-covered pixels keep the
    // colour they were drawn in.
    QImage fine(size * kSupersampling, size * kSupersampling, QImage::Format_ARGB32);
    fine.fill(Qt::transparent);
    {
        QPainter painter(&fine);
        renderer.render(&painter);
    }
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image.setPixel(x, y, MajorityColour(fine, x, y));
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}

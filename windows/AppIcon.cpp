#include "AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace skillcalc {

QIcon AppIcon() {
    // A shield in the classic 16-colour palette: navy field, a yellow border
    // and a white sword.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPolygon shield({{4, 2}, {27, 2}, {27, 16}, {16, 29}, {4, 16}});
    painter.setPen(QPen(QColor(255, 255, 0), 2));
    painter.setBrush(QColor(0, 0, 128));
    painter.drawPolygon(shield);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(15, 6, 2, 16);    // blade
    painter.drawRect(11, 19, 10, 2);   // guard
    painter.setBrush(QColor(128, 128, 0));
    painter.drawRect(15, 21, 2, 4);    // grip
    return QIcon(pixmap);
}

}  // namespace skillcalc

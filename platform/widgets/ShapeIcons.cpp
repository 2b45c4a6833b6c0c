/*
 * Paints a polygon in one flat colour at four pixel densities, shapePixmap() making each drawing
 * and shapeIcon() gathering them into one icon.
 */
#include "platform/widgets/ShapeIcons.h"

#include <QPainter>
#include <QPixmap>

namespace plat {

namespace {

constexpr int kSide = 16;

QPixmap shapePixmap(const QPolygonF& shape, const QColor& colour, qreal pixelRatio)
{
    QPixmap pixmap(qRound(kSide * pixelRatio), qRound(kSide * pixelRatio));
    // Must come before the painter is made: at ratio 1.5 the pixmap is 24 device pixels wide, yet
    // `shape` is still drawn in 16 units.
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(shape);
    return pixmap;
}

} // namespace

QIcon shapeIcon(const QPolygonF& shape, const QColor& colour, std::optional<QColor> disabledColour)
{
    QIcon icon;
    // The icon picks the drawing nearest the screen's ratio.
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        icon.addPixmap(shapePixmap(shape, colour, ratio), QIcon::Normal);
        if (disabledColour)
            icon.addPixmap(shapePixmap(shape, *disabledColour, ratio), QIcon::Disabled);
    }
    return icon;
}

} // namespace plat

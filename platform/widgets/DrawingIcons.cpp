/*
 * Renders SVG drawings to pixmaps, either once at a given size or through an icon engine that
 * renders on demand. Both ways go through drawingInPixels, which counts in device pixels: paint()
 * and drawingPixmap multiply by the screen's ratio first and mark the pixmap with it afterwards.
 * Each engine keeps the pixmaps it has made, null ones included, so it renders its drawing once
 * for each size and mode.
 */
#include "platform/widgets/DrawingIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <optional>

namespace plat {

namespace {

// The drawing fitted in `size` device pixels, keeping its proportions.
QPixmap drawingInPixels(const QString& path, const QSize& size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || size.isEmpty())
        return {};
    const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    // A long thin drawing can lose a side: 1000 by 1 fitted in 16 by 16 comes to 16 by 0.
    if (fitted.isEmpty())
        return {};
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
    // The painter must let go of the image before it is moved from.
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

class DrawingIconEngine : public QIconEngine {
public:
    explicit DrawingIconEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        // Set on a copy: the pixmap kept in drawn_ stays in plain device pixels.
        drawn.setDevicePixelRatio(ratio);
        const QSizeF shown = QSizeF(drawn.size()) / ratio;
        // The fitted drawing may be smaller than the rect, so it is centred. At ratio 2, a drawing
        // twice as wide as high fills 32 by 16 pixels of a 16 by 16 rect, shows as 16 by 8 and
        // starts 4 below the top.
        painter->drawPixmap(QRectF(QRectF(rect).center() - QPointF(shown.width(), shown.height()) / 2, shown), drawn,
                            QRectF(drawn.rect()));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const QString key = QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(int(mode));
        if (const auto drawn = drawn_.constFind(key); drawn != drawn_.cend())
            return *drawn;
        QPixmap drawn = drawingInPixels(path_, size);
        if (!drawn.isNull() && mode != QIcon::Normal) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
            // When the style makes nothing for this mode, the normal drawing serves.
            if (!styled.isNull())
                drawn = styled;
        }
        drawn_.insert(key, drawn);
        return drawn;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (!ownSize_)
            ownSize_ = QSvgRenderer(path_).defaultSize();
        return ownSize_->scaled(size, Qt::KeepAspectRatio);
    }

    QString key() const override { return QStringLiteral("pellicor-drawing"); }
    QIconEngine* clone() const override { return new DrawingIconEngine(path_); }
    bool isNull() override { return path_.isEmpty(); }

private:
    QString path_;
    std::optional<QSize> ownSize_;
    QHash<QString, QPixmap> drawn_; // by size and mode: a toolbar asks again at each paint
};

} // namespace

QIcon drawingIcon(const QString& path) { return QIcon(new DrawingIconEngine(path)); }

QPixmap drawingPixmap(const QString& path, const QSize& size)
{
    // Drawn for the screen's pixels, as Qt's own icons are, so that it stays
    // sharp on a High-DPI screen.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap drawn = drawingInPixels(path, (QSizeF(size) * ratio).toSize());
    drawn.setDevicePixelRatio(ratio);
    return drawn;
}

} // namespace plat

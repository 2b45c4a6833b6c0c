/*
 * Puts a proxy in front of a base style, whose standardIcon() hands back at once an icon holding
 * only a recipe. The first drawing or size question put to that icon runs the recipe, which asks
 * the base style for the real icon; the result is kept and answers later questions.
 */
#include "platform/app/ProgramStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <functional>
#include <optional>

namespace plat {

namespace {

// An icon made by `make` the first time it is asked for anything.
class IconOnDemand : public QIconEngine {
public:
    explicit IconOnDemand(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The clone gets the recipe, not an icon already made, so it makes its own when first asked.
    QIconEngine* clone() const override { return new IconOnDemand(make_); }

private:
    const QIcon& icon()
    {
        // An optional, because a null QIcon is a possible result too: it counts as made and is not
        // asked for again.
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

class StyleWithIconsOnDemand : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The option and widget only choose the direction of a few arrows,
        // and are gone by the time the icon is drawn.
        const bool rightToLeft = option   ? option->direction == Qt::RightToLeft
                                 : widget ? widget->isRightToLeft()
                                          : QGuiApplication::isRightToLeft();
        // The QIcon owns the engine and may outlive the base style. The QPointer turns null when
        // that style is deleted, and the application's current style is asked instead.
        return QIcon(new IconOnDemand([base = QPointer<QStyle>(baseStyle()), which, rightToLeft] {
            QStyleOption direction;
            direction.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
            return (base ? base.data() : QApplication::style())->standardIcon(which, &direction, nullptr);
        }));
    }
};

} // namespace

QStyle* styleWithIconsOnDemand(QStyle* base) { return new StyleWithIconsOnDemand(base); }

} // namespace plat

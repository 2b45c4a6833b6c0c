/*
 * Recolours a widget through its own palette, one role at a time.
 */
#include "platform/widgets/Colours.h"

#include <QPalette>
#include <QWidget>

namespace plat {

void fillBackground(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    // Without this Qt leaves a plain child widget's background unpainted, whatever its palette.
    widget->setAutoFillBackground(true);
}

void fillBackground(QWidget* widget, const QColor& colour, const QColor& text)
{
    fillBackground(widget, colour);
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, text);
    widget->setPalette(p);
}

} // namespace plat

#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace plat {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const Picture& p)
{
    picture_ = p;
    update();
}

void PictureBox::clear() { setPicture(Picture{}); }

void PictureBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    const QImage& image = picture_.image;
    // Integer halves, as the original control placed its picture: a picture
    // larger than the box starts left of (above) it and shows its middle.
    const QPoint topLeft((width() - image.width()) / 2, (height() - image.height()) / 2);
    QPainter painter(this);
    painter.drawImage(topLeft, image);
}

// A click on the picture stays with the picture: it must not reach the
// window behind it, whose own clicks may mean something else.
void PictureBox::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PictureBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}

} // namespace plat

#include "platform/widgets/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace plat {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setFit(PictureFit fit)
{
    if (fit == fit_)
        return;
    fit_ = fit;
    fitted_ = {};
    update();
}

void PictureBox::setPicture(const Picture& p, const FittedPicture& ahead)
{
    picture_ = p;
    fitted_ = ahead;
    update();
}

void PictureBox::clear() { setPicture(Picture{}); }

const QImage& PictureBox::shownImage()
{
    if (fit_ == PictureFit::OwnSize || picture_.isNull())
        return picture_.image;
    const qreal ratio = devicePixelRatioF();
    if (fitted_.image.isNull() || fitted_.area != size() || fitted_.image.devicePixelRatio() != ratio)
        fitted_ = {size(), fittedImage(picture_, size(), fit_ == PictureFit::FillBox, ratio)};
    return fitted_.image;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    const QImage& image = shownImage();
    const QSize shown = image.deviceIndependentSize().toSize();
    // Centred in whole pixels (integer halves): a picture
    // larger than the box starts left of (above) it and shows its middle.
    const QPoint topLeft((width() - shown.width()) / 2, (height() - shown.height()) / 2);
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

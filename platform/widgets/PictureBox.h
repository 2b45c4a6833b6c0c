#pragma once
// The picture control: shows a picture centred, at its own size and cut
// off at its edges (a larger picture shows its middle part), or fitted to
// the box when asked. Its background is transparent, so the parent's colour
// shows around it.
#include <QWidget>

#include "platform/pictures/Pictures.h"

namespace plat {

enum class PictureFit {
    OwnSize,     // never scaled
    ShrinkToBox, // a picture larger than the box is shrunk to fit in it
    FillBox,     // made as large as the box allows, larger or smaller
};

// A picture already fitted to a box of `area` (made ahead, off the window's thread).
struct FittedPicture {
    QSize area;
    QImage image;
};

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setFit(PictureFit fit);
    PictureFit fit() const { return fit_; }
    // `ahead` is used when it was fitted to the box as it is when painted.
    void setPicture(const Picture& p, const FittedPicture& ahead = {});
    void clear();
    const Picture& picture() const { return picture_; }
    // The picture as last fitted to the box, for showing it again without fitting it again.
    const FittedPicture& fitted() const { return fitted_; }
    // What the box paints: the picture's own image or the fitted one (with
    // the screen's device pixel ratio), fitted now when it was not yet.
    const QImage& shownImage();

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Picture picture_;
    PictureFit fit_ = PictureFit::OwnSize;
    FittedPicture fitted_;
};

} // namespace plat

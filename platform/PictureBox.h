#pragma once
// The picture control: shows a picture centred at its own size, never
// scaled, cut off at its edges (a larger picture shows its middle part).
// Its background is transparent, so the parent's colour shows around it.
#include <QWidget>

#include "platform/Pictures.h"

namespace plat {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setPicture(const Picture& p);
    void clear();
    const Picture& picture() const { return picture_; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Picture picture_;
};

} // namespace plat

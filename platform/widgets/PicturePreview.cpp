#include "platform/widgets/PicturePreview.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/text/Error.h"
#include "platform/pictures/Pictures.h"

namespace plat {

namespace {

constexpr int kPreviewSide = 160;

// The picture of a file, or a null image when it cannot be shown.
QImage previewOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    try {
        return loadPicture(path).image;
    } catch (const text::Error&) {
        return {}; // a file that is no picture simply shows nothing
    }
}

} // namespace

void attachPicturePreview(QFileDialog* dialog)
{
    // Only the dialog drawn by Qt itself has a layout to add to.
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (!grid)
        return;

    auto* panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("picturePreview"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* sizeLabel = new QLabel(panel);
    sizeLabel->setAlignment(Qt::AlignCenter);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("picturePreviewImage"));
    picture->setAccessibleName(QStringLiteral("Aperçu"));
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setFrameShadow(QFrame::Sunken);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(kPreviewSide + 4, kPreviewSide + 4);
    column->addWidget(sizeLabel);
    column->addWidget(picture);
    column->addStretch();
    grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);

    QObject::connect(dialog, &QFileDialog::currentChanged, picture, [picture, sizeLabel](const QString& path) {
        const QImage image = previewOf(path);
        if (image.isNull()) {
            picture->clear();
            sizeLabel->clear();
            return;
        }
        sizeLabel->setText(QStringLiteral("(%1 x %2)").arg(image.width()).arg(image.height()));
        // Shrunk to fit when larger than the preview, never enlarged; on a
        // High-DPI screen shrunk to the screen's pixels, not to fewer.
        const qreal ratio = picture->devicePixelRatioF();
        const int side = qRound(kPreviewSide * ratio);
        QImage shown = image.width() > kPreviewSide || image.height() > kPreviewSide
                           ? image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : image;
        if (shown.size() != image.size())
            shown.setDevicePixelRatio(ratio);
        picture->setPixmap(QPixmap::fromImage(shown));
    });
}

} // namespace plat

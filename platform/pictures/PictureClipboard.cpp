// The system clipboard that receives the shown picture.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/app/Text.h"
#include "platform/pictures/PictureReaders.h"

namespace plat {

// The reader of the picture's kind decides what is offered; a kind without one just empties the
// clipboard.
void copyPictureToClipboard(const Picture& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const PictureReader* reader = readerOf(picture.kind);
    if (!reader) {
        clipboard->clear();
        return;
    }
    if (reader->clipboardRefusal) {
        // Emptied before the error, so that a paste cannot bring back what was copied earlier.
        clipboard->clear();
        fail(QString::fromUtf8(reader->clipboardRefusal));
    }
    // SVG drawings, for one, go as their image alone.
    if (!reader->clipboardType) {
        clipboard->setImage(picture.image);
        return;
    }
    // Not deleted here: setMimeData takes ownership.
    auto* data = new QMimeData;
    data->setImageData(picture.image);
    data->setData(QLatin1String(reader->clipboardType), picture.bytes);
    clipboard->setMimeData(data);
}

} // namespace plat

/*
 * Takes a file dialog and leaves it as it is.
 */
#include "platform/PicturePreview.h"

#include <QFileDialog>

namespace plat {
void attachPicturePreview(QFileDialog*) {}
} // namespace plat

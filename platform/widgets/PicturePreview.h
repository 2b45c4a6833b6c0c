#pragma once
class QFileDialog;

namespace plat {
// Shows the picture selected in a file dialog beside its file list.
void attachPicturePreview(QFileDialog* dialog);
} // namespace plat

#pragma once
// The program's file dialog. Its types list shows each entry exactly as the
// program writes it ("Tous les fichiers (*.*)"), while the files listed are
// the ones its patterns mean on this system ("*.*" also lists names without a
// dot). A pattern in the name box ("*.shw", preset or typed and confirmed)
// lists only the files that match it until another pattern or type is chosen.
// Unless the request says the file must exist, the dialog checks neither that
// the chosen file exists nor whether it would be overwritten.
#include <QFileDialog>

#include "platform/app/Modal.h"

class QFileSystemModel;

namespace plat {

class FileDialog : public QFileDialog {
    Q_OBJECT
public:
    FileDialog(QWidget* parent, const FileRequest& request);

    // The patterns the file list shows now, as handed to the file model.
    QStringList listedPatterns() const;

    void accept() override;

private:
    void listTypeEntry(int entry);
    void listPatterns(const QStringList& patterns);

    std::vector<QStringList> entryPatterns_; // per entry of the types list
    QFileSystemModel* files_ = nullptr;
};

} // namespace plat

#include "platform/app/FileDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QTreeView>

#include "platform/widgets/PicturePreview.h"
#include "platform/widgets/WindowSize.h"

namespace plat {

namespace {

bool isPattern(const QString& name) { return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')); }

// "*.bmp;*.ico" as the file model takes it; "*.*" means every file here too.
QStringList patternsOf(const QString& text)
{
    QStringList out;
    for (QString p : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        out << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
    }
    return out;
}

// The file model writes sizes, a folder's type and dates in the system's
// language; the program speaks French whatever the desktop's language is.
class FrenchFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        enum Column { Name, Size, Type, Modified };
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case Size: return info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
        case Type: return info.isDir() ? QStringLiteral("Dossier") : QIdentityProxyModel::data(index, role);
        case Modified: return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        default: return QIdentityProxyModel::data(index, role);
        }
    }
};

} // namespace

FileDialog::FileDialog(QWidget* parent, const FileRequest& request) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(request.mode == FileRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(request.mode == FileRequest::Folder ? QFileDialog::Directory
                : request.mustExist                 ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    setOption(QFileDialog::ShowDirsOnly, request.mode == FileRequest::Folder);

    QStringList entries;
    const QStringList parts = request.filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        entries << parts[i];
        entryPatterns_.push_back(patternsOf(parts[i + 1]));
    }
    setNameFilters(entries);
    setProxyModel(new FrenchFileColumns(this));
    files_ = findChild<QFileSystemModel*>();
    if (files_)
        files_->setNameFilterDisables(false); // files that do not match are not listed at all
    if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        connect(types, &QComboBox::activated, this, [this](int entry) { listTypeEntry(entry); });
    const int firstEntry = std::max<int>(entries.indexOf(request.entry), 0);
    if (firstEntry < entries.size())
        selectNameFilter(entries[firstEntry]);
    listTypeEntry(firstEntry);

    if (!request.directory.isEmpty())
        setDirectory(request.directory);
    if (!request.fileName.isEmpty()) {
        selectFile(request.fileName);
        if (isPattern(request.fileName))
            listPatterns(patternsOf(request.fileName));
    }
    if (request.preview)
        attachPicturePreview(this);
    if (request.mode == FileRequest::Folder) // a folder has no type to choose
        for (const char* part : {"fileTypeCombo", "fileTypeLabel"})
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(part)))
                w->hide();

    // Room for the name, size, type and date columns, in French, where the
    // screen has it.
    fitOnScreen(this, QSize(820, 480));
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
        details->header()->setStretchLastSection(false);
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < details->header()->count(); ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

QStringList FileDialog::listedPatterns() const { return files_ ? files_->nameFilters() : QStringList{}; }

void FileDialog::listTypeEntry(int entry)
{
    if (entry >= 0 && static_cast<size_t>(entry) < entryPatterns_.size())
        listPatterns(entryPatterns_[static_cast<size_t>(entry)]);
}

void FileDialog::listPatterns(const QStringList& patterns)
{
    if (files_)
        files_->setNameFilters(patterns);
}

void FileDialog::accept()
{
    // A pattern confirmed in the name box filters the list; it is no file name.
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name && isPattern(name->text())) {
        listPatterns(patternsOf(name->text()));
        return;
    }
    // A folder typed that is not there yet is made, as the user asked for it.
    if (fileMode() == QFileDialog::Directory && name && !name->text().trimmed().isEmpty()) {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo::exists(chosen.first()))
            QDir().mkpath(chosen.first());
    }
    QFileDialog::accept();
}

} // namespace plat

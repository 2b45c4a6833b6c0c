/*
 * Lets the user pick a folder from an indented list that holds the path from the root to the open
 * directory, followed by its subdirectories. Typing, double-clicking and Enter in the list all end
 * in openDirectoryAt, which refills the list and the path field and records the directory in
 * open_. Whether that directory counts as chosen is kept apart, in accepted_, so browsing alone
 * chooses nothing.
 */
#include "windows/editor/DirectoryDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/app/Fonts.h"
#include "platform/app/Modal.h"
#include "platform/widgets/ListRows.h"

namespace {

// A row shows only a folder's name, so its full path travels with the item; the depth sets its
// indent.
constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;

// Esc clears the flag and closes; the close box leaves it as it was.
class DirectoryKeys : public QObject {
public:
    // The dialog is the parent and so deletes the filter.
    DirectoryKeys(DirectoryDialog* d, QListWidget* list) : QObject(d), dialog_(d), list_(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // QDialog's own Esc handling would call reject() without clearing the accepted flag, so
        // the key is taken here first.
        if (key == Qt::Key_Escape) {
            dialog_->cancel();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == list_) {
            // toString() gives a copy of the path, needed because openDirectoryAt deletes the item
            // it came from.
            if (auto* item = list_->currentItem())
                dialog_->openDirectoryAt(item->data(kPathRole).toString());
            return true;
        }
        return false;
    }

private:
    DirectoryDialog* dialog_;
    QListWidget* list_;
};

} // namespace

DirectoryDialog::DirectoryDialog(QWidget* parent) : QDialog(parent)
{
    // The controls sit at fixed coordinates without a layout, so the window keeps one size.
    setFixedSize(530, 290);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    captionLabel_ = plat::placedLabel(this, QString(), 13, QRect(12, 9, 300, 16));
    captionLabel_->setObjectName(QStringLiteral("captionLabel"));
    directoryEdit_ = new QLineEdit(this);
    directoryEdit_->setObjectName(QStringLiteral("directoryEdit"));
    directoryEdit_->setGeometry(16, 32, 497, 25);
    directoryEdit_->setFont(plat::font(QStringLiteral("MS Sans Serif"), 13));
    captionLabel_->setBuddy(directoryEdit_);
    setPurpose(QStringLiteral("Fixer le chemin"), QStringLiteral("Chemin absolu"));

    directoryList_ = new QListWidget(this);
    directoryList_->setObjectName(QStringLiteral("directoryList"));
    directoryList_->setGeometry(17, 73, 408, 208);
    directoryList_->setAccessibleName(QStringLiteral("Dossiers"));
    directoryList_->setUniformItemSizes(true);
    plat::setIndentedRows(directoryList_, 16, kDepthRole, 12);

    cancelButton_ = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(444, 216, 75, 25);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(444, 248, 75, 25);
    // Without an auto-default button, Enter in the path field opens the typed folder and does not
    // also press a button.
    for (auto* b : {cancelButton_, okButton_})
        b->setAutoDefault(false);
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, directoryList_);
    setTabOrder(directoryList_, directoryEdit_);

    connect(directoryEdit_, &QLineEdit::returnPressed, this, [this] { openTypedDirectory(); });
    connect(okButton_, &QPushButton::clicked, this, [this] {
        // Text that differs from the open directory is opened first; if that fails, the dialog
        // stays up.
        if (directoryEdit_->text() != open_ && !openTypedDirectory())
            return;
        accepted_ = true;
        accept();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel(); });
    connect(directoryList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openDirectoryAt(item->data(kPathRole).toString()); });
    auto* keys = new DirectoryKeys(this, directoryList_);
    for (QObject* o : std::initializer_list<QObject*>{this, directoryList_, okButton_, cancelButton_})
        o->installEventFilter(keys);

    // The working directory the program started in.
    openDirectoryAt(QDir::currentPath());
}

void DirectoryDialog::setPurpose(const QString& caption, const QString& fieldName)
{
    setWindowTitle(caption);
    captionLabel_->setText(fieldName);
    directoryEdit_->setAccessibleName(fieldName);
}

QString DirectoryDialog::openDirectory() const { return open_; }

void DirectoryDialog::openDirectoryAt(const QString& path)
{
    // A path that does not exist changes nothing: list, field and open_ stay as they were.
    const QDir dir(path);
    if (!dir.exists())
        return;
    open_ = QDir::cleanPath(dir.absolutePath());
    directoryList_->clear();

    // The directories from the root down to the open one, then its
    // subdirectories, each drawn one step further right than its parent.
    const auto add = [this](const QString& name, const QString& fullPath, int depth) {
        // Giving the list as parent appends the row and hands the item over to the list.
        auto* item = new QListWidgetItem(name, directoryList_);
        item->setData(kPathRole, fullPath);
        item->setData(kDepthRole, depth);
    };
    QStringList chain;
    // Climbing from the open directory and prepending puts the root first: C:/Photos/Ete gives
    // C:/, C:/Photos, C:/Photos/Ete at depths 0, 1 and 2, and its subdirectories get depth 3.
    for (QDir up(open_);;) {
        chain.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    // A root has no directory name, so its path is shown instead.
    for (const QString& p : chain)
        add(QDir(p).isRoot() ? p : QDir(p).dirName(), p, depth++);
    // Selected before the subdirectories are added, while the open directory is still the last
    // row.
    directoryList_->setCurrentRow(directoryList_->count() - 1);
    const auto subdirs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subdirs)
        add(s, dir.absoluteFilePath(s), depth);
    // The field now equals open_, which is how OK knows that nothing new was typed.
    directoryEdit_->setText(open_);
    directoryEdit_->setToolTip(open_);
}

bool DirectoryDialog::openTypedDirectory()
{
    const QString typed = directoryEdit_->text().trimmed();
    // A relative entry is taken from the open directory, so Ete typed in C:/Photos means
    // C:/Photos/Ete; an absolute one stands as typed.
    const QFileInfo info(QDir(open_).absoluteFilePath(typed));
    if (typed.isEmpty() || !info.isDir()) {
        plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Le dossier « %1 » n'existe pas.").arg(typed),
                         {plat::Answer::Ok}, plat::Answer::Ok, plat::Answer::Ok);
        directoryEdit_->setFocus();
        return false;
    }
    openDirectoryAt(info.absoluteFilePath());
    return true;
}

void DirectoryDialog::cancel()
{
    accepted_ = false;
    reject();
}

QString DirectoryDialog::chosenDirectory() const { return accepted_ ? open_ : QString(); }

#include "windows/editor/DirectoryDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/Fonts.h"
#include "platform/ListRows.h"
#include "platform/Modal.h"

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;

// Esc clears the flag and closes; the close box leaves it as it was.
class DirectoryKeys : public QObject {
public:
    DirectoryKeys(DirectoryDialog* d) : QObject(d), dialog_(d) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            dialog_->cancel();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == dialog_->directoryList) {
            if (auto* item = dialog_->directoryList->currentItem())
                dialog_->openDirectoryAt(item->data(kPathRole).toString());
            return true;
        }
        return false;
    }

private:
    DirectoryDialog* dialog_;
};

} // namespace

DirectoryDialog::DirectoryDialog(QWidget* parent) : QDialog(parent)
{
    setFixedSize(530, 290);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    captionLabel = plat::placedLabel(this, QString(), 13, QRect(12, 9, 300, 16));
    directoryEdit = new QLineEdit(this);
    directoryEdit->setGeometry(16, 32, 497, 25);
    directoryEdit->setFont(plat::font(QStringLiteral("MS Sans Serif"), 13));
    captionLabel->setBuddy(directoryEdit);
    setPurpose(QStringLiteral("Fixer le chemin"), QStringLiteral("Chemin absolu"));

    directoryList = new QListWidget(this);
    directoryList->setGeometry(17, 73, 408, 208);
    directoryList->setAccessibleName(QStringLiteral("Dossiers"));
    directoryList->setUniformItemSizes(true);
    plat::setIndentedRows(directoryList, 16, kDepthRole, 12);

    cancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton->setGeometry(444, 216, 75, 25);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(444, 248, 75, 25);
    for (auto* b : {cancelButton, okButton})
        b->setAutoDefault(false);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, directoryList);
    setTabOrder(directoryList, directoryEdit);

    connect(directoryEdit, &QLineEdit::returnPressed, this, [this] { openTypedDirectory(); });
    connect(okButton, &QPushButton::clicked, this, [this] {
        if (directoryEdit->text() != open_ && !openTypedDirectory())
            return;
        accepted_ = true;
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(directoryList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openDirectoryAt(item->data(kPathRole).toString()); });
    auto* keys = new DirectoryKeys(this);
    for (QObject* o : std::initializer_list<QObject*>{this, directoryList, okButton, cancelButton})
        o->installEventFilter(keys);

    // The working directory the program started in.
    openDirectoryAt(QDir::currentPath());
}

void DirectoryDialog::setPurpose(const QString& caption, const QString& fieldName)
{
    setWindowTitle(caption);
    captionLabel->setText(fieldName);
    directoryEdit->setAccessibleName(fieldName);
}

QString DirectoryDialog::openDirectory() const { return open_; }

void DirectoryDialog::openDirectoryAt(const QString& path)
{
    const QDir dir(path);
    if (!dir.exists())
        return;
    open_ = QDir::cleanPath(dir.absolutePath());
    directoryList->clear();

    // The directories from the root down to the open one, then its
    // subdirectories, each drawn one step further right than its parent.
    const auto add = [this](const QString& name, const QString& fullPath, int depth) {
        auto* item = new QListWidgetItem(name, directoryList);
        item->setData(kPathRole, fullPath);
        item->setData(kDepthRole, depth);
    };
    QStringList chain;
    for (QDir up(open_);; ) {
        chain.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& p : chain)
        add(QDir(p).isRoot() ? p : QDir(p).dirName(), p, depth++);
    directoryList->setCurrentRow(directoryList->count() - 1);
    const auto subdirs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subdirs)
        add(s, dir.absoluteFilePath(s), depth);
    directoryEdit->setText(open_);
    directoryEdit->setToolTip(open_);
}

bool DirectoryDialog::openTypedDirectory()
{
    const QString typed = directoryEdit->text().trimmed();
    const QFileInfo info(QDir(open_).absoluteFilePath(typed));
    if (typed.isEmpty() || !info.isDir()) {
        plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Le dossier « %1 » n'existe pas.").arg(typed),
                         {plat::Answer::Ok}, plat::Answer::Ok, plat::Answer::Ok);
        directoryEdit->setFocus();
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

#include "windows/editor/DirectoryDialog.h"

#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/Fonts.h"
#include "platform/ListRows.h"

namespace {

constexpr int kPathRole = Qt::UserRole;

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
    setWindowTitle(QStringLiteral("Fixer le chemin"));
    setFixedSize(530, 290);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    const QFont small = plat::font(QStringLiteral("MS Sans Serif"), 13);
    captionLabel = plat::placedLabel(this, QStringLiteral("Chemin absolu"), 13, QRect(12, 9, 89, 16));

    auto* bevel = new QFrame(this);
    bevel->setGeometry(16, 32, 497, 25);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    directoryLabel = new QLabel(this);
    directoryLabel->setGeometry(17, 33, 496, 24);
    directoryLabel->setFont(small);
    directoryLabel->setAutoFillBackground(true);
    QPalette p = directoryLabel->palette();
    p.setColor(QPalette::Window, Qt::white);
    directoryLabel->setPalette(p);
    directoryLabel->setAccessibleName(QStringLiteral("Chemin absolu"));

    directoryList = new QListWidget(this);
    directoryList->setGeometry(17, 73, 408, 208);
    directoryList->setAccessibleName(QStringLiteral("Dossiers"));
    directoryList->setUniformItemSizes(true);
    plat::setRowHeight(directoryList, 16);

    cancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton->setGeometry(444, 216, 75, 25);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(444, 248, 75, 25);
    for (auto* b : {cancelButton, okButton})
        b->setAutoDefault(false);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, directoryList);

    connect(okButton, &QPushButton::clicked, this, [this] {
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

QString DirectoryDialog::openDirectory() const { return open_; }

void DirectoryDialog::openDirectoryAt(const QString& path)
{
    const QDir dir(path);
    if (!dir.exists())
        return;
    open_ = QDir::cleanPath(dir.absolutePath());
    directoryList->clear();

    // The directories from the root down to the open one, then its subdirectories.
    QStringList chain;
    for (QDir up(open_);; ) {
        chain.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = QDir(p).isRoot() ? p : QDir(p).dirName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, directoryList);
        item->setData(kPathRole, p);
        ++depth;
    }
    directoryList->setCurrentRow(directoryList->count() - 1);
    const auto subdirs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subdirs) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s, directoryList);
        item->setData(kPathRole, dir.absoluteFilePath(s));
    }
    directoryLabel->setText(directoryLabel->fontMetrics().elidedText(open_, Qt::ElideMiddle, directoryLabel->width() - 4));
    directoryLabel->setToolTip(open_);
    directoryLabel->setAccessibleDescription(open_); // read whole, however the label shortens it
}

void DirectoryDialog::cancel()
{
    accepted_ = false;
    reject();
}

QString DirectoryDialog::chosenDirectory() const { return accepted_ ? open_ : QString(); }

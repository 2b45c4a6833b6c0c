/*
 * Lets the user walk the directory tree and gives back the full path of the directory left open.
 * Opening at start, by double click and by Enter all go through openDirectoryAt, which sets open_
 * and rebuilds the list and the label from it. The buttons and Esc only settle accepted_ and close
 * the dialog. Result then combines the two, so a caller reads it after the modal run has ended.
 */
#include "show/Unit5.h"

#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/Fonts.h"
#include "platform/ListRows.h"

namespace {

// Each row keeps its full path under this role, because its text is only an indented name and
// cannot be used to navigate.
constexpr int kPathRole = Qt::UserRole;

// Esc clears the flag and closes; the close box leaves it as it was.
class DirectoryKeys : public QObject {
public:
    // Passing the dialog as parent makes it own the filter and delete it with its other children.
    DirectoryKeys(TFixchemin* d) : QObject(d), dialog_(d) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Taken here because QDialog's own handling of Esc would call reject() without passing
        // through cancel(), and accepted_ would not be cleared.
        if (key == Qt::Key_Escape) {
            dialog_->cancel();
            return true;
        }
        // Enter opens a directory only from the list. The key is consumed even with no current
        // row, so it goes no further.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == dialog_->DirectoryListBox1) {
            if (auto* item = dialog_->DirectoryListBox1->currentItem())
                dialog_->openDirectoryAt(item->data(kPathRole).toString());
            return true;
        }
        return false;
    }

private:
    TFixchemin* dialog_;
};

} // namespace

TFixchemin::TFixchemin(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fixer le chemin"));
    setFixedSize(530, 290);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    const QFont small = plat::font(QStringLiteral("MS Sans Serif"), 13);
    Label1 = plat::placedLabel(this, QStringLiteral("Chemin absolu"), 13, QRect(12, 9, 89, 16));

    auto* bevel = new QFrame(this);
    bevel->setGeometry(16, 32, 497, 25);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    DirLabel = new QLabel(this);
    DirLabel->setGeometry(17, 33, 496, 24);
    DirLabel->setFont(small);
    DirLabel->setAutoFillBackground(true);
    QPalette p = DirLabel->palette();
    p.setColor(QPalette::Window, Qt::white);
    DirLabel->setPalette(p);
    DirLabel->setAccessibleName(QStringLiteral("Chemin absolu"));

    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setGeometry(17, 73, 408, 208);
    DirectoryListBox1->setAccessibleName(QStringLiteral("Dossiers"));
    DirectoryListBox1->setUniformItemSizes(true);
    plat::setRowHeight(DirectoryListBox1, 16);

    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    CancelBtn->setGeometry(444, 216, 75, 25);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(444, 248, 75, 25);
    // Without autoDefault, QDialog does not turn one of these buttons into the default one that
    // Enter presses.
    for (auto* b : {CancelBtn, OKBtn})
        b->setAutoDefault(false);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, DirectoryListBox1);

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        accepted_ = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { cancel(); });
    // toString() makes a separate QString first, which matters because openDirectoryAt clears the
    // list and so deletes this very item.
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openDirectoryAt(item->data(kPathRole).toString()); });
    auto* keys = new DirectoryKeys(this);
    // Key events go to the widget that has the focus, so the dialog and each widget that can take
    // it need the filter.
    for (QObject* o : std::initializer_list<QObject*>{this, DirectoryListBox1, OKBtn, CancelBtn})
        o->installEventFilter(keys);

    // The working directory the program started in.
    openDirectoryAt(QDir::currentPath());
}

QString TFixchemin::openDirectory() const { return open_; }

void TFixchemin::openDirectoryAt(const QString& path)
{
    const QDir dir(path);
    // A directory that has vanished since it was listed changes nothing: the list, the label and
    // open_ stay as they were.
    if (!dir.exists())
        return;
    open_ = QDir::cleanPath(dir.absolutePath());
    DirectoryListBox1->clear();

    // The directories from the root down to the open one, then its subdirectories.
    QStringList chain;
    // Climbs from the open directory, putting each parent in front: /usr/share gives "/", "/usr",
    // "/usr/share". It also stops if cdUp fails, so the loop cannot run on.
    for (QDir up(open_);; ) {
        chain.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        // dirName() is empty for a root, which is therefore shown by its path.
        const QString name = QDir(p).isRoot() ? p : QDir(p).dirName();
        // Two spaces a level: for /usr/share the rows are indented by 0, 2 and 4, and its
        // subdirectories by 6, as depth is 3 after the loop.
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, DirectoryListBox1);
        item->setData(kPathRole, p);
        ++depth;
    }
    // Done before the subdirectories are added, while the last row is still the open directory.
    DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);
    const auto subdirs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subdirs) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s, DirectoryListBox1);
        item->setData(kPathRole, dir.absoluteFilePath(s));
    }
    DirLabel->setText(DirLabel->fontMetrics().elidedText(open_, Qt::ElideMiddle, DirLabel->width() - 4));
    DirLabel->setToolTip(open_);
    DirLabel->setAccessibleDescription(open_); // read whole, however the label shortens it
}

void TFixchemin::cancel()
{
    // The dialog object outlives one showing, so an earlier OK has to be undone or Result would
    // still return a path.
    accepted_ = false;
    reject();
}

QString TFixchemin::Result() const { return accepted_ ? open_ : QString(); }

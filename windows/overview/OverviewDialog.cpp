/*
 * Shows the screens of a show as a grid of thumbnails, where they can be reordered, given a delay
 * or deleted, and where one can be chosen, which closes the window. setShow lends it the document
 * and must come before each opening, since hiding the window lets the document go. Reordering and
 * deleting change the document, then pass through reread, which refreshes the model and sets the
 * selection again. A row of the grid is also the screen's number, counted from zero; captions add
 * one.
 */
#include "windows/overview/OverviewDialog.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "core/show/ScreenOrder.h"
#include "core/show/ShowLines.h"
#include "core/text/NumberText.h"
#include "platform/app/Modal.h"
#include "platform/pictures/Thumbnails.h"
#include "platform/widgets/NumberQuestion.h"
#include "platform/widgets/WindowSize.h"
#include "windows/overview/ThumbnailGrid.h"

OverviewDialog::OverviewDialog(ScreenThumbnails::Resolver resolve, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vue d'ensemble"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    // When a screen has more than one device pixel per point, thumbnails
    // twice as large are drawn into the same boxes, one pixel for one there.
    const auto size = qGuiApp->devicePixelRatio() > 1.0 ? plat::ThumbnailSize::Large : plat::ThumbnailSize::Normal;
    auto* maker = new plat::ThumbnailMaker(size, this);
    screens_ = new ScreenThumbnails(*maker, std::move(resolve), this);
    screens_->setObjectName(QStringLiteral("screens"));
    grid_ = new ThumbnailGrid(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(screens_);
    grid_->setAccessibleName(QStringLiteral("Écrans du diaporama"));

    auto* hint = new QLabel(QStringLiteral("Glisser les vignettes (ou Ctrl+Haut, Ctrl+Bas) pour changer l'ordre des "
                                           "écrans ; Entrée ou un double-clic montre l'écran. Clic droit : attente "
                                           "(Ctrl+T) et suppression (Suppr) des écrans sélectionnés."),
                            this);
    hint->setWordWrap(true);
    closeButton_ = new QPushButton(QStringLiteral("Fermer"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    // Buttons in a dialog are auto-default, so Enter could press this one; here Enter belongs to
    // the grid, where it shows the screen.
    closeButton_->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    // Each action is added to the grid, which gives it both its shortcut and its place in the
    // context menu, as the menu policy below lists the grid's own actions. The shortcuts work only
    // while the grid or a child of it has the focus.
    const auto command = [this](const QString& text, const QKeySequence& key, std::function<void()> run) {
        auto* action = new QAction(text, grid_);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, [run] { run(); });
        grid_->addAction(action);
        return action;
    };
    delayAction_ =
        command(QStringLiteral("Attente..."), QKeySequence(Qt::CTRL | Qt::Key_T), [this] { delaySelected(); });
    delayAction_->setObjectName(QStringLiteral("delayAction"));
    moveUpAction_ =
        command(QStringLiteral("Monter"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { shiftSelected(-1); });
    moveUpAction_->setObjectName(QStringLiteral("moveUpAction"));
    moveDownAction_ =
        command(QStringLiteral("Descendre"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { shiftSelected(+1); });
    moveDownAction_->setObjectName(QStringLiteral("moveDownAction"));
    deleteAction_ = command(QStringLiteral("Supprimer"), QKeySequence(Qt::Key_Delete), [this] { deleteSelected(); });
    deleteAction_->setObjectName(QStringLiteral("deleteAction"));
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);

    plat::fitOnScreen(this, QSize(940, 640));

    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(grid_, &ThumbnailGrid::chosen, this, &OverviewDialog::choose);
    connect(grid_, &ThumbnailGrid::viewMoved, this, &OverviewDialog::askThumbnailsInView);
    connect(screens_, &ScreenThumbnails::moveAsked, this, &OverviewDialog::moveScreens);
}

// Only the address is kept, so the document must outlive the time the window is open. The previous
// choice is cleared here and not on hiding, so it can still be read after the window has closed.
void OverviewDialog::setShow(show::ShowDocument& show)
{
    show_ = &show;
    chosen_.reset();
    reread({});
}

// Needs a show. With no rows given, the document's current screen is selected; with {2, 5}, both
// rows are selected and 2, the first, becomes the current one.
void OverviewDialog::reread(const std::vector<int>& selected)
{
    screens_->setShow(show_);
    const int current = selected.empty() ? show_->currentScreen() : selected.front();
    QItemSelection rows;
    for (int row : selected.empty() ? std::vector<int>{current} : selected)
        rows.select(screens_->index(row), screens_->index(row));
    grid_->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index alone; another flag could undo the selection of several
    // rows made just above.
    grid_->selectionModel()->setCurrentIndex(screens_->index(current), QItemSelectionModel::NoUpdate);
    // While the window is hidden its layout is not final, so scrolling and asking for thumbnails
    // are left to showEvent.
    if (isVisible()) {
        grid_->scrollTo(screens_->index(current));
        askThumbnailsInView();
    }
}

void OverviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || !show_)
        return; // shown again after being minimized
    // Laid out for the window's size now, so that the current screen is
    // scrolled to where it will stay.
    grid_->doItemsLayout();
    grid_->scrollTo(grid_->currentIndex(), QAbstractItemView::PositionAtCenter);
    askThumbnailsInView();
}

void OverviewDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return; // minimized, still open
    // The show is only ours while the window is open; the thumbnails come
    // back from the disk's cache next time.
    screens_->setShow(nullptr);
    screens_->forgetThumbnails();
    show_ = nullptr;
}

// Has to run after whatever changes the rows in view: a scroll, a reread or the first showing.
void OverviewDialog::askThumbnailsInView()
{
    const auto [first, last] = grid_->rowsInView();
    screens_->setRowsInView(first, last);
}

void OverviewDialog::choose(int row)
{
    chosen_ = row;
    close();
}

// The selection model gives its indexes in no set order; sorted, front() is the lowest row, which
// the callers and reread rely on.
std::vector<int> OverviewDialog::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void OverviewDialog::moveScreens(const QList<int>& rows, int before)
{
    const std::vector<int> moved(rows.begin(), rows.end());
    reorder(moved, show::orderAfterMove(show_->pictureList(), moved, before));
}

void OverviewDialog::shiftSelected(int by)
{
    // Only the screens_ the screen list lists move, as in a drag.
    const std::vector<std::string> items = show_->pictureList();
    std::vector<int> rows = selectedRows();
    // With 5 pictures listed, rows 3 and 5 selected leave just row 3 to move; if none is left,
    // nothing happens.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r >= static_cast<int>(items.size()); }),
               rows.end());
    if (rows.empty())
        return;
    reorder(rows, show::orderAfterShift(items, rows, by));
}

// Follows screens by the line of their tag, since their numbers change. If screens 1 and 2 trade
// places, the line that opened screen 1 now reads 2, so a selection of row 1 becomes row 2.
void OverviewDialog::reorder(const std::vector<int>& rows, const std::vector<std::string>& order)
{
    // The reorder trades tag lines only: every block keeps its lines where
    // they are, so a block's open tag line tells its number afterwards.
    const show::TagIndex tags(show_->lines());
    // The lines must be noted before the new order is applied: afterwards, looking up the old
    // numbers would find other screens.
    std::vector<size_t> movedTags;
    for (int row : rows)
        if (const auto tag = tags.find(row))
            movedTags.push_back(*tag);
    const auto currentTag = tags.find(show_->currentScreen());

    show_->applyScreenOrder(order);

    const auto numberAt = [this](size_t line) { return show::openTagMatch(show_->lines()[line]); };
    std::vector<int> moved;
    for (size_t tag : movedTags)
        if (const auto n = numberAt(tag))
            moved.push_back(*n);
    // Screens may land in another order than they left; sorting makes the lowest one current again
    // in reread.
    std::sort(moved.begin(), moved.end());
    // The editor's screen is the same screen, wherever it went.
    if (currentTag)
        if (const auto n = numberAt(*currentTag))
            show_->setCurrentScreen(*n);
    reread(moved);
}

void OverviewDialog::delaySelected()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // The field starts with the delay of the screen the selection is on.
    const int shown = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : rows.front();
    // Stays empty, and so does the field, when the screen has no block or its delay is not a whole
    // number; a negative one is dropped below.
    std::optional<int> delay;
    if (const auto tag = show::locateBlock(show_->lines(), shown))
        delay = text::tryStrToInt(show::trimBlanks(show::readBlock(show_->lines(), *tag).values.delay));
    if (delay && *delay < 0)
        delay.reset();
    const QString question = rows.size() == 1
                                 ? QStringLiteral("Attente de l'écran %1, en secondes :").arg(rows.front() + 1)
                                 : QStringLiteral("Attente des %1 écrans sélectionnés, en secondes :").arg(rows.size());
    // The player counts a delay in milliseconds.
    const auto chosen =
        plat::askNumber(this, {QStringLiteral("Attente"), question, delay, std::numeric_limits<int>::max() / 1000});
    if (!chosen)
        return;
    // The one answer replaces the delay of every selected screen, even where theirs differed from
    // the one shown.
    show_->setDelays(rows, *chosen); // nothing the grid_ shows changes
}

void OverviewDialog::deleteSelected()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    const QString question = rows.size() == 1
                                 ? QStringLiteral("Supprimer l'écran %1 ?").arg(rows.front() + 1)
                                 : QStringLiteral("Supprimer les %1 écrans sélectionnés ?").arg(rows.size());
    if (plat::messageBox(plat::MsgKind::Confirmation, question, {plat::Answer::Yes, plat::Answer::No}, plat::Answer::No,
                         plat::Answer::No)
        != plat::Answer::Yes)
        return;
    show_->deleteScreens(rows);
    // The old row numbers now mean other screens, or none, so the selection falls back to the
    // document's current screen.
    reread({});
}

#include "windows/overview/OverviewDialog.h"

#include <QHBoxLayout>
#include <QItemSelection>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "core/show/ScreenOrder.h"
#include "core/show/ShowLines.h"
#include "platform/Modal.h"
#include "platform/Thumbnails.h"
#include "windows/overview/ThumbnailGrid.h"

OverviewDialog::OverviewDialog(ScreenThumbnails::Resolver resolve, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vue d'ensemble"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(940, 640);

    auto* maker = new plat::ThumbnailMaker(plat::ThumbnailSize::Normal, this);
    screens = new ScreenThumbnails(*maker, std::move(resolve), this);
    grid = new ThumbnailGrid(this);
    grid->setModel(screens);
    grid->setAccessibleName(QStringLiteral("Écrans du diaporama"));

    auto* hint = new QLabel(
        QStringLiteral("Glisser les vignettes pour changer l'ordre des écrans ; Entrée ou un double-clic montre "
                       "l'écran, Suppr supprime les écrans sélectionnés."),
        this);
    hint->setWordWrap(true);
    closeButton = new QPushButton(QStringLiteral("Fermer"), this);
    closeButton->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(grid, &ThumbnailGrid::chosen, this, &OverviewDialog::choose);
    connect(grid, &ThumbnailGrid::deleteAsked, this, &OverviewDialog::deleteSelected);
    connect(grid, &ThumbnailGrid::viewMoved, this, &OverviewDialog::askThumbnailsInView);
    connect(screens, &ScreenThumbnails::moveAsked, this, &OverviewDialog::moveScreens);
}

void OverviewDialog::setShow(show::ShowDocument& show)
{
    show_ = &show;
    chosen_.reset();
    reread({});
}

void OverviewDialog::reread(const std::vector<int>& selected)
{
    screens->setShow(show_);
    const int current = selected.empty() ? show_->currentScreen() : selected.front();
    QItemSelection rows;
    for (int row : selected.empty() ? std::vector<int>{current} : selected)
        rows.select(screens->index(row), screens->index(row));
    grid->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    grid->selectionModel()->setCurrentIndex(screens->index(current), QItemSelectionModel::NoUpdate);
    if (isVisible()) {
        grid->scrollTo(screens->index(current));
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
    grid->doItemsLayout();
    grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtCenter);
    askThumbnailsInView();
}

void OverviewDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return; // minimized, still open
    // The show is only ours while the window is open; the thumbnails come
    // back from the disk's cache next time.
    screens->setShow(nullptr);
    screens->forgetThumbnails();
    show_ = nullptr;
}

void OverviewDialog::askThumbnailsInView()
{
    const auto [first, last] = grid->rowsInView();
    screens->setRowsInView(first, last);
}

void OverviewDialog::choose(int row)
{
    chosen_ = row;
    close();
}

void OverviewDialog::moveScreens(const QList<int>& rows, int before)
{
    // The reorder trades tag lines only: every block keeps its lines where
    // they are, so a block's open tag line tells its number afterwards.
    const show::TagIndex tags(show_->lines());
    std::vector<size_t> movedTags;
    for (int row : rows)
        if (const auto tag = tags.find(row))
            movedTags.push_back(*tag);
    const auto currentTag = tags.find(show_->currentScreen());

    show_->applyScreenOrder(show::orderAfterMove(show_->pictureList(), std::vector<int>(rows.begin(), rows.end()), before));

    const auto numberAt = [this](size_t line) { return show::openTagMatch(show_->lines()[line]); };
    std::vector<int> moved;
    for (size_t tag : movedTags)
        if (const auto n = numberAt(tag))
            moved.push_back(*n);
    std::sort(moved.begin(), moved.end());
    // The editor's screen is the same screen, wherever it went.
    if (currentTag)
        if (const auto n = numberAt(*currentTag))
            show_->setCurrentScreen(*n);
    reread(moved);
}

void OverviewDialog::deleteSelected()
{
    std::vector<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    const QString question = rows.size() == 1
                                 ? QStringLiteral("Supprimer l'écran %1 ?").arg(rows.front() + 1)
                                 : QStringLiteral("Supprimer les %1 écrans sélectionnés ?").arg(rows.size());
    if (plat::messageBox(plat::MsgKind::Confirmation, question, {plat::Answer::Yes, plat::Answer::No},
                         plat::Answer::No, plat::Answer::No)
        != plat::Answer::Yes)
        return;
    show_->deleteScreens(rows);
    reread({});
}

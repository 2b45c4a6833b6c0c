#include "windows/overview/ThumbnailGrid.h"

#include <QAction>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "windows/overview/ScreenThumbnails.h"

namespace {

// Draws a cell: the thumbnail centred in its box (or the box with a mark when
// the screen has no picture or it cannot be read), the number and the title.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return ThumbnailGrid::kCell; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const QRect cell = option.rect.adjusted(2, 2, -2, -2);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(cell, option.palette.brush(QPalette::Highlight));
        const int side = ThumbnailGrid::kBox;
        const QRect box(cell.x() + (cell.width() - side) / 2, cell.y() + 4, side, side);

        const auto state = static_cast<ScreenThumbnails::State>(index.data(ScreenThumbnails::StateRole).toInt());
        if (state == ScreenThumbnails::Shown) {
            const QPixmap thumbnail = index.data(Qt::DecorationRole).value<QPixmap>();
            QSize size = thumbnail.size();
            // A large thumbnail fills the box with its pixels on a screen of
            // two pixels per point; elsewhere it is shrunk, smoothly.
            if (size.width() > side || size.height() > side) {
                size.scale(box.size(), Qt::KeepAspectRatio);
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
            }
            QRect target(QPoint(), size);
            target.moveCenter(box.center());
            painter->drawPixmap(target, thumbnail);
        } else {
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->setBrush(option.palette.brush(QPalette::Base));
            painter->drawRect(box.adjusted(0, 0, -1, -1));
            if (state != ScreenThumbnails::Waiting)
                drawMark(painter, box,
                         state == ScreenThumbnails::NoPicture ? QStringLiteral("Sans image")
                                                              : QStringLiteral("Illisible"));
        }

        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const int line = option.fontMetrics.height();
        QRect text(cell.x() + 2, box.bottom() + 4, cell.width() - 4, line);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop, index.data(ScreenThumbnails::NumberRole).toString());
        painter->setFont(option.font);
        text.translate(0, line);
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                          option.fontMetrics.elidedText(index.data(ScreenThumbnails::TitleRole).toString(),
                                                        Qt::ElideRight, text.width()));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    // A barred circle, and what it means under it.
    static void drawMark(QPainter* painter, const QRect& box, const QString& meaning)
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0xB0, 0x30, 0x30), 3));
        painter->setBrush(Qt::NoBrush);
        QRect circle(0, 0, 40, 40);
        circle.moveCenter(box.center() - QPoint(0, 10));
        painter->drawEllipse(circle);
        const QPointF c = circle.center();
        painter->drawLine(c + QPointF(-14, -14), c + QPointF(14, 14));
        painter->setPen(QColor(0x60, 0x60, 0x60));
        painter->drawText(QRect(box.left(), circle.bottom() + 6, box.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                          meaning);
    }
};

} // namespace

ThumbnailGrid::ThumbnailGrid(QWidget* parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Snap); // Static would turn dragging off
    setGridSize(kCell);
    setIconSize(QSize(kBox, kBox));
    setSpacing(0);
    // Every cell the same size, known without asking a row: opening 10,000
    // screens asks nothing of them but their count.
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false); // paintEvent draws where a drop goes
    setItemDelegate(new ThumbnailDelegate(this));
    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& index) { emit chosen(index.row()); });
}

int ThumbnailGrid::columns() const
{
    // As laid out: the layout keeps room for a scroll bar, so the width of
    // the viewport alone does not tell.
    const int count = model() ? model()->rowCount() : 0;
    if (count == 0)
        return 1;
    const int top = visualRect(model()->index(0, 0)).top();
    int cols = 1;
    while (cols < count && visualRect(model()->index(cols, 0)).top() == top)
        ++cols;
    return cols;
}

std::pair<int, int> ThumbnailGrid::rowsInView() const
{
    const int count = model() ? model()->rowCount() : 0;
    if (count == 0 || viewport()->height() <= 0)
        return {-1, -1};
    const int cols = columns();
    const int top = visualRect(model()->index(0, 0)).top(); // negative once scrolled
    const int step = gridSize().height();
    const int firstLine = std::max(0, -top / step);
    const int lastLine = std::max(firstLine, (viewport()->height() - 1 - top) / step);
    const int first = std::min(count - 1, firstLine * cols);
    return {first, std::min(count - 1, (lastLine + 1) * cols - 1)};
}

int ThumbnailGrid::insertionRowAt(const QPoint& point) const
{
    const int count = model() ? model()->rowCount() : 0;
    if (count == 0)
        return 0;
    const QRect firstCell = visualRect(model()->index(0, 0));
    const int cols = columns();
    const int x = point.x() - firstCell.left();
    const int line = std::max(0, (point.y() - firstCell.top()) / gridSize().height());
    const int col = std::clamp(x / gridSize().width(), 0, cols);
    const bool rightHalf = col < cols && x - col * gridSize().width() > gridSize().width() / 2;
    return std::clamp(line * cols + col + (rightHalf ? 1 : 0), 0, count);
}

void ThumbnailGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (currentIndex().isValid())
            emit chosen(currentIndex().row());
        return;
    }
    // The keys of the grid's commands, when the window system did not take
    // them as shortcuts first (a window it does not count as active).
    const QKeySequence pressed(event->keyCombination());
    for (QAction* action : actions())
        if (action->isEnabled() && action->shortcut() == pressed) {
            action->trigger();
            return;
        }
    QListView::keyPressEvent(event);
}

void ThumbnailGrid::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    emit viewMoved();
}

void ThumbnailGrid::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    emit viewMoved();
}

// Called once the cells are laid out again (the window's width changed).
void ThumbnailGrid::updateGeometries()
{
    QListView::updateGeometries();
    emit viewMoved();
}

// ---------------------------------------------------------------- dragging

void ThumbnailGrid::startDrag(Qt::DropActions)
{
    QModelIndexList dragged;
    for (const QModelIndex& index : selectedIndexes())
        if (model()->flags(index) & Qt::ItemIsDragEnabled)
            dragged << index;
    if (dragged.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(dragged));
    const QModelIndex shown = dragged.contains(currentIndex()) ? currentIndex() : dragged.first();
    const QPixmap thumbnail = shown.data(Qt::DecorationRole).value<QPixmap>();
    if (!thumbnail.isNull()) {
        drag->setPixmap(thumbnail.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        drag->setHotSpot(QPoint(drag->pixmap().width() / 2, drag->pixmap().height() / 2));
    }
    // The drop reorders the show itself: nothing is removed here afterwards.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    showDropAt(-1);
}

bool ThumbnailGrid::acceptsDrag(const QDropEvent& event) const
{
    // Only screens of this grid: the rows mean nothing to another window.
    return event.source() == this && event.mimeData()->hasFormat(ScreenThumbnails::screensMimeType());
}

bool ThumbnailGrid::takeDrag(QDragMoveEvent* event)
{
    if (!acceptsDrag(*event)) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    showDropAt(insertionRowAt(event->position().toPoint()));
    return true;
}

void ThumbnailGrid::dragEnterEvent(QDragEnterEvent* event) { takeDrag(event); }

void ThumbnailGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (!takeDrag(event))
        return;
    // Near the top or bottom edge, the grid scrolls as the pointer waits
    // there (the icon mode's own moving of items is left out).
    QAbstractItemView::dragMoveEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ThumbnailGrid::dragLeaveEvent(QDragLeaveEvent* event)
{
    showDropAt(-1);
    QAbstractItemView::dragLeaveEvent(event);
}

void ThumbnailGrid::dropEvent(QDropEvent* event)
{
    showDropAt(-1);
    if (!acceptsDrag(*event)) {
        event->ignore();
        return;
    }
    const int row = insertionRowAt(event->position().toPoint());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    model()->dropMimeData(event->mimeData(), Qt::MoveAction, row, 0, {});
}

void ThumbnailGrid::showDropAt(int row)
{
    if (row == dropRow_)
        return;
    dropRow_ = row;
    viewport()->update();
}

void ThumbnailGrid::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    const int count = model() ? model()->rowCount() : 0;
    if (dropRow_ < 0 || count == 0)
        return;
    // A bar at the left edge of the cell the drop goes before (or right of the last).
    const QRect cell = visualRect(model()->index(std::min(dropRow_, count - 1), 0));
    const int x = dropRow_ < count ? cell.left() : cell.right() + 1;
    QPainter painter(viewport());
    painter.fillRect(QRect(x - 2, cell.top() + 2, 4, cell.height() - 4), palette().brush(QPalette::Highlight));
}

#pragma once
// The overview's grid: every screen as a thumbnail with its number and title
// under it, in rows that reflow with the window. Thumbnails dragged within it
// are dropped through the model (QAbstractItemModel::dropMimeData), which
// asks for the screens to be reordered; Enter and a double-click choose a
// screen.
#include <QListView>
#include <utility>

class ThumbnailGrid : public QListView {
    Q_OBJECT
public:
    // One cell of the grid, and the box a thumbnail is drawn in.
    static constexpr QSize kCell{152, 176};
    static constexpr int kBox = 128;

    explicit ThumbnailGrid(QWidget* parent = nullptr);

    // The first and last rows at least partly on screen; {-1, -1} for none.
    std::pair<int, int> rowsInView() const;
    // The row that screens dropped at this point of the viewport go before:
    // the nearer side of the thumbnail under it; after the last one past it.
    int insertionRowAt(const QPoint& point) const;

signals:
    // The rows on screen may have changed (scrolled, resized, laid out again).
    void viewMoved();
    void chosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int columns() const;
    bool acceptsDrag(const QDropEvent& event) const;
    // Accepts a drag of this grid's screens and shows where they would land.
    bool takeDrag(QDragMoveEvent* event);
    void showDropAt(int row);

    int dropRow_ = -1; // where the drop indicator stands; -1: none
};

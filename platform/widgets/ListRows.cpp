/*
 * Gives a list view a delegate that fixes the height of its rows and can move their content right
 * by the item's depth. sizeHint and paint use the same shift, so the width asked for leaves room
 * for the text where it is drawn.
 */
#include "platform/widgets/ListRows.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace plat {

namespace {

class FixedRowHeight : public QStyledItemDelegate {
public:
    FixedRowHeight(int pixels, QObject* parent, int depthRole = -1, int indent = 0)
        : QStyledItemDelegate(parent), pixels_(pixels), depthRole_(depthRole), indent_(indent)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + shift(index), pixels_};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(shifted.rect.left() + shift(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

private:
    // Depth 3 with an indent of 16 gives 48 pixels; an item with no number in the role gives 0.
    int shift(const QModelIndex& index) const { return depthRole_ < 0 ? 0 : index.data(depthRole_).toInt() * indent_; }

    int pixels_;
    int depthRole_;
    int indent_;
};

} // namespace

// A view does not own its delegate; the list as parent deletes it.
void setRowHeight(QAbstractItemView* list, int pixels) { list->setItemDelegate(new FixedRowHeight(pixels, list)); }

void setIndentedRows(QAbstractItemView* list, int pixels, int depthRole, int indent)
{
    list->setItemDelegate(new FixedRowHeight(pixels, list, depthRole, indent));
}

} // namespace plat

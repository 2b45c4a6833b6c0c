/*
 * Gives a list a delegate that overrides the row height and leaves the width to the content.
 */
#include "platform/ListRows.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace plat {

namespace {

class FixedRowHeight : public QStyledItemDelegate {
public:
    FixedRowHeight(int pixels, QObject* parent) : QStyledItemDelegate(parent), pixels_(pixels) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), pixels_};
    }

private:
    int pixels_;
};

} // namespace

// The view does not take ownership of a delegate, so the list is made its parent and deletes it.
void setRowHeight(QAbstractItemView* list, int pixels) { list->setItemDelegate(new FixedRowHeight(pixels, list)); }

} // namespace plat

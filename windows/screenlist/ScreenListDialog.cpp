/*
 * Lists the pictures of a show, one line per screen, and lets the user reorder the lines or pick
 * one before the window closes. fill copies the texts into a string model, and the arrow buttons
 * and keys swap neighbouring texts in that model alone. The show itself changes only when
 * applyOrder hands it the texts in their new order. The selection outlives the closing, so
 * selectedItem can still be asked for the chosen line afterwards.
 */
#include "windows/screenlist/ScreenListDialog.h"

#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <functional>

#include "platform/app/Fonts.h"
#include "platform/app/Text.h"
#include "platform/widgets/DrawingIcons.h"
#include "platform/widgets/ListRows.h"

namespace {

// Enter and Esc act in the whole window, whichever control has the focus.
class ListKeys : public QObject {
public:
    using QObject::QObject;
    // Must be set before the first key press arrives, since calling an empty std::function throws.
    // Returning true consumes the key, so the control that has the focus never sees it.
    std::function<bool(const QKeyEvent&)> onKey;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return onKey(*static_cast<QKeyEvent*>(event));
        return false;
    }
};

} // namespace

ScreenListDialog::ScreenListDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Liste des images"));
    setFixedSize(566, 343);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel_->setGeometry(0, 0, 566, 34);
    auto arrow = [this](const QString& name, int left, const QString& text) {
        auto* b = new QToolButton(buttonPanel_);
        b->setGeometry(left, 5, 25, 25);
        b->setIcon(plat::drawingIcon(QStringLiteral(":/arrow-%1.svg").arg(name)));
        b->setAutoRaise(true);
        b->setToolTip(text);
        b->setAccessibleName(text);
        // A click on an arrow leaves the focus where it was, so the keyboard goes on working in
        // the list.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    upButton_ = arrow(QStringLiteral("up"), 23, QStringLiteral("Monter"));
    upButton_->setObjectName(QStringLiteral("upButton"));
    downButton_ = arrow(QStringLiteral("down"), 47, QStringLiteral("Descendre"));
    downButton_->setObjectName(QStringLiteral("downButton"));
    closeButton_ = new QPushButton(QStringLiteral("Fermer"), buttonPanel_);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setGeometry(472, 3, 75, 25);
    closeButton_->setAutoDefault(false);

    // A model, not one widget item per screen: a screen reader is told of
    // the list once, not of each of 10,000 lines as it is added.
    items_ = new QStringListModel(this);
    pictureList_ = new QListView(this);
    pictureList_->setObjectName(QStringLiteral("pictureList"));
    pictureList_->setModel(items_);
    pictureList_->setSelectionMode(QAbstractItemView::SingleSelection);
    pictureList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pictureList_->setGeometry(0, 34, 566, 343 - 34);
    pictureList_->setAccessibleName(QStringLiteral("Liste des images"));
    pictureList_->setFont(plat::font(QStringLiteral("MS Sans Serif"), 13));
    pictureList_->setUniformItemSizes(true);
    plat::setRowHeight(pictureList_, 16);
    setTabOrder(closeButton_, pictureList_);

    connect(upButton_, &QToolButton::clicked, this, [this] { moveUp(); });
    connect(downButton_, &QToolButton::clicked, this, [this] { moveDown(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeClicked(); });
    connect(pictureList_, &QListView::doubleClicked, this, [this](const QModelIndex& line) {
        // Selected before closing, so that selectedItem gives the line that was double-clicked.
        selectRow(line.row());
        lineDoubleClicked();
    });

    auto* keys = new ListKeys(this);
    keys->onKey = [this](const QKeyEvent& key) { return handleKey(key); };
    // The filter runs ahead of each control's own key handling, and of QDialog's, which would
    // close on Escape without clearing the selection.
    for (QObject* o : std::initializer_list<QObject*>{this, closeButton_, pictureList_})
        o->installEventFilter(keys);
}

void ScreenListDialog::fill(const show::ShowDocument& show)
{
    QStringList texts;
    for (const auto& item : show.pictureList())
        texts << plat::toQ(item);
    // This resets the model and drops the selection with it, so the line can only be selected
    // afterwards.
    items_->setStringList(texts);
    // The line of the screen being edited, ready for the arrows and Enter;
    // none when the list stops before that screen.
    selectRow(show.currentScreen() < count() ? show.currentScreen() : -1);
    pictureList_->setFocus();
}

void ScreenListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    pictureList_->scrollTo(pictureList_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void ScreenListDialog::applyOrder(show::ShowDocument& show) const
{
    // Only texts are passed on, top line first, without the rows they came from.
    std::vector<std::string> order;
    order.reserve(static_cast<size_t>(count()));
    for (const QString& text : items_->stringList())
        order.push_back(plat::fromQChecked(text));
    show.applyScreenOrder(order);
}

int ScreenListDialog::count() const { return items_->rowCount(); }

QString ScreenListDialog::itemText(int row) const { return items_->index(row).data().toString(); }

int ScreenListDialog::selected() const
{
    const auto chosen = pictureList_->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

void ScreenListDialog::selectRow(int row)
{
    if (row < 0) {
        // Clears the current index as well as the selection, so no line is left for showEvent to
        // scroll to.
        pictureList_->selectionModel()->clear();
        return;
    }
    pictureList_->selectionModel()->setCurrentIndex(items_->index(row), QItemSelectionModel::ClearAndSelect);
}

std::optional<std::string> ScreenListDialog::selectedItem() const
{
    const int i = selected();
    if (i < 0)
        return std::nullopt;
    return plat::fromQChecked(itemText(i));
}

// Swaps the texts and leaves the rows in place, then moves the selection along with the text. With
// A, B, C and B selected, moving up calls exchange(1, 0): the list becomes B, A, C with row 0
// selected, so repeated presses carry the same line further.
void ScreenListDialog::exchange(int from, int to)
{
    const QString text = itemText(from);
    items_->setData(items_->index(from), itemText(to));
    items_->setData(items_->index(to), text);
    selectRow(to);
}

void ScreenListDialog::moveUp()
{
    const int i = selected();
    // Excludes both the top line (0) and no selection (-1).
    if (i > 0)
        exchange(i, i - 1);
}

void ScreenListDialog::moveDown()
{
    const int i = selected();
    // With 3 lines, rows 0 and 1 can go down and row 2 stays. The test against 0 is needed because
    // -1 would pass the second one.
    if (i >= 0 && i < count() - 1)
        exchange(i, i + 1);
}

void ScreenListDialog::closeClicked() { close(); }

void ScreenListDialog::lineDoubleClicked() { close(); }

// Returns false for keys it does not use, so plain Up and Down still reach the list. Ctrl with any
// key other than the two arrows falls through to the tests below: Ctrl+Enter closes too.
bool ScreenListDialog::handleKey(const QKeyEvent& event)
{
    const int key = event.key();
    // Ctrl+Up and Ctrl+Down do what the arrow buttons do, from the keyboard.
    if (event.modifiers() & Qt::ControlModifier) {
        if (key == Qt::Key_Up) {
            moveUp();
            return true;
        }
        if (key == Qt::Key_Down) {
            moveDown();
            return true;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        close();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape closes with nothing chosen, whereas Enter keeps the selection. Lines already
        // moved stay moved, as only the selection is cleared.
        selectRow(-1);
        close();
        return true;
    }
    return false;
}

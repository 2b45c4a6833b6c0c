/*
 * Shows a show's pictures as a one-column list whose lines can be swapped with their neighbours.
 * Init() copies the texts into items_, the moves change only that copy, and the show stays as it
 * was until the caller passes it to Result(). Every way of closing ends in close(), so the
 * selection carries the answer: selectedItem() gives the chosen line, or nothing after Esc. Keys
 * reach FormKeyPress() through one filter shared by the window, its push button and the list.
 */
#include "screenlist/Unit4.h"

#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QStringListModel>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "platform/Fonts.h"
#include "platform/ListRows.h"
#include "platform/Text.h"

namespace {

// Enter and Esc act in the whole window, whichever control has the focus.
class ListKeys : public QObject {
public:
    using QObject::QObject;
    // Must be set before the filter is installed, because calling an empty std::function throws.
    std::function<bool(const QKeyEvent&)> onKey;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // True swallows the key, so a focused button or list never acts on Enter a second time;
        // false lets it go on as usual.
        if (event->type() == QEvent::KeyPress)
            return onKey(*static_cast<QKeyEvent*>(event));
        return false;
    }
};

} // namespace

TPageListe::TPageListe(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Liste des images"));
    setFixedSize(566, 343);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, 0, 566, 34);
    auto arrow = [this](const QString& name, int left, const QString& text) {
        auto* b = new QToolButton(Panel1);
        b->setGeometry(left, 5, 25, 25);
        b->setIcon(QIcon(QStringLiteral(":/arrow-%1.svg").arg(name)));
        b->setAutoRaise(true);
        b->setToolTip(text);
        b->setAccessibleName(text);
        // A click on an arrow leaves the focus in the list, so the keyboard keeps working there.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SpeedButton1 = arrow(QStringLiteral("up"), 23, QStringLiteral("Monter"));
    SpeedButton2 = arrow(QStringLiteral("down"), 47, QStringLiteral("Descendre"));
    Button1 = new QPushButton(QStringLiteral("Fermer"), Panel1);
    Button1->setGeometry(472, 3, 75, 25);
    Button1->setAutoDefault(false);

    // A model, not one widget item per screen: a screen reader is told of
    // the list once, not of each of 10,000 lines as it is added.
    items_ = new QStringListModel(this);
    ListBox1 = new QListView(this);
    ListBox1->setModel(items_);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list starts under the 34 pixels of Panel1 and takes the other 309.
    ListBox1->setGeometry(0, 34, 566, 343 - 34);
    ListBox1->setAccessibleName(QStringLiteral("Liste des images"));
    ListBox1->setFont(plat::font(QStringLiteral("MS Sans Serif"), 13));
    ListBox1->setUniformItemSizes(true);
    plat::setRowHeight(ListBox1, 16);
    setTabOrder(Button1, ListBox1);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ListBox1, &QListView::doubleClicked, this, [this](const QModelIndex& line) {
        // The line is selected before the window closes, so that selectedItem() returns the one
        // that was double-clicked.
        selectRow(line.row());
        ListBox1DblClick();
    });

    auto* keys = new ListKeys(this);
    keys->onKey = [this](const QKeyEvent& key) { return FormKeyPress(key); };
    for (QObject* o : std::initializer_list<QObject*>{this, Button1, ListBox1})
        o->installEventFilter(keys);
}

void TPageListe::Init(const show::ShowDocument& show)
{
    QStringList texts;
    for (const auto& item : show.pictureList())
        texts << plat::toQ(item);
    items_->setStringList(texts);
    selectRow(-1);
}

void TPageListe::Result(show::ShowDocument& show) const
{
    std::vector<std::string> order;
    order.reserve(static_cast<size_t>(count()));
    for (const QString& text : items_->stringList())
        order.push_back(plat::fromQChecked(text));
    show.applyScreenOrder(order);
}

int TPageListe::count() const { return items_->rowCount(); }

QString TPageListe::itemText(int row) const { return items_->index(row).data().toString(); }

// Reads the selection and not the current index, since a view can have a current line that is not
// selected. Gives -1 when nothing is selected.
int TPageListe::selected() const
{
    const auto chosen = ListBox1->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

void TPageListe::selectRow(int row)
{
    if (row < 0) {
        ListBox1->selectionModel()->clear();
        return;
    }
    ListBox1->selectionModel()->setCurrentIndex(items_->index(row), QItemSelectionModel::ClearAndSelect);
}

std::optional<std::string> TPageListe::selectedItem() const
{
    const int i = selected();
    if (i < 0)
        return std::nullopt;
    return plat::fromQChecked(itemText(i));
}

void TPageListe::exchange(int from, int to)
{
    const QString text = itemText(from);
    items_->setData(items_->index(from), itemText(to));
    items_->setData(items_->index(to), text);
    selectRow(to);
}

void TPageListe::SpeedButton1Click()
{
    const int i = selected();
    if (i > 0)
        exchange(i, i - 1);
}

void TPageListe::SpeedButton2Click()
{
    const int i = selected();
    if (i >= 0 && i < count() - 1)
        exchange(i, i + 1);
}

void TPageListe::Button1Click() { close(); }

void TPageListe::ListBox1DblClick() { close(); }

bool TPageListe::FormKeyPress(const QKeyEvent& event)
{
    const int key = event.key();
    // Ctrl+Up and Ctrl+Down do what the arrow buttons do, from the keyboard.
    if (event.modifiers() & Qt::ControlModifier) {
        if (key == Qt::Key_Up) {
            SpeedButton1Click();
            return true;
        }
        if (key == Qt::Key_Down) {
            SpeedButton2Click();
            return true;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        close();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Clearing the selection before closing is what tells Esc from Enter for a caller that
        // reads selectedItem().
        selectRow(-1);
        close();
        return true;
    }
    return false;
}

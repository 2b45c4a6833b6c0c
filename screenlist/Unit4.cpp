#include "screenlist/Unit4.h"

#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "platform/Fonts.h"
#include "platform/Text.h"
#include "screenlist/ScreenOrder.h"

namespace {

// Enter and Esc act in the whole window, whichever control has the focus.
class ListKeys : public QObject {
public:
    using QObject::QObject;
    std::function<bool(int)> onKey;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return onKey(static_cast<QKeyEvent*>(event)->key());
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
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SpeedButton1 = arrow(QStringLiteral("up"), 23, QStringLiteral("Monter"));
    SpeedButton2 = arrow(QStringLiteral("down"), 47, QStringLiteral("Descendre"));
    Button1 = new QPushButton(QStringLiteral("Fermer"), Panel1);
    Button1->setGeometry(472, 3, 75, 25);
    Button1->setAutoDefault(false);

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(0, 34, 566, 343 - 34);
    ListBox1->setAccessibleName(QStringLiteral("Liste des images"));
    ListBox1->setFont(plat::font(QStringLiteral("MS Sans Serif"), 13));
    ListBox1->setUniformItemSizes(true);
    setTabOrder(Button1, ListBox1);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });

    auto* keys = new ListKeys(this);
    keys->onKey = [this](int key) { return FormKeyPress(key); };
    for (QObject* o : std::initializer_list<QObject*>{this, Button1, ListBox1})
        o->installEventFilter(keys);
}

void TPageListe::Init(const show::Lines& lines)
{
    ListBox1->clear();
    for (const auto& item : screenlist::listItems(lines))
        ListBox1->addItem(plat::toQ(item));
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}

void TPageListe::Result(show::Lines& lines, bool& modified)
{
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(ListBox1->count()));
    for (int i = 0; i < ListBox1->count(); ++i)
        items.push_back(plat::fromQChecked(ListBox1->item(i)->text()));
    if (screenlist::applyOrder(lines, items))
        modified = true;
}

int TPageListe::selected() const
{
    const auto chosen = ListBox1->selectedItems();
    return chosen.isEmpty() ? -1 : ListBox1->row(chosen.first());
}

std::optional<std::string> TPageListe::selectedItem() const
{
    const int i = selected();
    if (i < 0)
        return std::nullopt;
    return plat::fromQChecked(ListBox1->item(i)->text());
}

void TPageListe::exchange(int from, int to)
{
    QListWidgetItem* a = ListBox1->item(from);
    QListWidgetItem* b = ListBox1->item(to);
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
    ListBox1->setCurrentRow(to);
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
    if (i >= 0 && i < ListBox1->count() - 1)
        exchange(i, i + 1);
}

void TPageListe::Button1Click() { close(); }

void TPageListe::ListBox1DblClick() { close(); }

bool TPageListe::FormKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        close();
        return true;
    }
    if (key == Qt::Key_Escape) {
        ListBox1->clearSelection();
        ListBox1->setCurrentRow(-1);
        close();
        return true;
    }
    return false;
}

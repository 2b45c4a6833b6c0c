/*
 * Shows the time and the date in two labels and lets the user step one field of them. A one-second
 * timer calls refresh, which overwrites both labels from plat::now(). The spin button goes the
 * other way: it reads a label's text back, steps the chosen field and writes the result, so the
 * label text is the only store of an adjusted value. Button1Click stops or restarts the timer and
 * keeps frozen_ in step, while activation always returns to the running state. The small two-arrow
 * widget used for stepping is implemented here as well.
 */
#include "utilities/Horloge1.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "platform/FrenchLocale.h"
#include "platform/Text.h"
#include "platform/TimeSource.h"
#include "utilities/ClockFields.h"

namespace utilities {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto makeArrow = [this](Qt::ArrowType type, const QString& name) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        // The arrows refuse the focus so that it stays on the SpinButton, whose keyPressEvent
        // handles Up and Down.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAccessibleName(name);
        return b;
    };
    up_ = makeArrow(Qt::UpArrow, QStringLiteral("Haut"));
    down_ = makeArrow(Qt::DownArrow, QStringLiteral("Bas"));
    connect(up_, &QToolButton::clicked, this, &SpinButton::upClick);
    connect(down_, &QToolButton::clicked, this, &SpinButton::downClick);
    // A one-pixel margin is left for the focus frame.
    up_->setGeometry(1, 1, 18, 11);
    // The heights add up to 1 + 11 + 12 = 24 and the width to 1 + 18 = 19, which leaves the last
    // pixel free in the 20 x 25 size that THorloge gives the control.
    down_->setGeometry(1, 12, 18, 12);
}

void SpinButton::release()
{
    // Clearing the down state stops the button's repeat timer and, unlike letting go with the
    // mouse, emits no click.
    up_->setDown(false);
    down_->setDown(false);
}

// click() sends a key press along the same signals as the mouse. Other keys are ignored by QWidget
// and travel up to the dialog, which is how Esc pressed here reaches THorloge::keyPressEvent.
void SpinButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        up_->click();
    else if (event->key() == Qt::Key_Down)
        down_->click();
    else
        QWidget::keyPressEvent(event);
}

void SpinButton::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace utilities

namespace {

void fill(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Both roles are set so that one helper serves labels and radio buttons, whichever role the style
// reads.
void setTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

QFrame* makeBevelPanel(QWidget* parent, const QRect& geometry, int shadow, int width)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(width);
    panel->setGeometry(geometry);
    return panel;
}

// The label that shows the time or the date, filling its lowered panel.
QLabel* makeReadout(QFrame* panel, const QString& name)
{
    auto* label = new QLabel(panel);
    // Read once, so the panel must already have its frame and size: 142 x 34 with a 2-pixel line
    // leaves 138 x 30.
    label->setGeometry(panel->contentsRect());
    label->setAlignment(Qt::AlignCenter);
    label->setFont(plat::font(QStringLiteral("Arial"), 23, true));
    setTextColor(label, Qt::black);
    label->setAccessibleName(name);
    return label;
}

// The label's text, also given to screen readers, whose name for the label
// is "Heure" or "Date".
void display(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
}

} // namespace

THorloge::THorloge(QWidget* parent) : plat::ActivatingDialog(parent)
{
    setWindowTitle(QStringLiteral("Horloge"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(277, 156);
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));

    // rect() is the whole 277 x 156 area only because the fixed size was set before.
    Panel1 = makeBevelPanel(this, rect(), QFrame::Raised, 3);
    fill(Panel1, Qt::black);

    Panel2 = makeBevelPanel(Panel1, QRect(12, 12, 142, 34), QFrame::Sunken, 2);
    // The dialog's palette still holds the normal window colour; without this the panel would
    // inherit the black of Panel1.
    fill(Panel2, palette().color(QPalette::Window));
    Label1 = makeReadout(Panel2, QStringLiteral("Heure"));

    Panel4 = new QFrame(Panel1);
    Panel4->setGeometry(8, 52, 153, 2);
    fill(Panel4, Qt::white);

    Panel3 = makeBevelPanel(Panel1, QRect(12, 63, 142, 34), QFrame::Sunken, 2);
    fill(Panel3, palette().color(QPalette::Window));
    Label2 = makeReadout(Panel3, QStringLiteral("Date"));

    Label3 = new QLabel(QStringLiteral("ORV"), Panel1);
    Label3->setGeometry(12, 116, 61, 32);
    Label3->setFont(plat::font(QStringLiteral("Arial"), 27, true, true));
    setTextColor(Label3, Qt::white);
    Label3->setAccessibleName(QStringLiteral("ORV"));

    // The group has no caption; screen readers call it after what it chooses.
    RadioGroup1 = new QGroupBox(Panel1);
    RadioGroup1->setGeometry(162, 6, 58, 94);
    RadioGroup1->setAccessibleName(QStringLiteral("Champ"));
    RadioItems = new QButtonGroup(this);
    auto* column = new QVBoxLayout(RadioGroup1);
    column->setContentsMargins(6, 4, 2, 4);
    column->setSpacing(0);
    const QStringList items = {QStringLiteral("Hr"), QStringLiteral("Mn"), QStringLiteral("Jo"),
                               QStringLiteral("Mo"), QStringLiteral("An")};
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], RadioGroup1);
        item->setFont(plat::font(QStringLiteral("System"), 17, true));
        setTextColor(item, Qt::white);
        item->setAccessibleName(items[i]);
        // The id is cast to utilities::ClockField in stepChosenField, so the order of the items
        // must follow that enumeration: "Hr" is 0 and "An" is 4. No button is checked at the
        // start.
        RadioItems->addButton(item, i);
        column->addWidget(item);
    }

    SpinButton1 = new utilities::SpinButton(Panel1);
    SpinButton1->setGeometry(236, 26, 20, 25);
    SpinButton1->setAccessibleName(QStringLiteral("Modifier"));

    Button1 = new QPushButton(QStringLiteral("Set"), Panel1);
    Button1->setGeometry(228, 66, 37, 24);
    Button1->setAccessibleName(QStringLiteral("Set"));

    Button2 = new QPushButton(QStringLiteral("Fermer"), Panel1);
    Button2->setGeometry(162, 112, 86, 32);
    Button2->setAccessibleName(QStringLiteral("Fermer"));

    Timer1 = new QTimer(this);
    // Only the interval is set here; the timer starts when the window is activated.
    Timer1->setInterval(1000);

    setTabOrder(Button2, RadioItems->button(0));
    for (int i = 1; i < items.size(); ++i)
        setTabOrder(RadioItems->button(i - 1), RadioItems->button(i));
    setTabOrder(RadioItems->button(items.size() - 1), SpinButton1);
    setTabOrder(SpinButton1, Button1);
    Button2->setFocus();

    connect(Timer1, &QTimer::timeout, this, &THorloge::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &THorloge::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &THorloge::Button2Click);
    connect(SpinButton1, &utilities::SpinButton::upClick, this, &THorloge::SpinButton1UpClick);
    connect(SpinButton1, &utilities::SpinButton::downClick, this, &THorloge::SpinButton1DownClick);

    // Gives the labels their text before the first activation.
    refresh();
}

void THorloge::refresh()
{
    // One reading serves both labels. With two readings around midnight, 23:59:59 could stand
    // beside the next day's date.
    const QDateTime now = plat::now();
    display(Label1, plat::longTime(now.time()));
    display(Label2, plat::shortDate(now.date()));
}

// Coming back to the window drops any stepped values, as refresh overwrites both labels.
void THorloge::FormActivate()
{
    Timer1->start();
    refresh();
    frozen_ = false;
}

// frozen_ and the labels are left alone, so the last values stay visible until the next
// activation.
void THorloge::FormDeactivate() { Timer1->stop(); }

void THorloge::Timer1Timer() { refresh(); }

void THorloge::Button1Click()
{
    // A frozen clock runs again from the system time, shown at once; a running
    // one stops on the values shown.
    if (frozen_) {
        Timer1->start();
        refresh();
    } else {
        Timer1->stop();
    }
    // While the window is active the timer runs exactly when frozen_ is false; starting or
    // stopping it elsewhere must keep the two together.
    frozen_ = !frozen_;
}

void THorloge::SpinButton1UpClick()
{
    // stepChosenField can throw, and this slot is called from Qt's signal code, so the exception
    // has to be stopped here.
    plat::guarded([this] { stepChosenField(true); });
}

void THorloge::SpinButton1DownClick()
{
    plat::guarded([this] { stepChosenField(false); });
}

// Works on the displayed text, not on a stored date. It does not look at frozen_: on a running
// clock the stepped value lasts only until the next tick.
void THorloge::stepChosenField(bool up)
{
    // checkedId() is -1 while no field is chosen, and the arrows then do nothing.
    const int chosen = RadioItems->checkedId();
    if (chosen < 0)
        return;
    const auto field = static_cast<utilities::ClockField>(chosen);
    QLabel* label = utilities::isDateField(field) ? Label2 : Label1;
    std::string stepped;
    try {
        // If this throws, display is not reached and the label keeps its old text.
        stepped = utilities::stepClockField(plat::fromQChecked(label->text()), field, up);
    } catch (const plat::Error&) {
        // The same error would come back with every repeat of a held arrow.
        SpinButton1->release();
        // Passed on so that plat::guarded in the calling slot receives the same error.
        throw;
    }
    display(label, plat::toQ(stepped));
}

void THorloge::Button2Click() { close(); }

void THorloge::keyPressEvent(QKeyEvent* event)
{
    // Esc closes from "Fermer" or from the window itself, not from the radio
    // group or the spin button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        if (focus == nullptr || focus == this || focus == Button2)
            close();
        // Esc is consumed even when it does not close, for example on "Set"; handed on to QDialog,
        // it would dismiss the window after all.
        return;
    }
    QDialog::keyPressEvent(event);
}

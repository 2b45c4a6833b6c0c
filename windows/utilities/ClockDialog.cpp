/*
 * Shows the time and date in two labels that a one-second timer rewrites from plat::now(), and
 * defines the two-arrow control used to adjust them. No time value is stored apart from the
 * labels: a step reads the label's text, changes one field and writes it back, so the next refresh
 * replaces it. "Set" stops or restarts the timer and flips frozen_. Activating the window starts
 * the timer and clears frozen_; deactivating it stops the timer.
 */
#include "windows/utilities/ClockDialog.h"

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

#include "core/dates/ClockFields.h"
#include "core/text/Error.h"
#include "platform/app/Application.h"
#include "platform/app/Fonts.h"
#include "platform/app/FrenchLocale.h"
#include "platform/app/Text.h"
#include "platform/app/TimeSource.h"
#include "platform/widgets/Colours.h"

namespace utilities {

// The arrows refuse the focus so that the control takes it as a whole; its key handling and focus
// frame depend on that.
SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto makeArrow = [this](Qt::ArrowType type, const QString& name) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        b->setFocusPolicy(Qt::NoFocus);
        // A held arrow emits clicked again and again, so each repeat is a full step for the
        // receiver.
        b->setAutoRepeat(true);
        b->setAccessibleName(name);
        return b;
    };
    up_ = makeArrow(Qt::UpArrow, QStringLiteral("Haut"));
    down_ = makeArrow(Qt::DownArrow, QStringLiteral("Bas"));
    // Signal to signal: a click on the inner button leaves the control as its own signal.
    connect(up_, &QToolButton::clicked, this, &SpinButton::upClick);
    connect(down_, &QToolButton::clicked, this, &SpinButton::downClick);
    // A one-pixel margin is left for the focus frame.
    up_->setGeometry(1, 1, 18, 11);
    // In the 20 x 25 control the arrows cover columns 1 to 18 and rows 1 to 23, with this one
    // starting at row 12, directly under the other.
    down_->setGeometry(1, 12, 18, 12);
}

// setDown(false) emits no click, so letting go does not cause one more step.
void SpinButton::release()
{
    up_->setDown(false);
    down_->setDown(false);
}

// click() sends the keys down the same path as the mouse. Other keys go to QWidget, which ignores
// them, so Esc travels up to the dialog.
void SpinButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        up_->click();
    else if (event->key() == Qt::Key_Down)
        down_->click();
    else
        QWidget::keyPressEvent(event);
}

// Draws just the focus frame, since the arrows paint themselves. Qt repaints the widget when it
// gains or loses the focus, which makes the frame come and go.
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

// Sets both roles because it serves labels, which use WindowText, and radio buttons, whose style
// may use ButtonText.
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
    // The panel needs its frame and geometry first, as the label is not resized later: 142 x 34
    // with a 2 pixel line leaves 138 x 30.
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

ClockDialog::ClockDialog(QWidget* parent) : plat::ActivatingDialog(parent)
{
    setWindowTitle(QStringLiteral("Horloge"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(277, 156);
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));

    // rect() is already 277 x 156 here because setFixedSize() came first; before it, the panel
    // would get the default size.
    backPanel_ = makeBevelPanel(this, rect(), QFrame::Raised, 3);
    backPanel_->setObjectName(QStringLiteral("backPanel"));
    plat::fillBackground(backPanel_, Qt::black);

    timePanel_ = makeBevelPanel(backPanel_, QRect(12, 12, 142, 34), QFrame::Sunken, 2);
    timePanel_->setObjectName(QStringLiteral("timePanel"));
    // Takes the dialog's own window colour, so the readout stands out from the black panel behind
    // it.
    plat::fillBackground(timePanel_, palette().color(QPalette::Window));
    timeLabel_ = makeReadout(timePanel_, QStringLiteral("Heure"));
    timeLabel_->setObjectName(QStringLiteral("timeLabel"));

    whiteBar_ = new QFrame(backPanel_);
    whiteBar_->setObjectName(QStringLiteral("whiteBar"));
    whiteBar_->setGeometry(8, 52, 153, 2);
    plat::fillBackground(whiteBar_, Qt::white);

    datePanel_ = makeBevelPanel(backPanel_, QRect(12, 63, 142, 34), QFrame::Sunken, 2);
    datePanel_->setObjectName(QStringLiteral("datePanel"));
    plat::fillBackground(datePanel_, palette().color(QPalette::Window));
    dateLabel_ = makeReadout(datePanel_, QStringLiteral("Date"));
    dateLabel_->setObjectName(QStringLiteral("dateLabel"));

    makerLabel_ = new QLabel(QStringLiteral("ORV"), backPanel_);
    makerLabel_->setObjectName(QStringLiteral("makerLabel"));
    makerLabel_->setGeometry(12, 116, 61, 32);
    makerLabel_->setFont(plat::font(QStringLiteral("Arial"), 27, true, true));
    setTextColor(makerLabel_, Qt::white);
    makerLabel_->setAccessibleName(QStringLiteral("ORV"));

    // The group has no caption; screen readers call it after what it chooses.
    fieldGroup_ = new QGroupBox(backPanel_);
    fieldGroup_->setObjectName(QStringLiteral("fieldGroup"));
    fieldGroup_->setGeometry(162, 6, 58, 94);
    fieldGroup_->setAccessibleName(QStringLiteral("Champ"));
    fieldButtons_ = new QButtonGroup(this);
    fieldButtons_->setObjectName(QStringLiteral("fieldButtons"));
    auto* column = new QVBoxLayout(fieldGroup_);
    column->setContentsMargins(6, 4, 2, 4);
    column->setSpacing(0);
    const QStringList items = {QStringLiteral("Hr"), QStringLiteral("Mn"), QStringLiteral("Jo"), QStringLiteral("Mo"),
                               QStringLiteral("An")};
    // The index becomes the button's id, and stepChosenField() casts that id to dates::ClockField.
    // The captions must therefore stay in the order of that enumeration: "Jo", the third, has id
    // 2. None is checked at the start.
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], fieldGroup_);
        item->setFont(plat::font(QStringLiteral("System"), 17, true));
        setTextColor(item, Qt::white);
        item->setAccessibleName(items[i]);
        fieldButtons_->addButton(item, i);
        column->addWidget(item);
    }

    stepButtons_ = new utilities::SpinButton(backPanel_);
    stepButtons_->setObjectName(QStringLiteral("stepButtons"));
    stepButtons_->setGeometry(236, 26, 20, 25);
    stepButtons_->setAccessibleName(QStringLiteral("Modifier"));

    setButton_ = new QPushButton(QStringLiteral("Set"), backPanel_);
    setButton_->setObjectName(QStringLiteral("setButton"));
    setButton_->setGeometry(228, 66, 37, 24);
    setButton_->setAccessibleName(QStringLiteral("Set"));

    closeButton_ = new QPushButton(QStringLiteral("Fermer"), backPanel_);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setGeometry(162, 112, 86, 32);
    closeButton_->setAccessibleName(QStringLiteral("Fermer"));

    tickTimer_ = new QTimer(this);
    tickTimer_->setObjectName(QStringLiteral("tickTimer"));
    // Only the interval is set; the timer starts when the window is activated.
    tickTimer_->setInterval(1000);

    setTabOrder(closeButton_, fieldButtons_->button(0));
    for (int i = 1; i < items.size(); ++i)
        setTabOrder(fieldButtons_->button(i - 1), fieldButtons_->button(i));
    setTabOrder(fieldButtons_->button(items.size() - 1), stepButtons_);
    setTabOrder(stepButtons_, setButton_);
    closeButton_->setFocus();

    connect(tickTimer_, &QTimer::timeout, this, &ClockDialog::tick);
    connect(setButton_, &QPushButton::clicked, this, &ClockDialog::toggleFrozen);
    connect(closeButton_, &QPushButton::clicked, this, &ClockDialog::closeClicked);
    connect(stepButtons_, &utilities::SpinButton::upClick, this, &ClockDialog::stepUp);
    connect(stepButtons_, &utilities::SpinButton::downClick, this, &ClockDialog::stepDown);

    // Fills the labels at once, so they are not blank before the first activation.
    refresh();
}

void ClockDialog::refresh()
{
    // Read once for both labels: two readings around midnight could pair 23:59:59 with the next
    // day's date.
    const QDateTime now = plat::now();
    display(timeLabel_, plat::longTime(now.time()));
    display(dateLabel_, plat::shortDate(now.date()));
}

// Runs at each activation, so coming back to the window drops stepped values and a freeze.
void ClockDialog::startRunning()
{
    tickTimer_->start();
    refresh();
    frozen_ = false;
}

// Leaves frozen_ and the texts alone, so an inactive window keeps showing its last values.
void ClockDialog::stopRunning() { tickTimer_->stop(); }

void ClockDialog::tick() { refresh(); }

void ClockDialog::toggleFrozen()
{
    // A frozen clock runs again from the system time, shown at once; a running
    // one stops on the values shown.
    if (frozen_) {
        tickTimer_->start();
        refresh();
    } else {
        tickTimer_->stop();
    }
    // While frozen_ is true the timer is stopped. The reverse does not hold: a deactivated window
    // has a stopped timer with frozen_ still false.
    frozen_ = !frozen_;
}

void ClockDialog::stepUp()
{
    // stepChosenField() lets errors through, so it runs inside guarded() to keep them out of Qt's
    // signal code.
    plat::guarded([this] { stepChosenField(true); });
}

void ClockDialog::stepDown()
{
    plat::guarded([this] { stepChosenField(false); });
}

void ClockDialog::stepChosenField(bool up)
{
    // checkedId() is -1 while no field is chosen, and the arrows then do nothing.
    const int chosen = fieldButtons_->checkedId();
    if (chosen < 0)
        return;
    const auto field = static_cast<dates::ClockField>(chosen);
    // frozen_ is not consulted: on a running clock a stepped value lasts until the next tick.
    QLabel* label = dates::isDateField(field) ? dateLabel_ : timeLabel_;
    std::string stepped;
    try {
        // Works from the text shown, so successive steps add up. The result goes into its own
        // string, and the label keeps its old text if the step fails.
        stepped = dates::stepClockField(plat::fromQChecked(label->text()), field, up);
    } catch (const text::Error&) {
        // The same error would come back with every repeat of a held arrow.
        stepButtons_->release();
        // Passed on after the release, so the error is still reported by the guarded() call in
        // stepUp() or stepDown().
        throw;
    }
    display(label, plat::toQ(stepped));
}

void ClockDialog::closeClicked() { close(); }

void ClockDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc closes from "Fermer" or from the window itself, not from the radio
    // group or the spin button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // focusWidget() is null when no child has had the focus, which counts as the window
        // itself.
        QWidget* focus = focusWidget();
        if (focus == nullptr || focus == this || focus == closeButton_)
            close();
        // Reached even when nothing was closed: otherwise QDialog would handle the key and close
        // the window from the radio group too.
        return;
    }
    QDialog::keyPressEvent(event);
}

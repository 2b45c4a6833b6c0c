/*
 * Builds a fixed-size window whose buttons and typed characters both end in press(). That method
 * reads the number from the display label, lets the engine work on it and writes the result back,
 * so the label is the one place where the dialog keeps the display text. The engine is a member
 * and lives on from one key to the next. Showing the window presses "C", which is why a new
 * opening does not continue the last calculation.
 */
#include "windows/utilities/CalculatorDialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "core/calculator/CalculatorEngine.h"
#include "platform/app/Application.h"
#include "platform/app/Fonts.h"
#include "platform/app/Text.h"
#include "platform/widgets/Colours.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);

} // namespace

// Everything stands at fixed pixel positions without a layout, which only works with the fixed
// size set here. Each widget gets a Qt parent, so Qt deletes it with the window.
CalculatorDialog::CalculatorDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calculatrice"));
    // A dialog border that cannot be resized, with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(342, 219);
    move(251, 116);
    plat::fillBackground(this, kNavy);
    setFont(plat::font(QStringLiteral("System"), 17));

    topPanel_ = new QFrame(this);
    topPanel_->setObjectName(QStringLiteral("topPanel"));
    topPanel_->setGeometry(0, 0, 342, 49);
    topPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    topPanel_->setLineWidth(2);
    plat::fillBackground(topPanel_, Qt::white);

    displayFrame_ = new QFrame(topPanel_);
    displayFrame_->setObjectName(QStringLiteral("displayFrame"));
    displayFrame_->setGeometry(4, 4, 185, 41);
    displayFrame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    displayFrame_->setLineWidth(4);
    plat::fillBackground(displayFrame_, kNavy);

    displayLabel_ = new QLabel(displayFrame_);
    displayLabel_->setObjectName(QStringLiteral("display"));
    displayLabel_->setAccessibleName(QStringLiteral("Affichage"));
    displayLabel_->setTextFormat(Qt::PlainText);
    displayLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Read only after the frame style and line width are set: a 4 pixel line inside 185 x 41
    // leaves the label 177 x 33 at (4, 4).
    displayLabel_->setGeometry(displayFrame_->contentsRect());
    plat::fillBackground(displayLabel_, kSilver);

    redStrip_ = new QLabel(topPanel_);
    redStrip_->setObjectName(QStringLiteral("redStrip"));
    redStrip_->setGeometry(192, 8, 147, 9);
    plat::fillBackground(redStrip_, Qt::red);

    // The buttons in their tab order. A button does what the calculator's key
    // of the same caption does; "Fermer", the one that is no key, closes.
    struct Button {
        QPushButton* CalculatorDialog::*button;
        const char* name;
        std::string_view caption;
        int left, top, width;
    };
    // Qt links widgets into the focus chain as they are created, so moving a row changes the tab
    // order.
    const Button buttons[] = {
        {&CalculatorDialog::key1_, "key1", "1", 8, 137, 34},
        {&CalculatorDialog::key2_, "key2", "2", 56, 137, 34},
        {&CalculatorDialog::key3_, "key3", "3", 105, 137, 34},
        {&CalculatorDialog::key4_, "key4", "4", 8, 97, 34},
        {&CalculatorDialog::key5_, "key5", "5", 56, 97, 34},
        {&CalculatorDialog::key6_, "key6", "6", 105, 97, 34},
        {&CalculatorDialog::key7_, "key7", "7", 8, 57, 34},
        {&CalculatorDialog::key8_, "key8", "8", 56, 57, 34},
        {&CalculatorDialog::key9_, "key9", "9", 104, 57, 34},
        {&CalculatorDialog::key0_, "key0", "0", 56, 177, 34},
        {&CalculatorDialog::commaKey_, "commaKey", ",", 8, 177, 34},
        {&CalculatorDialog::equalsKey_, "equalsKey", "=", 104, 177, 34},
        {&CalculatorDialog::plusKey_, "plusKey", "+", 152, 57, 34},
        {&CalculatorDialog::minusKey_, "minusKey", "-", 152, 97, 34},
        {&CalculatorDialog::timesKey_, "timesKey", "*", 152, 137, 34},
        {&CalculatorDialog::divideKey_, "divideKey", "/", 152, 177, 34},
        {&CalculatorDialog::reciprocalKey_, "reciprocalKey", "1/x", 200, 57, 34},
        {&CalculatorDialog::squareRootKey_, "squareRootKey", "sqr", 200, 97, 34},
        {&CalculatorDialog::clearKey_, "clearKey", "C", 200, 137, 34},
        {&CalculatorDialog::closeButton_, "closeButton", "Fermer", 248, 177, 74},
    };
    // The click handler keeps the pointer that keyCaptioned returned, not a copy, so the key must
    // live as long as its button.
    for (const Button& k : buttons) {
        auto* b = new QPushButton(plat::toQ(k.caption), this);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setAccessibleName(b->text());
        b->setGeometry(k.left, k.top, k.width, 33);
        // A click also takes the focus, so Enter afterwards presses the button clicked last.
        b->setFocusPolicy(Qt::StrongFocus);
        // An error ends the click here: it must not unwind through Qt's own code.
        if (const calculator::CalculatorKey* key = calculator::keyCaptioned(k.caption))
            connect(b, &QPushButton::clicked, this, [this, key] { plat::guarded([&] { press(*key); }); });
        else
            connect(b, &QPushButton::clicked, this, &CalculatorDialog::closeClicked);
        this->*k.button = b;
    }
    // Has to follow the loop, which is where equalsKey_ gets its value.
    equalsKey_->installEventFilter(this);
}

void CalculatorDialog::press(const calculator::CalculatorKey& key)
{
    // Converted outside the try block: if this throws, neither the engine nor the label has been
    // touched.
    std::string display = plat::fromQChecked(displayLabel_->text());
    try {
        engine_.press(key, display);
    } catch (...) {
        // The text is shown even on failure, then the error goes on to the caller.
        showDisplay(display);
        throw;
    }
    showDisplay(display);
    // Keeps Enter working as "=" for a user who only types.
    if (key.action == calculator::KeyAction::Clear)
        equalsKey_->setFocus();
}

void CalculatorDialog::showDisplay(const std::string& display)
{
    // The text is set first because the accessible name reads it back: "12" gives "Affichage 12",
    // and a blank display gives "Affichage" once the trailing space is trimmed.
    displayLabel_->setText(plat::toQ(display));
    // A screen reader says the number itself, not only what the field is.
    displayLabel_->setAccessibleName(QStringLiteral("Affichage %1").arg(displayLabel_->text()).trimmed());
}

void CalculatorDialog::closeClicked() { close(); }

// The lookup result is dereferenced directly, so a key captioned "C" must exist.
void CalculatorDialog::startAfresh() { press(*calculator::keyCaptioned("C")); }

// 27 is the character code of Esc. A character for which keyTyped finds no key does nothing.
void CalculatorDialog::typeCharacter(char key)
{
    if (key == 27)
        close();
    else if (const calculator::CalculatorKey* calculatorKey = calculator::keyTyped(key))
        press(*calculatorKey);
}

void CalculatorDialog::equalsKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        close();
}

void CalculatorDialog::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored; the calculation in progress survives it.
    QDialog::showEvent(event);
    // Each opening starts afresh; done on showing, since a modal window is
    // not always activated (offscreen, or a window manager that refuses).
    if (!event->spontaneous())
        startAfresh();
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event)
{
    // Typed characters reach here from every key button, which lets them
    // pass; Enter and Space stay with the focused button.
    if (event->key() == Qt::Key_Escape) {
        // Returning afterwards keeps QDialog from handling Esc a second time.
        typeCharacter(27);
        return;
    }
    const QString text = event->text();
    // Accepts one printable ASCII character other than space, so the cast to char loses nothing:
    // "7" (55) passes, while "é" (233) and the carriage return of Enter (13) go on to QDialog.
    if (text.size() == 1 && text[0].unicode() > 32 && text[0].unicode() < 127) {
        typeCharacter(static_cast<char>(text[0].unicode()));
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CalculatorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, which is valid only for a key event. Returning
    // true then keeps the key from the button.
    if (watched == equalsKey_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        equalsKeyDown(Qt::Key_Escape);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

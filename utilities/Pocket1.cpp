/*
 * Turns clicks and typed characters into calls on a calculator engine and shows the result. Both
 * inputs meet in the ButtonNClick methods, and the calculating ones go through runKey, which reads
 * the display text from Label1, lets engine_ change it and writes it back. The number shown
 * therefore lives in the label, and engine_ keeps whatever else a calculation needs between keys.
 * Every opening of the window presses "C" before the user can type.
 */
#include "utilities/Pocket1.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "utilities/PocketEngine.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);

void fill(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // Needed for the colour to show: child widgets do not paint their Window colour by themselves.
    w->setAutoFillBackground(true);
}

} // namespace

TPocket::TPocket(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calculatrice"));
    // A dialog border that cannot be resized, with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(342, 219);
    move(251, 116);
    fill(this, kNavy);
    setFont(plat::font(QStringLiteral("System"), 17));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 342, 49);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    fill(Panel1, Qt::white);

    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(4, 4, 185, 41);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(4);
    fill(Panel2, kNavy);

    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("Affichage"));
    // The text is read back as the engine's input, so it must never be taken for rich text.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The frame and geometry of Panel2 must be set first: 185 x 41 with a 4-pixel line leaves 177
    // x 33 for the text.
    Label1->setGeometry(Panel2->contentsRect());
    fill(Label1, kSilver);

    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(192, 8, 147, 9);
    fill(Label2, Qt::red);

    // Created in the tab order of the keys.
    struct Key {
        // Pointers to members let one loop build every key: button says which TPocket field
        // receives the widget, click which method it runs.
        QPushButton* TPocket::*button;
        const char* name;
        const char* caption;
        int left, top, width;
        void (TPocket::*click)();
    };
    const Key keys[] = {
        {&TPocket::Button1, "Button1", "1", 8, 137, 34, &TPocket::Button1Click},
        {&TPocket::Button2, "Button2", "2", 56, 137, 34, &TPocket::Button2Click},
        {&TPocket::Button3, "Button3", "3", 105, 137, 34, &TPocket::Button3Click},
        {&TPocket::Button4, "Button4", "4", 8, 97, 34, &TPocket::Button4Click},
        {&TPocket::Button5, "Button5", "5", 56, 97, 34, &TPocket::Button5Click},
        {&TPocket::Button6, "Button6", "6", 105, 97, 34, &TPocket::Button6Click},
        {&TPocket::Button7, "Button7", "7", 8, 57, 34, &TPocket::Button7Click},
        {&TPocket::Button8, "Button8", "8", 56, 57, 34, &TPocket::Button8Click},
        {&TPocket::Button9, "Button9", "9", 104, 57, 34, &TPocket::Button9Click},
        {&TPocket::Button0, "Button0", "0", 56, 177, 34, &TPocket::Button0Click},
        {&TPocket::Button10, "Button10", ",", 8, 177, 34, &TPocket::Button10Click},
        {&TPocket::Button11, "Button11", "=", 104, 177, 34, &TPocket::Button11Click},
        {&TPocket::Button12, "Button12", "+", 152, 57, 34, &TPocket::Button12Click},
        {&TPocket::Button13, "Button13", "-", 152, 97, 34, &TPocket::Button13Click},
        {&TPocket::Button14, "Button14", "*", 152, 137, 34, &TPocket::Button14Click},
        {&TPocket::Button15, "Button15", "/", 152, 177, 34, &TPocket::Button15Click},
        {&TPocket::Button16, "Button16", "1/x", 200, 57, 34, &TPocket::Button16Click},
        {&TPocket::Button17, "Button17", "sqr", 200, 97, 34, &TPocket::Button17Click},
        {&TPocket::Button18, "Button18", "C", 200, 137, 34, &TPocket::Button18Click},
        {&TPocket::Button19, "Button19", "Fermer", 248, 177, 74, &TPocket::Button19Click},
    };
    // The table is local to the constructor, so each handler copies click out of its row; a
    // reference to k would dangle by the time a key is pressed.
    for (const Key& k : keys) {
        auto* b = new QPushButton(QString::fromLatin1(k.caption), this);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setAccessibleName(b->text());
        b->setGeometry(k.left, k.top, k.width, 33);
        b->setFocusPolicy(Qt::StrongFocus);
        // An error ends the click here: it must not unwind through Qt's own code.
        connect(b, &QPushButton::clicked, this, [this, click = k.click] { plat::guarded([&] { (this->*click)(); }); });
        // Stores the widget in the field its row names, Button1 on the first pass. The button
        // fields have no value before this loop.
        this->*k.button = b;
    }
    Button11->installEventFilter(this);
}

// The key works on a local copy of the display text. The conversion stands outside the try, so if
// it fails the label is not touched.
void TPocket::runKey(const std::function<void(std::string&)>& key)
{
    std::string display = plat::fromQChecked(Label1->text());
    try {
        key(display);
    } catch (...) {
        // Shows whatever the key had written before it failed, then rethrows the same exception
        // for the caller to report.
        showDisplay(display);
        throw;
    }
    showDisplay(display);
}

// An accessible name is rebuilt on each change: "12" gives "Affichage 12", and an empty display
// gives "Affichage" with the trailing space trimmed.
void TPocket::showDisplay(const std::string& display)
{
    Label1->setText(plat::toQ(display));
    // A screen reader says the number itself, not only what the field is.
    Label1->setAccessibleName(QStringLiteral("Affichage %1").arg(Label1->text()).trimmed());
}

// The ten digit buttons share this method, each passing its own character from '0' to '9', not a
// numeric value.
void TPocket::digit(char d)
{
    runKey([this, d](std::string& display) { engine_.digitKey(display, d); });
}

// Called with '+', '-', '*' or '/', the same characters as on the buttons.
void TPocket::operatorKey(char op)
{
    runKey([this, op](std::string& display) { engine_.operatorKey(display, op); });
}

void TPocket::Button10Click() { runKey([this](std::string& display) { engine_.commaKey(display); }); }
void TPocket::Button11Click() { runKey([this](std::string& display) { engine_.equalsKey(display); }); }
void TPocket::Button16Click() { runKey([this](std::string& display) { engine_.reciprocalKey(display); }); }
void TPocket::Button17Click() { runKey([this](std::string& display) { engine_.squareRootKey(display); }); }

// If clearing throws, the focus stays where it was, because runKey rethrows before the last line.
void TPocket::Button18Click()
{
    runKey([this](std::string& display) { engine_.clearKey(display); });
    // Keeps Enter working as "=" for a user who only types.
    Button11->setFocus();
}

void TPocket::Button19Click() { close(); }

// Pressing "C" both resets the calculation and puts the focus on "=".
void TPocket::FormActivate() { Button18Click(); }

// Calls the click methods directly, so a typed key does not depend on which button has the focus.
// Characters without a key, such as '%', do nothing.
void TPocket::FormKeyPress(char key)
{
    switch (key) {
    // 27 is the character code of Esc, passed in by keyPressEvent.
    case 27: close(); break;
    case '0': Button0Click(); break;
    case '1': Button1Click(); break;
    case '2': Button2Click(); break;
    case '3': Button3Click(); break;
    case '4': Button4Click(); break;
    case '5': Button5Click(); break;
    case '6': Button6Click(); break;
    case '7': Button7Click(); break;
    case '8': Button8Click(); break;
    case '9': Button9Click(); break;
    case ',':
    // Comma and period both press the "," key, so either decimal sign can be typed.
    case '.': Button10Click(); break;
    case '=': Button11Click(); break;
    case '+': Button12Click(); break;
    case '-': Button13Click(); break;
    case '*': Button14Click(); break;
    case '/': Button15Click(); break;
    case 'X':
    case 'x': Button16Click(); break;
    case 'S':
    case 's': Button17Click(); break;
    case 'C':
    case 'c': Button18Click(); break;
    default: break;
    }
}

// Takes a Qt key code, not a character: Qt::Key_Escape is a different number from the 27 that
// FormKeyPress expects.
void TPocket::Button11KeyDown(int key)
{
    if (key == Qt::Key_Escape)
        close();
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored; clearing on those would lose a calculation in progress.
void TPocket::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each opening starts afresh; done on showing, since a modal window is
    // not always activated (offscreen, or a window manager that refuses).
    if (!event->spontaneous())
        FormActivate();
}

void TPocket::keyPressEvent(QKeyEvent* event)
{
    // Typed characters reach here from every key button, which lets them
    // pass; Enter and Space stay with the focused button.
    if (event->key() == Qt::Key_Escape) {
        // Handled apart because the character 27 would fail the range test below.
        FormKeyPress(27);
        return;
    }
    const QString text = event->text();
    // Accepts one character from 33 to 126, which makes the cast to char lossless. Space (32),
    // Enter (13), keys without text and letters such as 'é' (233) fall through to QDialog.
    if (text.size() == 1 && text[0].unicode() > 32 && text[0].unicode() < 127) {
        FormKeyPress(static_cast<char>(text[0].unicode()));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only Button11 carries this filter. Esc pressed there closes the window and is consumed, so it
// does not also reach keyPressEvent; from the other keys Esc arrives there instead.
bool TPocket::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Button11 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Button11KeyDown(Qt::Key_Escape);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

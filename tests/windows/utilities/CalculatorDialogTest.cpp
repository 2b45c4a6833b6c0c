/*
 * Plays the calculator window by mouse and keyboard and compares the display, the reported errors
 * and the state of the engine behind it. open() queues the user's part in the seam and shows the
 * window modally; inside it, click() finds a key by its caption and type() sends a key to the
 * focused widget. Errors collect in the seam and are compared after the window has closed. The
 * engine outlives a closing and is reset at the next opening, so it can still be examined in
 * between. Shared key sequences run through one parameterised test, and the other tests cover
 * focus, layout and screen readers.
 */
#include <QAccessible>
#include <algorithm>
// The calculator window, worked with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>

#include "core/calculator/CalculatorEngine.h"
#include "platform/app/Modal.h"
#include "platform/app/Text.h"
#include "tests/support/CalculatorSequences.h"
#include "tests/support/Controls.h"
#include "tests/support/Seam.h"
#include "windows/utilities/CalculatorDialog.h"

// Readable texts in failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The accented letter is written as an escape, so the text does not depend on the encoding the
// source is read in.
const QString kOverflow = QStringLiteral("D\u00e9bordement flottant");

struct PocketFixture : ::testing::Test {
    // Declared before the window, so it exists before the window is made and is destroyed after
    // it.
    Seam seam;
    CalculatorDialog pocket;

    QString display() const { return control<QLabel>(&pocket, "display")->text(); }

    // Searches by what is written on the key, so captions must be unique. An unknown caption is
    // recorded as a failure and the close button is returned, which gives the caller a real button
    // to click instead of a null pointer.
    QPushButton* key(const QString& caption)
    {
        for (auto* b : pocket.findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        ADD_FAILURE() << "no key " << caption.toStdString();
        return control<QPushButton>(&pocket, "closeButton");
    }
    void click(const QString& caption) { QTest::mouseClick(key(caption), Qt::LeftButton); }

    // Types on the keyboard into the widget that has the focus.
    void type(Qt::Key k, const QString& text = {})
    {
        // Looked up for each key, because a click may have moved the focus since the last one.
        // With no focused child the dialog itself gets the key.
        QWidget* target = pocket.focusWidget() ? pocket.focusWidget() : &pocket;
        QTest::sendKeyEvent(QTest::Click, target, k, text, Qt::NoModifier);
    }
    // Qt's codes for letters are those of the capitals, while the text keeps the case typed: 'x'
    // is sent as Key_X with "x", 'X' as Key_X with "X". Digits and signs are unchanged by toUpper.
    void type(char c) { type(static_cast<Qt::Key>(QChar(c).toUpper().unicode()), QString(QChar(c))); }

    // Opens the window as the main window does and lets `user` work in it.
    void open(const std::function<void()>& user)
    {
        // Must be queued first: showModal returns only when the window is done.
        seam.modals.push_back([user](QDialog*) { user(); });
        plat::showModal(&pocket);
    }
};

// ---- keys and displays -------------------------------------------------------

using calculator_cases::Sequence;

class Keys : public PocketFixture, public ::testing::WithParamInterface<Sequence> {};

// Replays one sequence and checks the display after each of its keys, then the errors and the
// pending operator at the end.
TEST_P(Keys, ShowAfterEachKey)
{
    const Sequence& s = GetParam();
    open([&] {
        const std::vector<std::string> keys = calculator_cases::keysOf(s);
        // The displays are read with the index of the keys, so the two lists must have the same
        // length.
        ASSERT_EQ(keys.size(), s.displays.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string& k = keys[i];
            // A number is one step of the sequence but several clicks: "12" is clicked as 1 and 2
            // and the display compared once, after the 2. A caption such as "1/x" is a single
            // button and is clicked whole.
            if (calculator_cases::isNumber(k))
                for (char c : k)
                    click(QString(QLatin1Char(c)));
            else
                click(QString::fromLatin1(k));
            EXPECT_EQ(display(), QString::fromLatin1(s.displays[i])) << "after key " << i + 1 << " (" << k << ")";
        }
    });
    std::vector<QString> errors;
    for (const std::string& e : s.errors)
        errors.push_back(plat::toQ(e));
    // The whole list is compared, so a missing, extra or misplaced message fails, and a sequence
    // without errors must report none.
    EXPECT_EQ(seam.errors(), errors);
    EXPECT_EQ(pocket.engine().pendingOperator(), s.pending);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Calculator, Keys, ::testing::ValuesIn(calculator_cases::sequences()),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PocketFixture, TooLargeReciprocalIsShownBeforeTheOverflow)
{
    // "*" followed at once by "=" multiplies the number by itself, so 1E-12 becomes 1E-24. The
    // operator stays pending, and the next number and "=" give 4E-39.
    open([&] {
        // 1E-24 times 4E-15: about 4E-39, whose reciprocal is beyond 2^127.
        for (const char* k : {"0,000000000001", "*", "=", "0,000000000000004", "="})
            for (QChar c : QString::fromLatin1(k))
                click(QString(c));
        EXPECT_TRUE(display().endsWith(QLatin1String("E-39"))) << display().toStdString();
        // Kept to show that the failed reciprocal leaves the accumulator exactly as it was.
        const long double accumulator = pocket.engine().accumulator().toExtended();

        click(QStringLiteral("1/x"));
        // 1 / 4E-39 is 2,5E38, while 2^127 is about 1,7E38. The result is displayed although it is
        // also reported as an overflow.
        EXPECT_TRUE(display().startsWith(QLatin1String("2,5")) && display().endsWith(QLatin1String("E38")))
            << display().toStdString();
        EXPECT_EQ(pocket.engine().accumulator().toExtended(), accumulator);
        EXPECT_EQ(pocket.engine().pendingOperator(), '*');
    });
    EXPECT_EQ(seam.errors(), std::vector<QString>{kOverflow});
}

// ---- the keyboard ------------------------------------------------------------

TEST_F(PocketFixture, TypedCharactersPressTheKeys)
{
    open([&] {
        for (char c : std::string("12.5"))
            type(c);
        // The point typed on the keyboard is entered as the decimal comma.
        EXPECT_EQ(display(), QStringLiteral("12,5"));
        type('+');
        type('7');
        type(',');
        type('5');
        type('=');
        EXPECT_EQ(display(), QStringLiteral("20"));
        type('c');
        EXPECT_EQ(display(), QString());
        for (char c : std::string("2*3+4/5="))
            type(c);
        // Operators are worked from left to right without precedence: 2*3 is 6, plus 4 is 10,
        // divided by 5 is 2.
        EXPECT_EQ(display(), QStringLiteral("2"));
        type('x');
        EXPECT_EQ(display(), QStringLiteral("0,5"));
        type('c');
        EXPECT_EQ(display(), QString());
        for (char c : std::string("16S"))
            type(c);
        // The s key takes the square root, in either case. From here 4 gives 0,25 by reciprocal,
        // and its root is 0,5.
        EXPECT_EQ(display(), QStringLiteral("4"));
        type('X');
        EXPECT_EQ(display(), QStringLiteral("0,25"));
        type('s');
        EXPECT_EQ(display(), QStringLiteral("0,5"));
        type('C');
        EXPECT_EQ(display(), QString());
        // Other characters do nothing, Backspace included.
        type('9');
        // The space is passed over because it is not without effect: it presses the focused key,
        // as EnterAndSpacePressTheFocusedKey shows.
        for (char c : std::string("ab#( "))
            if (c != ' ')
                type(c);
        type(Qt::Key_Backspace, QStringLiteral("\b"));
        EXPECT_EQ(display(), QStringLiteral("9"));
        EXPECT_TRUE(pocket.isVisible());
    });
    EXPECT_TRUE(seam.errors().empty());
}

// Typed characters leave the focus on the equals key, where opening puts it, so Enter presses it.
// The second Enter repeats the pending multiplication with the number shown: 42 times 42 is 1764.
TEST_F(PocketFixture, EnterWorksAsEqualsForAUserWhoOnlyTypes)
{
    open([&] {
        EXPECT_EQ(pocket.focusWidget(), control<QPushButton>(&pocket, "equalsKey"));
        for (char c : std::string("6*7"))
            type(c);
        type(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(display(), QStringLiteral("42"));
        type(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(display(), QStringLiteral("1764"));
    });
}

TEST_F(PocketFixture, EnterAndSpacePressTheFocusedKey)
{
    open([&] {
        click(QStringLiteral("7"));
        EXPECT_EQ(pocket.focusWidget(), control<QPushButton>(&pocket, "key7")); // a clicked key takes the focus
        type(Qt::Key_Return, QStringLiteral("\r"));
        type(Qt::Key_Space, QStringLiteral(" "));
        // One 7 from the click, one from Enter and one from Space.
        EXPECT_EQ(display(), QStringLiteral("777"));
        click(QStringLiteral("C"));
        // Clearing hands the focus back to the equals key, so Enter means equals again.
        EXPECT_EQ(pocket.focusWidget(), control<QPushButton>(&pocket, "equalsKey"));
    });
}

// Tries Escape with the focus as opening leaves it, after a digit key and after a function key.
// Visibility is checked inside the callback, so the window must close on the key itself and not
// when the callback ends.
TEST_F(PocketFixture, EscapeCloses)
{
    open([&] {
        type(Qt::Key_Escape, QStringLiteral("\x1b"));
        EXPECT_FALSE(pocket.isVisible());
    });
    open([&] {
        click(QStringLiteral("4"));
        type(Qt::Key_Escape, QStringLiteral("\x1b"));
        EXPECT_FALSE(pocket.isVisible());
    });
    open([&] {
        // The keyboard also works while a key without a handler of its own has the focus.
        click(QStringLiteral("9"));
        click(QStringLiteral("sqr"));
        EXPECT_EQ(display(), QStringLiteral("3"));
        type('4');
        // The 4 starts a new number after a result; appended to it, it would read 34.
        EXPECT_EQ(display(), QStringLiteral("4"));
        type(Qt::Key_Escape, QStringLiteral("\x1b"));
        EXPECT_FALSE(pocket.isVisible());
    });
}

// ---- opening and closing -------------------------------------------------------

TEST_F(PocketFixture, ReopeningStartsAfresh)
{
    // Closes in the middle of 5 + 3, leaving an accumulator, an operator and an entry that the
    // next opening has to drop.
    open([&] {
        for (const char* k : {"5", "+", "3"})
            click(QString::fromLatin1(k));
        click(QStringLiteral("Fermer"));
        EXPECT_FALSE(pocket.isVisible());
    });
    EXPECT_TRUE(pocket.engine().hasAccumulator()); // kept while the window is closed
    open([&] {
        EXPECT_EQ(display(), QString());
        EXPECT_EQ(pocket.focusWidget(), control<QPushButton>(&pocket, "equalsKey"));
        EXPECT_FALSE(pocket.engine().hasAccumulator());
        EXPECT_EQ(pocket.engine().pendingOperator(), 0);
        EXPECT_FALSE(pocket.engine().newEntry()); // the last key was a digit
        // The pending "+" and the 5 are forgotten.
        for (const char* k : {"4", "="})
            click(QString::fromLatin1(k));
        // A 9 here would mean that the 5 and the "+" had survived the closing.
        EXPECT_EQ(display(), QStringLiteral("4"));
    });
}

// The calculator as a user reads it: its title, a window that keeps its
// size, the display on top, and the keys row by row under it, none over
// another, each named for the screen reader as it is written.
TEST_F(PocketFixture, KeypadReadsAsACalculator)
{
    EXPECT_EQ(pocket.windowTitle(), QStringLiteral("Calculatrice"));
    // Equal limits are what makes the window impossible to resize.
    EXPECT_EQ(pocket.minimumSize(), pocket.maximumSize());
    EXPECT_EQ(control<QLabel>(&pocket, "display")->accessibleName(), QStringLiteral("Affichage"));
    EXPECT_TRUE(control<QLabel>(&pocket, "display")->alignment() & Qt::AlignRight);

    QList<QPushButton*> keys = pocket.findChildren<QPushButton*>();
    ASSERT_EQ(keys.size(), 20);
    // Rows are told apart by their tops; a key may stand a pixel off its column.
    std::sort(keys.begin(), keys.end(),
              [](auto* a, auto* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    QStringList rows;
    // No key inside the window has this top, so the first key starts a row and rows.back() has a
    // string to work on.
    int rowTop = -1;
    for (QPushButton* key : keys) {
        EXPECT_EQ(key->accessibleName(), key->text());
        EXPECT_TRUE(pocket.rect().contains(key->geometry())) << key->text().toStdString();
        EXPECT_GE(key->y(), control<QFrame>(&pocket, "topPanel")->geometry().bottom()) << key->text().toStdString();
        // Compares every key with the other 19, so an overlap is reported from both sides.
        for (QPushButton* other : keys)
            if (other != key)
                EXPECT_FALSE(key->geometry().intersects(other->geometry())) << key->text().toStdString();
        // Works because the keys are sorted by their tops first, and needs keys of one row to have
        // exactly the same top.
        if (key->y() != rowTop)
            rows << QString();
        rowTop = key->y();
        rows.back() += (rows.back().isEmpty() ? QString() : QStringLiteral(" ")) + key->text();
    }
    EXPECT_EQ(rows, (QStringList{"7 8 9 + 1/x", "4 5 6 - sqr", "1 2 3 * C", ", 0 = / Fermer"}));

    QStringList order;
    // The focus chain is a ring, so the walk starts at key 1 and ends when it comes back there.
    // Widgets other than buttons are passed over. Tab goes from 1 upwards although the top row
    // holds 7 8 9.
    QWidget* w = control<QPushButton>(&pocket, "key1");
    do {
        if (auto* b = qobject_cast<QPushButton*>(w))
            order << b->text();
        w = w->nextInFocusChain();
    } while (w != control<QPushButton>(&pocket, "key1"));
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 5 6 7 8 9 0 , = + - * / 1/x sqr C Fermer"));
}

} // namespace

// A screen reader reads the number shown, whatever the keys did.
TEST_F(PocketFixture, ScreenReadersReadTheNumberShown)
{
    open([&] {
        for (const char* k : {"1", "2", "+", "3", "="}) {
            click(QString::fromLatin1(k));
            QLabel* shown = control<QLabel>(&pocket, "display");
            // Asks the accessibility interface, as a screen reader does, and not the label's own
            // property. The name has to end with the current number after every key, the operators
            // included.
            const QString read = QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name);
            EXPECT_TRUE(read.startsWith(QStringLiteral("Affichage")));
            EXPECT_TRUE(read.endsWith(display())) << read.toStdString();
        }
        EXPECT_EQ(display(), QStringLiteral("15"));
    });
}

// Every control of every window has something a screen reader can say: the
// buttons, fields, lists and pictures, and the labels that show data. Each
// window is created as start-up creates it and its widget tree walked; the
// name checked is the one Qt hands to the accessibility bus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "platform/app/Text.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Seam.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/main/AboutBox.h"
#include "windows/main/MainWindow.h"
#include "windows/main/SplashWindow.h"
#include "windows/player/SlideShowPlayer.h"
#include "windows/screenlist/ScreenListDialog.h"
#include "windows/utilities/CalculatorDialog.h"
#include "windows/utilities/CalendarDialog.h"
#include "windows/utilities/ClockDialog.h"

namespace {

QString accessible(QObject* o, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(o);
    return face ? face->text(kind).trimmed() : QString();
}

// Inner parts of a composite control (the field of a spin box, the scroll
// bars of a list, the calendar's hidden month bar) are read through it.
bool isInnerPart(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QMenuBar*>(p))
            return true;
        if (qobject_cast<const QCalendarWidget*>(p) && !w->isVisibleTo(p))
            return true;
    }
    return false;
}

// A control: what takes the focus or shows a text or a picture. A label that
// captions another control (its buddy) is read with that control.
bool isControl(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->buddy();
    if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w))
        return false; // read item by item, by the items' own texts (the menu bar's overflow button too)
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w)
           || qobject_cast<const plat::PictureBox*>(w) || w->focusPolicy() != Qt::NoFocus;
}

// Shapes that carry nothing to read: the calculator's red strip, a label
// without text that nothing ever changes.
bool isDecoration(const QWidget* w)
{
    return qobject_cast<const CalculatorDialog*>(w->window()) && w->objectName() == QStringLiteral("redStrip");
}

QString describe(const QWidget* w)
{
    QString path;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        const QString name =
            p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
        path = path.isEmpty() ? name : name + QStringLiteral(" > ") + path;
        if (p->isWindow())
            break;
    }
    if (auto* label = qobject_cast<const QLabel*>(w))
        path += QStringLiteral(" (label \"%1\")").arg(label->text());
    return path;
}

// What a screen reader could not say about the controls of `window`: a
// control without a name, or a label whose text it would not read.
std::vector<std::string> unreadable(QWidget* window)
{
    std::vector<std::string> faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (isInnerPart(w) || !isControl(w) || isDecoration(w))
            continue;
        const QString name = accessible(w, QAccessible::Name);
        if (name.isEmpty())
            faults.push_back("no name: " + describe(w).toStdString());
        // A label's own text is read only through its name or description.
        if (auto* label = qobject_cast<const QLabel*>(w); label && !label->text().trimmed().isEmpty()) {
            // A label shortened with "…" (a long folder) must be read whole:
            // every part of it shown is in what is read.
            const QString read = name + QLatin1Char('\n') + accessible(w, QAccessible::Description);
            const QStringList shownParts = label->text().remove(QLatin1Char('&')).trimmed().split(QChar(0x2026));
            if (!std::all_of(shownParts.begin(), shownParts.end(),
                             [&](const QString& part) { return read.contains(part); }))
                faults.push_back("text not read: " + describe(w).toStdString());
        }
    }
    return faults;
}

int controlCount(QWidget* window)
{
    int n = 0;
    for (QWidget* w : window->findChildren<QWidget*>())
        n += !isInnerPart(w) && isControl(w) && !isDecoration(w);
    return n;
}

struct AccessibleNames : ::testing::Test {
    Seam seam;
};

TEST_F(AccessibleNames, EveryControlOfEveryWindowHasOne)
{
    auto main = std::make_unique<MainWindow>();
    main->setWindows({new ScreenEditor, nullptr, nullptr, nullptr, nullptr});

    std::vector<std::pair<const char*, std::unique_ptr<QWidget>>> windows;
    windows.emplace_back("MainWindow with ScreenEditor", std::move(main));
    windows.emplace_back("AboutBox", std::make_unique<AboutBox>());
    windows.emplace_back("SplashWindow", std::make_unique<SplashWindow>());
    windows.emplace_back("SlideShowPlayer", std::make_unique<SlideShowPlayer>());
    windows.emplace_back("ScreenListDialog", std::make_unique<ScreenListDialog>());
    windows.emplace_back("DirectoryDialog", std::make_unique<DirectoryDialog>());
    windows.emplace_back("FindDialog", std::make_unique<FindDialog>());
    windows.emplace_back("ReplaceDialog", std::make_unique<ReplaceDialog>());
    windows.emplace_back("CalendarDialog", std::make_unique<CalendarDialog>());
    windows.emplace_back("ClockDialog", std::make_unique<ClockDialog>());
    windows.emplace_back("CalculatorDialog", std::make_unique<CalculatorDialog>());

    for (auto& [title, window] : windows) {
        SCOPED_TRACE(title);
        EXPECT_GT(controlCount(window.get()), 0); // the walk sees the window's controls
        EXPECT_EQ(unreadable(window.get()), std::vector<std::string>{}) << "as created";
        // Showing fills what a window shows from the start (the time, the month).
        window->show();
        EXPECT_EQ(unreadable(window.get()), std::vector<std::string>{}) << "as shown";
        window->hide();
    }
}

// A folder deeper than its label is wide is still read whole, wherever the
// program runs from.
TEST_F(AccessibleNames, DeepFolderInTheDirectoryWindow)
{
    QTemporaryDir root;
    QString deep = root.path();
    for (int level = 0; level < 12; ++level)
        deep += QStringLiteral("/un-dossier-au-nom-assez-long-%1").arg(level);
    ASSERT_TRUE(QDir().mkpath(deep));
    DirectoryDialog directory;
    directory.openDirectoryAt(deep);
    directory.show();
    EXPECT_EQ(control<QLineEdit>(&directory, "directoryEdit")->text(), deep);
    EXPECT_EQ(unreadable(&directory), std::vector<std::string>{});
    directory.hide();
}

// While a show plays, the title band says the screen's title and the picture
// area is there to be found, screen after screen.
struct PlayerIsRead : AppFixture {
    SlideShowPlayer player{&main};
    PlayerIsRead() { commands().setDialogs({&player, nullptr, nullptr, nullptr, nullptr}); }
};

TEST_F(PlayerIsRead, TitleBandAndPictureWhilePlaying)
{
    const std::string picture = fixture("bitmap-40x30.bmp");
    write(path("s.shw"), block(0, {"Le ch\xE2teau", picture, "", "0"}) + block(1, {"La tour", picture, "", "0"}));
    editor->load(path("s.shw"));

    std::vector<std::string> titles;
    seam.modals.push_back([&](QDialog* d) {
        auto& p = static_cast<SlideShowPlayer&>(*d);
        for (int screen = 0; screen < 2; ++screen) {
            titles.push_back(accessible(control<QLabel>(&p, "titleBand"), QAccessible::Name).toStdString());
            EXPECT_FALSE(accessible(control<plat::PictureBox>(&p, "pictureBox"), QAccessible::Name).isEmpty());
            EXPECT_EQ(unreadable(&p), std::vector<std::string>{});
            QTest::keyClick(&p, Qt::Key_Space);
        }
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    commands().playShow({});
    EXPECT_EQ(titles, (std::vector<std::string>{"Le château", "La tour"}));
}

} // namespace

/*
 * Gives each test a shown main window around a real editor, and takes it down at the end without a
 * question. The constructor hands the editor to the window; a test then works commands through the
 * window and controls through the editor, by object name, and looks at the outcome in the document
 * or in files of a temporary folder. Message boxes and file dialogs met on the way are answered by
 * the seam.
 */
#pragma once
// The main window with its editor, as start-up builds them, for window tests.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/app/Text.h"
#include "platform/widgets/NumberField.h"
#include "platform/widgets/PictureBox.h"
#include "tests/support/Controls.h"
#include "tests/support/Seam.h"
#include "tests/support/ShowBuilder.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/editor/ShowCommands.h"
#include "windows/main/FileCommands.h"
#include "windows/main/MainWindow.h"
#include "windows/main/StatusBar.h"

struct AppFixture : ::testing::Test {
    // Declared first, so destroyed last: the answerer is in place before the windows are built and
    // still there while the main window is destroyed.
    Seam seam;
    QTemporaryDir dir;
    MainWindow main;
    ScreenEditor* editor = new ScreenEditor;

    AppFixture()
    {
        main.setWindows({editor, nullptr, nullptr, nullptr, nullptr});
        main.resize(1024, 700);
        main.show();
    }
    ~AppFixture() override
    {
        doc().setModified(false); // closing must not ask
        main.hide();
    }

    // A menu command, or a tool-bar button, by its object name.
    QAction* action(const char* name) const { return main.command(QString::fromLatin1(name)); }
    // Null when no tool button has this name, whereas the controls below throw through control().
    QToolButton* button(const char* name) const { return main.findChild<QToolButton*>(QString::fromLatin1(name)); }

    ShowCommands& commands() const { return *main.showCommands(); }
    show::ShowDocument& doc() { return editor->document(); }
    const show::ShowDocument& doc() const { return editor->document(); }
    // The editor's controls, by their object names.
    QLineEdit* titleEdit() const { return control<QLineEdit>(editor, "titleEdit"); }
    plat::NumberField* delaySpin() const { return control<plat::NumberField>(editor, "delaySpin"); }
    QLineEdit* picturePathEdit() const { return control<QLineEdit>(editor, "picturePathEdit"); }
    QLineEdit* soundPathEdit() const { return control<QLineEdit>(editor, "soundPathEdit"); }
    plat::PictureBox* pictureBox() const { return control<plat::PictureBox>(editor, "pictureBox"); }
    QPushButton* choosePictureButton() const { return control<QPushButton>(editor, "choosePictureButton"); }
    QPushButton* chooseSoundButton() const { return control<QPushButton>(editor, "chooseSoundButton"); }
    QPushButton* removeSoundButton() const { return control<QPushButton>(editor, "removeSoundButton"); }
    QLabel* screenNumberPanel() const { return control<QLabel>(editor, "screenNumberPanel"); }

    // Stores a screen with this delay, which the next empty screen then shows.
    void storeDelay(int delay)
    {
        picturePathEdit()->setText(QStringLiteral("x.bmp"));
        delaySpin()->setValue(delay);
        editor->storeCurrentScreen();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // ASSERT_TRUE needs a void function and returns from this one only: after a failed open the
    // caller goes on, the test marked as failed.
    static void write(const QString& file, const std::string& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // A file that cannot be opened gives "<missing>", which tells it from an empty one.
    static std::string read(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll().toStdString();
    }
    std::string fixture(const char* name) const { return std::string(PELLICOR_FIXTURES) + "/" + name; }

    // Loads a show whose screen n has the picture pictures[n], the title "t<n>" and delay 1.
    void loadShow(const std::vector<std::string>& pictures, const std::string& sound = "")
    {
        ShowBuilder show;
        for (size_t n = 0; n < pictures.size(); ++n)
            show.screen(static_cast<int>(n), pictures[n], sound);
        // The file is closed once write returns, so the load finds all its bytes. A second call
        // replaces s.shw.
        write(path("s.shw"), show.file());
        editor->load(path("s.shw"));
    }
};

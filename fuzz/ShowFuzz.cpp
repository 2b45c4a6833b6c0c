// Arbitrary bytes as a show file. The show is loaded (the repair question
// answered "Oui", then "Non"), put through every editor operation, saved and
// loaded again. Operations may stop with the program's own error box; they
// must never crash, hang, or save a show that does not load back as saved.
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/text/Error.h"
#include "fuzz/FuzzApp.h"
#include "platform/app/Modal.h"
#include "platform/sound/MediaPlayer.h"
#include "tests/support/Controls.h"
#include "windows/editor/DirectoryDialog.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/editor/ShowCommands.h"
#include "windows/player/SlideShowPlayer.h"
#include "windows/screenlist/ScreenListDialog.h"

namespace {

// Plays the user: answers every question and works every modal window the
// same way each time.
struct User : plat::Answerer {
    plat::Answer repair = plat::Answer::Yes;
    int replaceQuestions = 0;
    QString folder;

    plat::Answer onMessage(const plat::MessageRequest& r) override
    {
        if (r.text == QStringLiteral("Le fichier a été altéré. Restaurer ?"))
            return repair;
        if (r.text == QStringLiteral("Remplacer ?")) // "Oui", "Non", ... and "Annuler" at the fifth
            return ++replaceQuestions == 5 ? plat::Answer::Cancel
                                           : (replaceQuestions % 2 ? plat::Answer::Yes : plat::Answer::No);
        return r.defaultButton;
    }
    std::optional<QString> onFile(const plat::FileRequest&) override { return std::nullopt; }
    void onModal(QDialog* window) override
    {
        if (auto* find = qobject_cast<FindDialog*>(window)) {
            control<QLineEdit>(find, "soughtEdit")->setText(QStringLiteral("b"));
            control<QPushButton>(find, "okButton")->click();
        } else if (auto* replace = qobject_cast<ReplaceDialog*>(window)) {
            control<QLineEdit>(replace, "soughtEdit")->setText(QStringLiteral("bmp"));
            control<QLineEdit>(replace, "replacementEdit")->setText(QStringLiteral("Wmf"));
            control<QPushButton>(replace, "okButton")->click();
        } else if (auto* directory = qobject_cast<DirectoryDialog*>(window)) {
            directory->openDirectoryAt(folder);
            control<QPushButton>(directory, "okButton")->click();
        } else if (auto* list = qobject_cast<ScreenListDialog*>(window)) {
            reverse(*list);
        } else if (auto* player = qobject_cast<SlideShowPlayer*>(window)) {
            // Every screen once, and round to the first again.
            for (int i = 0; i <= player->screenCount() && player->isVisible(); ++i)
                control<QPushButton>(player, "nextButton")->click();
            control<QPushButton>(player, "quitButton")->click();
        }
    }
    // Turns the list upside down with the arrow buttons, then picks the first line.
    static void reverse(ScreenListDialog& list)
    {
        const int n = list.count();
        for (int top = 0; top < n - 1; ++top) {
            list.selectRow(n - 1);
            for (int row = n - 1; row > top; --row)
                control<QToolButton>(&list, "upButton")->click();
        }
        control<QToolButton>(&list, "downButton")->click();
        list.selectRow(0);
        control<QPushButton>(&list, "closeButton")->click();
    }
};

struct Program {
    User user;
    ScreenEditor* editor = new ScreenEditor;
    SlideShowPlayer* player = new SlideShowPlayer(editor->soundPlayer());
    ScreenListDialog* list = new ScreenListDialog;
    DirectoryDialog* directory = new DirectoryDialog;
    FindDialog* find = new FindDialog;
    ReplaceDialog* replace = new ReplaceDialog;
    // The menus' commands; made again for each input, with an empty
    // clipboard and no search.
    std::unique_ptr<ShowCommands> commands;

    Program()
    {
        user.folder = fuzz::workFolder();
        plat::setAnswerer(&user);
        player->setResolver([this](const std::string& path) { return editor->resolvePath(path); });
        editor->resize(800, 600);
        editor->show();
    }
};

// One operation as an event runs it: the program's own errors end it, as the
// error box would; anything else escapes and is a finding.
void run(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const text::Error&) {
    }
}

void reset(Program& p)
{
    p.commands = std::make_unique<ShowCommands>(*p.editor);
    p.commands->setDialogs({p.player, p.list, p.directory, p.find, p.replace});
    p.editor->document() = show::ShowDocument{};
    p.user.replaceQuestions = 0;
    p.editor->newShow();
}

void editEverything(ShowCommands& e)
{
    run([&] { e.showNextScreen(); });
    run([&] { e.showLastScreen(); });
    run([&] { e.showPreviousScreen(); });
    run([&] { e.showFirstScreen(); });
    run([&] { e.showScreenList(); });
    run([&] { e.find(); });
    run([&] { e.findNext(); });
    run([&] { e.findNext(); });
    run([&] { e.replace(); });
    run([&] { e.findNext(); });
    run([&] { e.makePathsRelative(); });
    run([&] { e.makePathsAbsolute(); });
    run([&] { e.copyScreen(); });
    run([&] { e.showNextScreen(); });
    run([&] { e.pasteScreen(); });
    run([&] { e.addScreen(); });
    run([&] { e.pasteScreen(); });
    run([&] { e.showFirstScreen(); });
    run([&] { e.deleteScreen(); });
    run([&] { e.showLastScreen(); });
    run([&] { e.deleteScreen(); });
    run([&] { e.playShow({true}); });
    run([&] { e.addScreen(); });
    run([&] { e.deleteScreen(); });
}

void exercise(const uint8_t* data, size_t size)
{
    static Program p;
    const QString input = fuzz::writeInput(QStringLiteral("input.shw"), data, size);
    const QString output = fuzz::workFolder() + QStringLiteral("/output.shw");
    for (const plat::Answer repair : {plat::Answer::Yes, plat::Answer::No}) {
        reset(p);
        p.user.repair = repair;
        run([&] { p.editor->load(input); });
        editEverything(*p.commands);

        QFile::remove(output);
        bool saved = false;
        run([&] {
            p.editor->save(output);
            saved = true;
        });
        if (!saved)
            __builtin_trap(); // a folder of our own always takes the show
        const show::Lines written = p.editor->document().lines();
        // Loaded back without repairing, the show must be line for line the one saved.
        p.user.repair = plat::Answer::No;
        run([&] { p.editor->load(output); });
        if (p.editor->document().lines() != written)
            __builtin_trap();
    }
    fuzz::handlePendingEvents();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    // Once through every window before the clock runs: the first showing
    // loads fonts and styles, which is no part of any input's time.
    const std::string warmUp = "<BLOC0000>\r\nTITLE a\r\nPICTURE a.bmp\r\nSOUND a.wav\r\nDELAY 1\r\n</BLOC0000>\r\n"
                               "<BLOC0001>\r\nTITLE b\r\nPICTURE b.bmp\r\nSOUND \r\nDELAY 2\r\n</BLOC0001>\r\n";
    exercise(reinterpret_cast<const uint8_t*>(warmUp.data()), warmUp.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    exercise(data, size);
    return 0;
}

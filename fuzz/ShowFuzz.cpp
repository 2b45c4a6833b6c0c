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

#include "fuzz/FuzzApp.h"
#include "platform/Error.h"
#include "platform/MediaPlayer.h"
#include "platform/Modal.h"
#include "player/Unit2.h"
#include "screenlist/Unit4.h"
#include "show/Unit1.h"
#include "show/Unit5.h"
#include "show/Unit6.h"
#include "show/Unit7.h"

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
        if (auto* find = qobject_cast<TFindDialog*>(window)) {
            find->Edit1->setText(QStringLiteral("b"));
            find->OKBtn->click();
        } else if (auto* replace = qobject_cast<TReplaceDialog*>(window)) {
            replace->Edit1->setText(QStringLiteral("bmp"));
            replace->Edit2->setText(QStringLiteral("Wmf"));
            replace->OKBtn->click();
        } else if (auto* directory = qobject_cast<TFixchemin*>(window)) {
            directory->openDirectoryAt(folder);
            directory->OKBtn->click();
        } else if (auto* list = qobject_cast<TPageListe*>(window)) {
            reverse(*list);
        } else if (auto* player = qobject_cast<TDiaporama*>(window)) {
            // Every screen once, and round to the first again.
            for (int i = 0; i <= player->screenCount() && player->isVisible(); ++i)
                player->Button2->click();
            player->Button1->click();
        }
    }
    // Turns the list upside down with the arrow buttons, then picks the first line.
    static void reverse(TPageListe& list)
    {
        const int n = list.count();
        for (int top = 0; top < n - 1; ++top) {
            list.selectRow(n - 1);
            for (int row = n - 1; row > top; --row)
                list.SpeedButton1->click();
        }
        list.SpeedButton2->click();
        list.selectRow(0);
        list.Button1->click();
    }
};

struct Program {
    User user;
    TPlanche* planche = new TPlanche;
    TDiaporama* player = new TDiaporama(planche->MediaPlayer1);
    TPageListe* list = new TPageListe;
    TFixchemin* directory = new TFixchemin;
    TFindDialog* find = new TFindDialog;
    TReplaceDialog* replace = new TReplaceDialog;
    // What the main window keeps for the whole run.
    show::ScreenClipboard clipboard;
    show::SearchState search;

    Program()
    {
        user.folder = fuzz::workFolder();
        plat::setAnswerer(&user);
        planche->setDialogs({player, list, directory, find, replace});
        player->setResolver([this](const std::string& path) { return planche->resolvePath(path); });
        planche->resize(800, 600);
        planche->show();
    }
};

// One operation as an event runs it: the program's own errors end it, as the
// error box would; anything else escapes and is a finding.
void run(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const plat::Error&) {
    }
}

void reset(Program& p)
{
    p.clipboard = {};
    p.search = {};
    p.planche->document() = show::ShowDocument{};
    p.user.replaceQuestions = 0;
    p.planche->Nouveau();
}

void editEverything(TPlanche& e, show::ScreenClipboard& clipboard, show::SearchState& search)
{
    run([&] { e.Suivant(); });
    run([&] { e.Dernier(); });
    run([&] { e.Precedent(); });
    run([&] { e.Premier(); });
    run([&] { e.Index(); });
    run([&] { e.Chercher(search); });
    run([&] { e.Continuer(search); });
    run([&] { e.Continuer(search); });
    run([&] { e.Remplacer(search); });
    run([&] { e.Continuer(search); });
    run([&] { e.ChRelatifs(); });
    run([&] { e.Chemins(); });
    run([&] { e.Copier(clipboard); });
    run([&] { e.Suivant(); });
    run([&] { e.Coller(clipboard); });
    run([&] { e.Ajout(); });
    run([&] { e.Coller(clipboard); });
    run([&] { e.Premier(); });
    run([&] { e.Supprime(); });
    run([&] { e.Dernier(); });
    run([&] { e.Supprime(); });
    run([&] { e.Diapo(true); });
    run([&] { e.Ajout(); });
    run([&] { e.Supprime(); });
}

void exercise(const uint8_t* data, size_t size)
{
    static Program p;
    const QString input = fuzz::writeInput(QStringLiteral("input.shw"), data, size);
    const QString output = fuzz::workFolder() + QStringLiteral("/output.shw");
    for (const plat::Answer repair : {plat::Answer::Yes, plat::Answer::No}) {
        reset(p);
        p.user.repair = repair;
        run([&] { p.planche->Charge(input); });
        editEverything(*p.planche, p.clipboard, p.search);

        QFile::remove(output);
        bool saved = false;
        run([&] {
            p.planche->Sauve(output);
            saved = true;
        });
        if (!saved)
            __builtin_trap(); // a folder of our own always takes the show
        const show::Lines written = p.planche->document().lines();
        // Loaded back without repairing, the show must be line for line the one saved.
        p.user.repair = plat::Answer::No;
        run([&] { p.planche->Charge(output); });
        if (p.planche->document().lines() != written)
            __builtin_trap();
    }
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

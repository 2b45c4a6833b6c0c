#pragma once
// The screen editor: the one child of the main window. It shows one screen of
// the show at a time and owns the show (ShowScript and its state).
#include <QString>
#include <QWidget>
#include <string>

#include "show/ShowDocument.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace plat {
class PictureBox;
class MediaPlayer;
class NumberField;
} // namespace plat

class TDiaporama;
class TPageListe;
class TFixchemin;
class TFindDialog;
class TReplaceDialog;

namespace unit1 {
// The show-file routines on file names as the dialogs give them (paths are
// handled as UTF-8 bytes; the separators and the dot are ASCII).
QString ForceShowExtension(const QString& path);
QString FileNamePart(const QString& path);
} // namespace unit1

class TPlanche : public QWidget {
    Q_OBJECT
public:
    explicit TPlanche(QWidget* parent = nullptr);
    ~TPlanche() override;

    // The windows the editor opens, created once at start-up.
    struct Dialogs {
        TDiaporama* player = nullptr;
        TPageListe* list = nullptr;
        TFixchemin* directory = nullptr;
        TFindDialog* find = nullptr;
        TReplaceDialog* replace = nullptr;
    };
    void setDialogs(const Dialogs& d) { dialogs_ = d; }

    // The show this editor shows.
    show::ShowDocument& document() { return document_; }
    const show::ShowDocument& document() const { return document_; }

    // The show as a whole.
    void Nouveau();
    void Charge(const QString& path);
    void Verif();
    void Squize();
    void Sauve(const QString& path);
    bool TestModif() const;

    // One screen between the show and the fields.
    void LitFiche();
    void EcritFiche();

    // Moves and structure.
    void Precedent();
    void Suivant();
    void Premier();
    void Dernier();
    void Ajout();
    void Supprime();
    void Copier(show::ScreenClipboard& clipboard) const;
    void Coller(const show::ScreenClipboard& clipboard);
    void CopierImg();

    // Paths, search, player, screen list.
    void ChRelatifs();
    void Chemins();
    void Chercher(show::SearchState& search);
    void Continuer(show::SearchState& search);
    void Remplacer(show::SearchState& search);
    void Search(show::SearchState& search);
    void Replace(show::SearchState& search);
    void Diapo(bool showButtons);
    void Index();

    // Where relative picture and sound paths are looked up.
    QString resolvePath(const std::string& storedPath) const;

    // The controls, named as the window was drawn.
    QLabel* Label1;
    QLineEdit* Edit1;
    plat::PictureBox* Image1;
    QFrame* Bevel1;
    QLabel* Label4;
    plat::NumberField* SpinEdit1;
    QPushButton* Button1;
    QPushButton* Button2;
    plat::MediaPlayer* MediaPlayer1;
    QPushButton* Button3;
    QLabel* Label2;
    QLineEdit* Edit2;
    QLabel* Label3;
    QLineEdit* Edit3;
    QLabel* Panel1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Edit1Change();
    void SpinEdit1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    bool FormKeyDown(int key);
    void FormResize();
    void FormClose();

    void setTitleField(const std::string& text);
    void setDelayField(int value);
    int delayValue() const;
    void move(int newScreen);
    void rememberShowFolder(const QString& showFile);

    show::ScreenFields fields() const;

    show::ShowDocument document_;
    Dialogs dialogs_;
    QString showFolder_;
};

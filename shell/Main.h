#pragma once
// The main window: menu, tool bar, status bar and the file commands. It owns
// no show data; every command forwards to the editor or opens a window.
#include <QMainWindow>
#include <QString>
#include <functional>

#include "show/ShowDocument.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class TPlanche;
class QDialog;

namespace plat {
class MenuShortcuts;
}

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    // The windows created after this one at start-up.
    struct Windows {
        TPlanche* planche = nullptr;
        QDialog* about = nullptr;
        QDialog* calendar = nullptr;
        QDialog* clock = nullptr;
        QDialog* pocket = nullptr;
    };
    void setWindows(const Windows& w);

    void Valide();
    // The file the window associates with the show; empty: no name yet.
    const QString& showPath() const { return showPath_; }
    // Whether the slide-show player shows its buttons.
    bool showButtons() const { return showButtons_; }
    void setShowPath(const QString& path) { showPath_ = path; }
    const show::ScreenClipboard& clipboard() const { return clipboard_; }
    const show::SearchState& search() const { return search_; }
    void SaveAs();
    void ShowHint(const QString& hint);
    // The desktop session asks whether it may end; mayAsk: whether the
    // session manager lets the program ask the user. Gives the answer.
    bool QueryEndSession(bool mayAsk);

    // Menu items, named as the menu was drawn.
    QMenu *FileMenu, *Edition1, *Pages1, *Diaporama1, *Utilitaires1, *Help1;
    QAction *Nouveau1, *OpenItem, *SaveItem, *Enregistrersous1, *ExitItem;
    QAction *Copie1, *Coller1, *CopirImage1, *Chercher1, *Continuer1, *Remplacer1;
    QAction *Prcdent1, *Suivant1, *Premier1, *Dernier1, *Ajouter1, *Supprimer1;
    QAction *Cheminsrelatifs1, *Cheminsabsolus1, *Listedescrans1;
    QAction *Excuter1, *Afficherboutons1;
    QAction *Calendrier1, *Calculatrice1, *horloge1, *About1;

    // Tool-bar buttons.
    QToolButton *SpeedButton1, *OpenBtn, *SaveBtn, *SpeedButton9, *SpeedButton10, *SpeedButton3, *SpeedButton4,
        *SpeedButton5, *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton2;

    QWidget* ToolBar;
    QWidget* StatusBar1;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QTimer* Timer1;

    // The status-bar clock, also driven directly by tests.
    void Timer1Timer();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormResize();
    void FormCloseQuery(bool& canClose);
    void Nouveau1Click();
    void OpenItemClick();
    void SaveItemClick();
    void Enregistrersous1Click();
    void Afficherboutons1Click();
    void SpeedButton7Click();
    void setTitleFor(const QString& path);
    // Asks whether to save a modified show before it is replaced; false: the user cancelled.
    bool mayReplaceShow();

    QAction* command(QMenu* menu, const QString& caption, const QString& hint, const QKeySequence& shortcut,
                     bool enabled, std::function<void()> handler);
    QToolButton* toolButton(const QString& icon, int left, const QString& hint, QAction* action);
    void layoutStatusBar();

    Windows windows_;
    plat::MenuShortcuts* shortcuts_;
    QString showPath_;
    bool showButtons_ = false;
    // Alive for the whole run: New and Open leave them alone.
    show::ScreenClipboard clipboard_;
    show::SearchState search_;
};

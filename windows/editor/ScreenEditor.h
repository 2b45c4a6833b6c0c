#pragma once
// The screen editor: the one child of the main window. It shows one screen of
// the show at a time and owns the show being edited, its document.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "core/show/ShowDocument.h"
#include "platform/WindowOnDemand.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace plat {
class PictureBox;
class MediaPlayer;
class NumberField;
} // namespace plat

class SlideShowPlayer;
class ScreenListDialog;
class DirectoryDialog;
class FindDialog;
class ReplaceDialog;

class ScreenEditor : public QWidget {
    Q_OBJECT
public:
    explicit ScreenEditor(QWidget* parent = nullptr);
    ~ScreenEditor() override;

    // The windows the editor opens, each made once, when first opened.
    struct Dialogs {
        plat::WindowOnDemand<SlideShowPlayer> player;
        plat::WindowOnDemand<ScreenListDialog> list;
        plat::WindowOnDemand<DirectoryDialog> directory;
        plat::WindowOnDemand<FindDialog> find;
        plat::WindowOnDemand<ReplaceDialog> replace;
    };
    void setDialogs(const Dialogs& d);
    // Whether pictures are fitted: shrunk into the editor's box, and made as
    // large as the screen allows in the player.
    void setFitPictures(bool on);

    // The show this editor shows.
    show::ShowDocument& document() { return document_; }
    const show::ShowDocument& document() const { return document_; }

    // The show as a whole.
    void newShow();
    void load(const QString& path);
    // A recovered show: its bytes, and the file it came from (empty: none),
    // where its relative paths are looked up. It stays modified.
    void loadRecovered(const QByteArray& bytes, const QString& showPath);
    // The whole show as saving would write it now, the current screen's
    // fields included, without changing the show.
    std::string showBytes() const;
    void offerRepair();
    void squeezeBlankLines();
    void save(const QString& path);
    bool isModified() const;
    // A new show of one screen per picture of `folder`, each with the delay
    // field's value. mayReplaceShow asks whether the show may go; false when
    // the show was kept (cancelled, or no picture in the folder).
    bool newShowFromFolder(const QString& folder, const std::function<bool()>& mayReplaceShow);
    // A new show of one screen per picture file, in the order given, each
    // with the delay field's value.
    void newShowFromPictures(const std::vector<show::PictureFile>& pictures);

    // One screen between the show and the fields.
    void showCurrentScreen();
    void storeCurrentScreen();

    // Moves and structure.
    void showPreviousScreen();
    void showNextScreen();
    void showFirstScreen();
    void showLastScreen();
    void addScreen();
    void deleteScreen();
    void copyScreen(show::ScreenClipboard& clipboard) const;
    void pasteScreen(const show::ScreenClipboard& clipboard);
    void copyPicture();

    // Paths, search, player, screen list.
    void makePathsRelative();
    void makePathsAbsolute();
    void find(show::SearchState& search);
    void findNext(show::SearchState& search);
    void replace(show::SearchState& search);
    void runSearch(show::SearchState& search);
    void runReplace(show::SearchState& search);
    void playShow(bool showButtons);
    void showScreenList();

    // The screen's picture or sound taken from a file, as "Choisir image" and
    // "Choisir son" take the file chosen (also when one is dropped here): a
    // change of the show.
    void setPictureFile(const QString& path);
    void setSoundFile(const QString& path);

    // Where relative picture and sound paths are looked up.
    QString resolvePath(const std::string& storedPath) const;

    // The controls.
    QLabel* titleLabel;
    QLineEdit* titleEdit;
    plat::PictureBox* pictureBox;
    QFrame* pictureFrame;
    QLabel* delayLabel;
    plat::NumberField* delaySpin;
    QPushButton* choosePictureButton;
    QPushButton* chooseSoundButton;
    plat::MediaPlayer* soundPlayer;
    QPushButton* removeSoundButton;
    QLabel* pictureLabel;
    QLineEdit* picturePathEdit;
    QLabel* soundLabel;
    QLineEdit* soundPathEdit;
    QLabel* screenNumberPanel;

signals:
    // The user moved to another screen.
    void movedBetweenScreens();
    // Something the user should know, for the status bar.
    void notice(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startEmpty();
    void showNewShow();
    void showLoaded();
    void titleChanged();
    void delayChanged();
    void choosePicture();
    void chooseSound();
    void removeSound();
    bool pageKey(int key);
    void followWidth();
    void closeSound();

    void setTitleField(const std::string& text);
    void setDelayField(int value);
    // Stores the screen shown, then shows `newScreen`.
    void goToScreen(int newScreen);
    void rememberShowFolder(const QString& showFile);

    show::ScreenFields fields() const;

    show::ShowDocument document_;
    Dialogs dialogs_;
    bool fitPictures_ = false;
    QString showFolder_;
};

#pragma once
// The screen editor: the one child of the main window. It shows one screen of
// the show at a time and owns the show being edited, its document. It is the
// screen's form: the commands on the show (ShowCommands, FileCommands) work
// through its operations.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "core/show/ShowDocument.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace plat {
struct Picture;
class PictureBox;
class MediaPlayer;
class NumberField;
class MissingFilesCount;
} // namespace plat

class ScreenEditor : public QWidget {
    Q_OBJECT
public:
    explicit ScreenEditor(QWidget* parent = nullptr);
    ~ScreenEditor() override;

    // Whether pictures are shrunk into the editor's box (the player is told
    // by its ProjectionOptions).
    void setFitPictures(bool on);
    bool fitsPictures() const { return fitPictures_; }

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
    void squeezeBlankLines();
    void save(const QString& path);
    bool isModified() const;
    // A new show, made in the document by `make` with the delay field's
    // value, shown from its first screen.
    void newShowMadeBy(const std::function<void(show::ShowDocument&, int delay)>& make);

    // One screen between the show and the fields.
    void showCurrentScreen();
    void storeCurrentScreen();
    // Stores the screen shown, then shows `newScreen`.
    void goToScreen(int newScreen);
    // Stores the screen shown, changes the show, then shows its current screen.
    void changeShow(const std::function<void(show::ShowDocument&)>& change);
    // The fields as they would be stored.
    show::ScreenFields fields() const;
    // Puts a title, picture and sound into the fields, as typed or chosen.
    void fillTextFields(const show::ScreenClipboard& texts);
    // Counts again the pictures and sounds that cannot be found, off the
    // interface thread, and says in the status bar how many when the count
    // is done and some cannot (nothing when the show is replaced
    // meanwhile): on opening a show, and after playing it.
    void tellMissingFiles();
    // Typing in the field that has the focus (the title or the delay), which
    // that field undoes and redoes itself before any change to the show.
    bool hasTypingToUndo() const;
    bool hasTypingToRedo() const;
    bool undoTyping();
    bool redoTyping();

    // The screen's picture or sound taken from a file, as "Choisir image" and
    // "Choisir son" take the file chosen (also when one is dropped here): a
    // change of the show.
    void setPictureFile(const QString& path);
    void setSoundFile(const QString& path);
    // The screen's sound stops and is closed: it is opened again the next
    // time a screen is shown.
    void closeSound();

    // Where relative picture and sound paths are looked up.
    QString resolvePath(const std::string& storedPath) const;
    // Whether the show in the editor was opened from, or saved to, a file
    // (not a new show, nor one made from pictures and never saved).
    bool showHasFile() const { return showHasFile_; }

    // The picture the screen shows, as "Copier image" copies it.
    const plat::Picture& picture() const;
    // Typing goes to the screen's title: at start, and after a show.
    void focusTitle();
    // The control of the screen's sound, which the player plays through.
    plat::MediaPlayer* soundPlayer() const { return soundPlayer_; }

signals:
    // The user moved to another screen.
    void movedBetweenScreens();
    // Something the user should know, for the status bar.
    void notice(const QString& text);
    // The title or the delay field's text changed, typed or shown for
    // another screen: what "Annuler" undoes first may be another step.
    void fieldTextChanged();
    // PgDn, PgUp or F2, wherever the focus is in the editor: the show
    // commands take them.
    void pageKeyPressed(int key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The title or delay field when it has the focus.
    QLineEdit* typingField() const;
    void startEmpty();
    void showNewShow();
    void showLoaded();
    // The user's answer to "Le fichier a été altéré. Restaurer ?".
    static bool repairWanted();
    void titleChanged();
    void delayChanged();
    void choosePicture();
    void chooseSound();
    void removeSound();
    void followWidth();
    // Where a chooser opens: the folder of the screen's file (picture or
    // sound) when it exists, else the show's; empty: the toolkit's choice.
    QString folderToChooseIn(const QString& screenFile) const;

    void setTitleField(const std::string& text);
    void setDelayField(int value);
    void rememberShowFolder(const QString& showFile);

    show::ShowDocument document_;
    plat::MissingFilesCount* missingCount_ = nullptr;
    bool fitPictures_ = false;
    QString showFolder_;
    bool showHasFile_ = false;

    QLabel* titleLabel_;
    QLineEdit* titleEdit_;
    plat::PictureBox* pictureBox_;
    QFrame* pictureFrame_;
    QLabel* delayLabel_;
    plat::NumberField* delaySpin_;
    QPushButton* choosePictureButton_;
    QPushButton* chooseSoundButton_;
    plat::MediaPlayer* soundPlayer_;
    QPushButton* removeSoundButton_;
    QLabel* pictureLabel_;
    QLineEdit* picturePathEdit_;
    QLabel* soundLabel_;
    QLineEdit* soundPathEdit_;
    QLabel* screenNumberPanel_;
};

#pragma once
// Every modal interaction of the program goes through here: message boxes,
// the application error box, file and modal windows. A test installs an
// Answerer and then nothing waits on the event loop.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace plat {

enum class MsgKind { Warning, Confirmation, Error, Plain };
enum class Answer { Closed, Yes, No, Ok, Cancel };

struct MessageRequest {
    MsgKind kind;
    QString caption;
    QString text;
    std::vector<Answer> buttons;
    Answer defaultButton; // what Enter answers
    Answer escapeButton;  // what Esc (and the close box) answers
};

struct FileRequest {
    enum Mode { Open, Save, Folder } mode = Open; // Folder: chooses a folder, lists no files
    QString filter;                               // "Description|pattern;pattern|Description|pattern"
    QString fileName;                             // preset in the name box, e.g. "*.shw"
    bool preview = false;
    bool mustExist = false; // refuse a name with no file behind it
    QString caption;        // the dialog's title; empty: the toolkit's own
    QString entry;          // the types list's entry selected at first (its description); empty: the first
    QString directory;      // the folder listed at first; empty: the toolkit's own choice
};

// A file chosen, and the entry of the types list the dialog was left on.
struct FileChoice {
    QString path;
    QString entry;
};

class Answerer {
public:
    virtual ~Answerer() = default;
    virtual Answer onMessage(const MessageRequest& request) = 0;
    // The chosen path, or nullopt when the user cancels.
    virtual std::optional<QString> onFile(const FileRequest& request) = 0;
    // The entry of the types list the user left selected, once a file is chosen.
    virtual QString onFileEntry(const FileRequest& request) { return request.entry; }
    // Plays the user's part in a modal window; the window is shown when this
    // is called and must be closed when it returns.
    virtual void onModal(QDialog* window) = 0;
    // A long task reports its progress; false: the user pressed "Annuler".
    virtual bool onProgress(const QString& /*text*/) { return true; }
};

// Installs (or with nullptr removes) the test answerer.
void setAnswerer(Answerer* answerer);

// The application title: the caption of the error box and of plain boxes.
QString applicationTitle();
void setApplicationTitle(const QString& title);

Answer messageBox(MsgKind kind, const QString& text, const std::vector<Answer>& buttons, Answer defaultButton,
                  Answer escapeButton);
// The application error box: title, stop icon, text followed by a period, OK.
void showError(const QString& text);
// A plain box: the application title, no icon, one OK button.
void showMessage(const QString& text);

std::optional<QString> fileDialog(QWidget* parent, const FileRequest& request);
// The same, also giving the entry of the types list the user chose.
std::optional<FileChoice> chooseFile(QWidget* parent, const FileRequest& request);

// Shows a window modally and returns when it is closed.
void showModal(QDialog* window);

// The progress of a long task: a window with the text and "Annuler" that
// appears only once the task has lasted half a second. The task calls
// goOn() often and stops when it returns false.
class Progress {
public:
    explicit Progress(const QString& text);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    bool goOn();

private:
    struct Window;
    QString text_;
    std::unique_ptr<Window> window_;
};

} // namespace plat

#pragma once
// The application object. Errors that an operation does not catch end the
// event in progress here and are shown in the application error box; the
// program then goes on with the next event.
#include <QApplication>
#include <QDateTime>
#include <QSettings>
#include <QTranslator>
#include <functional>

#include "core/cli/CommandLine.h"
#include "core/cli/ProgramName.h"
#include "platform/files/FileWithin.h"

namespace plat {

class Answerer;

// What lives as long as the program: the application's title, the clock it
// reads, the workers reading sound files, and, in tests, who answers its
// modal windows and what happens to a file written all or nothing before it
// takes the old one's place.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The running application; nullptr before it is made.
    static Application* current();

    QString title = QLatin1String(program::kName);
    Answerer* answerer = nullptr;          // none: real windows ask the user
    std::function<QDateTime()> timeSource; // none: the system clock
    std::function<bool()> beforeCommit;    // none: files written are put in place at once
    int beforeCommitError = 0;             // the errno a write stopped by beforeCommit fails with
    // Sound files are read by workers; one given up on because its file
    // stopped answering stays until its read returns. While this many still
    // run, no other sound file is read.
    ReadWorkers soundReads{8};

private:
    QTranslator qtTexts_; // Qt's own dialogs and menus, in French
};

// The options Qt reads from the command line itself, which the program's own
// reading of it passes over.
cli::ToolkitOptions toolkitOptions();

// The options the program remembers between runs.
QSettings options();

// Runs fn as one event would run: an error it throws is shown, not passed on.
void guarded(const std::function<void()>& fn);

} // namespace plat

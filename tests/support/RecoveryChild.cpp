// A copy of the program for the crash test: the real windows, the show named
// on the command line opened through the Open command, the first screen's
// title edited and a move to the next screen; then it reports "pret" and
// runs until it is killed.
#include <QLineEdit>
#include <cstdio>
#include <optional>

#include "platform/Application.h"
#include "platform/Modal.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/shell/ProgramWindows.h"

namespace {

struct OpensTheNamedShow : plat::Answerer {
    QString show;
    plat::Answer onMessage(const plat::MessageRequest& request) override { return request.escapeButton; }
    std::optional<QString> onFile(const plat::FileRequest&) override { return show; }
    void onModal(QDialog*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    if (argc != 3)
        return 2;
    OpensTheNamedShow answerer;
    answerer.show = QString::fromLocal8Bit(argv[1]);
    plat::setAnswerer(&answerer);

    ProgramWindows windows;
    windows.start();
    windows.mainWindow.command(QStringLiteral("openAction"))->trigger();
    windows.editor->titleEdit->setText(QString::fromLocal8Bit(argv[2]));
    windows.mainWindow.command(QStringLiteral("nextScreenAction"))->trigger();

    std::puts("pret");
    std::fflush(stdout);
    return app.exec();
}

#pragma once
// The application object. Errors that an operation does not catch end the
// event in progress here and are shown in the application error box; the
// program then goes on with the next event.
#include <QApplication>
#include <QTranslator>
#include <functional>

namespace plat {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTexts_; // Qt's own dialogs and menus, in French
};

// Runs fn as one event would run: an error it throws is shown, not passed on.
void guarded(const std::function<void()>& fn);

} // namespace plat

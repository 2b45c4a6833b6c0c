/*
 * Asks the user through message boxes, file dialogs, modal windows and a progress window, or asks
 * the installed Answerer instead. Each entry point looks for the Answerer first and opens a real
 * window only when there is none. The Answerer and the title are kept in the Application object,
 * so both are shared by the whole program. The simpler functions rest on the fuller ones:
 * showError and showMessage on messageBox, fileDialog on chooseFile.
 */
#include "platform/app/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include "core/cli/ProgramName.h"
#include "platform/app/Application.h"
#include "platform/app/FileDialog.h"

namespace plat {

namespace {

Answerer* answerer()
{
    // Looked up at each call, so an answerer can be installed or removed between two windows.
    const Application* app = Application::current();
    return app ? app->answerer : nullptr;
}

QString captionFor(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QStringLiteral("Avertissement");
    case MsgKind::Confirmation: return QStringLiteral("Confirmation");
    case MsgKind::Error:
    case MsgKind::Plain: return applicationTitle();
    }
    // Reached only by a value outside the enumeration.
    return applicationTitle();
}

QString buttonText(Answer a)
{
    switch (a) {
    case Answer::Yes: return QStringLiteral("&Oui");
    case Answer::No: return QStringLiteral("&Non");
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Annuler");
    // Closed is a result, not a button, and so has no text.
    case Answer::Closed: break;
    }
    return {};
}

QMessageBox::ButtonRole roleFor(Answer a)
{
    switch (a) {
    case Answer::Yes: return QMessageBox::YesRole;
    case Answer::No: return QMessageBox::NoRole;
    case Answer::Ok: return QMessageBox::AcceptRole;
    default: return QMessageBox::RejectRole;
    }
}
} // namespace

void setAnswerer(Answerer* answerer)
{
    // Before the application object exists there is nowhere to keep the answerer, and the call
    // does nothing.
    if (Application* app = Application::current())
        app->answerer = answerer;
}

QString applicationTitle()
{
    const Application* app = Application::current();
    return app ? app->title : QString(QLatin1String(program::kName));
}

void setApplicationTitle(const QString& title)
{
    if (Application* app = Application::current())
        app->title = title;
    // Qt adds the display name to window titles on some desktops; an empty one leaves them as
    // written.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(title);
}

Answer messageBox(MsgKind kind, const QString& text, const std::vector<Answer>& buttons, Answer defaultButton,
                  Answer escapeButton)
{
    // Built before the choice between answerer and real box, so that both get the same caption.
    MessageRequest request{kind, captionFor(kind), text, buttons, defaultButton, escapeButton};
    if (Answerer* a = answerer())
        return a->onMessage(request);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    box.setText(text);
    switch (kind) {
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    }
    // Remembers which answer each button stands for, since the box reports a pointer to the button
    // pressed.
    std::vector<std::pair<QPushButton*, Answer>> made;
    for (Answer a : buttons) {
        QPushButton* b = box.addButton(buttonText(a), roleFor(a));
        made.emplace_back(b, a);
        if (a == defaultButton)
            box.setDefaultButton(b);
        if (a == escapeButton)
            box.setEscapeButton(b);
    }
    box.exec();
    for (auto& [b, a] : made)
        if (box.clickedButton() == b)
            return a;
    // No button of ours matches: the box was closed without an answer.
    return Answer::Closed;
}

void showError(const QString& text)
{
    // The period is added here, so the text must come without one, or two would show.
    messageBox(MsgKind::Error, text + QLatin1Char('.'), {Answer::Ok}, Answer::Ok, Answer::Ok);
}

void showMessage(const QString& text) { messageBox(MsgKind::Plain, text, {Answer::Ok}, Answer::Ok, Answer::Ok); }

std::optional<FileChoice> chooseFile(QWidget* parent, const FileRequest& request)
{
    if (Answerer* a = answerer()) {
        auto path = a->onFile(request);
        if (!path)
            return std::nullopt;
        // The entry is asked for only after a path was given, never after a cancel.
        return FileChoice{*path, a->onFileEntry(request)};
    }

    FileDialog dialog(parent, request);
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

std::optional<QString> fileDialog(QWidget* parent, const FileRequest& request)
{
    auto chosen = chooseFile(parent, request);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}

void showModal(QDialog* window)
{
    if (Answerer* a = answerer()) {
        // Shown without exec, which would wait in its own event loop for a user; onModal does the
        // user's part.
        window->show();
        a->onModal(window);
        if (window->isVisible())
            window->close();
        return;
    }
    window->exec();
}

// Times are in milliseconds since the Progress object was made.
struct Progress::Window {
    QElapsedTimer started;
    qint64 eventsAt = 0; // when the window last handled its events
    std::unique_ptr<QProgressDialog> dialog;
};

Progress::Progress(const QString& text) : text_(text), window_(std::make_unique<Window>()) { window_->started.start(); }

// Defined here because the unique_ptr needs the complete Window type to delete it.
Progress::~Progress() = default;

bool Progress::goOn()
{
    if (Answerer* a = answerer())
        return a->onProgress(text_);
    constexpr qint64 kShownAfter = 500; // ms: a shorter task shows no window
    constexpr qint64 kEventsEvery = 50; // ms: often enough for "Annuler" to answer
    const qint64 now = window_->started.elapsed();
    // For example, a call at 499 ms returns at once, one at 500 opens the window and handles
    // events, one at 530 only reads the cancelled state, and one at 550 handles events again.
    if (now < kShownAfter)
        return true;
    if (!window_->dialog) {
        // A range of 0 to 0 gives a busy bar, as the task tells no total.
        window_->dialog =
            std::make_unique<QProgressDialog>(text_, QStringLiteral("Annuler"), 0, 0, QApplication::activeWindow());
        window_->dialog->setWindowTitle(applicationTitle());
        // Events are handled in the middle of the task; being modal, the window keeps the user
        // from acting on the others meanwhile.
        window_->dialog->setWindowModality(Qt::ApplicationModal);
        // The half second has already passed, so Qt must not add its own delay.
        window_->dialog->setMinimumDuration(0);
        window_->dialog->show();
    } else if (now - window_->eventsAt < kEventsEvery) {
        return !window_->dialog->wasCanceled();
    }
    window_->eventsAt = now;
    // A press on "Annuler" is received here, which is why the state is read after it.
    QApplication::processEvents();
    return !window_->dialog->wasCanceled();
}

} // namespace plat

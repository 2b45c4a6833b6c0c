#include "windows/main/RecoveryKeeper.h"

#include <QTimer>

#include "core/text/Error.h"
#include "windows/editor/ScreenEditor.h"

RecoveryKeeper::RecoveryKeeper(ScreenEditor* editor, std::function<QString()> showPath, QObject* parent)
    : QObject(parent), timer(new QTimer(this)), editor_(editor), showPath_(std::move(showPath))
{
    timer->setInterval(30 * 1000);
    connect(timer, &QTimer::timeout, this, &RecoveryKeeper::keep);
    timer->start();
    connect(editor_, &ScreenEditor::movedBetweenScreens, this, &RecoveryKeeper::keep);
}

// The program ends normally: nothing needs recovering.
RecoveryKeeper::~RecoveryKeeper() { copy_.remove(); }

void RecoveryKeeper::keep()
{
    std::string bytes;
    try {
        if (editor_->isModified())
            bytes = editor_->showBytes();
    } catch (const text::Error&) {
        return; // a field the show cannot hold yet: the copy keeps what it had
    }
    // Saved, or nothing in it yet: nothing to recover.
    if (bytes.empty()) {
        if (!written_.empty())
            copy_.remove();
        written_.clear();
        return;
    }
    const QString path = showPath_();
    if (bytes == written_ && path == writtenPath_)
        return;
    // A copy that cannot be written is no reason to stop the user's work.
    written_ = copy_.write(bytes, path) ? std::move(bytes) : std::string();
    writtenPath_ = path;
}

#pragma once
// Keeps this program's recovery copy in step with the show: while the show
// has unsaved changes, the whole show is written every 30 seconds and on
// every move between screens; once it has none (saved, replaced), and when
// the program ends normally, the copy goes.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "platform/files/RecoveryCopy.h"

class QTimer;
class ScreenEditor;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // showPath: the file the show is associated with at the time of writing.
    RecoveryKeeper(ScreenEditor* editor, std::function<QString()> showPath, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // Writes the copy when the show has unsaved changes, else removes it.
    void keep();

    QTimer* timer; // the 30-second period, also driven directly by tests

private:
    ScreenEditor* editor_;
    std::function<QString()> showPath_;
    plat::RecoveryCopy copy_;
    // What the copy holds now (empty: there is no copy), so that an unchanged
    // show is not written again.
    std::string written_;
    QString writtenPath_;
};

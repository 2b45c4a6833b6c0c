#pragma once
// While a show plays, the desktop must not blank the display or sleep: the
// desktop's screen saver is asked over the session bus to hold off
// (org.freedesktop.ScreenSaver) and told when the show is over. The request
// goes out from the program's own connection, so that a program that is
// killed in the middle of a show loses its name on the bus and the screen
// saver lets go of it too. Without a bus or a screen saver that answers, the
// show simply plays. Nothing here waits for the bus.
#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusPendingCallWatcher;

namespace plat {

class DisplayAwake : public QObject {
    Q_OBJECT
public:
    explicit DisplayAwake(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    // Lets go of the display, even if the screen saver answers only later.
    ~DisplayAwake() override;

    // Asks the screen saver to hold off; asking again while held or while
    // the answer is awaited asks nothing more.
    void hold();
    // Lets go of the display; a hold granted after this is let go as soon
    // as it arrives. Harmless when nothing is held.
    void release();
    // Whether the screen saver has granted a hold that is not let go yet.
    bool holding() const { return cookie_.has_value(); }

private:
    void granted(uint cookie);

    QDBusConnection bus_;
    bool wanted_ = false;
    std::optional<uint> cookie_;
    // The Inhibit call whose answer has not come yet; it outlives this object.
    QDBusPendingCallWatcher* awaited_ = nullptr;
};

} // namespace plat

#include "platform/projection/DisplayAwake.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

#include "core/cli/ProgramName.h"

namespace plat {

namespace {

// The desktop's screen saver, under the freedesktop.org name that desktops
// share, whichever program stands behind it.
QDBusMessage screenSaverCall(const QString& method)
{
    const QString name = QStringLiteral("org.freedesktop.ScreenSaver");
    return QDBusMessage::createMethodCall(name, QStringLiteral("/org/freedesktop/ScreenSaver"), name, method);
}

// No answer is awaited: there is nothing left to do if the screen saver
// refuses, and it forgets our holds anyway once our connection closes.
void letGo(const QDBusConnection& bus, uint cookie)
{
    QDBusMessage unInhibit = screenSaverCall(QStringLiteral("UnInhibit"));
    unInhibit << cookie;
    bus.send(unInhibit);
}

} // namespace

DisplayAwake::DisplayAwake(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {}

DisplayAwake::~DisplayAwake() { release(); }

void DisplayAwake::hold()
{
    wanted_ = true;
    if (cookie_ || awaited_ || !bus_.isConnected())
        return;
    QDBusMessage inhibit = screenSaverCall(QStringLiteral("Inhibit"));
    inhibit << QString(QLatin1String(program::kName)) << QStringLiteral("Projection d'un diaporama");
    // The watcher belongs to no one but itself: if this object is gone when
    // the answer comes, the cookie is still let go.
    awaited_ = new QDBusPendingCallWatcher(bus_.asyncCall(inhibit));
    connect(awaited_, &QDBusPendingCallWatcher::finished, awaited_,
            [self = QPointer<DisplayAwake>(this), bus = bus_](QDBusPendingCallWatcher* watcher) {
                watcher->deleteLater();
                const QDBusPendingReply<uint> reply = *watcher;
                if (self)
                    self->awaited_ = nullptr;
                if (reply.isError())
                    return; // no screen saver: the show plays all the same
                if (self)
                    self->granted(reply.value());
                else
                    letGo(bus, reply.value());
            });
}

void DisplayAwake::granted(uint cookie)
{
    if (wanted_)
        cookie_ = cookie;
    else
        letGo(bus_, cookie);
}

void DisplayAwake::release()
{
    wanted_ = false;
    if (cookie_)
        letGo(bus_, *cookie_);
    cookie_.reset();
}

} // namespace plat

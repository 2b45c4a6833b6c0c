/*
 * Both functions go through the current Application: without one, now() reads the system clock and
 * setTimeSource() does nothing.
 */
#include "platform/app/TimeSource.h"

#include "platform/app/Application.h"

namespace plat {

QDateTime now()
{
    const Application* app = Application::current();
    return app && app->timeSource ? app->timeSource() : QDateTime::currentDateTime();
}

void setTimeSource(std::function<QDateTime()> source)
{
    if (Application* app = Application::current())
        app->timeSource = std::move(source);
}

} // namespace plat

/*
 * Gives the current date and time from one replaceable function, or the system clock while none is
 * set.
 */
#include "platform/TimeSource.h"

namespace plat {

namespace {
std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime now() { return source() ? source()() : QDateTime::currentDateTime(); }

void setTimeSource(std::function<QDateTime()> s) { source() = std::move(s); }

} // namespace plat

#pragma once
// The one place the program reads the date and time; tests set it.
#include <QDateTime>
#include <functional>

namespace plat {

QDateTime now();
// Replaces the system clock (nullptr gives it back).
void setTimeSource(std::function<QDateTime()> source);

} // namespace plat

#pragma once
// A window's control found by its object name. The windows keep their
// controls to themselves; the tests (and the benchmarks) reach them by the
// names the windows give them. A name that finds no control of the kind
// asked ends the test there.
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

template <typename Control>
Control* control(const QObject* window, const char* name)
{
    if (auto* found = window->findChild<Control*>(QString::fromLatin1(name)))
        return found;
    throw std::logic_error(std::string("no control named ") + name + " of the kind asked");
}

/*
 * Watches the events of the whole application and gives the keys typed in one window to its menu
 * actions. Qt announces a key with a ShortcutOverride before the press itself: the first is
 * claimed here, the second triggers the action. Both go through the same match, so a key is
 * claimed only if an action has it.
 */
#include "platform/app/MenuShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace plat {

MenuShortcuts::MenuShortcuts(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

void MenuShortcuts::add(QAction* action)
{
    // The filter delivers the key; Qt's own shortcut map must not also fire.
    action->setShortcutContext(Qt::WidgetShortcut);
    actions_.append(action);
}

QAction* MenuShortcuts::match(const QKeyEvent* key) const
{
    const int k = key->key();
    if (k == Qt::Key_unknown || k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt || k == Qt::Key_Meta)
        return nullptr;
    // The keypad flag is dropped so that Ctrl+1 typed on the keypad matches a "Ctrl+1" shortcut.
    const QKeyCombination typed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(k));
    // Only the first key of a sequence is compared, and the action added first wins a shared
    // shortcut.
    for (QAction* a : actions_)
        for (const QKeySequence& shortcut : a->shortcuts())
            if (!shortcut.isEmpty() && shortcut[0] == typed)
                return a;
    return nullptr;
}

bool MenuShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !window_ || QApplication::activeModalWidget() || w->window() != window_)
        return false;
    QAction* action = match(static_cast<QKeyEvent*>(event));
    if (!action)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Ask for the key as a plain key press, which arrives here next.
        event->accept();
        return true;
    }
    if (action->isEnabled())
        action->trigger();
    return true;
}

} // namespace plat

#pragma once
// The menu takes its shortcut keys before the focused control sees them, also
// while the item is disabled (then nothing happens at all). Qt by itself lets
// a disabled action's key fall through to the focused widget, and a line edit
// claims Ctrl+C and Ctrl+V; this filter gives the menu the first word.
#include <QObject>
#include <QPointer>
#include <QVector>

class QAction;
class QKeyEvent;
class QWidget;

namespace plat {

class MenuShortcuts : public QObject {
    Q_OBJECT
public:
    // Keys typed in `window` or any of its children (not while a modal window
    // is open) are offered to the actions first.
    explicit MenuShortcuts(QWidget* window);
    void add(QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* match(const QKeyEvent* key) const;
    QPointer<QWidget> window_;
    QVector<QAction*> actions_;
};

} // namespace plat

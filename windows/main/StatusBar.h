#pragma once
// The main window's status bar: a panel for hints and notices, and the
// clock in the right-most 100 pixels, updated every second.
#include <QWidget>

class QLabel;
class QTimer;

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // What the left panel says: a command's hint, or a notice of the editor.
    void showHint(const QString& hint);
    QString hint() const;
    // The clock panel: four blanks and the time; empty until the first tick.
    void showTime();
    QString time() const;

    QTimer* clockTimer; // the one-second tick, also driven directly by tests

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* hintPanel_;
    QLabel* clockPanel_;
};

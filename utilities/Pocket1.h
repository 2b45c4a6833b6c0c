#pragma once
// The pocket calculator window: a display and twenty keys, worked with the
// mouse or the keyboard. The keys' logic is in PocketEngine; the display
// text is the caption of Label1.
#include <QDialog>
#include <functional>

#include "utilities/PocketEngine.h"
#include <string>

class QFrame;
class QLabel;
class QPushButton;

class TPocket : public QDialog {
    Q_OBJECT
public:
    explicit TPocket(QWidget* parent = nullptr);

    QFrame* Panel1;
    QFrame* Panel2;
    QLabel* Label1; // the display
    QLabel* Label2; // the red strip
    QPushButton* Button0;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button9;
    QPushButton* Button10; // ","
    QPushButton* Button11; // "="
    QPushButton* Button12; // "+"
    QPushButton* Button13; // "-"
    QPushButton* Button14; // "*"
    QPushButton* Button15; // "/"
    QPushButton* Button16; // "1/x"
    QPushButton* Button17; // "sqr"
    QPushButton* Button18; // "C"
    QPushButton* Button19; // "Fermer"

    void Button0Click() { digit('0'); }
    void Button1Click() { digit('1'); }
    void Button2Click() { digit('2'); }
    void Button3Click() { digit('3'); }
    void Button4Click() { digit('4'); }
    void Button5Click() { digit('5'); }
    void Button6Click() { digit('6'); }
    void Button7Click() { digit('7'); }
    void Button8Click() { digit('8'); }
    void Button9Click() { digit('9'); }
    void Button10Click();
    void Button11Click();
    void Button12Click() { operatorKey('+'); }
    void Button13Click() { operatorKey('-'); }
    void Button14Click() { operatorKey('*'); }
    void Button15Click() { operatorKey('/'); }
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();

    // Runs each time the window is opened: the calculator starts afresh.
    void FormActivate();
    // Typed characters: Esc closes, the keys' characters press them.
    void FormKeyPress(char key);
    void Button11KeyDown(int key);

    const pocket::Engine& engine() const { return engine_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void digit(char d);
    void operatorKey(char op);
    // Runs a key of the calculator on the display text. The display is
    // written back also when the key fails: a failed key leaves it as it
    // was, but the reciprocal shows its too large result before failing.
    void runKey(const std::function<void(std::string& display)>& key);
    void showDisplay(const std::string& display);

    pocket::Engine engine_; // alive as long as the window: kept while it is closed
};

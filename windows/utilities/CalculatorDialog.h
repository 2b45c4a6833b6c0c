#pragma once
// The pocket calculator window: a display and twenty keys, worked with the
// mouse or the keyboard. The keys' logic is in CalculatorEngine; the display
// text is the caption of displayLabel.
#include <QDialog>
#include <string>

#include "core/calculator/CalculatorEngine.h"

class QFrame;
class QLabel;
class QPushButton;

class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorDialog(QWidget* parent = nullptr);

    // Runs a key of the calculator on the display text. The display is
    // written back also when the key fails: a failed key leaves it as it
    // was, but the reciprocal shows its too large result before failing.
    void press(const calculator::CalculatorKey& key);
    void closeClicked();

    // Runs each time the window is opened: the calculator starts afresh.
    void startAfresh();
    // Typed characters: Esc closes, each key's characters press it.
    void typeCharacter(char key);
    void equalsKeyDown(int key);

    const calculator::CalculatorEngine& engine() const { return engine_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDisplay(const std::string& display);

    calculator::CalculatorEngine engine_; // alive as long as the window: kept while it is closed

    QFrame* topPanel_;
    QFrame* displayFrame_;
    QLabel* displayLabel_; // the display
    QLabel* redStrip_;     // the red strip
    QPushButton* key0_;
    QPushButton* key1_;
    QPushButton* key2_;
    QPushButton* key3_;
    QPushButton* key4_;
    QPushButton* key5_;
    QPushButton* key6_;
    QPushButton* key7_;
    QPushButton* key8_;
    QPushButton* key9_;
    QPushButton* commaKey_;      // ","
    QPushButton* equalsKey_;     // "="
    QPushButton* plusKey_;       // "+"
    QPushButton* minusKey_;      // "-"
    QPushButton* timesKey_;      // "*"
    QPushButton* divideKey_;     // "/"
    QPushButton* reciprocalKey_; // "1/x"
    QPushButton* squareRootKey_; // "sqr"
    QPushButton* clearKey_;      // "C"
    QPushButton* closeButton_;   // "Fermer"
};

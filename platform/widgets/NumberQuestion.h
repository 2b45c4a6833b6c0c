#pragma once
// A question whose answer is a whole number from 0 up (a delay in seconds,
// say), asked in a small modal window of its own through the modal seam: the
// question, a field, "OK" and "Annuler". Anything else typed is refused in
// the window itself, saying why, and "OK" waits for a number.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {

struct NumberQuestion {
    QString caption;          // the window's title
    QString question;         // above the field
    std::optional<int> value; // the field's text at first; none: empty
    int maximum = 0;
};

// The number given, or nothing when the window was left by "Annuler", Esc or
// its close box.
std::optional<int> askNumber(QWidget* parent, const NumberQuestion& question);

// The window itself, for askNumber; what the user types into.
class NumberQuestionDialog : public QDialog {
    Q_OBJECT
public:
    NumberQuestionDialog(QWidget* parent, const NumberQuestion& question);
    // The number in the field, when it is one the question takes.
    std::optional<int> number() const;

    QLineEdit* field;
    QLabel* refusal; // why the text typed is not taken; hidden when it is
    QPushButton* okButton;

private:
    void check();

    int maximum_;
};

} // namespace plat

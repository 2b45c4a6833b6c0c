#pragma once
// A field for a whole number of 0 or more, with up and down arrows, that
// keeps the text the user leaves in it: an empty field stays empty (its value
// is 0) instead of snapping back to the last number. Only digits can be typed,
// up to the largest signed 32-bit number; a key or a paste that would leave
// anything else (a sign, a decimal point, an exponent) is refused whole, and
// the field says so (setOnRefused). The arrows never go below 0. A negative
// number the program sets (a value read from a file) stays as it is, and can
// still be edited until the next setValue.
#include <QAbstractSpinBox>
#include <functional>

namespace plat {

class NumberField : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue USER true)
public:
    explicit NumberField(QWidget* parent = nullptr);

    // The text read as a signed 32-bit integer; any other text counts as 0.
    int value() const;
    void setValue(int value);

    void stepBy(int steps) override;

    // Called each time typing or pasting is refused.
    void setOnRefused(std::function<void()> onRefused) { onRefused_ = std::move(onRefused); }

signals:
    // Every change of the text, typed, by the arrows or set by the program.
    void textChanged(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    StepEnabled stepEnabled() const override;

private:
    std::function<void()> onRefused_;
    bool negativeShown_ = false; // set to a negative number: its minus sign may stay
};

} // namespace plat

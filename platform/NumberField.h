#pragma once
// A whole-number field with up and down arrows that keeps the text the user
// leaves in it: an empty field or a lone "-" stays as typed (its value is 0)
// instead of snapping back to the last number. Only signs and digits can be typed.
#include <QAbstractSpinBox>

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

signals:
    // Every change of the text, typed, by the arrows or set by the program.
    void textChanged(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    StepEnabled stepEnabled() const override;
};

} // namespace plat

/*
 * Keeps the text as the only state: the number is parsed from it when asked for and written back
 * as text when set or stepped.
 */
#include "platform/NumberField.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "core/text/NumberText.h"
#include "platform/Text.h"

namespace plat {

NumberField::NumberField(QWidget* parent) : QAbstractSpinBox(parent)
{
    // Set before the connection, so construction emits no textChanged.
    setValue(0);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberField::textChanged);
}

int NumberField::value() const { return text::tryStrToInt(fromQ(text()).value_or(std::string())).value_or(0); }

void NumberField::setValue(int value) { lineEdit()->setText(QString::number(value)); }

void NumberField::stepBy(int steps)
{
    // Added in 64 bits, then clamped: 2147483647 plus 1 stays 2147483647 instead of overflowing.
    const long long stepped = std::clamp<long long>(static_cast<long long>(value()) + steps, INT_MIN, INT_MAX);
    setValue(static_cast<int>(stepped));
    selectAll();
}

QValidator::State NumberField::validate(QString& input, int&) const
{
    static const QRegularExpression signAndDigits(QStringLiteral("^[+-]?[0-9]*$"));
    // Acceptable even when empty, so the base class has nothing to correct.
    return signAndDigits.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled NumberField::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

} // namespace plat

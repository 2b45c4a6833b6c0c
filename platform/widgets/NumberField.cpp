/*
 * Keeps the text itself as the state: value() parses it afresh at each call, and setValue and the
 * arrows write it back. validate() answers Acceptable or Invalid, never Intermediate, so an empty
 * field counts as finished and is left alone.
 */
#include "platform/widgets/NumberField.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "core/text/NumberText.h"
#include "platform/app/Text.h"

namespace plat {

namespace {

std::optional<int> numberIn(const QString& text) { return text::tryStrToInt(fromQ(text).value_or(std::string())); }

} // namespace

NumberField::NumberField(QWidget* parent) : QAbstractSpinBox(parent)
{
    setValue(0);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberField::textChanged);
}

int NumberField::value() const { return numberIn(text()).value_or(0); }

void NumberField::setValue(int value)
{
    // Set before the text changes, because validate() reads it to decide whether a minus sign may
    // stay.
    negativeShown_ = value < 0;
    lineEdit()->setText(QString::number(value));
}

void NumberField::stepBy(int steps)
{
    // Added as long long, so that a step up from INT_MAX cannot overflow before the clamp. From
    // -5, one step up gives 0, not -4.
    const long long stepped = std::clamp<long long>(static_cast<long long>(value()) + steps, 0, INT_MAX);
    setValue(static_cast<int>(stepped));
    selectAll();
}

QValidator::State NumberField::validate(QString& input, int&) const
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression negative(QStringLiteral("^-[0-9]*$"));
    const bool fits = input.isEmpty() || input == QLatin1String("-") || numberIn(input).has_value();
    const bool allowed = digits.match(input).hasMatch() || (negativeShown_ && negative.match(input).hasMatch());
    if (allowed && fits)
        return QValidator::Acceptable;
    if (onRefused_)
        onRefused_();
    return QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled NumberField::stepEnabled() const
{
    const int now = value();
    StepEnabled enabled = StepNone;
    if (now < INT_MAX)
        enabled |= StepUpEnabled;
    if (now > 0)
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace plat

/*
 * Builds the question's window and judges what is typed in it. Each change of the field runs
 * check(), which asks number() and sets the OK button and the refusal line to match, so OK can be
 * pressed only while number() has a value. askNumber shows the window through showModal and reads
 * number() once more after it was accepted.
 */
#include "platform/widgets/NumberQuestion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/app/Modal.h"

namespace plat {

namespace {

// Digits 0 to 9 only: no sign, no decimal point, no exponent.
bool allDigits(const QString& text)
{
    // all_of is true of an empty text, so that case is ruled out first.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

NumberQuestionDialog::NumberQuestionDialog(QWidget* parent, const NumberQuestion& question)
    : QDialog(parent), maximum_(question.maximum)
{
    setWindowTitle(question.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* label = new QLabel(question.question, this);
    field = new QLineEdit(question.value ? QString::number(*question.value) : QString(), this);
    field->setAccessibleName(question.question);
    label->setBuddy(field);
    refusal = new QLabel(this);
    refusal->setWordWrap(true);
    QPalette warning = refusal->palette();
    warning.setColor(QPalette::WindowText, QColor(0xB0, 0x30, 0x30));
    refusal->setPalette(warning);
    refusal->hide();
    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    okButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(refusal);
    layout->addWidget(buttons);
    // The window follows its content, growing when the refusal appears, and cannot be resized by
    // hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(field, &QLineEdit::textChanged, this, &NumberQuestionDialog::check);
    field->selectAll();
    field->setFocus();
    // The first text was set before the connection above, so the button is matched to it here.
    check();
}

std::optional<int> NumberQuestionDialog::number() const
{
    const QString text = field->text().trimmed();
    if (!allDigits(text))
        return std::nullopt;
    bool read = false;
    // toInt fails on digits beyond the int range, such as 99999999999, which are then refused like
    // a number over the maximum.
    const int n = text.toInt(&read);
    if (!read || n > maximum_)
        return std::nullopt;
    return n;
}

void NumberQuestionDialog::check()
{
    const QString text = field->text().trimmed();
    const bool taken = number().has_value();
    okButton->setEnabled(taken);
    // An empty field needs no reproach: "OK" simply waits.
    refusal->setVisible(!taken && !text.isEmpty());
    if (taken || text.isEmpty())
        return;
    // Digits can only have failed by their size: with a maximum of 60, "75" gets the first message
    // and "7.5" the second.
    refusal->setText(allDigits(text) ? QStringLiteral("« %1 » est trop grand : au plus %2.").arg(text).arg(maximum_)
                                     : QStringLiteral("« %1 » n'est pas un nombre entier, 0 ou plus.").arg(text));
}

std::optional<int> askNumber(QWidget* parent, const NumberQuestion& question)
{
    NumberQuestionDialog window(parent, question);
    showModal(&window);
    if (window.result() != QDialog::Accepted)
        return std::nullopt;
    return window.number();
}

} // namespace plat

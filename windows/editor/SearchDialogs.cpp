// The find and replace dialogs: an edit or two, "OK" and "Annuler".
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Fonts.h"
#include "platform/Text.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"

namespace {

QLineEdit* edit(QDialog* d, int top, const QString& name)
{
    auto* e = new QLineEdit(d);
    e->setGeometry(16, top, 321, 24);
    e->setFont(plat::font(QStringLiteral("MS Sans Serif"), 13));
    e->setValidator(new plat::Cp1252Validator(e));
    e->setAccessibleName(name);
    return e;
}

// Esc clears the flag and closes; the close box leaves the flag as it was.
class EscClears : public QObject {
public:
    EscClears(QDialog* d, bool& flag) : QObject(d), dialog_(d), flag_(flag) { d->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            flag_ = false;
            dialog_->reject();
            return true;
        }
        return false;
    }

private:
    QDialog* dialog_;
    bool& flag_;
};

// "OK" and Enter set the flag, "Annuler" and Esc clear it; both close.
void wireButtons(QDialog* d, QPushButton*& ok, QPushButton*& cancel, int top, bool& accepted,
                 std::initializer_list<QLineEdit*> edits)
{
    ok = new QPushButton(QStringLiteral("OK"), d);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(258, top, 75, 25);
    cancel = new QPushButton(QStringLiteral("Annuler"), d);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(170, top, 75, 25);
    for (auto* b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    }
    QObject::connect(ok, &QPushButton::clicked, d, [d, &accepted] {
        accepted = true;
        d->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, d, [d, &accepted] {
        accepted = false;
        d->reject();
    });
    new EscClears(d, accepted);
    for (auto* e : edits)
        QObject::connect(e, &QLineEdit::returnPressed, d, [d, &accepted] {
            accepted = true;
            d->accept();
        });
}

void fixedDialog(QDialog* d, const QString& caption, int width, int height)
{
    d->setWindowTitle(caption);
    d->setFixedSize(width, height);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
}

} // namespace

FindDialog::FindDialog(QWidget* parent) : QDialog(parent)
{
    fixedDialog(this, QStringLiteral("Rechercher"), 350, 120);
    soughtLabel = plat::placedLabel(this, QStringLiteral("Chercher"), 13, QRect(12, 8, 54, 16));
    soughtLabel->setObjectName(QStringLiteral("soughtLabel"));
    soughtEdit = edit(this, 37, QStringLiteral("Chercher"));
    soughtEdit->setObjectName(QStringLiteral("soughtEdit"));
    wireButtons(this, okButton, cancelButton, 80, accepted_, {soughtEdit});
    setTabOrder(soughtEdit, okButton);
    setTabOrder(okButton, cancelButton);
}

void FindDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    soughtEdit->setFocus();
}

std::string FindDialog::chosenText() const { return accepted_ ? plat::fromQChecked(soughtEdit->text()) : std::string(); }

ReplaceDialog::ReplaceDialog(QWidget* parent) : QDialog(parent)
{
    fixedDialog(this, QStringLiteral("Remplacer"), 350, 173);
    soughtLabel = plat::placedLabel(this, QStringLiteral("Chercher"), 13, QRect(12, 8, 54, 16));
    soughtLabel->setObjectName(QStringLiteral("soughtLabel"));
    soughtEdit = edit(this, 37, QStringLiteral("Chercher"));
    soughtEdit->setObjectName(QStringLiteral("soughtEdit"));
    replacementLabel = plat::placedLabel(this, QStringLiteral("Remplacer par"), 11, QRect(15, 76, 69, 13));
    replacementLabel->setObjectName(QStringLiteral("replacementLabel"));
    replacementEdit = edit(this, 99, QStringLiteral("Remplacer par"));
    replacementEdit->setObjectName(QStringLiteral("replacementEdit"));
    wireButtons(this, okButton, cancelButton, 140, accepted_, {soughtEdit, replacementEdit});
    setTabOrder(soughtEdit, replacementEdit);
    setTabOrder(replacementEdit, okButton);
    setTabOrder(okButton, cancelButton);
}

void ReplaceDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    soughtEdit->setFocus();
}

void ReplaceDialog::chosenTexts(std::string& sought, std::string& replacement) const
{
    sought.clear();
    if (accepted_) {
        sought = plat::fromQChecked(soughtEdit->text());
        replacement = plat::fromQChecked(replacementEdit->text());
    }
}

// The find and replace dialogs: an edit or two, "OK" and "Annuler".
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/app/Fonts.h"
#include "platform/app/Text.h"
#include "windows/editor/FindDialog.h"
#include "windows/editor/ReplaceDialog.h"

// ---------------------------------------------------------------- what both share

SearchDialog::SearchDialog(const QString& caption, int height, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setFixedSize(350, height);
    // These flags replace the whole default set, so the title bar carries just what is named here,
    // the close box included. They are set before the window is first shown, since changing flags
    // on a visible Qt widget hides it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    soughtLabel = plat::placedLabel(this, QStringLiteral("Chercher"), 13, QRect(12, 8, 54, 16));
    soughtLabel->setObjectName(QStringLiteral("soughtLabel"));
    soughtEdit = addEdit(37, QStringLiteral("Chercher"));
    soughtEdit->setObjectName(QStringLiteral("soughtEdit"));
}

// Position and height are fixed, so callers only choose `top`; the find and replace edits line up
// because they share the left edge and width. The dialog is the parent and deletes the edit.
QLineEdit* SearchDialog::addEdit(int top, const QString& name)
{
    auto* e = new QLineEdit(this);
    e->setGeometry(16, top, 321, 24);
    e->setFont(plat::font(QStringLiteral("MS Sans Serif"), 13));
    e->setValidator(new plat::Cp1252Validator(e));
    e->setAccessibleName(name);
    return e;
}

// Call it once the edits exist, with at least one in the list: the last edit is the one linked to
// "OK" in the tab order.
void SearchDialog::addButtons(int top, std::initializer_list<QLineEdit*> edits)
{
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(258, top, 75, 25);
    cancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(170, top, 75, 25);
    for (auto* b : {okButton, cancelButton}) {
        // QDialog clicks an auto-default button on Enter. Turning that off leaves Enter to the
        // edits' returnPressed below, so that one key press is not handled twice.
        b->setAutoDefault(false);
        b->setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    }
    // Shared by the button and by Enter in an edit. The flag is set as well as the dialog's
    // result, because the chosen texts are read by the flag.
    const auto ok = [this] {
        accepted_ = true;
        accept();
    };
    connect(okButton, &QPushButton::clicked, this, ok);
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        accepted_ = false;
        reject();
    });
    // Chains each edit to the one before it. For the replace dialog the order becomes sought text,
    // replacement, "OK", "Annuler".
    QWidget* before = nullptr;
    for (auto* e : edits) {
        connect(e, &QLineEdit::returnPressed, this, ok);
        if (before)
            setTabOrder(before, e);
        before = e;
    }
    setTabOrder(before, okButton);
    setTabOrder(okButton, cancelButton);
}

void SearchDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at each showing, so typing starts in the sought text whichever control had the focus
    // when the dialog was last closed.
    soughtEdit->setFocus();
}

void SearchDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc clears the flag and closes; the close box leaves the flag as it was.
    if (event->key() == Qt::Key_Escape) {
        accepted_ = false;
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- find

FindDialog::FindDialog(QWidget* parent) : SearchDialog(QStringLiteral("Rechercher"), 120, parent)
{
    addButtons(80, {soughtEdit});
}

// An empty result stands both for a dialog not accepted and for "OK" on an empty edit; the callers
// stop in either case.
std::string FindDialog::chosenText() const
{
    return accepted() ? plat::fromQChecked(soughtEdit->text()) : std::string();
}

// ---------------------------------------------------------------- replace

ReplaceDialog::ReplaceDialog(QWidget* parent) : SearchDialog(QStringLiteral("Remplacer"), 173, parent)
{
    replacementLabel = plat::placedLabel(this, QStringLiteral("Remplacer par"), 11, QRect(15, 76, 69, 13));
    replacementLabel->setObjectName(QStringLiteral("replacementLabel"));
    replacementEdit = addEdit(99, QStringLiteral("Remplacer par"));
    replacementEdit->setObjectName(QStringLiteral("replacementEdit"));
    addButtons(140, {soughtEdit, replacementEdit});
}

// When the dialog was not accepted, `sought` comes back empty and `replacement` keeps the value
// the caller passed in. Callers therefore test `sought`, not `replacement`, which may rightly be
// empty to delete text.
void ReplaceDialog::chosenTexts(std::string& sought, std::string& replacement) const
{
    sought.clear();
    if (accepted()) {
        sought = plat::fromQChecked(soughtEdit->text());
        replacement = plat::fromQChecked(replacementEdit->text());
    }
}

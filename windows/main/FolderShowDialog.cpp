/*
 * Asks for the delay and the sub-folder option of a show made from a folder. The constructor fills
 * the fields from the program's settings; OK writes them back and sets accepted_, and chosen()
 * then reads the fields. The caller shows the dialog, then calls chosen() while the dialog still
 * exists.
 */
#include "windows/main/FolderShowDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/app/Application.h"

namespace {
const char* const kDelayKey = "folderShowDelay";
const char* const kSubfoldersKey = "folderShowSubfolders";
// A show is for people watching: a screen that stays a day is as long as anyone waits.
constexpr int kLongestDelay = 24 * 60 * 60;
} // namespace

FolderShowDialog::FolderShowDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Nouveau diaporama depuis un dossier"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    const QSettings options = plat::options();

    delaySpin_ = new QSpinBox(this);
    delaySpin_->setObjectName(QStringLiteral("delaySpin"));
    // Set before the value: a QSpinBox starts with the range 0 to 99 and would cut a remembered
    // 300 to 99.
    delaySpin_->setRange(0, kLongestDelay);
    delaySpin_->setSuffix(QStringLiteral(" s"));
    // The settings can hold anything: 100000 becomes 86400, -3 becomes 0, and text that is no
    // number gives 0. Without a stored value the delay is 5.
    delaySpin_->setValue(std::clamp(options.value(kDelayKey, 5).toInt(), 0, kLongestDelay));
    delaySpin_->setAccessibleName(QStringLiteral("Attente de chaque écran"));
    delaySpin_->setToolTip(QStringLiteral("0 : l'écran attend une touche"));
    subfoldersBox_ = new QCheckBox(QStringLiteral("Inclure les &sous-dossiers"), this);
    subfoldersBox_->setObjectName(QStringLiteral("subfoldersBox"));
    subfoldersBox_->setChecked(options.value(kSubfoldersKey, false).toBool());

    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        accepted_ = true;
        // Written on OK alone, so a cancelled dialog leaves the remembered values as they were.
        QSettings remembered = plat::options();
        remembered.setValue(kDelayKey, delaySpin_->value());
        remembered.setValue(kSubfoldersKey, subfoldersBox_->isChecked());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        accepted_ = false;
        reject();
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Attente de chaque écran :"), delaySpin_);
    form->addRow(subfoldersBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    okButton_->setDefault(true);
    delaySpin_->setFocus();
}

// accepted_ starts false, so closing the dialog by its title bar counts as cancelling too.
std::optional<FolderShowDialog::Choice> FolderShowDialog::chosen() const
{
    if (!accepted_)
        return std::nullopt;
    return Choice{delaySpin_->value(), subfoldersBox_->isChecked()};
}

/*
 * Builds a small fixed-size dialog by hand-set pixel positions: a sunken panel with the picture
 * and the texts, and the OK button below it. The constructor does all the work and gives every
 * widget a Qt parent, so they go with the dialog.
 */
#include "windows/main/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/cli/ProgramName.h"
#include "platform/app/Fonts.h"
#include "platform/widgets/DrawingIcons.h"

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("A propos"));
    // Leaves room around the panel: it ends at 8 + 313 = 321, 8 pixels before the right edge.
    setFixedSize(329, 218);
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setGeometry(8, 8, 313, 161);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* picture = new QLabel(panel);
    picture->setGeometry(12, 8, 57, 65);
    picture->setPixmap(plat::drawingPixmap(QStringLiteral(":/pellicor.svg"), QSize(57, 65)));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAccessibleName(QLatin1String(program::kName));

    // The labels are children of the panel, so their positions count from its corner: the product
    // name at 88, 16 stands at 96, 24 in the dialog.
    auto text = [panel](const QString& s, int left, int top, int width, int height) {
        auto* l = new QLabel(s, panel);
        l->setGeometry(left, top, width, height);
        l->setAccessibleName(s);
        return l;
    };
    productName_ = text(QLatin1String(program::kName), 88, 16, 200, 17);
    productName_->setObjectName(QStringLiteral("productName"));
    version_ = text(QStringLiteral("Version 1.0"), 88, 40, 200, 17);
    version_->setObjectName(QStringLiteral("version"));
    copyright_ = text(QStringLiteral("Réalisé par l'équipe ") + QLatin1String(program::kName), 8, 80, 297, 17);
    copyright_->setObjectName(QStringLiteral("copyright"));
    comments_ = text(QStringLiteral("Générateur de slide show."), 8, 112, 297, 41);
    comments_->setObjectName(QStringLiteral("comments"));
    // Wrapped and set at the top, a longer text can fill the 41 pixels of height.
    comments_->setWordWrap(true);
    comments_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(136, 178, 65, 33);
    okButton_->setDefault(true); // Enter; Esc closes a dialog as well
    connect(okButton_, &QPushButton::clicked, this, [this] { okClicked(); });
}

void AboutBox::okClicked() { accept(); }

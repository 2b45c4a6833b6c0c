/*
 * Builds a small fixed-size dialog with the program's icon, name, version, credit and a short
 * description, closed by its OK button. Everything is placed once, in the constructor, at pixel
 * positions with no layout, so a longer text has to fit the rectangle given to it.
 */
#include "windows/shell/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/shell/ProgramName.h"
#include "platform/Fonts.h"

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("A propos"));
    setFixedSize(329, 218);
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setGeometry(8, 8, 313, 161);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* picture = new QLabel(panel);
    picture->setGeometry(12, 8, 57, 65);
    picture->setPixmap(QIcon(QStringLiteral(":/pellicor.svg")).pixmap(57, 65));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAccessibleName(QLatin1String(program::kName));

    // The panel is the parent: positions count from its corner, not the dialog's, and it deletes
    // the labels.
    auto text = [panel](const QString& s, int left, int top, int width, int height) {
        auto* l = new QLabel(s, panel);
        l->setGeometry(left, top, width, height);
        l->setAccessibleName(s);
        return l;
    };
    productName = text(QLatin1String(program::kName), 88, 16, 200, 17);
    version = text(QStringLiteral("Version 1.0"), 88, 40, 200, 17);
    copyright = text(QStringLiteral("Réalisé par l'équipe ") + QLatin1String(program::kName), 8, 80, 297, 17);
    // The only text given a height for several lines, to go with its word wrap.
    comments = text(QStringLiteral("Générateur de slide show."), 8, 112, 297, 41);
    comments->setWordWrap(true);
    comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(136, 178, 65, 33);
    okButton->setDefault(true); // Enter; Esc closes a dialog as well
    connect(okButton, &QPushButton::clicked, this, [this] { okClicked(); });
}

// Ends the dialog with the Accepted result, while Esc ends it with Rejected.
void AboutBox::okClicked() { accept(); }

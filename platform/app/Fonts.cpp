/*
 * Maps three Windows font names to Liberation Sans and builds fonts and labels from those names.
 * Callers keep asking for the Windows name; Qt turns to the substitute when that family is not
 * installed.
 */
#include "platform/app/Fonts.h"

#include <QLabel>
#include <algorithm>

namespace plat {

void installFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("Liberation Sans"));
}

QFont font(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    // Pixels rather than points, so the size does not follow the screen's resolution setting.
    f.setPixelSize(pixelSize);
    // "System" is a bold face by nature.
    f.setBold(bold || family == QLatin1String("System"));
    f.setItalic(italic);
    return f;
}

QLabel* placedLabel(QWidget* parent, const QString& text, int pixelSize, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font(QStringLiteral("MS Sans Serif"), pixelSize));
    label->setGeometry(place);
    // The font must be set before this, as sizeHint measures with it.
    label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
    return label;
}

} // namespace plat

/*
 * Maps three Windows font names to Liberation Sans and builds fonts from such names, sized in
 * pixels.
 */
#include "platform/Fonts.h"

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
    // Pixels rather than points, so the height does not vary with the screen's DPI.
    f.setPixelSize(pixelSize);
    // "System" is a bold face by nature.
    f.setBold(bold || family == QLatin1String("System"));
    f.setItalic(italic);
    return f;
}

} // namespace plat

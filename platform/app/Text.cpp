/*
 * Converts text between bytes and QStrings one code unit at a time. fromQ() is all or nothing: a
 * single character without a byte gives no result. fromQChecked() turns that into an error through
 * fail(), while the validator uses the same test to filter a field's text as it is edited.
 */
#include "platform/app/Text.h"

#include <algorithm>

#include "core/show/FileNames.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"
#include "core/text/Error.h"

namespace plat {

QString toQ(std::string_view s)
{
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    // Through unsigned char first: where plain char is signed, bytes from 0x80 up would turn
    // negative.
    for (const char c : s)
        out.append(QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(c)))));
    return out;
}

std::optional<std::string> fromQ(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const QChar ch : text) {
        const auto byte = cp1252::fromUnicode(ch.unicode());
        if (!byte)
            return std::nullopt;
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

std::string fromQChecked(const QString& text)
{
    if (auto s = fromQ(text))
        return *s;
    // The message quotes the refused text, so fail() cannot convert it whole either and puts "?"
    // for each code unit without a byte.
    fail(QStringLiteral("Le texte « %1 » contient des caractères qu'un fichier diaporama ne peut pas contenir")
             .arg(text));
}

QString localPath(std::string_view cp1252Path) { return toQ(cp1252Path); }

void fail(const QString& text)
{
    auto bytes = fromQ(text);
    if (!bytes) {
        // Keep what can be kept; the message is for the user's eyes only.
        std::string lossy;
        for (const QChar ch : text) {
            const auto b = cp1252::fromUnicode(ch.unicode());
            lossy.push_back(b ? static_cast<char>(*b) : '?');
        }
        throw text::Error(lossy);
    }
    throw text::Error(*bytes);
}

Cp1252Validator::Cp1252Validator(QObject* parent, std::function<void(const QString&)> refused)
    : QValidator(parent), refused_(std::move(refused))
{
}

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const
{
    if (fromQ(input))
        return Acceptable;
    QString kept;
    QString firstRefused;
    int keptPos = pos;
    for (qsizetype i = 0; i < input.size();) {
        // A character beyond the first 65,536 (an emoji) is two code units.
        const qsizetype length =
            input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate() ? 2 : 1;
        const QString character = input.mid(i, length);
        if (fromQ(character)) {
            kept += character;
        } else {
            if (firstRefused.isEmpty())
                firstRefused = character;
            // Only what is removed before the cursor moves it. With "a", an emoji and "b", and the
            // cursor at 3, 2 units go and it lands at 1, after "a". A cursor between the emoji's
            // two halves loses only 1.
            if (i < pos)
                keptPos -= static_cast<int>(std::min<qsizetype>(length, pos - i));
        }
        i += length;
    }
    input = kept;
    pos = keptPos;
    if (refused_)
        refused_(firstRefused);
    // Acceptable even after a removal: Invalid would make a line edit reject the whole change, a
    // paste's good characters included.
    return Acceptable;
}

QString forceShowExtension(const QString& path)
{
    return QString::fromStdString(show::forceShowExtension(path.toStdString()));
}

bool isShowFileName(const QString& path) { return show::isShowFileName(path.toStdString()); }
QString extensionOf(const QString& path) { return QString::fromStdString(show::extensionOf(path.toStdString())); }

QString fileNamePart(const QString& path) { return QString::fromStdString(show::fileNamePart(path.toStdString())); }

} // namespace plat

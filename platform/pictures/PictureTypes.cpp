#include "platform/pictures/PictureTypes.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/pictures/PictureReaders.h"

namespace plat {

namespace {

// The first bytes of each type: what its file begins with.

bool startsWith(const QByteArray& head, std::string_view signature, qsizetype at = 0)
{
    return head.size() >= at + qsizetype(signature.size())
           && std::memcmp(head.constData() + at, signature.data(), signature.size()) == 0;
}
// A little-endian word or double word of the head; -1 (no value a field
// compared here can have) past its end.
qint64 word(const QByteArray& head, qsizetype at)
{
    return head.size() >= at + 2 ? qFromLittleEndian<quint16>(head.constData() + at) : -1;
}
qint64 dword(const QByteArray& head, qsizetype at)
{
    return head.size() >= at + 4 ? qFromLittleEndian<quint32>(head.constData() + at) : -1;
}

bool beginsAsBitmap(const QByteArray& head) { return startsWith(head, "BM"); }
// Reserved 0, type 1 (an icon, not a cursor), at least one image.
bool beginsAsIcon(const QByteArray& head) { return word(head, 0) == 0 && word(head, 2) == 1 && word(head, 4) > 0; }
// The header record (type 1) with its signature " EMF".
bool beginsAsEnhancedMetafile(const QByteArray& head) { return dword(head, 0) == 1 && dword(head, 40) == 0x464D4520; }
// A placeable header, or a plain one (in memory or on disk, 9 words).
bool beginsAsMetafile(const QByteArray& head)
{
    return dword(head, 0) == 0x9AC6CDD7 || ((word(head, 0) == 1 || word(head, 0) == 2) && word(head, 2) == 9);
}
bool beginsAsPng(const QByteArray& head) { return startsWith(head, "\x89PNG\r\n\x1a\n"); }
bool beginsAsJpeg(const QByteArray& head) { return startsWith(head, "\xff\xd8\xff"); }
bool beginsAsGif(const QByteArray& head) { return startsWith(head, "GIF87a") || startsWith(head, "GIF89a"); }
bool beginsAsWebp(const QByteArray& head) { return startsWith(head, "RIFF") && startsWith(head, "WEBP", 8); }
bool beginsAsTiff(const QByteArray& head)
{
    return startsWith(head, std::string_view("II*\0", 4)) || startsWith(head, std::string_view("MM\0*", 4));
}
// Compressed, or XML text that holds an <svg> element.
bool beginsAsDrawing(const QByteArray& head)
{
    if (startsWith(head, "\x1f\x8b"))
        return true;
    const QByteArray text = (head.startsWith("\xef\xbb\xbf") ? head.mid(3) : head).trimmed();
    return text.startsWith('<') && text.contains("<svg");
}

// In the order that the picture dialog names them: first the program's own
// four kinds, then the photo and web formats and drawings. Extensions,
// reader, first bytes, shown by browsers, dialog entry.
constexpr PictureType kPictureTypes[] = {
    {{"bmp"}, &kBitmapReader, beginsAsBitmap, false, "Bitmaps"},
    {{"ico"}, &kIconReader, beginsAsIcon, false, "Icônes"},
    {{"emf"}, &kEnhancedMetafileReader, beginsAsEnhancedMetafile, false, "MétaFichiers améliorés"},
    {{"wmf"}, &kMetafileReader, beginsAsMetafile, false, "MetaFichiers"},
    {{"png"}, &kImageReader, beginsAsPng, true},
    {{"jpg", "jpeg"}, &kImageReader, beginsAsJpeg, true},
    {{"gif"}, &kImageReader, beginsAsGif, true},
    {{"svg"}, &kDrawingReader, beginsAsDrawing, true},
    {{"webp"}, &kImageReader, beginsAsWebp, true},
    {{"tif", "tiff"}, &kImageReader, beginsAsTiff, false},
};

// Each extension of a type: "*.jpg", "*.jpeg".
QStringList patternsOf(const PictureType& type)
{
    QStringList patterns;
    for (const char* extension : type.extensions)
        if (extension)
            patterns << QStringLiteral("*.") + QLatin1String(extension);
    return patterns;
}

} // namespace

const PictureType* pictureTypeOf(const QString& extension)
{
    const QString lower = extension.toLower();
    const auto named = [&lower](const PictureType& type) {
        return std::any_of(type.extensions.begin(), type.extensions.end(),
                           [&lower](const char* e) { return e && lower == QLatin1String(e); });
    };
    const auto type = std::find_if(std::begin(kPictureTypes), std::end(kPictureTypes), named);
    return type == std::end(kPictureTypes) ? nullptr : type;
}

const PictureReader* readerOf(PictureKind kind)
{
    for (const PictureType& type : kPictureTypes)
        if (type.reader->kind == kind)
            return type.reader;
    return nullptr;
}

QStringList pictureExtensions()
{
    QStringList extensions;
    for (const PictureType& type : kPictureTypes)
        for (const char* extension : type.extensions)
            if (extension)
                extensions << QLatin1String(extension);
    return extensions;
}

QString pictureDialogFilter()
{
    const auto entry = [](const QString& name, const QStringList& patterns) {
        return name + QStringLiteral(" (%1)|%1").arg(patterns.join(QLatin1Char(';')));
    };
    QStringList own, others, entries;
    for (const PictureType& type : kPictureTypes) {
        if (type.dialogEntry) {
            own << patternsOf(type);
            entries << entry(QString::fromUtf8(type.dialogEntry), patternsOf(type));
        } else {
            others << patternsOf(type);
        }
    }
    entries.prepend(entry(QStringLiteral("Tout"), own + others));
    entries << entry(QStringLiteral("Autres images"), others);
    return entries.join(QLatin1Char('|'));
}

bool hasPictureHeader(const QString& extension, const QByteArray& head)
{
    // Blanks after the extension ("photo.jpg ") are a name's, not the type's.
    const PictureType* type = pictureTypeOf(extension.trimmed());
    return type && type->beginsAs(head) && (!type->reader->takesHeader || type->reader->takesHeader(head));
}

} // namespace plat

// Picture headers that lie about their size, found by fuzzing: each is
// refused as damaged at once, without allocating what the header claims.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/text/Error.h"
#include "platform/app/Text.h"
#include "platform/pictures/Pictures.h"

namespace {

std::string loadError(const QString& path)
{
    try {
        plat::loadPicture(path);
    } catch (const text::Error& e) {
        return plat::toQ(e.text()).toStdString();
    }
    return "(loaded)";
}

} // namespace

TEST(HostileFiles, LyingHeadersAreRefusedAsDamaged)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* error; // after the file name
    };
    // clang-format off
    const Case cases[] = {
        // An OS/2 bitmap header claiming 10752 x 63490 pixels over 42 bytes.
        {"os2-rows-missing.bmp",
         std::string("BM\x2a\0\0\0\0\0\0\0\x1a\0\0\0\x0c\0\0\0\x00\x2a\x02\xf8\x01\0\x18\0", 26) + std::string(16, '\0'),
         " n'est pas une image bitmap valide"},
        // Width and height whose product overflows 64 bits when checked naively.
        {"size-overflow.bmp",
         std::string("\x01\x06\0\0\x6c\x4a\0\0\0\0\0\0\0\0\0\x01\0\0\0\0\x61\0\x01\0\x60\x80\0\x08\xa0\x72", 30) +
             std::string(44, '\0'),
         " n'est pas une image bitmap valide"},
        // A metafile whose largest record would be 3.7 GB, in a file of 134 bytes.
        {"max-record.wmf",
         std::string("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\x28\0\x1e\0\x60\0\0\0\0\0\x47\x57"
                     "\x01\0\x09\0\0\x03\x42\0\0\0\x01\0\x07\x54\x79\x70\0\0",
                     40) +
             std::string(94, '\0'),
         " n'est pas un métafichier valide"},
    };
    // clang-format on
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        f.close();
        EXPECT_EQ(loadError(path), "Le fichier " + path.toStdString() + c.error);
    }
}

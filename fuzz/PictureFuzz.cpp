// Arbitrary bytes as a picture of each kind the program reads, under each
// extension it reads by, and fitted to a screen. Reading may fail with the
// program's error; it must never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "core/text/Error.h"
#include "fuzz/FuzzApp.h"
#include "platform/pictures/Pictures.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const QString& extension : plat::pictureExtensions()) {
        const QString path = fuzz::writeInput(QStringLiteral("picture.") + extension, data, size);
        try {
            const plat::Picture picture = plat::loadPicture(path);
            if (picture.isNull() || picture.image.isNull())
                __builtin_trap(); // a picture that loaded must have something to show
            if (plat::fittedImage(picture, QSize(320, 200), true).isNull())
                __builtin_trap();
        } catch (const text::Error&) {
        }
    }
    return 0;
}

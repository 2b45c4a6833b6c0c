// Arbitrary bytes as a picture of each kind the program reads: a bitmap, an
// icon, an enhanced metafile and a metafile. Reading may fail with the
// program's error; it must never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "core/text/Error.h"
#include "fuzz/FuzzApp.h"
#include "platform/Pictures.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* name : {"picture.bmp", "picture.ico", "picture.emf", "picture.wmf"}) {
        const QString path = fuzz::writeInput(QLatin1String(name), data, size);
        try {
            const plat::Picture picture = plat::loadPicture(path);
            if (picture.isNull() || picture.image.isNull())
                __builtin_trap(); // a picture that loaded must have something to show
        } catch (const plat::Error&) {
        }
    }
    return 0;
}

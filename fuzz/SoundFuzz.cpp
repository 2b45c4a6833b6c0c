// Arbitrary bytes as a sound: the media player opens it (or refuses it with
// the program's error), plays it and closes it. Without an audio device
// playing is silent.
#include <cstddef>
#include <cstdint>

#include "core/text/Error.h"
#include "fuzz/FuzzApp.h"
#include "platform/sound/MediaPlayer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static plat::MediaPlayer* player = new plat::MediaPlayer;
    player->setFileName(fuzz::writeInput(QStringLiteral("sound.wav"), data, size));
    try {
        player->open();
        player->play();
    } catch (const text::Error&) {
        if (player->isOpen())
            __builtin_trap(); // a sound that failed to open leaves nothing open
    }
    player->close();
    return 0;
}

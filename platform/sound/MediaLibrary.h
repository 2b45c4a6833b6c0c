#pragma once
// Sound and enhanced metafiles come from libraries that bring many more with
// them (the audio server's client, codecs, network and Kerberos libraries for
// Qt Multimedia). Linked into the program they would be loaded at every
// start, which would take longer than everything the main window needs; so
// they live in a library of the program's own, loaded the first time a sound
// is opened or an enhanced metafile is drawn.
//
// This header is all that the program and that library share.
#include <QByteArray>
#include <memory>

class QString;

namespace plat {

// A sound decoded to 16-bit PCM, channels interleaved.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;
};

// A sound playing on the audio device; it stops when destroyed. At its end
// it gives the device back by itself.
class PlayingSound {
public:
    virtual ~PlayingSound() = default;
};

class MediaLibrary {
public:
    enum class SoundOutcome { Decoded, NotASound, UnsupportedFormat, TooLong, CannotRead };

    virtual ~MediaLibrary() = default;

    // Decodes a whole sound file held in memory; a sound of more than
    // maxSamples samples (all channels) is TooLong.
    virtual SoundOutcome decodeSound(const QByteArray& file, qint64 maxSamples, DecodedSound& sound) const = 0;
    // Starts the sound on the default audio device and returns at once.
    // Nothing when there is no device for it: the sound plays to nobody.
    virtual std::unique_ptr<PlayingSound> play(const DecodedSound& sound) const = 0;
    // The SVG text that draws a chain of whole enhanced-metafile records
    // ending with the end-of-file record; empty when they cannot be drawn.
    // Callers on several threads take turns.
    virtual QByteArray enhancedMetafileSvg(const QByteArray& records) const = 0;
};

// The library, loaded on first use (from any thread). Throws text::Error
// when it cannot be loaded.
const MediaLibrary& mediaLibrary();

// What the loadable library exports, under this C name, for this version of
// the interface above; nothing for any other version.
inline constexpr int kMediaLibraryVersion = 1;
using MediaLibraryEntry = const MediaLibrary* (*)(int version);
inline constexpr char kMediaLibraryEntry[] = "pellicorMediaLibrary";

} // namespace plat

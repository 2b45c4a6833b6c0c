// The library the program loads for sound and enhanced metafiles: libsndfile
// decodes sounds, Qt Multimedia plays them, libemf2svg converts metafiles.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <emf2svg.h>
#include <memory>
#include <mutex>
#include <sndfile.h>

#include "platform/sound/MediaLibrary.h"

namespace {

using plat::DecodedSound;
using plat::MediaLibrary;

// libsndfile reads the sound from the bytes already read, never from the file.
struct BytesSource {
    const QByteArray& bytes;
    sf_count_t at = 0;

    static sf_count_t length(void* self) { return static_cast<BytesSource*>(self)->bytes.size(); }
    static sf_count_t seek(sf_count_t offset, int whence, void* self)
    {
        auto& s = *static_cast<BytesSource*>(self);
        const sf_count_t base = whence == SEEK_CUR ? s.at : whence == SEEK_END ? s.bytes.size() : 0;
        if (offset < -base || offset > s.bytes.size() - base)
            return -1;
        s.at = base + offset;
        return s.at;
    }
    static sf_count_t read(void* out, sf_count_t count, void* self)
    {
        auto& s = *static_cast<BytesSource*>(self);
        const sf_count_t n = std::clamp<sf_count_t>(s.bytes.size() - s.at, 0, std::max<sf_count_t>(count, 0));
        std::memcpy(out, s.bytes.constData() + s.at, size_t(n));
        s.at += n;
        return n;
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* self) { return static_cast<BytesSource*>(self)->at; }
};

QAudioFormat formatOf(const DecodedSound& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class SinkSound : public plat::PlayingSound {
public:
    SinkSound(const QAudioDevice& device, const DecodedSound& sound)
        : sink_(std::make_unique<QAudioSink>(device, formatOf(sound)))
    {
        source_.setData(sound.samples);
        source_.open(QIODevice::ReadOnly);
        // At the end of the sound give the device back. A sink that fails goes
        // to its error state and stays quiet, as the program must.
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(),
                         [sink = sink_.get()](QAudio::State state) {
                             if (state == QAudio::IdleState)
                                 sink->stop();
                         });
        sink_->start(&source_);
    }
    ~SinkSound() override { sink_->stop(); }

private:
    QBuffer source_; // declared first: the sink reads it until it is gone
    std::unique_ptr<QAudioSink> sink_;
};

class LoadedMediaLibrary : public MediaLibrary {
public:
    SoundOutcome decodeSound(const QByteArray& file, qint64 maxSamples, DecodedSound& sound) const override
    {
        BytesSource source{file};
        SF_VIRTUAL_IO io{&BytesSource::length, &BytesSource::seek, &BytesSource::read, &BytesSource::write,
                         &BytesSource::tell};
        SF_INFO info{};
        SNDFILE* opened = sf_open_virtual(&io, SFM_READ, &info, &source);
        if (!opened)
            return SoundOutcome::NotASound;
        const std::unique_ptr<SNDFILE, decltype(&sf_close)> owner(opened, &sf_close);
        if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 || info.samplerate > 384000
            || info.frames < 0)
            return SoundOutcome::UnsupportedFormat;
        if (info.frames > maxSamples / info.channels)
            return SoundOutcome::TooLong;

        QByteArray samples(qsizetype(info.frames * info.channels) * qsizetype(sizeof(short)), Qt::Uninitialized);
        const sf_count_t frames = sf_readf_short(opened, reinterpret_cast<short*>(samples.data()), info.frames);
        if (frames < 0 || sf_error(opened) != SF_ERR_NO_ERROR)
            return SoundOutcome::CannotRead;
        samples.resize(qsizetype(frames * info.channels) * qsizetype(sizeof(short)));
        sound = {info.samplerate, info.channels, std::move(samples)};
        return SoundOutcome::Decoded;
    }

    std::unique_ptr<plat::PlayingSound> play(const DecodedSound& sound) const override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(formatOf(sound)))
            return nullptr;
        return std::make_unique<SinkSound>(device, sound);
    }

    QByteArray enhancedMetafileSvg(const QByteArray& records) const override
    {
        // The converter takes a writable buffer and reads a little past the
        // end of the last record: zeros follow it.
        QByteArray input = records + QByteArray(64, '\0');
        // The player converts the next picture on a worker thread while the
        // editor may convert one too; the converter is not known to be thread-safe.
        const std::lock_guard<std::mutex> oneAtATime(converterLock_);
        char noNamespace[] = "";
        generatorOptions options{};
        options.nameSpace = noNamespace;
        options.svgDelimiter = true;
        options.emfplus = true;
        char* out = nullptr;
        size_t outLength = 0;
        const int ok = emf2svg(input.data(), size_t(records.size()), &out, &outLength, &options);
        const std::unique_ptr<char, decltype(&std::free)> owner(out, &std::free);
        if (!ok || !out || outLength == 0)
            return {};
        return QByteArray(out, qsizetype(outLength));
    }

private:
    mutable std::mutex converterLock_;
};

} // namespace

extern "C" Q_DECL_EXPORT const MediaLibrary* pellicorMediaLibrary(int version)
{
    static const LoadedMediaLibrary library;
    return version == plat::kMediaLibraryVersion ? &library : nullptr;
}

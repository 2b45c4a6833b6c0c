#include "platform/MediaPlayer.h"

#include "platform/FileWithin.h"
#include "platform/ShapeIcons.h"
#include "platform/Text.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMediaDevices>
#include <QToolButton>

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace plat {

namespace {

// About twelve minutes of CD-quality stereo: far more than a screen of a
// slide show needs, little enough that opening stays quick.
constexpr sf_count_t kMaxSamples = 64 * 1024 * 1024;
// Four bytes a sample at most, with room for headers and tags.
constexpr qint64 kMaxSoundFileBytes = 4 * kMaxSamples + 1024 * 1024;
// A local sound file answers at once; one that sends nothing for this long
// is given up rather than left to freeze the program.
constexpr std::chrono::milliseconds kSoundFileStillFor{2000};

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

// The whole sound file, read with a deadline.
QByteArray readSoundFile(const QString& path)
{
    FileBytes file = readFileWithin(path, kMaxSoundFileBytes, kSoundFileStillFor);
    switch (file.outcome) {
    case FileBytes::Outcome::Read: return std::move(file.bytes);
    case FileBytes::Outcome::TooLarge: fail(QStringLiteral("Le son %1 est trop long").arg(path));
    case FileBytes::Outcome::NoAnswer:
        fail(QStringLiteral("Ne peut lire le son %1 : le fichier ne répond pas").arg(path));
    case FileBytes::Outcome::CannotOpen: fail(QStringLiteral("Ne peut ouvrir le son %1").arg(path));
    case FileBytes::Outcome::CannotRead: break;
    }
    fail(QStringLiteral("Ne peut lire le son %1").arg(path));
}

// The green triangle of the Play button, grey while no sound is open.
QIcon playIcon()
{
    return shapeIcon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}), QColor(0, 128, 0), QColor(128, 128, 128));
}

} // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent), playButton_(new QToolButton(this))
{
    playButton_->setIcon(playIcon());
    playButton_->setAccessibleName(QStringLiteral("Lecture"));
    playButton_->setFocusPolicy(Qt::StrongFocus);
    playButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    playButton_->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(playButton_);
    setFocusProxy(playButton_);
    resize(29, 30);
    connect(playButton_, &QToolButton::clicked, this, &MediaPlayer::play);
}

MediaPlayer::~MediaPlayer() { stopSound(); }

void MediaPlayer::setFileName(const QString& path) { fileName_ = path; }

void MediaPlayer::open()
{
    close();
    const QString& path = fileName_;
    if (path.isEmpty())
        fail(QStringLiteral("Aucun fichier son n'est indiqué"));
    const QFileInfo info(path);
    if (!info.exists())
        fail(QStringLiteral("Le fichier son %1 est introuvable").arg(path));
    // A folder, a pipe or a device would block or never end.
    if (!info.isFile())
        fail(QStringLiteral("%1 n'est pas un fichier").arg(path));

    const QByteArray bytes = readSoundFile(path);
    BytesSource source{bytes};
    SF_VIRTUAL_IO io{&BytesSource::length, &BytesSource::seek, &BytesSource::read, &BytesSource::write,
                     &BytesSource::tell};
    SF_INFO sfInfo{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &sfInfo, &source);
    if (!file)
        fail(QStringLiteral("Ne peut ouvrir le son %1 : ce n'est pas un fichier son reconnu").arg(path));
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> owner(file, &sf_close);
    if (sfInfo.channels < 1 || sfInfo.channels > 8 || sfInfo.samplerate < 1000 || sfInfo.samplerate > 384000
        || sfInfo.frames < 0)
        fail(QStringLiteral("Ne peut ouvrir le son %1 : son format n'est pas pris en charge").arg(path));
    if (sfInfo.frames > kMaxSamples / sfInfo.channels)
        fail(QStringLiteral("Le son %1 est trop long").arg(path));

    QByteArray samples(qsizetype(sfInfo.frames * sfInfo.channels) * qsizetype(sizeof(short)), Qt::Uninitialized);
    const sf_count_t frames = sf_readf_short(file, reinterpret_cast<short*>(samples.data()), sfInfo.frames);
    if (frames < 0 || sf_error(file) != SF_ERR_NO_ERROR)
        fail(QStringLiteral("Ne peut lire le son %1").arg(path));
    samples.resize(qsizetype(frames * sfInfo.channels) * qsizetype(sizeof(short)));

    format_ = QAudioFormat();
    format_.setSampleRate(sfInfo.samplerate);
    format_.setChannelCount(sfInfo.channels);
    format_.setSampleFormat(QAudioFormat::Int16);
    samples_ = std::move(samples);
    open_ = true;
    playButton_->setEnabled(true);
}

void MediaPlayer::close()
{
    if (!open_)
        return;
    stopSound();
    samples_.clear();
    open_ = false;
    playButton_->setEnabled(false);
}

void MediaPlayer::play()
{
    if (!open_)
        fail(QStringLiteral("Aucun périphérique MCI ouvert"));
    stopSound();
    // No audio device: the sound plays to nobody, silently.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format_))
        return;
    source_ = new QBuffer(this);
    source_->setData(samples_);
    source_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format_, this);
    // At the end of the sound give the device back. A sink that fails goes
    // to its error state and stays quiet, as the program must.
    connect(sink_, &QAudioSink::stateChanged, sink_, [sink = sink_](QAudio::State state) {
        if (state == QAudio::IdleState)
            sink->stop();
    });
    sink_->start(source_);
}

void MediaPlayer::stopSound()
{
    if (sink_) {
        sink_->stop();
        delete sink_;
        sink_ = nullptr;
    }
    delete source_;
    source_ = nullptr;
}

} // namespace plat

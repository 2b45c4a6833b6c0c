#include "platform/MediaPlayer.h"

#include "platform/Text.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMediaDevices>
#include <QPainter>
#include <QToolButton>

#include <sndfile.h>

#include <memory>

namespace plat {

namespace {

// About twelve minutes of CD-quality stereo: far more than a screen of a
// slide show needs, little enough that opening stays quick.
constexpr sf_count_t kMaxSamples = 64 * 1024 * 1024;

// The green triangle of the Play button, grey while no sound is open.
QIcon playIcon()
{
    auto triangle = [](const QColor& colour) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}));
        return pixmap;
    };
    QIcon icon;
    icon.addPixmap(triangle(QColor(0, 128, 0)), QIcon::Normal);
    icon.addPixmap(triangle(QColor(128, 128, 128)), QIcon::Disabled);
    return icon;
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

    SF_INFO sfInfo{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &sfInfo);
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

#include "platform/sound/MediaPlayer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>

#include "platform/app/Application.h"
#include "platform/app/Text.h"
#include "platform/files/FileWithin.h"
#include "platform/sound/MediaLibrary.h"
#include "platform/widgets/ShapeIcons.h"

namespace plat {

namespace {

// About twelve minutes of CD-quality stereo: far more than a screen of a
// slide show needs, little enough that opening stays quick.
constexpr qint64 kMaxSamples = 64 * 1024 * 1024;
// Four bytes a sample at most, with room for headers and tags.
constexpr qint64 kMaxSoundFileBytes = 4 * kMaxSamples + 1024 * 1024;
// A local sound file answers at once; one that sends nothing for this long
// is given up rather than left to freeze the program.
constexpr std::chrono::milliseconds kSoundFileStillFor{2000};

// The whole sound file, read with a deadline.
QByteArray readSoundFile(const QString& path)
{
    FileBytes file = readFileWithin(path, kMaxSoundFileBytes, kSoundFileStillFor, Application::current()->soundReads);
    switch (file.outcome) {
    case FileBytes::Outcome::Read: return std::move(file.bytes);
    case FileBytes::Outcome::TooLarge: fail(QStringLiteral("Le son %1 est trop long").arg(path));
    case FileBytes::Outcome::NoAnswer:
        fail(QStringLiteral("Ne peut lire le son %1 : le fichier ne répond pas").arg(path));
    case FileBytes::Outcome::CannotOpen: fail(QStringLiteral("Ne peut ouvrir le son %1").arg(path));
    case FileBytes::Outcome::TooManyWorkers:
        fail(QStringLiteral("Trop de lectures de sons sont encore en cours : réessayez plus tard"));
    case FileBytes::Outcome::CannotRead: break;
    }
    fail(QStringLiteral("Ne peut lire le son %1").arg(path));
}

// The sound of a file, decoded whole; throws text::Error with the reason.
DecodedSound decodedSound(const QString& path)
{
    if (path.isEmpty())
        fail(QStringLiteral("Aucun fichier son n'est indiqué"));
    const QFileInfo info(path);
    if (!info.exists())
        fail(QStringLiteral("Le fichier son %1 est introuvable").arg(path));
    // A folder, a pipe or a device would block or never end.
    if (!info.isFile())
        fail(QStringLiteral("%1 n'est pas un fichier").arg(path));

    const QByteArray bytes = readSoundFile(path);
    DecodedSound sound;
    switch (mediaLibrary().decodeSound(bytes, kMaxSamples, sound)) {
    case MediaLibrary::SoundOutcome::Decoded: return sound;
    case MediaLibrary::SoundOutcome::NotASound:
    case MediaLibrary::SoundOutcome::CannotRead: break;
    case MediaLibrary::SoundOutcome::UnsupportedFormat:
        fail(QStringLiteral("Ne peut ouvrir le son %1 : son format n'est pas pris en charge").arg(path));
    case MediaLibrary::SoundOutcome::TooLong: fail(QStringLiteral("Le son %1 est trop long").arg(path));
    }
    fail(QStringLiteral("Le fichier %1 n'est pas un son valide").arg(path));
}

// The green triangle of the Play button, grey while no sound is open.
QIcon playIcon()
{
    return shapeIcon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}), QColor(0, 128, 0),
                     QColor(128, 128, 128));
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

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::setFileName(const QString& path) { fileName_ = path; }

void MediaPlayer::open()
{
    close();
    take(decodedSound(fileName_));
}

void MediaPlayer::openInstead(const QString& path)
{
    DecodedSound sound = decodedSound(path);
    close();
    fileName_ = path;
    take(std::move(sound));
}

void MediaPlayer::take(DecodedSound sound)
{
    sound_ = std::move(sound);
    open_ = true;
    playButton_->setEnabled(true);
}

void MediaPlayer::close()
{
    if (!open_)
        return;
    playing_.reset();
    sound_ = {};
    open_ = false;
    playButton_->setEnabled(false);
}

void MediaPlayer::play()
{
    if (!open_)
        fail(QStringLiteral("Aucun périphérique MCI ouvert"));
    playing_.reset();
    playing_ = mediaLibrary().play(sound_);
}

} // namespace plat

#pragma once
// The media-player control: a sound file is named, opened (decoded at once),
// played from its start without waiting, and closed. Only its Play button is
// shown, usable while a sound is open. Without an audio device playing is
// silent.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <QWidget>

class QAudioSink;
class QBuffer;
class QToolButton;

namespace plat {

class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    void setFileName(const QString& path);
    QString fileName() const { return fileName_; }

    // Closes whatever was open, then reads the named file whole (giving up
    // on one that stops answering) and decodes it from memory. A file that
    // cannot be read or decoded throws plat::Error and leaves nothing open.
    void open();
    // Only when something is open; never fails.
    void close();
    // Plays the open sound from its start and returns at once; with nothing
    // open throws plat::Error "Aucun périphérique MCI ouvert".
    void play();
    bool isOpen() const { return open_; }

private:
    void stopSound();

    QString fileName_;
    bool open_ = false;
    QAudioFormat format_;
    QByteArray samples_; // 16-bit PCM, interleaved
    QToolButton* playButton_;
    QAudioSink* sink_ = nullptr;
    QBuffer* source_ = nullptr;
};

} // namespace plat

#pragma once
// Thumbnails of pictures, shared with the desktop through the freedesktop
// thumbnail cache ($XDG_CACHE_HOME/thumbnails/normal and large: a PNG named
// by the MD5 of the file's URI, carrying Thumb::URI and Thumb::MTime), and
// made off the interface thread when the cache has none or a stale one.
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

namespace plat {

// The two sizes of the cache: the longer side of a thumbnail, in pixels.
enum class ThumbnailSize { Normal = 128, Large = 256 };

// The cache's folder for a size: $XDG_CACHE_HOME/thumbnails/normal (or
// large), $XDG_CACHE_HOME being ~/.cache when unset or not absolute.
QString thumbnailFolder(ThumbnailSize size);
// The file in that folder for a picture: the MD5 of its URI
// ("file:///home/a/b%20c.jpg") in hexadecimal, then ".png".
QString thumbnailPath(const QString& picturePath, ThumbnailSize size);
// The cached thumbnail of a picture, when the cache holds one made from the
// file as it is now (its Thumb::URI names the file and its Thumb::MTime is
// the file's modification time); a null image otherwise.
QImage cachedThumbnail(const QString& picturePath, ThumbnailSize size);
// Writes a thumbnail to the cache, atomically (a temporary file in the same
// folder, renamed), with the keys the standard asks for. Failing to write
// is silent: the cache is only a help.
void storeThumbnail(const QString& picturePath, ThumbnailSize size, const QImage& thumbnail);

// Makes thumbnails on worker threads: from the cache when it holds a fresh
// one, else read from the picture at a reduced size and written to the
// cache. Requests with a higher priority are served first; requests made in
// one go (a screenful laid out) are ranked together before any is started.
class ThumbnailMaker : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailMaker(ThumbnailSize size, QObject* parent = nullptr);
    // Drops the requests not started and waits for the ones running.
    ~ThumbnailMaker() override;

    // Asks for the thumbnail of a picture (an absolute path). Asking again
    // for a picture still waiting changes its priority; one being made or
    // made already is reported again only when asked again afterwards.
    void request(const QString& picturePath, int priority);
    // Drops every request not yet started (what scrolled out of view).
    void cancelWaiting();
    // Reads at most this many pictures at once (QThread::idealThreadCount()
    // unless told otherwise).
    void setMaxWorkers(int count);

signals:
    // On the thread that made the maker (the interface's).
    void made(const QString& picturePath, const QImage& thumbnail);
    // The picture cannot be read: `reason` is a French text for a tooltip
    // ("Fichier introuvable", or the reader's message, which names the file).
    // Nothing is written to the cache for it.
    void failed(const QString& picturePath, const QString& reason);

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
};

} // namespace plat

#include "platform/pictures/Thumbnails.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <optional>

#include "core/cli/ProgramName.h"
#include "core/text/Error.h"
#include "platform/app/Text.h"
#include "platform/pictures/CameraPreview.h"
#include "platform/pictures/Pictures.h"

namespace plat {

namespace {

const QString kUriKey = QStringLiteral("Thumb::URI");
const QString kModifiedKey = QStringLiteral("Thumb::MTime");
const QString kSizeKey = QStringLiteral("Thumb::Size");

QString cacheHome()
{
    const QString configured = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.cache");
}

QString thumbnailsRoot() { return cacheHome() + QStringLiteral("/thumbnails"); }

// The URI the cache names a file by: absolute, percent-encoded.
QString uriOf(const QFileInfo& picture)
{
    return QString::fromLatin1(QUrl::fromLocalFile(picture.absoluteFilePath()).toEncoded());
}

// Where the cache keeps the thumbnail of the file the URI names: the MD5 of the URI.
QString thumbnailPathOf(const QString& uri, ThumbnailSize size)
{
    const QByteArray digest = QCryptographicHash::hash(uri.toLatin1(), QCryptographicHash::Md5).toHex();
    return thumbnailFolder(size) + QLatin1Char('/') + QString::fromLatin1(digest) + QStringLiteral(".png");
}

// What a cached thumbnail must say of the file for it to be of the file as it is now.
struct FileStamp {
    QString uri;
    qint64 modified = 0; // whole seconds since the epoch
    qint64 size = 0;
};

FileStamp stampOf(const QFileInfo& picture)
{
    return {uriOf(picture), picture.lastModified().toSecsSinceEpoch(), picture.size()};
}

bool isOfFile(const QImage& thumbnail, const FileStamp& stamp)
{
    bool read = false;
    if (thumbnail.text(kUriKey) != stamp.uri || thumbnail.text(kModifiedKey).toLongLong(&read) != stamp.modified
        || !read)
        return false;
    // The size is optional; when given it must agree too.
    const QString size = thumbnail.text(kSizeKey);
    return size.isEmpty() || size.toLongLong() == stamp.size;
}

// The cache's thumbnail of the file as `stamp` says it is; null when there is none or it is stale.
QImage cachedFor(const FileStamp& stamp, ThumbnailSize size)
{
    QImageReader reader(thumbnailPathOf(stamp.uri, size), "png");
    QImage thumbnail;
    if (!reader.read(&thumbnail) || !isOfFile(thumbnail, stamp))
        return {};
    return thumbnail;
}

// Creates the folder and those missing above it, each readable by its owner
// alone, as the cache asks. True when it exists afterwards (another thread
// may have made it meanwhile).
bool makeFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    if (parent == folder || !makeFolder(parent))
        return false;
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(folder).isDir();
}

// A picture inside the cache is one of its thumbnails: never thumbnailed.
bool isInsideCache(const QFileInfo& picture)
{
    const QString root = QFileInfo(thumbnailsRoot()).canonicalFilePath();
    return !root.isEmpty() && picture.canonicalFilePath().startsWith(root + QLatin1Char('/'));
}

// Writes the thumbnail of the file as `stamp` says it was.
void writeThumbnail(const QFileInfo& picture, const FileStamp& stamp, ThumbnailSize size, const QImage& thumbnail)
{
    if (thumbnail.isNull() || !picture.isFile() || isInsideCache(picture))
        return;
    const QString folder = thumbnailFolder(size);
    if (!makeFolder(folder))
        return;
    QImage tagged = thumbnail;
    tagged.setText(kUriKey, stamp.uri);
    tagged.setText(kModifiedKey, QString::number(stamp.modified));
    tagged.setText(kSizeKey, QString::number(stamp.size));
    tagged.setText(QStringLiteral("Software"), QLatin1String(program::kName));
    // Readers (file managers among them) see the old file or the new one,
    // never half of one: the thumbnail is written beside its place (a
    // temporary file is readable by its owner alone), then renamed over it.
    QTemporaryFile temporary(folder + QStringLiteral("/pellicor-XXXXXX.png"));
    if (!temporary.open())
        return;
    QImageWriter writer(&temporary, "png");
    if (!writer.write(tagged) || !temporary.flush())
        return;
    temporary.close();
    // rename() replaces the file in place in one step; QFile's own refuses
    // to replace one.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(thumbnailPathOf(stamp.uri, size)).constData())
        == 0)
        temporary.setAutoRemove(false); // it is the thumbnail now
}

// What a worker gives for a picture: its thumbnail, or why there is none.
struct Outcome {
    QImage thumbnail;
    QString reason;
};

Outcome makeThumbnail(const QString& picturePath, ThumbnailSize size)
{
    const QFileInfo picture(picturePath);
    if (!picture.exists())
        return {{}, QStringLiteral("Fichier introuvable")};
    // The file as it was before it is read: one changed meanwhile gets a
    // thumbnail already stale, made again when next asked for.
    const FileStamp stamp = stampOf(picture);
    if (picture.isFile())
        if (QImage cached = cachedFor(stamp, size); !cached.isNull())
            return {cached, {}};
    try {
        const int side = int(size);
        const QSize area(side, side);
        // A camera's own preview, where it is large enough, saves decoding the photo.
        QImage thumbnail = cameraPreview(picturePath, area);
        if (thumbnail.isNull())
            thumbnail = loadReducedPicture(picturePath, area);
        if (thumbnail.isNull())
            return {{}, QStringLiteral("Le fichier %1 n'est pas une image valide").arg(picturePath)};
        writeThumbnail(picture, stamp, size, thumbnail);
        return {thumbnail, {}};
    } catch (const text::Error& e) {
        return {{}, toQ(e.what())};
    } catch (const std::bad_alloc&) {
        return {{}, QStringLiteral("Mémoire insuffisante")};
    }
}

} // namespace

QString thumbnailFolder(ThumbnailSize size)
{
    return thumbnailsRoot() + (size == ThumbnailSize::Large ? QStringLiteral("/large") : QStringLiteral("/normal"));
}

QString thumbnailPath(const QString& picturePath, ThumbnailSize size)
{
    return thumbnailPathOf(uriOf(QFileInfo(picturePath)), size);
}

QImage cachedThumbnail(const QString& picturePath, ThumbnailSize size)
{
    const QFileInfo picture(picturePath);
    return picture.isFile() ? cachedFor(stampOf(picture), size) : QImage();
}

void storeThumbnail(const QString& picturePath, ThumbnailSize size, const QImage& thumbnail)
{
    const QFileInfo picture(picturePath);
    writeThumbnail(picture, stampOf(picture), size, thumbnail);
}

// The requests not yet started, served highest priority first, and the
// workers that serve them. Workers use it while the maker waits for them in
// its destructor, so it outlives them.
struct ThumbnailMaker::Queue {
    explicit Queue(ThumbnailSize s) : size(s) { workers.setMaxThreadCount(maxWorkers); }

    // Highest priority first; equal priorities in the order asked.
    using Waiting = std::multimap<int, QString, std::greater<int>>;

    const ThumbnailSize size;
    bool startPosted = false; // used on the maker's thread alone
    std::mutex lock;          // guards what follows, up to `workers`
    Waiting waiting;
    QHash<QString, Waiting::iterator> waitingByPath;
    int running = 0; // workers started and not yet out of requests
    int maxWorkers = QThread::idealThreadCount();
    QThreadPool workers;

    // The next request, taken off the queue; none when there is none left,
    // and the worker asking is then counted out.
    std::optional<QString> next()
    {
        const std::lock_guard<std::mutex> locked(lock);
        if (waiting.empty()) {
            --running;
            return std::nullopt;
        }
        QString path = waiting.begin()->second;
        waitingByPath.remove(path);
        waiting.erase(waiting.begin());
        return path;
    }

    // A worker: makes thumbnails until no request is left, each reported to
    // the maker on its own thread.
    void serve(ThumbnailMaker* maker)
    {
        while (const std::optional<QString> path = next()) {
            const Outcome outcome = makeThumbnail(*path, size);
            QMetaObject::invokeMethod(
                maker,
                [maker, path = *path, outcome] {
                    if (outcome.thumbnail.isNull())
                        emit maker->failed(path, outcome.reason);
                    else
                        emit maker->made(path, outcome.thumbnail);
                },
                Qt::QueuedConnection);
        }
    }

    // Starts workers up to the limit, none more than there are requests.
    void startWorkers(ThumbnailMaker* maker)
    {
        const std::lock_guard<std::mutex> locked(lock);
        while (running < maxWorkers && running < int(waiting.size())) {
            ++running;
            workers.start([this, maker] { serve(maker); });
        }
    }
};

ThumbnailMaker::ThumbnailMaker(ThumbnailSize size, QObject* parent)
    : QObject(parent), queue_(std::make_shared<Queue>(size))
{
}

ThumbnailMaker::~ThumbnailMaker()
{
    cancelWaiting();
    // The workers' reports are posted to this object: those not delivered go
    // with it (QObject's destructor removes its posted events).
    queue_->workers.waitForDone();
}

void ThumbnailMaker::request(const QString& picturePath, int priority)
{
    {
        const std::lock_guard<std::mutex> locked(queue_->lock);
        if (const auto found = queue_->waitingByPath.constFind(picturePath); found != queue_->waitingByPath.cend())
            queue_->waiting.erase(*found);
        queue_->waitingByPath.insert(picturePath, queue_->waiting.emplace(priority, picturePath));
    }
    if (queue_->startPosted)
        return;
    queue_->startPosted = true;
    // Started once the requests of this pass are all in, so that they are
    // ranked together.
    QMetaObject::invokeMethod(
        this,
        [this] {
            queue_->startPosted = false;
            queue_->startWorkers(this);
        },
        Qt::QueuedConnection);
}

void ThumbnailMaker::cancelWaiting()
{
    const std::lock_guard<std::mutex> locked(queue_->lock);
    queue_->waiting.clear();
    queue_->waitingByPath.clear();
}

void ThumbnailMaker::setMaxWorkers(int count)
{
    const std::lock_guard<std::mutex> locked(queue_->lock);
    queue_->maxWorkers = std::max(1, count);
    queue_->workers.setMaxThreadCount(queue_->maxWorkers);
}

} // namespace plat

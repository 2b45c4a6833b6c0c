#include "platform/projection/PicturesAhead.h"

#include <QFileInfo>

namespace plat {

PicturesAhead::~PicturesAhead() { clear(); }

bool PicturesAhead::Entry::isStill(const QString& file) const
{
    if (!picture.valid() || path != file)
        return false;
    const QFileInfo info(file);
    return info.isFile() && info.lastModified() == modified && info.size() == size;
}

void PicturesAhead::prepare(const QString& path, std::optional<QSize> area, qreal pixelRatio)
{
    const QFileInfo info(path);
    if (!info.isFile() || (ahead_.picture.valid() && ahead_.path == path) || kept_.isStill(path))
        return;
    dispose(ahead_);
    ahead_.path = path;
    ahead_.modified = info.lastModified();
    ahead_.size = info.size();
    ++reads_;
    // Fitting a large picture takes as long as reading it: both are done ahead.
    ahead_.picture = std::async(std::launch::async, [path, area, pixelRatio] {
                         PreparedPicture prepared{loadPicture(path), {}};
                         if (area)
                             prepared.fitted = {*area, fittedImage(prepared.picture, *area, true, pixelRatio)};
                         return prepared;
                     }).share();
}

PreparedPicture PicturesAhead::take(const QString& path)
{
    for (Entry* entry : {&ahead_, &kept_})
        if (entry->isStill(path)) {
            Entry taken = std::move(*entry);
            *entry = {};
            return taken.picture.get();
        }
    ++reads_;
    return {loadPicture(path), {}};
}

void PicturesAhead::keep(const QString& path, const PreparedPicture& picture)
{
    dispose(kept_);
    if (picture.picture.isNull())
        return;
    const QFileInfo info(path);
    std::promise<PreparedPicture> ready;
    ready.set_value(picture);
    kept_ = {path, info.lastModified(), info.size(), ready.get_future().share()};
}

void PicturesAhead::dispose(Entry& entry)
{
    if (!entry.picture.valid())
        return;
    // Freeing a large picture takes milliseconds: a worker does it. Waiting
    // here for the one before is waiting for a read ahead that has not ended.
    disposal_ = std::async(std::launch::async, [old = std::move(entry.picture)]() mutable { old = {}; });
    entry = {};
}

void PicturesAhead::clear()
{
    dispose(ahead_);
    dispose(kept_);
    if (disposal_.valid())
        disposal_.wait();
}

} // namespace plat

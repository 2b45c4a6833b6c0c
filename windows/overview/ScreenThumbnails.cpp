/*
 * Serves a show's screens to a Qt view as list rows and gets their pictures from a thumbnail
 * maker. data() reads a row's title and picture path from the show's lines, then looks the path up
 * among the pictures kept and those found unreadable. setRowsInView() requests what is missing;
 * the answers arrive in made() and failed(), which fill those two tables and emit dataChanged.
 * setShow() must be called again after the show changes, because the tag index and the row numbers
 * held here describe the lines as they were. A drop changes nothing here: it only emits
 * moveAsked().
 */
#include "windows/overview/ScreenThumbnails.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>
#include <QMimeData>
#include <algorithm>
#include <vector>

#include "platform/app/Text.h"
#include "platform/pictures/Thumbnails.h"

namespace {

// Priorities: every row in view comes before every row around it, and
// within each, the nearer the top of the view, the sooner.
constexpr int kInView = 2 * show::kMaxScreens;
constexpr int kAround = show::kMaxScreens;

} // namespace

QString ScreenThumbnails::screensMimeType() { return QStringLiteral("application/x-pellicor-screens"); }

// The maker is held by reference and not owned, so it must outlive the calls this model makes to
// it.
ScreenThumbnails::ScreenThumbnails(plat::ThumbnailMaker& maker, Resolver resolve, QObject* parent)
    : QAbstractListModel(parent), maker_(maker), resolve_(std::move(resolve))
{
    connect(&maker_, &plat::ThumbnailMaker::made, this, &ScreenThumbnails::made);
    connect(&maker_, &plat::ThumbnailMaker::failed, this, &ScreenThumbnails::failed);
}

ScreenThumbnails::~ScreenThumbnails() = default;

void ScreenThumbnails::setShow(const show::ShowDocument* show)
{
    beginResetModel();
    maker_.cancelWaiting();
    // The rows listed here use the old numbering; if they stayed, made() and failed() would
    // announce changes for the wrong rows.
    asked_.clear();
    // With no range remembered, the next setRowsInView() asks again even for the same rows instead
    // of returning early.
    firstInView_ = lastInView_ = -1;
    show_ = show;
    tags_ = show ? std::make_unique<show::TagIndex>(show->lines()) : nullptr;
    movable_ = show ? static_cast<int>(show->pictureList().size()) : 0;
    endResetModel();
}

void ScreenThumbnails::forgetThumbnails()
{
    maker_.cancelWaiting();
    asked_.clear();
    kept_.clear();
    unreadable_.clear();
}

int ScreenThumbnails::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !show_ ? 0 : show_->screenCount();
}

ScreenThumbnails::Screen ScreenThumbnails::screen(int row) const
{
    const auto tag = tags_->find(row);
    // A row without a tag gives an empty Screen, so data() names it by its number alone and its
    // state is NoPicture.
    if (!tag)
        return {};
    const show::BlockContent block = show::readBlock(show_->lines(), *tag);
    Screen s{plat::toQ(block.values.title).trimmed(), {}};
    if (!show::trimBlanks(block.values.picture).empty()) {
        const QString path = resolve_(block.values.picture);
        // A relative path left relative (a show never saved) is found from
        // the working folder, as the editor finds it.
        s.picture = QFileInfo(path).absoluteFilePath();
    }
    return s;
}

ScreenThumbnails::State ScreenThumbnails::stateOf(const QString& picture) const
{
    if (picture.isEmpty())
        return NoPicture;
    if (kept_.contains(picture))
        return Shown;
    if (unreadable_.contains(picture))
        return Unreadable;
    // Covers pictures not asked for yet as well as those already requested.
    return Waiting;
}

QVariant ScreenThumbnails::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !show_ || index.row() >= rowCount())
        return {};
    const int number = index.row() + 1; // as the editor's panel numbers screens
    // Answered before the screen is read, so a number costs no parsing.
    if (role == NumberRole)
        return number;
    // Every other role reads the screen from the lines.
    const Screen s = screen(index.row());
    // Row 4 titled "Intro" gives "5 : Intro"; without a title it gives "5".
    const QString named =
        s.title.isEmpty() ? QString::number(number) : QStringLiteral("%1 : %2").arg(number).arg(s.title);
    switch (role) {
    case Qt::DisplayRole: return named;
    case Qt::AccessibleTextRole: return QStringLiteral("Écran %1").arg(named);
    case TitleRole: return s.title;
    case StateRole: return stateOf(s.picture);
    case Qt::DecorationRole: {
        const auto kept = kept_.constFind(s.picture);
        return kept == kept_.constEnd() ? QVariant() : QVariant(kept->thumbnail);
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        switch (stateOf(s.picture)) {
        case NoPicture: return QStringLiteral("Écran sans image");
        // Both arguments go in through one arg() call, so a path that itself contains "%2" is not
        // substituted a second time.
        case Unreadable: return QStringLiteral("%1\n%2").arg(s.picture, unreadable_.value(s.picture));
        default: return s.picture;
        }
    default: return {};
    }
}

Qt::ItemFlags ScreenThumbnails::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    // The invalid index stands for the list itself, which lets a view offer drops between items.
    if (!index.isValid())
        return f | Qt::ItemIsDropEnabled;
    // Only the screens the screen list lists can be reordered: the others
    // have no block, or follow a screen without one.
    if (index.row() < movable_)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList ScreenThumbnails::mimeTypes() const { return {screensMimeType()}; }

QMimeData* ScreenThumbnails::mimeData(const QModelIndexList& indexes) const
{
    QList<int> rows;
    for (const QModelIndex& i : indexes)
        if (flags(i) & Qt::ItemIsDragEnabled)
            rows << i.row();
    // A selection comes in no guaranteed order, while moveAsked promises ascending rows: 7, 3
    // becomes 3, 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << rows;
    auto* data = new QMimeData;
    data->setData(screensMimeType(), bytes);
    return data;
}

bool ScreenThumbnails::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int, const QModelIndex&) const
{
    return data && action == Qt::MoveAction && data->hasFormat(screensMimeType());
}

bool ScreenThumbnails::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                    const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    QList<int> rows;
    QDataStream in(data->data(screensMimeType()));
    in >> rows;
    if (in.status() != QDataStream::Ok)
        return false;
    // remove_if keeps the order of the remaining rows, so they are still ascending.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= movable_; }), rows.end());
    if (rows.isEmpty())
        return false;
    // Dropped on a thumbnail rather than between two: before it.
    int before = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    // `before` counts rows as they stand before the move; rowCount() means after the last screen.
    emit moveAsked(rows, std::clamp(before, 0, rowCount()));
    return true;
}

// ---------------------------------------------------------------- thumbnails

void ScreenThumbnails::setRowsInView(int first, int last)
{
    // The grid signals every scroll, resize and layout, often with the range unchanged; returning
    // here keeps the pending requests.
    if (!show_ || (first == firstInView_ && last == lastInView_))
        return;
    firstInView_ = first;
    lastInView_ = last;
    maker_.cancelWaiting();
    asked_.clear();
    if (first < 0 || last < first)
        return;
    // As many rows again on each side, within what is kept.
    const int around = std::min(last - first + 1, (kKept / 2 - (last - first + 1)) / 2);
    // With 40 rows in view, min(40, (250 - 40) / 2) adds 40 on each side; with 100 it adds 75,
    // making 250 in all. With 300 the result is -25, which max turns into no extra rows.
    const int from = std::max(0, first - std::max(around, 0));
    const int to = std::min(rowCount() - 1, last + std::max(around, 0));
    for (int row = from; row <= to; ++row) {
        const QString picture = screen(row).picture;
        if (picture.isEmpty() || unreadable_.contains(picture))
            continue;
        if (const auto kept = kept_.find(picture); kept != kept_.end()) {
            // keepWithin() measures distance from this row, so it has to follow the picture's
            // latest use.
            kept->row = row;
            continue;
        }
        const bool inView = row >= first && row <= last;
        // With rows 20 to 59 in view, row 25 gets kInView - 5, while rows 17 and 62 both get
        // kAround - 3.
        const int distance = inView ? row - first : row < first ? first - row : row - last;
        auto& rows = asked_[picture];
        // Screens sharing a picture make a single request; the later rows only join the list to be
        // refreshed when it arrives.
        if (rows.isEmpty())
            maker_.request(picture, (inView ? kInView : kAround) - distance);
        rows << row;
    }
}

void ScreenThumbnails::made(const QString& picture, const QImage& thumbnail)
{
    const QList<int> rows = asked_.take(picture);
    // One made after it was no longer wanted is kept all the same, last in line.
    kept_.insert(picture, {QPixmap::fromImage(thumbnail), rows.isEmpty() ? -1 : rows.first()});
    // The 501st thumbnail brings the count down to 400, so the selection in keepWithin() runs once
    // per batch rather than at each new thumbnail.
    if (kept_.size() > kKept)
        keepWithin(kKept * 4 / 5);
    for (int row : rows)
        emit dataChanged(index(row), index(row), {Qt::DecorationRole, StateRole});
}

void ScreenThumbnails::failed(const QString& picture, const QString& reason)
{
    // setRowsInView() skips pictures recorded here, so a failed one is not requested again until
    // forgetThumbnails().
    unreadable_.insert(picture, reason);
    for (int row : asked_.take(picture))
        emit dataChanged(index(row), index(row), {StateRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

// Drops the thumbnails farthest from the rows in view.
void ScreenThumbnails::keepWithin(int most)
{
    // Rows in view are at distance 0. Thumbnails with row -1 get a distance beyond any real row's,
    // so they are dropped first.
    const auto distance = [this](int row) {
        if (row < 0)
            return show::kMaxScreens * 2;
        return row < firstInView_ ? firstInView_ - row : row > lastInView_ ? row - lastInView_ : 0;
    };
    std::vector<std::pair<int, QString>> byDistance;
    byDistance.reserve(static_cast<size_t>(kept_.size()));
    for (auto k = kept_.cbegin(); k != kept_.cend(); ++k)
        byDistance.emplace_back(distance(k->row), k.key());
    // `most` must not exceed the number kept, or this iterator would pass the end; made() calls
    // only when there are more.
    const auto keep = byDistance.begin() + most;
    // A partition is enough: the nearest `most` entries end up before `keep`, in no particular
    // order, without a full sort.
    std::nth_element(byDistance.begin(), keep, byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto k = keep; k != byDistance.end(); ++k)
        kept_.remove(k->second);
}

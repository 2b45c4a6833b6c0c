#pragma once
// The screens of a show as a list of thumbnails, for the overview. The rows
// are read from the show's lines when the view asks for them, never copied,
// so that a show of 10,000 screens opens at once. The thumbnails of the rows
// in view are asked of a ThumbnailMaker, those in view first; a few hundred
// are kept, those farthest from view dropped first.
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/show/ShowDocument.h"
#include "core/show/ShowLines.h"

namespace plat {
class ThumbnailMaker;
}

class ScreenThumbnails : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NumberRole = Qt::UserRole, TitleRole, StateRole };
    enum State { Waiting, Shown, NoPicture, Unreadable };
    // Where a picture path stored in the show is found on the disk.
    using Resolver = std::function<QString(const std::string& storedPath)>;
    // The MIME type of dragged screens: their rows, for this model only.
    static QString screensMimeType();
    // How many thumbnails are kept at most.
    static constexpr int kKept = 500;

    ScreenThumbnails(plat::ThumbnailMaker& maker, Resolver resolve, QObject* parent = nullptr);
    ~ScreenThumbnails() override;

    // Reads the show again (after it changed); nullptr: no show, no rows.
    // Thumbnails kept stay, as they belong to pictures, not to rows.
    void setShow(const show::ShowDocument* show);
    // Forgets the thumbnails and the pictures found unreadable.
    void forgetThumbnails();

    // The rows on screen: their thumbnails are asked for, and those of the
    // rows around them, in view first; whatever was waiting is dropped.
    void setRowsInView(int first, int last);
    int thumbnailsKept() const { return static_cast<int>(kept_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // Asks (moveAsked) for the dragged screens to go before `row`.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // The screens `rows` (ascending) dropped before screen `before`.
    void moveAsked(const QList<int>& rows, int before);

private:
    struct Screen {
        QString title;
        QString picture; // resolved, absolute; empty: the screen has no picture
    };
    struct Kept {
        QPixmap thumbnail;
        int row; // the row it was last wanted for
    };
    Screen screen(int row) const;
    State stateOf(const QString& picture) const;
    void made(const QString& picture, const QImage& thumbnail);
    void failed(const QString& picture, const QString& reason);
    void keepWithin(int most);

    plat::ThumbnailMaker& maker_;
    Resolver resolve_;
    const show::ShowDocument* show_ = nullptr;
    std::unique_ptr<show::TagIndex> tags_;
    // The screens the reorder can move (those the screen list lists).
    int movable_ = 0;
    QHash<QString, Kept> kept_;
    QHash<QString, QString> unreadable_; // picture -> reason
    QHash<QString, QList<int>> asked_;   // picture -> rows waiting for it
    int firstInView_ = -1, lastInView_ = -1;
};

// Thumbnails: the desktop's shared cache (names, keys, freshness, what
// another program wrote), and the maker's workers (formats, failures,
// priorities, a maker destroyed while it works).
#include "platform/pictures/Thumbnails.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "tests/support/ExifJpeg.h"

using plat::ThumbnailSize;

namespace {

// Checks the thumbnail cache and its maker with real files: a test writes or copies a picture,
// asks a maker for it, then looks at the image reported by signal and at the PNG left in the
// cache. Every test has a cache folder of its own, because the fixture class points XDG_CACHE_HOME
// at a temporary directory before the test body runs. makeAll drives a maker: it connects to made
// and failed, sends the requests, then runs the event loop until as many reports as requests have
// come. Synthetic pictures with known colours show which source a thumbnail came from and which
// way up it is.
QString fixture(const char* name) { return QStringLiteral(PELLICOR_FIXTURES "/") + QLatin1String(name); }

// A picture of some size, with content that shows its orientation.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red grows to the right and green downwards; at width 1000 the last column has 255 * 999 /
    // 1000 = 254.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(255 * x / width, 255 * y / height, 128));
    return image;
}

// Four quarters, red and green above blue and yellow, at `light` of 255: a
// camera's preview of the photo at full light is told from the photo itself
// at half light.
QImage quarters(int width, int height, int light)
{
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(light, 0, 0), qRgb(0, light, 0), qRgb(0, 0, light), qRgb(light, light, 0)};
    // Integer division gives row 0 or 1 and column 0 or 1, so the index is row * 2 + column: in
    // 640 x 480, pixel (400, 100) has row 0 and column 800 / 640 = 1, hence green.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(y * 2 / height) * 2 + x * 2 / width]);
    return image;
}

// Encodes in memory, as a std::string that can be spliced with Exif segments or be embedded in one
// as the preview. Quality 95 keeps the flat colours close enough for near().
std::string jpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG", 95));
    return bytes.toStdString();
}

// The colours at the middle of the four quarters of a picture.
std::vector<QRgb> quarterColours(const QImage& image)
{
    // Samples at a quarter and three quarters of each side, far from the borders where scaling and
    // JPEG mix colours. The order is that of the table in quarters(): in 128 x 96 the points are
    // (32, 24), (96, 24), (32, 72) and (96, 72).
    std::vector<QRgb> colours;
    for (const auto& [x, y] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}})
        colours.push_back(image.pixel(image.width() * x / 4, image.height() * y / 4));
    return colours;
}

// Whether two colours are the same within what JPEG and scaling change.
bool near(QRgb seen, QRgb expected)
{
    // Each channel may differ by at most 23, while full and half light are 127 apart (255 against
    // 128), so the tolerance cannot confuse a photo with its preview. Alpha is not compared.
    return std::abs(qRed(seen) - qRed(expected)) < 24 && std::abs(qGreen(seen) - qGreen(expected)) < 24
           && std::abs(qBlue(seen) - qBlue(expected)) < 24;
}

// Division rounds down, so 255 becomes 127 where the previews are drawn at 128; near() absorbs
// that difference of one.
QRgb halved(QRgb colour) { return qRgb(qRed(colour) / 2, qGreen(colour) / 2, qBlue(colour) / 2); }

// The outcome of one request: made fills the thumbnail and leaves the reason empty, failed does
// the reverse. With both empty, no report came at all.
struct Report {
    QImage thumbnail;
    QString reason; // when it failed
};

// Each test has a cache of its own, in XDG_CACHE_HOME, given back after.
struct ThumbnailsTest : ::testing::Test {
    QTemporaryDir cache;
    QTemporaryDir pictures;
    // Kept apart from the value, because a variable set to nothing and a variable not set must be
    // put back differently.
    const bool hadCacheHome = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    const QByteArray oldCacheHome = qgetenv("XDG_CACHE_HOME");

    // The members are initialised before this body runs, so the old value has been read and the
    // temporary folder exists when the variable is overwritten.
    ThumbnailsTest() { qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path())); }
    // Restoring here also covers tests that change the variable again themselves and tests that
    // stop early at an ASSERT.
    ~ThumbnailsTest() override
    {
        if (hadCacheHome)
            qputenv("XDG_CACHE_HOME", oldCacheHome);
        else
            qunsetenv("XDG_CACHE_HOME");
    }

    // A copy has a path, and therefore a cache entry, of its own. QFile::copy does not overwrite,
    // so a name can be used only once in a test.
    QString copied(const QString& from, const QString& name) const
    {
        const QString path = pictures.filePath(name);
        EXPECT_TRUE(QFile::copy(from, path));
        return path;
    }
    // The file is closed when it goes out of scope on return, so the bytes are flushed before a
    // maker is given the path.
    QString written(const std::string& bytes, const QString& name) const
    {
        const QString path = pictures.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path;
    }
    // The extension in the name chooses the format written.
    QString saved(const QImage& image, const QString& name) const
    {
        const QString path = pictures.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Asks for every picture and waits for every report, kept in the order
    // they came.
    static std::vector<std::pair<QString, Report>> makeAll(plat::ThumbnailMaker& maker,
                                                           const std::vector<std::pair<QString, int>>& requests)
    {
        std::vector<std::pair<QString, Report>> reports;
        // Connected before the first request, so that no report can be missed.
        const QMetaObject::Connection made = QObject::connect(&maker, &plat::ThumbnailMaker::made,
                                                              [&reports](const QString& path, const QImage& thumbnail) {
                                                                  reports.push_back({path, {thumbnail, {}}});
                                                              });
        const QMetaObject::Connection failed = QObject::connect(&maker, &plat::ThumbnailMaker::failed,
                                                                [&reports](const QString& path, const QString& reason) {
                                                                    reports.push_back({path, {{}, reason}});
                                                                });
        for (const auto& [path, priority] : requests)
            maker.request(path, priority);
        // Successes and failures count alike, so a picture that fails does not hold up the wait.
        // After 60 seconds the expectation fails but the reports received so far are still
        // returned, which is why callers check the count or test for an empty list.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() >= requests.size(); }, 60000));
        // The lambdas refer to the local vector, and the maker belongs to the caller and outlives
        // this call: a later signal must not reach them.
        QObject::disconnect(made);
        QObject::disconnect(failed);
        return reports;
    }
    // Uses a new maker each time, so only the cache on disk can carry anything from one call to
    // the next. If no report came, the result holds a null image, whose size of 0 x 0 fails the
    // callers' size checks.
    static Report makeOne(const QString& path)
    {
        plat::ThumbnailMaker maker(ThumbnailSize::Normal);
        const auto reports = makeAll(maker, {{path, 0}});
        return reports.empty() ? Report{} : reports.front().second;
    }
};

TEST_F(ThumbnailsTest, CacheFilesAreNamedAsTheDesktopNamesThem)
{
    EXPECT_EQ(plat::thumbnailFolder(ThumbnailSize::Normal), cache.path() + QStringLiteral("/thumbnails/normal"));
    EXPECT_EQ(plat::thumbnailFolder(ThumbnailSize::Large), cache.path() + QStringLiteral("/thumbnails/large"));
    // The MD5 of "file:///home/jens/photos/me.png", and of
    // "file:///tmp/a%20b/%C3%A9t%C3%A9.jpg" (spaces and accents percent-encoded).
    EXPECT_EQ(plat::thumbnailPath(QStringLiteral("/home/jens/photos/me.png"), ThumbnailSize::Normal),
              cache.path() + QStringLiteral("/thumbnails/normal/c6ee772d9e49320e97ec29a7eb5b1697.png"));
    EXPECT_EQ(plat::thumbnailPath(QStringLiteral("/tmp/a b/été.jpg"), ThumbnailSize::Large),
              cache.path() + QStringLiteral("/thumbnails/large/03513db3745369ca438f576c1ac7acea.png"));
    // A relative XDG_CACHE_HOME is not one: the cache is then in ~/.cache.
    qputenv("XDG_CACHE_HOME", "relative/cache");
    // The variable was changed in the middle of the test, so this holds only if the folder is
    // worked out anew at each call.
    EXPECT_EQ(plat::thumbnailFolder(ThumbnailSize::Normal),
              QDir::homePath() + QStringLiteral("/.cache/thumbnails/normal"));
}

TEST_F(ThumbnailsTest, AThumbnailMadeIsWrittenWithItsKeysAndReadBack)
{
    const QString picture = saved(gradient(1000, 750), QStringLiteral("photo.jpg"));
    const Report report = makeOne(picture);
    ASSERT_EQ(report.reason, QString());
    // The longer side is brought to 128 and the other follows: 750 * 128 / 1000 = 96.
    EXPECT_EQ(report.thumbnail.size(), QSize(128, 96));

    const QString file = plat::thumbnailPath(picture, ThumbnailSize::Normal);
    QImageReader reader(file, "png");
    const QImage written = reader.read();
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(128, 96));
    // Plain concatenation is enough here because the temporary path and the name have no
    // characters to percent-encode.
    EXPECT_EQ(written.text(QStringLiteral("Thumb::URI")), QStringLiteral("file://") + picture);
    // The time is stored as decimal text in whole seconds since the epoch.
    EXPECT_EQ(written.text(QStringLiteral("Thumb::MTime")),
              QString::number(QFileInfo(picture).lastModified().toSecsSinceEpoch()));
    EXPECT_EQ(written.text(QStringLiteral("Thumb::Size")), QString::number(QFileInfo(picture).size()));
    EXPECT_EQ(written.text(QStringLiteral("Software")), QStringLiteral("Pellicor"));
    // Private to the user, and nothing left beside it.
    const auto ownerGroupOthers = [](const QString& path) { return QFileInfo(path).permissions() & 0x7077; };
    // The mask 0x7077 keeps Qt's owner, group and others digits and drops 0x0700, which describes
    // the current user. Equality with the owner flags alone therefore also proves that group and
    // others have no access.
    EXPECT_EQ(ownerGroupOthers(file), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ownerGroupOthers(plat::thumbnailFolder(ThumbnailSize::Normal)),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ownerGroupOthers(cache.path() + QStringLiteral("/thumbnails")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(plat::thumbnailFolder(ThumbnailSize::Normal)).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(plat::cachedThumbnail(picture, ThumbnailSize::Normal).size(), QSize(128, 96));

    // The large one is a file of its own.
    plat::ThumbnailMaker large(ThumbnailSize::Large);
    const auto reports = makeAll(large, {{picture, 0}});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().second.thumbnail.size(), QSize(256, 192));
    EXPECT_EQ(plat::cachedThumbnail(picture, ThumbnailSize::Large).size(), QSize(256, 192));
    // Making the large thumbnail must not have replaced the normal one.
    EXPECT_EQ(plat::cachedThumbnail(picture, ThumbnailSize::Normal).size(), QSize(128, 96));
}

// What another program wrote is used as it is when it names the file as it
// is now, and made again over it when it does not.
TEST_F(ThumbnailsTest, ACachedThumbnailIsUsedOnlyWhenItIsOfTheFileAsItIsNow)
{
    // uriSuffix is added to the URI stored in the thumbnail and mtimeShift, in seconds, to the
    // stored time; either one makes the entry disagree with the picture on disk.
    struct Case {
        const char* name;
        const char* uriSuffix;
        qint64 mtimeShift;
        bool used;
    };
    // clang-format off
    const Case cases[] = {
        {"of the file", "", 0, true},
        {"of an older file", "", -1, false},
        {"of another file", ".old", 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name becomes the file name ("of the file" gives of-the-file.png), so each
        // case has its own picture and cache entry.
        const QString picture =
            copied(fixture("photo-40x30.png"),
                   QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".png"));
        // A 40 x 30 picture cannot give a 7 x 5 thumbnail, so the size alone tells whether this
        // image was used or a new one was made.
        QImage foreign(7, 5, QImage::Format_RGB32);
        foreign.fill(Qt::blue);
        foreign.setText(QStringLiteral("Thumb::URI"), QStringLiteral("file://") + picture + QLatin1String(c.uriSuffix));
        foreign.setText(QStringLiteral("Thumb::MTime"),
                        QString::number(QFileInfo(picture).lastModified().toSecsSinceEpoch() + c.mtimeShift));
        // No Thumb::Size is written, so the first case also requires that an entry without that
        // key be accepted.
        foreign.setText(QStringLiteral("Software"), QStringLiteral("Gestionnaire de fichiers"));
        // Saving an image does not create missing folders, and no maker has run yet for the first
        // case.
        ASSERT_TRUE(QDir().mkpath(plat::thumbnailFolder(ThumbnailSize::Normal)));
        ASSERT_TRUE(foreign.save(plat::thumbnailPath(picture, ThumbnailSize::Normal), "PNG"));

        const Report report = makeOne(picture);
        EXPECT_EQ(report.thumbnail.size(), c.used ? QSize(7, 5) : QSize(40, 30));
        const QImage cached = plat::cachedThumbnail(picture, ThumbnailSize::Normal);
        EXPECT_EQ(cached.size(), c.used ? QSize(7, 5) : QSize(40, 30));
        // The Software text shows who wrote the file now in the cache: a stale entry must have
        // been replaced on disk, not merely ignored.
        EXPECT_EQ(cached.text(QStringLiteral("Software")),
                  c.used ? QStringLiteral("Gestionnaire de fichiers") : QStringLiteral("Pellicor"));
    }
}

TEST_F(ThumbnailsTest, EveryKindOfPictureGivesAThumbnailOfItsShapeNoLargerThanItsSize)
{
    // Keyed by path, so that each report finds its expected size whatever order the workers finish
    // in. The 30000 x 20000 metafile shows the rounding: 128 * 20000 / 30000 = 85.3, hence 85.
    const std::map<QString, QSize> expected = {
        {saved(gradient(1000, 750), QStringLiteral("landscape.jpg")), {128, 96}},
        {saved(gradient(600, 800), QStringLiteral("portrait.png")), {96, 128}},
        {fixture("photo-40x30.jpg"), {40, 30}}, // smaller than the size: left as it is
        {fixture("photo-exif-rotated.jpg"), {30, 40}},
        {fixture("bitmap-40x30.bmp"), {40, 30}},
        {fixture("icon-16-then-48.ico"), {16, 16}},
        {fixture("rectangle.wmf"), {40, 30}},
        {fixture("wmf-30000x20000.wmf"), {128, 85}},
        {fixture("rectangle.emf"), {40, 30}},
        {fixture("wmf-accented-text.wmf"), {128, 23}}, // text drawn off the interface thread
        {fixture("emf-unicode-text.emf"), {128, 41}},
        {fixture("drawing-40x30.svg"), {40, 30}},
        {fixture("photo-40x30.webp"), {40, 30}},
    };
    plat::ThumbnailMaker maker(ThumbnailSize::Normal);
    std::vector<std::pair<QString, int>> requests;
    for (const auto& [path, size] : expected)
        requests.push_back({path, 0});
    for (const auto& [path, report] : makeAll(maker, requests)) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(report.reason, QString());
        EXPECT_EQ(report.thumbnail.size(), expected.at(path));
    }
    // The photo's orientation tag is followed: its red left half is on top.
    const QImage turned = plat::cachedThumbnail(fixture("photo-exif-rotated.jpg"), ThumbnailSize::Normal);
    ASSERT_FALSE(turned.isNull());
    // The thumbnail is 30 wide and 40 high, so this point is halfway across and near the top; a
    // turn the wrong way would have put the red half at the bottom.
    EXPECT_GT(qRed(turned.pixel(15, 5)), 200);
}

// A camera's preview stands for its photo, turned the way the photo's
// orientation tag says: the same thumbnail as the photo decoded, at the
// preview's half light.
TEST_F(ThumbnailsTest, ACamerasPreviewIsTheThumbnailTurnedAsThePhotoIs)
{
    const std::string photo = jpegOf(quarters(640, 480, 255));
    // The same 4:3 shape as the photo, and larger than the 128 of the normal size, so nothing
    // disqualifies this preview.
    const std::string preview = jpegOf(quarters(160, 120, 128));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        // The first field alternates with the orientation, so each of its two values is tried with
        // four orientations.
        const QString withPreview =
            written(exiftest::withSegment(photo, exiftest::exifSegment({orientation % 2 == 0, orientation, preview})),
                    QStringLiteral("camera-%1.jpg").arg(orientation));
        // With an empty preview only the photo itself can be decoded, which gives the reference
        // for the same orientation.
        const QString without = written(exiftest::withSegment(photo, exiftest::exifSegment({false, orientation, {}})),
                                        QStringLiteral("photo-%1.JPEG").arg(orientation));
        const QImage fromPreview = makeOne(withPreview).thumbnail;
        const QImage decoded = makeOne(without).thumbnail;
        // Orientations 5 to 8 exchange width and height, so 640 x 480 gives 96 x 128 instead of
        // 128 x 96.
        ASSERT_EQ(fromPreview.size(), orientation >= 5 ? QSize(96, 128) : QSize(128, 96));
        ASSERT_EQ(decoded.size(), fromPreview.size());
        // The reference is at full light, so halving it gives about 127, against 128 from the
        // preview. Had the preview been ignored, the lit channels would be near 255 and the
        // comparison would fail.
        const std::vector<QRgb> seen = quarterColours(fromPreview), expected = quarterColours(decoded);
        for (size_t quarter = 0; quarter < seen.size(); ++quarter)
            EXPECT_TRUE(near(seen[quarter], halved(expected[quarter]))) << "quarter " << quarter;
        // Cached with the keys that tie it to the file.
        EXPECT_EQ(plat::cachedThumbnail(withPreview, ThumbnailSize::Normal).size(), fromPreview.size());
    }
}

// The photo itself is decoded whenever its preview cannot stand for it.
TEST_F(ThumbnailsTest, APreviewTooSmallOfAnotherShapeOrDamagedIsPassedOver)
{
    const std::string photo = jpegOf(quarters(640, 480, 255));
    const std::string unreadable = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x78\x00\xA0\x03", 12)
                                   + std::string(9, '\x11') + "\xFF\xDA\x00\x02" + std::string(64, '\x5A') + "\xFF\xD9";
    // Two previews lack pixels: 80 across for a thumbnail of 128, and 160 for one of 256. The one
    // of another shape is 4:3 in a 3:2 photo, whose thumbnail is 400 * 128 / 600 = 85 high where
    // the preview would give 96.
    struct Case {
        const char* name;
        std::string file;
        ThumbnailSize size;
        QSize expected;
    };
    // clang-format off
    const Case cases[] = {
        {"too small", exiftest::withSegment(photo, exiftest::exifSegment({false, 1, jpegOf(quarters(80, 60, 128))})),
         ThumbnailSize::Normal, {128, 96}},
        {"of another shape", exiftest::withSegment(jpegOf(quarters(600, 400, 255)), exiftest::exifSegment({false, 1, jpegOf(quarters(160, 120, 128))})),
         ThumbnailSize::Normal, {128, 85}},
        {"damaged", exiftest::withSegment(photo, exiftest::exifSegment({false, 1, unreadable})), ThumbnailSize::Normal, {128, 96}},
        {"for the large size", exiftest::withSegment(photo, exiftest::exifSegment({false, 1, jpegOf(quarters(160, 120, 128))})),
         ThumbnailSize::Large, {256, 192}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ThumbnailMaker maker(c.size);
        const auto reports =
            makeAll(maker, {{written(c.file, QString::fromLatin1(c.name) + QStringLiteral(".jpg")), 0}});
        ASSERT_EQ(reports.size(), 1u);
        const QImage thumbnail = reports.front().second.thumbnail;
        // Asserted before any colour is read, since a null image has no pixels to sample.
        ASSERT_EQ(thumbnail.size(), c.expected);
        // The first quarter is red at 255 in the photo and at 128 in the previews drawn by
        // quarters(), so this tells which of the two was used.
        EXPECT_TRUE(near(quarterColours(thumbnail).front(), qRgb(255, 0, 0)));
    }
}

TEST_F(ThumbnailsTest, APictureThatCannotBeReadFailsWithItsReasonAndLeavesTheCacheAlone)
{
    // The content is a valid PNG: only the extension makes it fail.
    const QString unknown = copied(fixture("photo-40x30.png"), QStringLiteral("photo.xyz"));
    // The truncated bitmap appears twice, as cut.bmp and as not-a-photo.jpg, with a different
    // message for each: the extension decides which one is given. Messages are compared whole,
    // with the path in them.
    const std::map<QString, QString> reasons = {
        {pictures.filePath(QStringLiteral("absent.jpg")), QStringLiteral("Fichier introuvable")},
        {copied(fixture("bitmap-truncated.bmp"), QStringLiteral("cut.bmp")),
         QStringLiteral("Le fichier %1 n'est pas une image bitmap valide")
             .arg(pictures.filePath(QStringLiteral("cut.bmp")))},
        {copied(fixture("wmf-truncated.wmf"), QStringLiteral("cut.wmf")),
         QStringLiteral("Le fichier %1 n'est pas un métafichier valide")
             .arg(pictures.filePath(QStringLiteral("cut.wmf")))},
        {copied(fixture("bitmap-truncated.bmp"), QStringLiteral("not-a-photo.jpg")),
         QStringLiteral("Le fichier %1 n'est pas une image valide")
             .arg(pictures.filePath(QStringLiteral("not-a-photo.jpg")))},
        {unknown, QStringLiteral("Extension de fichier graphique inconnue (.xyz)")},
    };
    plat::ThumbnailMaker maker(ThumbnailSize::Large);
    std::vector<std::pair<QString, int>> requests;
    for (const auto& [path, reason] : reasons)
        requests.push_back({path, 0});
    for (const auto& [path, report] : makeAll(maker, requests)) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(report.thumbnail.isNull());
        EXPECT_EQ(report.reason, reasons.at(path));
    }
    // The cache started empty, so even the folder must not have been created for pictures that
    // failed.
    EXPECT_FALSE(QFileInfo::exists(plat::thumbnailFolder(ThumbnailSize::Large)));
}

TEST_F(ThumbnailsTest, TheCacheIsOnlyAHelp)
{
    // The thumbnails of the cache's own pictures are not written in it.
    ASSERT_TRUE(QDir().mkpath(plat::thumbnailFolder(ThumbnailSize::Normal)));
    const QString inside = plat::thumbnailFolder(ThumbnailSize::Normal) + QStringLiteral("/photo.png");
    ASSERT_TRUE(QFile::copy(fixture("photo-40x30.png"), inside));
    // The thumbnail is still made and reported; the next check shows that it was not stored.
    EXPECT_EQ(makeOne(inside).thumbnail.size(), QSize(40, 30));
    EXPECT_EQ(QDir(plat::thumbnailFolder(ThumbnailSize::Normal)).entryList(QDir::Files),
              QStringList{QStringLiteral("photo.png")});
    // A cache that cannot be written to: thumbnails are made all the same.
    const QString blocked = copied(fixture("photo-40x30.png"), QStringLiteral("not-a-folder"));
    // The cache home is now an ordinary file, under which no folder can be created, whatever
    // rights the user running the tests has.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocked));
    EXPECT_EQ(makeOne(fixture("bitmap-40x30.bmp")).thumbnail.size(), QSize(40, 30));
}

TEST_F(ThumbnailsTest, RequestsAreServedHighestPriorityFirstAndWaitingOnesCanBeDropped)
{
    plat::ThumbnailMaker maker(ThumbnailSize::Normal);
    // With a single worker, the order of the reports is the order in which the requests were taken
    // up.
    maker.setMaxWorkers(1);
    std::vector<QString> order;
    QObject::connect(&maker, &plat::ThumbnailMaker::made, [&order](const QString& path) { order.push_back(path); });
    std::vector<QString> paths;
    for (int i = 0; i < 6; ++i)
        paths.push_back(copied(fixture("photo-40x30.png"), QStringLiteral("%1.png").arg(i)));

    // Dropped before any was started: never made.
    maker.request(paths[5], 7);
    // Counts on paths[5] still waiting at this point, so request() must not start a picture at
    // once.
    maker.cancelWaiting();
    maker.request(paths[0], 1);
    maker.request(paths[1], 5);
    maker.request(paths[2], 3);
    maker.request(paths[3], 4);
    maker.request(paths[4], 2);
    maker.request(paths[0], 9); // asked again, higher: moved up, not made twice
    maker.request(paths[3], 0); // and lower
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() >= 5; }, 60000));
    // Leaves time for a sixth report, from the dropped request or from paths[0] made twice, to
    // arrive and spoil the comparison.
    QTest::qWait(100);
    // The last priority asked for each path counts: 9 for paths[0], 5 for paths[1], 3 for
    // paths[2], 2 for paths[4] and 0 for paths[3]. With its 7, paths[5] would have come second.
    EXPECT_EQ(order, (std::vector<QString>{paths[0], paths[1], paths[2], paths[4], paths[3]}));
}

TEST_F(ThumbnailsTest, AMakerDestroyedWhileItWorksWaitsForItsWorkers)
{
    const QString photo = saved(gradient(2000, 1500), QStringLiteral("large.jpg"));
    // Held by pointer so that the test chooses the moment of destruction.
    auto maker = std::make_unique<plat::ThumbnailMaker>(ThumbnailSize::Large);
    int reported = 0;
    QObject::connect(maker.get(), &plat::ThumbnailMaker::made, [&reported] { ++reported; });
    // Twelve distinct paths make twelve separate jobs, each on a 2000 x 1500 photo, so that work
    // is likely to remain when the first report arrives.
    for (int i = 0; i < 12; ++i)
        maker->request(copied(photo, QStringLiteral("copy-%1.jpg").arg(i)), i);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported > 0; }, 60000));
    maker.reset(); // while others are being made, waiting, or reported and not yet delivered
    // Keeps the event loop running after the maker is gone, so that a late delivery or a worker
    // still using it would show as a crash. No expectation follows: getting through is the result.
    QTest::qWait(100);
}

} // namespace

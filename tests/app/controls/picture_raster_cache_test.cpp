/*
 * Checks that vector pictures drawn by ImageItem are kept as pixel entries on disk and drawn from
 * there later. An item draws the vectors first, then the raster is made and written off the
 * thread, so the tests let events run and wait for the writes before they look. A key holds name,
 * source, pixel size, ratio and picture size; an entry that is damaged, or made for another
 * source, size or ratio, is ignored and replaced.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/picture_raster_cache.h"
#include "lib_base/widgets/vector_picture.h"

namespace {

// The two kinds the start page keeps: a background filling its box and a picture fitted in it.
struct KeptPicture {
    const char* path;
    QSize box;
    BoxFit fit;
};
const KeptPicture kKeptPictures[] = {
    {"assets/image/windows/common_bg_homepage@3x.png", {600, 375}, BoxFit::fill},
    {"assets/image/windows/launchscreen_brand@3x.png", {407, 101}, BoxFit::contain},
};
// An entry is this many bytes plus four per pixel, with no padding between rows: 407 x 101 gives
// 80 + 164428 = 164508 bytes.
constexpr qint64 kEntryHeaderSize = 80;

// Linux lists the libraries mapped into the process in this file; where it cannot be opened the
// answer is false.
bool svgModuleMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libsvg_picture");
}

QImage keptCaseShown(const KeptPicture& picture, PictureRasterCache& cache) {
    ImageItem::Options look;
    look.width = picture.box.width();
    look.height = picture.box.height();
    look.fit = picture.fit;
    look.drawnEachPaint = true;  // as the start page draws them until they are kept
    look.rasterCache = &cache;
    ImageItem item(QString::fromLatin1(picture.path), look);
    // QImage equality also compares the format, so the grab is brought to the one solidRaster
    // uses.
    QImage shown = item.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The raster is made after the paint, and its entry written off the thread.
    QCoreApplication::processEvents();
    cache.waitForWrites();
    return shown;
}

// Builds the key an item of this box would use at ratio 1. Getting the view box parses the
// vectors, which loads the SVG module, so a test that looks for that module must build its key by
// hand.
PictureRasterCache::Key keptCaseKey(const KeptPicture& picture) {
    QFile vectors(assetResourcePath(QString::fromLatin1(picture.path)));
    EXPECT_TRUE(vectors.open(QIODevice::ReadOnly));
    const QByteArray source = vectors.readAll();
    return {QString::fromLatin1(picture.path), source, picture.box, 1.0,
            VectorPicture(source).viewBox().size()};
}

// A red picture on screen shows that the entry was drawn and not the vectors.
QImage solidRaster(QSize size) {
    QImage raster(size, QImage::Format_ARGB32_Premultiplied);
    raster.fill(Qt::red);
    return raster;
}

}  // namespace

TEST(PictureRasterCacheTest, AKeptRasterDrawsTheSamePixelsAsTheVectors) {
    for (const KeptPicture& picture : kKeptPictures) {
        SCOPED_TRACE(picture.path);
        QTemporaryDir folder;
        PictureRasterCache cache(folder.path());
        const QImage fromVectors = keptCaseShown(picture, cache);
        const QImage kept = cache.find(keptCaseKey(picture));
        ASSERT_FALSE(kept.isNull());
        EXPECT_EQ(kept.size(), picture.box);
        EXPECT_EQ(keptCaseShown(picture, cache), fromVectors);
    }
}

TEST(PictureRasterCacheTest, AStartDrawsWhatTheEntryHoldsWithoutParsingTheVectors) {
    const KeptPicture& picture = kKeptPictures[1];
    QTemporaryDir folder;
    PictureRasterCache cache(folder.path());
    // The brand's own size, written as its first start keeps it: parsing it here would load
    // the SVG module.
    QFile vectors(assetResourcePath(QString::fromLatin1(picture.path)));
    ASSERT_TRUE(vectors.open(QIODevice::ReadOnly));
    const PictureRasterCache::Key key{QString::fromLatin1(picture.path), vectors.readAll(),
                                      picture.box, 1.0, QSizeF(203.5, 50)};
    cache.store(key, solidRaster(picture.box));
    cache.waitForWrites();
    const bool mappedBefore = svgModuleMapped();
    EXPECT_EQ(cache.keptPictureSize(key.name, key.source), key.pictureSize);

    const QImage shown = keptCaseShown(picture, cache);
    EXPECT_EQ(shown, solidRaster(picture.box));
    // Run alone, as ctest runs each test, the module would be there only if the item parsed.
    if (!mappedBefore) {
        EXPECT_FALSE(svgModuleMapped());
    }
}

TEST(PictureRasterCacheTest, APictureWithoutAnEntryOfItsSourceHasNoKeptSize) {
    const KeptPicture& picture = kKeptPictures[1];
    QTemporaryDir folder;
    PictureRasterCache cache(folder.path());
    const PictureRasterCache::Key key = keptCaseKey(picture);
    EXPECT_EQ(cache.keptPictureSize(key.name, key.source), std::nullopt);
    cache.store(key, solidRaster(picture.box));
    cache.waitForWrites();
    // One more space makes another source, so an edited picture does not get the size of its old
    // entry.
    EXPECT_EQ(cache.keptPictureSize(key.name, key.source + ' '), std::nullopt);
    EXPECT_EQ(cache.keptPictureSize(key.name, key.source), key.pictureSize);
    QFile entry(cache.entryPath(key));
    ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
    // A file one byte short no longer gives even the picture size, though its header is whole.
    entry.resize(entry.size() - 1);
    EXPECT_EQ(cache.keptPictureSize(key.name, key.source), std::nullopt);
}

TEST(PictureRasterCacheTest, AnEntryNotMadeForThePictureIsRasterisedAgainAndReplacedWhole) {
    const KeptPicture& picture = kKeptPictures[1];
    const PictureRasterCache::Key key = keptCaseKey(picture);
    // Writes a valid red entry first and then spoils the file. ASSERT_TRUE returns from the lambda
    // alone, which is why it must return void.
    const auto edited = [](const std::function<void(QFile&)>& edit) {
        return [edit](PictureRasterCache& cache, const PictureRasterCache::Key& key) {
            cache.store(key, solidRaster(key.pixels));
            cache.waitForWrites();
            QFile entry(cache.entryPath(key));
            ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
            edit(entry);
        };
    };
    // Keeps a sound entry for a key that differs in one part, which must not serve the original
    // key. The raster takes the changed size, 408 x 101 in the size case.
    const auto keptFor = [](const std::function<void(PictureRasterCache::Key&)>& change) {
        return [change](PictureRasterCache& cache, const PictureRasterCache::Key& key) {
            PictureRasterCache::Key other = key;
            change(other);
            cache.store(other, solidRaster(other.pixels));
            cache.waitForWrites();
        };
    };
    const struct {
        const char* name;
        std::function<void(PictureRasterCache&, const PictureRasterCache::Key&)> prepare;
    } cases[] = {
        {"short", edited([](QFile& entry) { entry.resize(entry.size() - 1); })},
        {"only its header", edited([](QFile& entry) { entry.resize(kEntryHeaderSize); })},
        {"longer", edited([](QFile& entry) {
             // Opened for reading and writing, the file stands at position 0; without the seek the
             // x would overwrite the first byte, as the damaged header case does on purpose.
             entry.seek(entry.size());
             entry.write("x");
         })},
        {"damaged header", edited([](QFile& entry) { entry.write("X"); })},
        {"empty", edited([](QFile& entry) { entry.resize(0); })},
        {"another size", keptFor([](PictureRasterCache::Key& k) { k.pixels += QSize(1, 0); })},
        {"another ratio", keptFor([](PictureRasterCache::Key& k) { k.devicePixelRatio = 2; })},
        {"another source", keptFor([](PictureRasterCache::Key& k) { k.source += ' '; })},
    };
    QTemporaryDir fresh;
    PictureRasterCache freshCache(fresh.path());
    const QImage fromVectors = keptCaseShown(picture, freshCache);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        PictureRasterCache cache(folder.path());
        c.prepare(cache, key);
        // The miss must be seen before the item draws, since drawing puts a good entry in place.
        EXPECT_TRUE(cache.find(key).isNull());
        EXPECT_EQ(keptCaseShown(picture, cache), fromVectors);
        const QImage replaced = cache.find(key);
        EXPECT_EQ(replaced.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  freshCache.find(key));
        // Catches an entry written over the old one instead of replacing it: the longer file would
        // keep its extra byte.
        EXPECT_EQ(QFileInfo(cache.entryPath(key)).size(),
                  kEntryHeaderSize + qint64(picture.box.width()) * 4 * picture.box.height());
    }
}

TEST(PictureRasterCacheTest, WithoutAFolderNothingIsKept) {
    const KeptPicture& picture = kKeptPictures[1];
    // The braces matter: with parentheses this would declare a function taking a function that
    // returns QString.
    PictureRasterCache cache{QString()};
    const PictureRasterCache::Key key = keptCaseKey(picture);
    cache.store(key, solidRaster(picture.box));
    cache.waitForWrites();
    EXPECT_TRUE(cache.find(key).isNull());
    EXPECT_FALSE(QFile::exists(cache.entryPath(key)));
}

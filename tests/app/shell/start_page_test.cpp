#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <memory>

#include "framework/app_context.h"
#include "lib_base/carousel/image_carousel.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/picture_raster_cache.h"
#include "new/pages/start/start_page.h"

namespace {

// The start page's first frame, its first paint, the carousel (which turns on its own clock)
// painted over.
QImage startPageFirstFrame(StartPage& page) {
    page.resize(1229, 768);
    page.show();
    QImage shown = page.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto* carousel = page.findChild<ImageCarousel*>();
    EXPECT_NE(carousel, nullptr);
    QPainter painter(&shown);
    painter.fillRect(QRect(carousel->mapTo(&page, QPoint(0, 0)), carousel->size()), Qt::black);
    return shown;
}

QFileInfoList keptStartPictures() {
    return QDir(appContext().options().pictureCacheFolder)
        .entryInfoList({QStringLiteral("*.raster")}, QDir::Files, QDir::Name);
}

QList<QDateTime> keptStartPicturesWritten() {
    QList<QDateTime> written;
    for (const QFileInfo& entry : keptStartPictures()) {
        written.append(entry.fileTime(QFileDevice::FileModificationTime));
    }
    return written;
}

}  // namespace

TEST(StartPageTest, AStartWithKeptPicturesLooksAsTheFirstStartPixelForPixel) {
    auto firstStart = std::make_unique<StartPage>();
    const QImage firstFrame = startPageFirstFrame(*firstStart);
    // The pictures are kept after the first frame, off the way to it.
    EXPECT_TRUE(keptStartPictures().isEmpty());
    const QList<ImageItem*> pictures = firstStart->findChildren<ImageItem*>();
    const auto keptPictures = std::count_if(pictures.begin(), pictures.end(), [](ImageItem* item) {
        return item->options().rasterCache != nullptr;
    });
    EXPECT_EQ(keptPictures, 2);  // the background and the brand
    ASSERT_TRUE(QTest::qWaitFor(
        [keptPictures] { return keptStartPictures().size() == keptPictures; }, 20000));
    appContext().pictureRasters().waitForWrites();
    firstStart.reset();
    const QList<QDateTime> kept = keptStartPicturesWritten();

    StartPage nextStart;
    const QImage nextFrame = startPageFirstFrame(nextStart);
    ASSERT_EQ(nextFrame.size(), firstFrame.size());
    EXPECT_TRUE(nextFrame == firstFrame);
    // Drawn from the kept rasters: nothing was rasterised to be written again.
    QCoreApplication::processEvents();
    appContext().pictureRasters().waitForWrites();
    EXPECT_EQ(keptStartPicturesWritten(), kept);
}

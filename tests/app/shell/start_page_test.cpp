#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>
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

// A translucent picture composited through its raster rounds a level or two apart from one
// drawn straight onto the background.
constexpr int kCompositingRounding = 2;

// The largest difference of one channel of one pixel; the whole range when the sizes differ.
int largestChannelDifference(const QImage& one, const QImage& other) {
    if (one.size() != other.size()) {
        return 255;
    }
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            largest = std::max(
                {largest, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                 std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
        }
    }
    return largest;
}

// The carousel's frames are kept too, each when first shown, on the carousel's own clock.
constexpr const char* kStartPictures[] = {"assets/image/windows/common_bg_homepage@3x.png",
                                          "assets/image/windows/launchscreen_img@3x.png",
                                          "assets/image/windows/launchscreen_brand@3x.png"};

QFileInfoList keptStartPictures() {
    QFileInfoList kept;
    for (const char* picture : kStartPictures) {
        const QFileInfo entry(
            appContext().pictureRasters().entryPath({QString::fromLatin1(picture), {}, {}, 1, {}}));
        if (entry.exists()) {
            kept.append(entry);
        }
    }
    return kept;
}

QList<QDateTime> keptStartPicturesWritten() {
    QList<QDateTime> written;
    for (const QFileInfo& entry : keptStartPictures()) {
        written.append(entry.fileTime(QFileDevice::FileModificationTime));
    }
    return written;
}

}  // namespace

TEST(StartPageTest, AStartWithKeptPicturesLooksAsTheFirstStart) {
    auto firstStart = std::make_unique<StartPage>();
    const QImage firstFrame = startPageFirstFrame(*firstStart);
    // The pictures are kept after the first frame, off the way to it.
    EXPECT_TRUE(keptStartPictures().isEmpty());
    const QList<ImageItem*> pictures = firstStart->findChildren<ImageItem*>();
    const auto keptPictures = std::count_if(pictures.begin(), pictures.end(), [](ImageItem* item) {
        return item->options().rasterCache != nullptr &&
               !qobject_cast<ImageCarousel*>(item->parentWidget());
    });
    EXPECT_EQ(keptPictures, std::size(kStartPictures));
    EXPECT_NE(firstStart->findChild<ImageCarousel*>()->image().options().rasterCache, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [keptPictures] { return keptStartPictures().size() == keptPictures; }, 20000));
    appContext().pictureRasters().waitForWrites();
    firstStart.reset();
    const QList<QDateTime> kept = keptStartPicturesWritten();

    StartPage nextStart;
    const QImage nextFrame = startPageFirstFrame(nextStart);
    EXPECT_LE(largestChannelDifference(nextFrame, firstFrame), kCompositingRounding);
    // Drawn from the kept rasters: nothing was rasterised to be written again.
    QCoreApplication::processEvents();
    appContext().pictureRasters().waitForWrites();
    EXPECT_EQ(keptStartPicturesWritten(), kept);
}

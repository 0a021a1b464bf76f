/*
 * Checks a carousel that cycles through three pictures, mostly on a manual scheduler, so that time
 * moves just when a test advances it. The timing tests step to chosen moments and compare the
 * frame index, the picture and the number of layers. Others check the picture options, the
 * carousel's place on the start page, its removal with a change pending, and the drawing of frames
 * through a raster cache.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "config/size_extension.h"
#include "lib_base/carousel/image_carousel.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/picture_raster_cache.h"
#include "new/pages/start/start_page.h"
#include "support/manual_delay_scheduler.h"

using std::chrono::milliseconds;

// The frames do not share the period evenly. In a period of 300 ms the first shows until 75, the
// second until 225 and the third until 300, which is a quarter, a half and a quarter. The moments
// sit on both sides of the changes, because a frame starts exactly at its boundary.
TEST(ImageCarouselTest, ShowsEachFrameForItsShareOfThePeriodAndWraps) {
    ManualDelayScheduler scheduler;
    ImageCarousel carousel(scheduler);
    // Moments of two periods and the frame showing at each.
    const struct {
        int atMs;
        int frame;
    } timeline[] = {{0, 0},   {74, 0},  {75, 1},  {224, 1}, {225, 2}, {299, 2},
                    {300, 0}, {374, 0}, {375, 1}, {525, 2}, {600, 0}};
    for (const auto& moment : timeline) {
        SCOPED_TRACE(moment.atMs);
        // The table holds absolute times while the scheduler takes a step, so the time already
        // passed is subtracted: from 75 to 224 it advances 149 ms.
        scheduler.advance(milliseconds(moment.atMs) - scheduler.now());
        EXPECT_EQ(carousel.frameIndex(), moment.frame);
        EXPECT_EQ(carousel.image().source(), ImageCarousel::frames().at(moment.frame));
    }
}

TEST(ImageCarouselTest, AFadingCarouselLaysEachNewFrameOverTheFadingOldOne) {
    struct Case {
        milliseconds fade;
        int layersAfterAChange;
    };
    for (const Case& c : {Case{milliseconds(0), 1}, Case{milliseconds(1000), 2}}) {
        SCOPED_TRACE(c.fade.count());
        ManualDelayScheduler scheduler;
        ImageCarousel carousel(scheduler, milliseconds(1000), c.fade);
        EXPECT_EQ(carousel.layerCount(), 1);
        // A quarter of the 1000 ms period, the moment of the first change. With a fade of 1000 ms
        // the old frame has only begun to fade and still counts as a layer; with no fade it is
        // already gone.
        scheduler.advance(milliseconds(250));
        EXPECT_EQ(carousel.frameIndex(), 1);
        EXPECT_EQ(carousel.image().source(), ImageCarousel::frames().at(1));
        EXPECT_EQ(carousel.layerCount(), c.layersAfterAChange);
    }
}

TEST(ImageCarouselTest, DrawsItsFramesAtTheScaledFrameSize) {
    ManualDelayScheduler scheduler;
    ImageCarousel carousel(scheduler);
    EXPECT_EQ(ImageCarousel::frames(),
              QStringList({"assets/image/pronunciation_table/pcloading1@3x.png",
                           "assets/image/pronunciation_table/pcloading2@3x.png",
                           "assets/image/pronunciation_table/pcloading3@3x.png"}));
    EXPECT_DOUBLE_EQ(carousel.image().options().width, SizeExtension::sw(40));
    EXPECT_DOUBLE_EQ(carousel.image().options().height, SizeExtension::sw(16));
    EXPECT_DOUBLE_EQ(carousel.image().options().radius, 0);
    EXPECT_DOUBLE_EQ(carousel.image().options().opacity, 1);
}

TEST(ImageCarouselTest, StartPageShowsTheCarouselBetweenLaunchPictureAndBrandAndIsGrabbed) {
    StartPage page;
    page.resize(1229, 768);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* carousel = page.findChild<ImageCarousel*>();
    ASSERT_NE(carousel, nullptr);
    ImageItem* launch = nullptr;
    ImageItem* brand = nullptr;
    for (ImageItem* image : page.findChildren<ImageItem*>()) {
        if (image->source().endsWith("launchscreen_img@3x.png")) {
            launch = image;
        } else if (image->source().endsWith("launchscreen_brand@3x.png")) {
            brand = image;
        }
    }
    ASSERT_TRUE(launch && brand);
    // Positions are mapped to the page, because the three widgets need not share a parent. The
    // gaps are then plain differences: launch bottom to carousel top, and carousel bottom to brand
    // top.
    const int carouselTop = carousel->mapTo(&page, QPoint(0, 0)).y();
    const int launchBottom = launch->mapTo(&page, QPoint(0, launch->height())).y();
    const int brandTop = brand->mapTo(&page, QPoint(0, 0)).y();
    EXPECT_EQ(carouselTop - launchBottom, int(SizeExtension::sw(25)));
    EXPECT_EQ(brandTop - (carouselTop + carousel->height()), int(SizeExtension::sw(28)));
    // One pixel of tolerance covers the rounding of integer centres.
    EXPECT_NEAR(carousel->mapTo(&page, carousel->rect().center()).x(), page.width() / 2, 1);
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("start_page.png");
    ASSERT_TRUE(page.grab().save(file));
}

TEST(ImageCarouselTest, EachPeriodShowsTheFramesAtTheSameSharesOfItsCycle) {
    // Moments as shares of the period: the first, second and third frames, then the next cycle.
    const struct {
        double share;
        int frame;
    } moments[] = {{0.2, 0}, {0.5, 1}, {0.8, 2}, {1.0, 0}};
    for (const milliseconds period : {ImageCarousel::kPeriod, ImageCarousel::kLoadingMarkPeriod}) {
        SCOPED_TRACE(period.count());
        ManualDelayScheduler scheduler;
        ImageCarousel carousel(scheduler, period);
        for (const auto& moment : moments) {
            SCOPED_TRACE(moment.share);
            // The share times the period is a fraction in general, so it is rounded to whole
            // milliseconds. For a period of 1000 ms the moments are 200, 500, 800 and 1000.
            scheduler.advance(milliseconds(qRound(period.count() * moment.share)) -
                              scheduler.now());
            EXPECT_EQ(carousel.frameIndex(), moment.frame);
            EXPECT_EQ(carousel.image().source(), ImageCarousel::frames().at(moment.frame));
            // Without a fade the new frame replaces the old one at once.
            EXPECT_EQ(carousel.layerCount(), 1);
        }
    }
}

TEST(ImageCarouselTest, ARemovedCarouselStopsChangingFrames) {
    ManualDelayScheduler scheduler;
    auto* carousel = new ImageCarousel(scheduler, ImageCarousel::kLoadingMarkPeriod);
    // Stops in the middle of a cycle, with the second frame showing and the change to the third
    // still scheduled.
    scheduler.advance(milliseconds(500));
    EXPECT_EQ(carousel->frameIndex(), 1);
    delete carousel;
    // The pending frame change belongs to the gone view and runs no more.
    scheduler.advance(milliseconds(3000));
    EXPECT_FALSE(scheduler.runNext());
}

TEST(ImageCarouselTest, TheStartPagesKeptFramesLookAsFramesDrawnWithoutKeeping) {
    // The order of declaration matters: the carousel is destroyed first, then the cache it points
    // to, then the folder the cache writes in.
    QTemporaryDir folder;
    PictureRasterCache rasters(folder.path());
    ImageCarousel carousel(rasters);
    const ImageItem::Options kept = carousel.image().options();
    EXPECT_EQ(kept.rasterCache, &rasters);
    // Differs from the kept options in the cache alone, so a difference between the pictures could
    // come from nothing else.
    ImageItem::Options drawn = kept;
    drawn.rasterCache = nullptr;
    const auto shown = [](const QString& frame, const ImageItem::Options& options) {
        ImageItem item(frame, options);
        QImage image = item.grab().toImage();
        QCoreApplication::processEvents();  // the raster is kept after the paint
        return image;
    };
    for (const QString& frame : ImageCarousel::frames()) {
        SCOPED_TRACE(frame.toStdString());
        const QImage fromVectors = shown(frame, drawn);
        EXPECT_EQ(shown(frame, kept), fromVectors);  // the first start, which keeps the frame
        // The file is written in the background. Waiting lets the second drawing find the kept
        // raster instead of drawing anew.
        rasters.waitForWrites();
        EXPECT_EQ(shown(frame, kept), fromVectors);
        EXPECT_TRUE(QFile::exists(rasters.entryPath({frame, {}, {}, 1, {}})));
    }
}

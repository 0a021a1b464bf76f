/*
 * Checks the way from a picture name in the code to pixels on the screen. A name is mapped to one
 * SVG in the Qt resources linked into the binary, that file is read as a vector, and an ImageItem
 * renders it for its box. The first tests cover the name mapping and the packed files; the later
 * ones grab an item into an image and judge it by its pixels, mostly by counts and limits rather
 * than exact pictures, so they hold at other device pixel ratios too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/vector_picture.h"

namespace {

QImage grabbed(ImageItem& item) {
    // One fixed format for each grab, because QImage treats pictures of different formats as
    // unequal even when they look the same.
    return item.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage& image) {
    // Counts each pixel that is not fully transparent, so soft, half-transparent edges count as
    // well.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

TEST(AssetPathTest, NamesMapToOneVectorPerPicture) {
    const struct {
        QString asset;
        QString resource;
    } cases[] = {
        {"assets/image/dialog/common_ic_popupclose.png",
         ":/assets/image/dialog/common_ic_popupclose.svg"},
        {"assets/image/windows/launchscreen_img@3x.png",
         ":/assets/image/windows/launchscreen_img.svg"},
        {"assets/image/windows/pctest_ic_back@2x.png", ":/assets/image/windows/pctest_ic_back.svg"},
        {"assets/image/a/b@1.5x.PNG", ":/assets/image/a/b.svg"},
        {"assets/image/a/photo.jpg", ":/assets/image/a/photo.svg"},
        {"assets/image/simulate/realtest_ic_warning (1).png",
         ":/assets/image/simulate/realtest_ic_warning (1).svg"},
        // Only a density suffix right before the type goes; other "@" stay.
        {"assets/image/a/mail@home.png", ":/assets/image/a/mail@home.svg"},
        {"assets/image/a/b.svg", ":/assets/image/a/b.svg"},
        {"assets/image/a/b@3x", ":/assets/image/a/b@3x"},
        {"assets/image/a/b@2X.gif", ":/assets/image/a/b.svg"},
        {"assets/image/a/b@3x.jpeg", ":/assets/image/a/b.svg"},
        {"assets/image/a/b.webp", ":/assets/image/a/b.svg"},
        // A suffix that is no density stays part of the name.
        {"assets/image/a/b@x.png", ":/assets/image/a/b@x.svg"},
        {"assets/image/a/b@1.x.png", ":/assets/image/a/b@1.x.svg"},
        {"assets/image/a/b@1.5.2x.png", ":/assets/image/a/b@1.5.2x.svg"},
        {"assets/image/a.b/c", ":/assets/image/a.b/c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(assetResourcePath(c.asset), c.resource) << c.asset.toStdString();
    }
}

TEST(AssetPackTest, EveryPackedPictureIsAValidVector) {
    int pictures = 0;
    QDirIterator it(QStringLiteral(":/assets"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const VectorPicture picture = VectorPicture::fromFile(file);
        // Both checks are needed: a file may parse and still have an empty view box, which leaves
        // no area to scale into the item's box.
        EXPECT_TRUE(picture.isValid()) << file.toStdString();
        EXPECT_FALSE(picture.viewBox().isEmpty()) << file.toStdString();
        ++pictures;
    }
    // With no resources linked the loop above never runs and would pass without checking a
    // picture.
    EXPECT_GT(pictures, 0) << "the assets are not linked into this binary";
}

TEST(AssetPackTest, PicturesTheScreensNameArePacked) {
    const QString named[] = {
        "assets/image/windows/common_bg_homepage@3x.png",
        "assets/image/windows/launchscreen_img@3x.png",
        "assets/image/windows/launchscreen_brand@3x.png",
        "assets/image/pronunciation_table/pcloading1@3x.png",
        "assets/image/normal_exam/actionbar_ic_back_black.png",
        "assets/image/normal_exam/test/actionbar_ic_close_black.png",
        "assets/image/areaPaper/actionbar_ic_close_blackbase@2x.png",
        "assets/image/mine/common_bg_homepage@3x.png",
        "assets/image/home/pctest_ic_back.png",
        "assets/image/windows/pctest_ic_back@2x.png",
        "assets/image/dialog/common_ic_popupclose.png",
        "assets/image/machine_exam/common_ic_popupclose1.png",
        "assets/image/simulate/realtest_ic_warning (1).png",
        "assets/image/rkl/pcloading3.png",
        "assets/image/task/xcointask_img_notask.png",
        "assets/image/simulate/voice_ic_exact_p1.png",
        "assets/image/exam/video_ic_play.png",
    };
    for (const QString& asset : named) {
        EXPECT_TRUE(QFile::exists(assetResourcePath(asset))) << asset.toStdString();
    }
}

TEST(AssetPackTest, LoadingFramesDiffer) {
    for (const QString& folder : {QStringLiteral("rkl/pcloading%1.png"),
                                  QStringLiteral("pronunciation_table/pcloading%1@3x.png")}) {
        QList<QImage> frames;
        for (int frame = 1; frame <= 3; ++frame) {
            // The folder pattern takes the frame number: frame 2 of the first one is
            // "assets/image/rkl/pcloading2.png".
            ImageItem item("assets/image/" + folder.arg(frame), 120, 40);
            frames << grabbed(item);
        }
        // All three pairs are compared, since the first and third frame could be equal while both
        // differ from the second.
        EXPECT_NE(frames[0], frames[1]) << folder.toStdString();
        EXPECT_NE(frames[1], frames[2]) << folder.toStdString();
        EXPECT_NE(frames[0], frames[2]) << folder.toStdString();
    }
}

TEST(AssetItemTest, DrawsThePackedVectorAtTheAskedSize) {
    const QString launch = QStringLiteral("assets/image/windows/launchscreen_img@3x.png");
    // The three boxes have the same proportions, 82x114 being a quarter of 328x456 and 656x912
    // twice that, so one share of covered pixels fits them all.
    for (const QSize size : {QSize(82, 114), QSize(328, 456), QSize(656, 912)}) {
        SCOPED_TRACE(size.width());
        ImageItem item(launch, size.width(), size.height());
        ASSERT_EQ(item.state(), ImageItem::State::ready);
        EXPECT_EQ(item.size(), size);
        const qreal ratio = item.devicePixelRatioF();
        // Rendered for the box itself, not scaled from a picture of another size.
        EXPECT_EQ(item.picture().size(), size * ratio);
        const QImage shown = grabbed(item);
        const int total = shown.width() * shown.height();
        // At a ratio of 1 the smallest box has 9348 pixels, so more than 2337 must be drawn. This
        // rules out an empty or badly shrunken picture without fixing its exact shape.
        EXPECT_GT(opaquePixels(shown), total / 4);
        EXPECT_LT(opaquePixels(shown), total);  // the corners stay transparent
    }
}

TEST(AssetItemTest, WithoutASizeThePictureKeepsItsOwn) {
    ImageItem::Options own;
    ImageItem item(QStringLiteral("assets/image/dialog/common_ic_popupclose.png"), own);
    // With neither width nor height set, the size hint is the picture's own size.
    EXPECT_EQ(item.sizeHint(), QSize(37, 37));
}

TEST(AssetItemTest, FitAndTintStillApply) {
    ImageItem::Options filled;
    filled.width = 300;
    filled.height = 60;
    filled.fit = BoxFit::fill;
    ImageItem background(QStringLiteral("assets/image/windows/common_bg_homepage@3x.png"), filled);
    const QImage wide = grabbed(background);
    // A 300x60 box is far wider than the picture's usual use, yet fill stretches both directions
    // independently, so no pixel may stay transparent. A fit that kept the proportions could leave
    // strips at the sides.
    EXPECT_EQ(opaquePixels(wide), wide.width() * wide.height());

    ImageItem::Options white;
    white.width = 50;
    white.height = 50;
    white.color = QColor(Qt::white);
    ImageItem arrow(QStringLiteral("assets/image/normal_exam/actionbar_ic_back_black.png"), white);
    const QImage tinted = grabbed(arrow);
    // A blank grab would give the loop below nothing to compare, and the tint would seem right.
    ASSERT_GT(opaquePixels(tinted), 0);
    for (int y = 0; y < tinted.height(); ++y) {
        for (int x = 0; x < tinted.width(); ++x) {
            const QRgb pixel = tinted.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                // QColor made from a QRgb ignores its alpha, so soft edge pixels are left out and
                // only fully opaque ones must be exactly white.
                ASSERT_EQ(QColor(pixel), QColor(Qt::white)) << x << "," << y;
            }
        }
    }
}

TEST(AssetItemTest, AMissingAssetShowsError) {
    ImageItem item(QStringLiteral("assets/image/none/missing@2x.png"), 60, 30);
    // The state is final as soon as the constructor returns; no events are run before it is read.
    EXPECT_EQ(item.state(), ImageItem::State::failed);
    EXPECT_EQ(item.failureText(), "error");
    EXPECT_GT(opaquePixels(grabbed(item)), 0);  // the text is drawn

    // The same item must recover: a new source that loads replaces the failed state and clears its
    // text.
    item.setSource(QStringLiteral("assets/image/exam/video_ic_pause.png"));
    EXPECT_EQ(item.state(), ImageItem::State::ready);
    EXPECT_TRUE(item.failureText().isEmpty());
}

namespace {

// The greatest difference of one colour channel between two pictures of one size.
int largestChannelDifference(const QImage& one, const QImage& other) {
    // Alpha is compared like the colours, so a shifted edge shows even where the colour stays the
    // same. Differences are signed until abs(): 10 against 13 counts as 3.
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            for (const int difference : {qRed(a) - qRed(b), qGreen(a) - qGreen(b),
                                         qBlue(a) - qBlue(b), qAlpha(a) - qAlpha(b)}) {
                largest = std::max(largest, std::abs(difference));
            }
        }
    }
    return largest;
}

}  // namespace

TEST(AssetItemTest, APictureDrawnAtEachPaintLooksAsTheKeptPicture) {
    // The window-sized backgrounds and the start page's pictures, in whole pixels: a kept picture
    // is resampled when its box is not, which moves its edges by a fraction of a pixel.
    const struct {
        const char* path;
        qreal width;
        qreal height;
        BoxFit fit;
        bool fillsBox;
    } pictures[] = {
        {"assets/image/windows/common_bg_homepage@3x.png", 600, 375, BoxFit::fill, true},
        {"assets/image/windows/pctest_bg@2x.png", 600, 375, BoxFit::fill, true},
        {"assets/image/windows/launchscreen_img@3x.png", 328, 456, BoxFit::contain, false},
        {"assets/image/windows/launchscreen_brand@3x.png", 407, 100, BoxFit::contain, false},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.path);
        ImageItem::Options look;
        look.width = picture.width;
        look.height = picture.height;
        look.fit = picture.fit;
        ImageItem kept(QString::fromLatin1(picture.path), look);
        // The two items differ in this flag alone, so any difference in their pixels comes from
        // when the picture is drawn.
        look.drawnEachPaint = true;
        ImageItem drawn(QString::fromLatin1(picture.path), look);

        const QImage keptShown = grabbed(kept);
        const QImage drawnShown = grabbed(drawn);
        // Sizes must match before the pixels are compared, because the comparison walks the first
        // image and reads the second at the same coordinates.
        ASSERT_EQ(drawnShown.size(), keptShown.size());
        if (picture.fillsBox) {
            EXPECT_EQ(opaquePixels(drawnShown), drawnShown.width() * drawnShown.height());
        } else {
            EXPECT_GT(opaquePixels(drawnShown), 0);
        }
        // Three steps of 255 allow for rounding between the two ways of drawing. An edge moved by
        // part of a pixel would normally change its pixels by much more.
        EXPECT_LE(largestChannelDifference(drawnShown, keptShown), 3);
    }
}

TEST(AssetItemTest, TheBrandShowsItsNameInInk) {
    // The start page's brand and the login window's logo: each name is outlines, right of the
    // mark, in the login's ink (#203D40).
    struct Case {
        const char* path;
        int width;
        int height;
        double nameFrom;  // where the name begins, as a share of the width
    };
    for (const Case& mark :
         {Case{"assets/image/windows/launchscreen_brand@3x.png", 407, 100, 54.0 / 204},
          Case{"assets/image/windows/pctest_img_loginlogo@2x.png", 288, 52, 30.0 / 144}}) {
        SCOPED_TRACE(mark.path);
        ImageItem::Options look;
        look.width = mark.width;
        look.height = mark.height;
        ImageItem brand(QString::fromLatin1(mark.path), look);
        const QImage shown = grabbed(brand);
        int inked = 0;
        for (int y = 0; y < shown.height(); ++y) {
            // Starting at a share of the width skips the mark at any device ratio. At a ratio of 1
            // the brand is scanned from column 107 (407 * 54 / 204, cut down) and the logo from
            // column 60 (288 * 30 / 144).
            for (int x = int(shown.width() * mark.nameFrom); x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                // The ink is red 32, green 61, so both limits leave some room for blending at the
                // edges, while white or light colours fail them.
                inked += qAlpha(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 90 ? 1 : 0;
            }
        }
        // A twentieth of the whole picture, not just of the scanned part: at a ratio of 1 more
        // than 2035 pixels for the brand and more than 748 for the logo. Names that were missing
        // or drawn in another colour would stay below that.
        EXPECT_GT(inked, shown.width() * shown.height() / 20);
    }
}

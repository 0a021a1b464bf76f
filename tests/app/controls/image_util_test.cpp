#include <gtest/gtest.h>

#include <QMargins>
#include <functional>
#include <memory>

#include "config/size_extension.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"

namespace {

const QString kAddress = QStringLiteral("http://127.0.0.1:9/cover.png");

struct PictureCase {
    const char* name;
    std::function<QWidget*()> make;
    QString source;  // empty: an empty box, no picture
    QSizeF size;
    qreal drawnRadius;  // of the picture, logical pixels
    BoxFit fit;
};

class ImageUtilTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ImageUtilTest, ChoosesTheSourceAndScales) {
    const PictureCase& c = GetParam();
    std::unique_ptr<QWidget> view(c.make());
    auto* item = qobject_cast<ImageItem*>(view.get());
    if (c.source.isEmpty()) {
        ASSERT_EQ(item, nullptr);
        ASSERT_NE(qobject_cast<ContainerBox*>(view.get()), nullptr);
        EXPECT_EQ(view->minimumSize(), c.size.toSize());
        EXPECT_EQ(view->maximumSize(), c.size.toSize());
        return;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->source(), c.source);
    EXPECT_DOUBLE_EQ(item->options().width, c.size.width());
    EXPECT_DOUBLE_EQ(item->options().height, c.size.height());
    EXPECT_NEAR(SizeExtension::setWidth(item->options().radius), c.drawnRadius, 1e-9);
    EXPECT_EQ(item->options().fit, c.fit);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ImageUtilTest,
    ::testing::Values(
        PictureCase{"emptyNetworkImageIsAnExactBox",
                    [] { return StringExtension::toNetworkImage({}, 100, std::nullopt, 50); },
                    {},
                    {100, 50},
                    0,
                    BoxFit::cover},
        PictureCase{"assetNameIsScaled",
                    [] {
                        return StringExtension::toNetworkImage(QStringLiteral("rkl/score_tx_robot"),
                                                               100, std::nullopt, 50);
                    },
                    QStringLiteral("assets/image/rkl/score_tx_robot.png"),
                    {90, 45},
                    0,
                    BoxFit::scaleDown},
        PictureCase{"addressCoversByDefault",
                    [] { return StringExtension::toNetworkImage(kAddress, 100, std::nullopt, 50); },
                    kAddress,
                    {90, 45},
                    0,
                    BoxFit::cover},
        PictureCase{"addressWithFit",
                    [] { return StringExtension::toNetworkImage(kAddress, 100, BoxFit::fill); },
                    kAddress,
                    {90, 0},
                    0,
                    BoxFit::fill},
        PictureCase{"capitalHttpIsAnAsset",
                    [] { return StringExtension::toNetworkImage(QStringLiteral("HTTP/x"), 100); },
                    QStringLiteral("assets/image/HTTP/x.png"),
                    {90, 0},
                    0,
                    BoxFit::scaleDown},
        PictureCase{"filletAddressIsScaledTwice",
                    [] { return StringExtension::toNetworkImageFillet(kAddress, 100, 100); },
                    kAddress,
                    {81, 81},
                    15,
                    BoxFit::cover},
        PictureCase{"filletAssetIsSquareAndCovers",
                    [] {
                        return StringExtension::toNetworkImageFillet(QStringLiteral("home/banner"),
                                                                     100);
                    },
                    QStringLiteral("assets/image/home/banner.png"),
                    {90, 0},
                    0,
                    BoxFit::cover},
        PictureCase{"filletEmptyIsAnExactBox",
                    [] { return StringExtension::toNetworkImageFillet({}, 100, 40, 8); },
                    {},
                    {100, 40},
                    0,
                    BoxFit::cover},
        PictureCase{"networkImageEmptyBoxIsScaled",
                    [] { return ImageUtil::networkImage({}, BoxFit::contain, 50, 100); },
                    {},
                    {90, 45},
                    0,
                    BoxFit::contain}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(ImageUtilTest, OnlyTheDirectImageKeepsTheOldPictureWhileLoading) {
    ImageUtilOptions options;
    options.width = 20;
    options.color = Qt::red;
    std::unique_ptr<ImageItem> direct(ImageUtil::image(QStringLiteral("rkl/play"), options));
    EXPECT_TRUE(direct->options().gaplessPlayback);
    EXPECT_EQ(direct->options().color, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(direct->options().width, 18);
    EXPECT_DOUBLE_EQ(direct->options().height, 0) << "absent: the picture's own";
    std::unique_ptr<ImageItem> viaString(StringExtension::toImage(QStringLiteral("rkl/play")));
    EXPECT_FALSE(viaString->options().gaplessPlayback);
}

}  // namespace

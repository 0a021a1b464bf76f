/*
 * Checks small display widgets one by one: the corner radius and loading state of pictures, the
 * text of the empty view, the positions of dashes, and the look of buttons and text. Dash
 * positions and radii are compared as numbers, while round corners are read back from the pixels
 * of a grab. The last test puts several of these widgets on one page and saves a picture of it.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "lib_base/widgets/empty_widget.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_widget.h"
#include "support/controls_grab.h"
#include "widget/custom_button.h"
#include "widget/dashed_line.h"
#include "widget/text/custom_text.h"

namespace {

// Writes an 8 x 8 picture in one solid colour, so scaling cannot change a pixel's colour and any
// difference comes from clipping. The file goes away with the temporary directory, so dir must
// outlive its use.
QString smallViewsPicture(const QTemporaryDir& dir) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString file = dir.filePath("blue.png");
    image.save(file);
    return file;
}

}  // namespace

TEST(ImageItemRadiusTest, NetworkAndFilePicturesScaleTheRadiusTwiceAssetsOnce) {
    QTemporaryDir dir;
    const struct {
        QString source;
        qreal expected;
    } cases[] = {
        {smallViewsPicture(dir), 14.4},
        {"https://content.example/a.png", 14.4},
        {"assets/image/task/xcointask_img_notask.png", 12.0},
    };
    for (const auto& c : cases) {
        ImageItem::Options options;
        options.width = 40;
        options.height = 40;
        options.radius = 10;
        ImageItem item(c.source, options);
        // The radius follows from the kind of source, so the network case needs no finished
        // download.
        EXPECT_DOUBLE_EQ(item.clipRadius(), c.expected) << c.source.toStdString();
    }
    EXPECT_DOUBLE_EQ(ImageWidget::clipRadius(10), 12.0);
}

TEST(ImageItemRadiusTest, RoundedCornersLeaveTheCornerPixelClear) {
    QTemporaryDir dir;
    ImageItem::Options options;
    options.width = 60;
    options.height = 60;
    options.radius = 10;
    // Stretches the square picture over the whole 60 x 60 item, so that its corners really reach
    // the clipped area.
    options.fit = BoxFit::fill;
    ImageItem item(smallViewsPicture(dir), options);
    const QImage shown = item.grab().toImage();
    // With a radius of 14.4, pixel (1, 1) is about 18 px from the centre of the corner's arc and
    // so lies outside it. Either a darker colour or near transparency counts as clear.
    EXPECT_EQ(QColor(shown.pixel(1, 1)).blue() < 200 || qAlpha(shown.pixel(1, 1)) < 50, true);
    EXPECT_EQ(QColor(shown.pixel(30, 30)), QColor(Qt::blue));
}

TEST(ImageItemSourceTest, ANewSourceIsDecidedAfresh) {
    QTemporaryDir dir;
    ImageItem item(QString(), 20, 20);
    EXPECT_EQ(item.state(), ImageItem::State::empty);
    item.setSource(smallViewsPicture(dir));
    // No event loop runs after setSource(), so a local file has to be ready by the time the call
    // returns.
    EXPECT_EQ(item.state(), ImageItem::State::ready);
    item.setSource(QStringLiteral("assets/image/none/missing.png"));
    EXPECT_EQ(item.failureText(), "error");
}

TEST(EmptyWidgetTest, ErrorShowsTheNetworkTextWhateverTheEmptyTextIs) {
    const struct {
        EmptyStatus status;
        QString shown;
    } cases[] = {
        {EmptyStatus::none, ""},
        {EmptyStatus::loading, ""},
        {EmptyStatus::empty, "暂无相关内容"},
        {EmptyStatus::error, "网络链接失败，请检查网络设置"},
    };
    // The same text is set in each case but appears only for the empty status. An error brings its
    // own text, and the other two statuses show nothing.
    for (const auto& c : cases) {
        EmptyWidget::Options options;
        options.text = QStringLiteral("暂无相关内容");
        options.status = c.status;
        EmptyWidget widget(options);
        EXPECT_EQ(widget.shownText(), c.shown);
    }
}

TEST(DashedLineTest, DashesStepAndCutAsEachSeparatorDoes) {
    struct Case {
        const char* name;
        qreal width, dash, step;
        bool cut;
        std::vector<std::pair<qreal, qreal>> expected;
    };
    const Case cases[] = {
        {"dashed line over 15", 15, 6, 12, true, {{0, 6}, {12, 15}}},
        {"dashed line over 12", 12, 6, 12, true, {{0, 6}}},
        {"training separator over 10", 10, 4, 8, false, {{0, 4}, {8, 12}}},
        {"nothing over 0", 0, 6, 12, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dashes = dashedLineSegments(c.width, 0, c.dash, c.step, c.cut);
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(dashes.size(), c.expected.size());
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            EXPECT_DOUBLE_EQ(dashes[i].x1(), c.expected[i].first);
            EXPECT_DOUBLE_EQ(dashes[i].x2(), c.expected[i].second);
        }
    }
}

TEST(DashedLineTest, DashLinePlacesAFloorOfWidthOverEightDashesEdgeToEdge) {
    // 30 / 8 gives 3 dashes. With dashes 4 wide, 18 px remain for two gaps of 9, so the lefts are
    // 0, 13 and 26 and the last dash ends at 30.
    EXPECT_EQ(DashLine::dashLefts(30), (std::vector<qreal>{0, 13, 26}));
    // Below 8 the floor is 0 and there is no dash. At exactly 8 there is one dash and no gap to
    // work out, so it sits at 0.
    EXPECT_TRUE(DashLine::dashLefts(7.9).empty());
    EXPECT_EQ(DashLine::dashLefts(8), (std::vector<qreal>{0}));
}

TEST(CustomButtonTest, IsAPillInTheAccentUnlessColoured) {
    CustomButton accent(new QLabel(QStringLiteral("立即训练")), 120, 32);
    EXPECT_EQ(accent.color().rgba(), 0xFF2BC5D6u);
    EXPECT_EQ(accent.size(), QSize(120, 32));
    const QImage face = accent.grab().toImage();
    // Setting the alpha bits on the pixel leaves only the colour to compare. Pixel (0, 0) lies
    // outside the round end, while (60, 2) is on the straight part of the top edge.
    EXPECT_NE(face.pixel(0, 0) | 0xFF000000, 0xFF2BC5D6u) << "the corners are round";
    EXPECT_EQ(face.pixel(60, 2) | 0xFF000000, 0xFF2BC5D6u);
    CustomButton grey(new QLabel, 80, 20, QColor(Qt::gray));
    EXPECT_EQ(grey.color(), QColor(Qt::gray));
}

TEST(CustomTextTest, TakesTheStyleMapOfTheFontConfiguration) {
    CustomText text(QStringLiteral("标题"), font_config::textStyle(600, 13),
                    QColor::fromRgba(0xFF203D40));
    const TextStyle& style = text.resolvedStyle();
    // Two factors apply to the size: 13 * 1.05 * 1.2 = 16.38.
    EXPECT_DOUBLE_EQ(*style.fontSize, 13 * 1.05 * 1.2);
    EXPECT_EQ(*style.fontWeight, 600);
    EXPECT_EQ(*style.fontFamily, "NotoSansSC");
    EXPECT_EQ(text.options().maxLines, 1);
    EXPECT_EQ(text.options().overflow, TextOverflow::ellipsis);
    // The default is one line with an ellipsis. Wrapping without the ellipsis removes the line
    // limit, and the empty style map falls back to weight 400.
    CustomText::Options wrapped;
    wrapped.softWrap = true;
    wrapped.ellipsis = false;
    CustomText wrapping(QStringLiteral("一段较长的说明"), QVariantMap(), wrapped);
    EXPECT_FALSE(wrapping.options().maxLines.has_value());
    EXPECT_EQ(*wrapping.resolvedStyle().fontWeight, 400);
}

TEST(SmallViewsGrabTest, SmallViewsAreGrabbed) {
    // Declared before the page, so the picture file is still there for as long as the page's
    // widgets live.
    QTemporaryDir dir;
    QWidget page;
    page.setStyleSheet(QStringLiteral("background: white"));
    auto* column = new QVBoxLayout(&page);
    ImageItem::Options picture;
    picture.width = 60;
    picture.height = 60;
    picture.radius = 10;
    picture.fit = BoxFit::fill;
    column->addWidget(new ImageItem(smallViewsPicture(dir), picture));
    column->addWidget(new DashedLine(1.2));
    column->addWidget(new CustomButton(
        new CustomText(QStringLiteral("立即训练"), font_config::textStyle(400, 11), Qt::white), 120,
        32));
    column->addWidget(new TrainResultDashedLine);
    column->addWidget(new DashLine);
    EmptyWidget::Options empty;
    empty.text = QStringLiteral("暂无相关内容");
    empty.height = 260;
    column->addWidget(new EmptyWidget(empty));
    page.resize(320, 520);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(saveControlGrab(page, QStringLiteral("small_views")));
}

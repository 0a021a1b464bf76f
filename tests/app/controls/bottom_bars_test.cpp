/*
 * Puts bottom bars and hint banners on a plain page and checks their geometry, texts, image paths
 * and colours. The geometry checks need a page that has been shown and exposed, because widths and
 * positions are settled by then. The checks on texts and styles read the widgets' spans directly
 * and work on a hidden page too. Two of the tests also save a grab of the page at their end.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "lib_base/click/touch_ripple.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "widget/bottom_test_widget.h"
#include "widget/test_top_tips.h"

namespace {

// The texts come in the order in which findChildren walks the object tree, so comparing them with
// a list checks the order of the views as well as their wording.
QStringList textsOf(const QWidget& view) {
    QStringList texts;
    for (const TextView* text : view.findChildren<TextView*>()) {
        texts.append(text->span().text);
    }
    return texts;
}

TEST(BottomWidgetTest, SitsAtItsBottomOffsetAndDrawsTheTopLineOnlyWhenAsked) {
    const struct {
        const char* name;
        BottomWidgetOptions options;
        // A negative gap means that the bar reaches below its parent. On the 300 high page, -2
        // puts the bar's bottom at 302 and 10 puts it at 290.
        int expectedBottomGap;  // parent's bottom minus the bar's bottom
        bool line;
    } cases[] = {
        {"no bottom given", {}, -2, false},
        {"bottom 10 with a line", {.bottom = 10.0, .isShowTopBorder = true}, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.resize(400, 300);
        auto* child = new QLabel(QStringLiteral("底部"));
        child->setFixedHeight(40);
        BottomWidget* bar = bottomWidget(child, &page, c.options);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_EQ(page.height() - (bar->y() + bar->height()), c.expectedBottomGap);
        EXPECT_EQ(bar->width(), 400);
        EXPECT_EQ(child->width(), 400);
        const QImage drawn = bar->grab().toImage();
        // Samples the middle of the bar's top row. Comparing with c.line works in both directions:
        // the colour has to be there when the line is asked for and absent when it is not.
        EXPECT_EQ(drawn.pixelColor(200, 0) == QColor(0xFFE1E4E6), c.line);
        page.resize(500, 320);
        // Runs whatever the resize has posted, so that the width is read after the bar has had its
        // chance to follow.
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->width(), 500) << "the bar follows its parent";
    }
}

TEST(BottomTestWidgetTest, ShowsTheInvitationAndItsButtonStartsTheTest) {
    ControlsTapper tapper;
    int tests = 0;
    QWidget page;
    page.resize(420, 320);
    auto* column = new QVBoxLayout(&page);
    QWidget* card = bottomTestWidget([&] { ++tests; });
    column->addWidget(card);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(textsOf(*card),
              QStringList({"最后一步，测试评分！", "获取专属你的Sonara成绩报告。", "测试评分"}));
    EXPECT_EQ(card->findChild<ImageItem*>()->source(),
              "assets/image/normal_exam/hearcourse_img_test.png");
    EXPECT_GT(card->width(), 380) << "as wide as it is given";
    // The whole callback path is covered: the tap goes to the ripple inside the card, and the
    // counter rises through the function given to bottomTestWidget.
    tapper.tap(card->findChild<TouchRipple*>());
    EXPECT_EQ(tests, 1);
    EXPECT_TRUE(saveControlGrab(page, "bottom_test_widget"));
}

TEST(TestTopTipsTest, TheRedOrderHintIsFollowedByTheBannersOwnHint) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        QWidget* (*build)();
        QString hint;
    } cases[] = {
        {"merged polyphones", [] { return normalTestTopTips2(true); },
         "  多音字测试时合并为一个字，读对任一种音即算正确。"},
        {"ordinary test, ASCII mark", [] { return normalTestTopTips2(false); },
         "  请在安静的环境下测评，大声清晰朗读能获得更精准的分数!"},
        {"tongue twister, full-width mark", [] { return testTopTips2(); },
         "  戴上耳机，大声清晰朗读能获得更精准的分数！"},
    };
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* banner = c.build();
        column->addWidget(banner);
        const TextView* text = banner->findChild<TextView*>();
        ASSERT_NE(text, nullptr);
        // Stops the test on a wrong count, since the lines below index children 0 and 1.
        ASSERT_EQ(text->span().children.size(), 2u);
        EXPECT_EQ(text->span().children[0].text, "从左至右，逐行朗读");
        EXPECT_EQ(text->span().children[0].style.color, QColor(0xFFFF5259));
        EXPECT_EQ(text->span().children[1].text, c.hint);
        // 255 * 0.75 is 191.25, so the expected alpha is 191.
        EXPECT_EQ(text->span().children[1].style.color->alpha(), qRound(255 * 0.75));
        // The size comes to 13.86. It is read from the outer span, while the two children carry
        // their own colours.
        EXPECT_DOUBLE_EQ(*text->span().style.fontSize, 11 * 1.05 * 1.2);
        EXPECT_EQ(banner->findChild<ImageItem*>()->source(),
                  "assets/image/normal_exam/pctest_ic_arrowhint@2x.png");
    }
    // The banners from all rounds stay in the column, so this one page shows the three of them
    // together in the grab.
    page.resize(560, 160);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(saveControlGrab(page, "test_top_tips"));
}

}  // namespace

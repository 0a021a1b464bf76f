/*
 * Checks three text widgets: one that styles numbers apart from the words, one that rises and
 * fades in, and a long passage that can be cut and expanded. The passage tests build a view from
 * text and options and read back its spans or shown string, where the indent, the cut and the red
 * marks appear. The state that matters there is the expanded flag: construction sets it, a toggle
 * flips it and later option changes leave it alone.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include "config/font_config.h"
#include "lib_base/widgets/tap_target.h"
#include "support/controls_grab.h"
#include "widget/text/animated_custom_text.h"
#include "widget/text/custom_text.h"
#include "widget/text/font_style.h"
#include "widget/text/long_text_with_ellipsis.h"
#include "widget/text/mixed_text.h"

namespace {

TEST(MixedTextTest, NumbersTakeTheirOwnStyleInTextOrder) {
    TextStyle text;
    text.color = Qt::black;
    TextStyle number;
    number.color = Qt::red;
    number.fontWeight = 700;
    // A number is digits with at most one fraction, matched from the left: "1.2.3" splits into
    // 1.2, a plain dot and 3, and in "7." the dot stays plain because no digit follows. Empty text
    // gives no run rather than an empty one.
    const struct {
        const char* text;
        std::vector<std::pair<const char*, bool>> runs;  // text, is a number
    } cases[] = {
        {"共12题，得分98.5分",
         {{"共", false}, {"12", true}, {"题，得分", false}, {"98.5", true}, {"分", false}}},
        {"1.2.3", {{"1.2", true}, {".", false}, {"3", true}}},
        {"7.", {{"7", true}, {".", false}}},
        {"无数字", {{"无数字", false}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextSpan span = MixedText::spanOf(QString::fromUtf8(c.text), text, number);
        ASSERT_EQ(span.children.size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(span.children[i].text, QString::fromUtf8(c.runs[i].first));
            EXPECT_EQ(span.children[i].style.color, c.runs[i].second ? number.color : text.color);
        }
    }
}

TEST(AnimatedCustomTextTest, RisesIntoPlaceWhileFadingInAndOvershootsOnTheWay) {
    AnimatedCustomText view(QStringLiteral("92.5"), font_config::normal22());
    view.resize(200, 120);
    EXPECT_EQ(view.animation().state(), QAbstractAnimation::Running) << "starts at once";
    EXPECT_EQ(view.text()->resolvedStyle().color, QColor(Qt::white));

    // Setting the time by hand makes the values independent of how fast the test runs. The text
    // starts half opaque and 50 below its final place.
    view.animation().setCurrentTime(0);
    EXPECT_DOUBLE_EQ(view.textOpacity(), 0.5);
    EXPECT_EQ(view.text()->y(), 50);

    view.animation().setCurrentTime(600);  // past the top of the back curve
    // An eased value above 1 carries the text past its place to a negative y, while the opacity
    // has to be capped.
    EXPECT_GT(view.animation().currentValue().toReal(), 1.0);
    EXPECT_LT(view.text()->y(), 0) << "drawn a little above its place";
    EXPECT_DOUBLE_EQ(view.textOpacity(), 1.0) << "opacity never goes past 1";

    // Reaching the total duration through setCurrentTime also stops a Qt animation, so no event
    // loop is needed.
    view.animation().setCurrentTime(AnimatedCustomText::kDurationMs);
    EXPECT_DOUBLE_EQ(view.textOpacity(), 1.0);
    EXPECT_EQ(view.text()->y(), 0);
    EXPECT_EQ(view.animation().state(), QAbstractAnimation::Stopped) << "runs once";
}

TEST(LongTextWithEllipsisTest, DisplayTextCutsOnlyCollapsedPassagesLongerThanTheLimit) {
    const QString eight = LongTextWithEllipsis::kIndent;
    // The limit counts the passage without the indent: five characters at limit 5 stay whole, six
    // become five plus the dots. Two newlines turn into one; three leave two, both followed by an
    // indent, which makes an indented empty line. Empty text still gets its indent.
    const struct {
        const char* text;
        int maxLength;
        bool expanded;
        QString shown;
    } cases[] = {
        {"一二三四五", 5, false, eight + "一二三四五"},
        {"一二三四五六", 5, false, eight + "一二三四五......"},
        {"一二三四五六", 5, true, eight + "一二三四五六"},
        {"甲\n\n乙", 100, false, eight + "甲\n" + eight + "乙"},
        {"甲\n\n\n乙", 100, false, eight + "甲\n" + eight + "\n" + eight + "乙"},
        {"", 5, false, eight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            LongTextWithEllipsis::displayText(QString::fromUtf8(c.text), c.maxLength, c.expanded),
            c.shown);
    }
}

TEST(LongTextWithEllipsisTest, PauseMarksAreRedAndTheToggleSwitchesBothWays) {
    LongTextWithEllipsis::Options options;
    // The slashes count towards the limit: 春天//来了 is exactly 6 characters, so the cut comes after
    // 来了 and the dots join that last run.
    options.maxLength = 6;
    options.showToggle = true;
    LongTextWithEllipsis view(QStringLiteral("春天//来了，花开了。"), options);
    ASSERT_NE(view.toggleButton(), nullptr);
    EXPECT_FALSE(view.isExpanded());
    EXPECT_EQ(view.toggleButton()->text(), QStringLiteral("展开全部"));
    // This refers into the view's present span; after a toggle the span is fetched anew instead of
    // being read through this reference.
    const std::vector<TextSpan>& runs = view.textView()->span().children;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, QStringLiteral("//"));
    EXPECT_EQ(runs[1].style.color->rgba(), LongTextWithEllipsis::kPauseMarkColor);
    EXPECT_FALSE(runs[2].style.color.has_value()) << "the rest in the passage's style";
    EXPECT_EQ(runs[2].text, QStringLiteral("来了......"));
    EXPECT_DOUBLE_EQ(*view.textView()->span().style.height, 1.8);

    view.toggle();
    EXPECT_TRUE(view.isExpanded());
    EXPECT_EQ(view.toggleButton()->text(), QStringLiteral("收起"));
    EXPECT_EQ(view.textView()->span().children.back().text, QStringLiteral("来了，花开了。"));
    EXPECT_EQ(view.textView()->displayedText(),
              LongTextWithEllipsis::kIndent + QStringLiteral("春天//来了，花开了。"));
    view.toggle();
    EXPECT_EQ(view.toggleButton()->text(), QStringLiteral("展开全部"));

    LongTextWithEllipsis::Options open;
    open.initiallyExpanded = true;
    LongTextWithEllipsis opened(QStringLiteral("春天来了"), open);
    EXPECT_TRUE(opened.isExpanded());
    EXPECT_EQ(opened.toggleButton(), nullptr);
}

TEST(LongTextWithEllipsisTest, GrabsThePassageCollapsedAndExpanded) {
    LongTextWithEllipsis::Options options;
    options.maxLength = 60;
    options.showToggle = true;
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    auto* view = new LongTextWithEllipsis(
        QStringLiteral("照北京的老规矩，//春节差不多在腊月的初旬就开始了。//“腊七腊八，冻死寒鸦，”"
                       "这是一年里最冷的时候。\n\n在腊八这天，//家家都熬腊八粥。粥是用各种米，"
                       "各种豆，与各种干果熬成的。这不是粥，而是小型的农业展览会。\n\n"
                       "除此之外，这一天还要泡腊八蒜。//把蒜瓣放进醋里，封起来，为过年吃饺子用。"),
        options, &page);
    view->setGeometry(16, 16, 560, 10);
    for (const char* name : {"long_text_collapsed", "long_text_expanded"}) {
        // The cut and the full passage differ in height, so the sizes are worked out again in each
        // pass, replacing the initial height of 10. 592 is the view's 560 plus 16 on both sides;
        // the 32 is the same margin above and below.
        view->resize(560, view->heightForWidth(560));
        page.resize(592, view->height() + 32);
        page.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(saveControlGrab(page, QString::fromLatin1(name)));
        // Toggling at the end of the pass makes the second grab the expanded one.
        view->toggle();
    }
}

// The pieces of a shown passage with whether each is drawn in the mark colour.
std::vector<std::pair<QString, bool>> longTextRuns(const LongTextWithEllipsis& view) {
    std::vector<std::pair<QString, bool>> runs;
    for (const TextSpan& run : view.textView()->span().children) {
        // Ordinary runs carry no colour of their own, so the optional is tested before it is read.
        const bool red =
            run.style.color && run.style.color->rgba() == LongTextWithEllipsis::kPauseMarkColor;
        runs.emplace_back(run.text, red);
    }
    return runs;
}

TEST(LongTextWithEllipsisTest, OnlyDoubleSlashesAreDrawnInTheMarkColour) {
    const QString eight = LongTextWithEllipsis::kIndent;
    // Slashes are paired from the left. Three give one mark and a plain slash that joins the
    // following text; four give two separate marks with no empty run between them. A mark at the
    // end leaves no empty run behind it, and the indent belongs to the first run.
    const struct {
        const char* text;
        std::vector<std::pair<QString, bool>> runs;
    } cases[] = {
        {"春//天", {{eight + "春", false}, {"//", true}, {"天", false}}},
        {"春/天", {{eight + "春/天", false}}},
        {"春///天", {{eight + "春", false}, {"//", true}, {"/天", false}}},
        {"春////天", {{eight + "春", false}, {"//", true}, {"//", true}, {"天", false}}},
        {"春天//", {{eight + "春天", false}, {"//", true}}},
    };
    LongTextWithEllipsis::Options options;
    // Expanded, so the length limit cannot interfere with the runs.
    options.initiallyExpanded = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const LongTextWithEllipsis view(QString::fromUtf8(c.text), options);
        EXPECT_EQ(longTextRuns(view), c.runs);
    }
}

TEST(LongTextWithEllipsisTest, TheStyleFollowsTheTextSizeBeforeTheStyleType) {
    // The expected size comes from the rule lookup given the same two options, empty ones
    // included, so textStyle is held to that lookup. Weight, family, colour and line height must
    // not vary with them.
    const struct {
        std::optional<ChangeTextSize> textSize;
        std::optional<FontStyleType> fontStyleType;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {std::nullopt, FontStyleType::superLarge},
        {ChangeTextSize::large, FontStyleType::normal},
        {ChangeTextSize::small, FontStyleType::superLarge},
    };
    for (const auto& c : cases) {
        LongTextWithEllipsis::Options options;
        options.textSize = c.textSize;
        options.fontStyleType = c.fontStyleType;
        const TextStyle style = LongTextWithEllipsis::textStyle(options);
        const QVariantMap rule = getFontStyleByCf(c.textSize, c.fontStyleType);
        EXPECT_DOUBLE_EQ(*style.fontSize, rule.value(font_config::kFontSizeKey).toReal());
        EXPECT_EQ(style.fontWeight, 400);
        EXPECT_EQ(style.fontFamily, QStringLiteral("NotoSansSC"));
        EXPECT_EQ(style.color->rgba(), 0xFF203D40);
        EXPECT_DOUBLE_EQ(*style.height, 1.8);
    }
    // The marks differ from the passage in their colour alone.
    LongTextWithEllipsis::Options large;
    large.textSize = ChangeTextSize::extraLarge;
    const LongTextWithEllipsis view(QStringLiteral("春//天"), large);
    // Child 1 is the mark, after the indented first run. It has to end up with the passage's size
    // once it inherits, so a different size fixed on the mark would fail here.
    const TextSpan& mark = view.textView()->span().children.at(1);
    EXPECT_EQ(mark.style.inheriting(view.textView()->span().style).fontSize,
              LongTextWithEllipsis::textStyle(large).fontSize);
}

TEST(LongTextWithEllipsisTest, WithoutTheToggleACollapsedPassageStaysCut) {
    LongTextWithEllipsis::Options options;
    options.maxLength = 4;
    LongTextWithEllipsis view(QStringLiteral("春天来了，花开了。"), options);
    view.resize(400, 200);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.toggleButton(), nullptr);
    EXPECT_TRUE(view.findChildren<TapTarget*>().isEmpty()) << "nothing to expand it with";
    // A click in the middle of the passage must not expand it either.
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.rect().center());
    EXPECT_FALSE(view.isExpanded());
    EXPECT_EQ(view.textView()->displayedText(),
              LongTextWithEllipsis::kIndent + QStringLiteral("春天来了......"));
}

TEST(LongTextWithEllipsisTest, TheButtonFlipsThePassageAtEachTap) {
    LongTextWithEllipsis::Options options;
    options.maxLength = 4;
    options.showToggle = true;
    LongTextWithEllipsis view(QStringLiteral("春天来了，花开了。"), options);
    view.resize(400, 200);
    view.show();
    QCoreApplication::processEvents();
    // The tap target is looked up once and used for three clicks, so toggling has to keep the same
    // widget alive instead of rebuilding it.
    const QList<TapTarget*> taps = view.findChildren<TapTarget*>();
    ASSERT_EQ(taps.size(), 1);
    const struct {
        bool expanded;
        const char* label;
        const char* shown;
    } afterTap[] = {
        {true, "收起", "春天来了，花开了。"},
        {false, "展开全部", "春天来了......"},
        {true, "收起", "春天来了，花开了。"},
    };
    for (const auto& step : afterTap) {
        QTest::mouseClick(taps.front(), Qt::LeftButton, {}, taps.front()->rect().center());
        EXPECT_EQ(view.isExpanded(), step.expanded);
        EXPECT_EQ(view.toggleButton()->text(), QString::fromUtf8(step.label));
        EXPECT_EQ(view.textView()->displayedText(),
                  LongTextWithEllipsis::kIndent + QString::fromUtf8(step.shown));
    }
}

TEST(LongTextWithEllipsisTest, ParametersChangedLaterKeepTheExpandedFlag) {
    LongTextWithEllipsis::Options options;
    options.maxLength = 4;
    options.showToggle = true;
    LongTextWithEllipsis view(QStringLiteral("春天来了，花开了。"), options);
    view.toggle();
    ASSERT_TRUE(view.isExpanded());

    // Told to start collapsed again, with another limit and a new passage: still expanded.
    LongTextWithEllipsis::Options changed = options;
    // If a later change reset the flag, this limit would leave just 夏天 and the dots.
    changed.maxLength = 2;
    changed.initiallyExpanded = false;
    view.setOptions(changed);
    view.setText(QStringLiteral("夏天到了，荷花开了。"));
    EXPECT_TRUE(view.isExpanded());
    EXPECT_EQ(view.textView()->displayedText(),
              LongTextWithEllipsis::kIndent + QStringLiteral("夏天到了，荷花开了。"));
    EXPECT_EQ(view.toggleButton()->text(), QStringLiteral("收起"));

    // The toggle taken away and given back follows the options; the flag stays.
    changed.showToggle = false;
    view.setOptions(changed);
    // The view is not shown in this test, so isVisible would be false either way; isVisibleTo asks
    // whether the button itself is hidden. Taking the toggle away hides the existing button and
    // leaves the pointer usable.
    EXPECT_FALSE(view.toggleButton()->isVisibleTo(&view));
    changed.showToggle = true;
    view.setOptions(changed);
    EXPECT_TRUE(view.toggleButton()->isVisibleTo(&view));
    EXPECT_TRUE(view.isExpanded());

    // One built expanded stays so when told otherwise.
    LongTextWithEllipsis::Options open;
    open.initiallyExpanded = true;
    // The limit is below the passage's 4 characters, so a lost flag would show as a cut text.
    open.maxLength = 2;
    LongTextWithEllipsis opened(QStringLiteral("春天来了"), open);
    open.initiallyExpanded = false;
    opened.setOptions(open);
    EXPECT_TRUE(opened.isExpanded());
    EXPECT_EQ(opened.textView()->displayedText(),
              LongTextWithEllipsis::kIndent + QStringLiteral("春天来了"));
}

}  // namespace

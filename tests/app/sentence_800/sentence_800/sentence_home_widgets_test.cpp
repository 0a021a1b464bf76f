/*
 * Exercises the building blocks of the sentence practice home page: cards, rows of cards, tabs,
 * the empty state, the start button and the title card. The tests build them from two fixed
 * sentences or plain strings, read their accessors, and tap them with a tapper while lambdas
 * record what was reported. Optional parts of a card are null pointers when they are absent. Where
 * geometry matters, the widget is put in a frame or given a size and shown first. Several tests
 * also save a grab of the result.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"
#include "page/sentence_800/sentence_practice/widgets/segmented_tabs.h"
#include "page/sentence_800/sentence_practice/widgets/sentence_card.h"
#include "page/sentence_800/sentence_practice/widgets/title_card.h"
#include "page/sentence_800/widgets/sentence_display.h"
#include "sentence_800/sentence_800/sentence_widget_frame.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "widget/text/custom_text.h"

namespace {

using sentence800::SentenceItem;
using SizeExtension::setWidth;

// An empty `avgScore` stands for a sentence that has not been scored, which differs from a score
// of 0. Fields not set here keep the defaults of SentenceItem.
SentenceItem homeSentence(const QString& number, const QString& sentence, const QString& withPinyin,
                          std::optional<int64_t> avgScore = {}, bool practicedLastRound = false) {
    SentenceItem item;
    item.sentenceNumber = number;
    item.sentence = sentence;
    item.sentenceWithPinyin = withPinyin;
    item.avgScore = avgScore;
    item.practicedLastRound = practicedLastRound;
    return item;
}

// The pinyin stands in brackets after each phrase, and the card has to pull the syllables out of
// it. Its first cell is checked for "nǐ" further down.
SentenceItem greeting(std::optional<int64_t> avgScore = {}, bool practicedLastRound = false) {
    return homeSentence("1", "你好，很高兴认识你。",
                        "你好(nǐ hǎo)，很高兴(hěn gāo xìng)认识你(rèn shi nǐ)。", avgScore,
                        practicedLastRound);
}

SentenceItem directions(std::optional<int64_t> avgScore = {}, bool practicedLastRound = false) {
    return homeSentence("2", "请问，去火车站怎么走？",
                        "请问(qǐng wèn)，去火车站(qù huǒ chē zhàn)怎么走(zěn me zǒu)？", avgScore,
                        practicedLastRound);
}

// Takes a CustomText found among the view's descendants. A view without one gives an empty string,
// so the comparison fails instead of crashing; `view` itself must not be null.
QString textOf(QWidget* view) {
    const auto* text = view->findChild<CustomText*>();
    return text ? text->span().text : QString();
}

// Waits for the highlight and the labels to reach the selection.
bool finishSlide(const _SegmentedTabs& tabs) {
    // Read once, before waiting: the selection is set at once, while the highlight and the label
    // emphasis catch up over time.
    const int selected = tabs.selectedIndex();
    return QTest::qWaitFor(
        [&] {
            // The highlight comes to rest exactly on a multiple of a third, so `==` marks the end
            // of the slide. At a width of 270, index 2 rests at 180. The label is awaited too, so
            // that both have arrived.
            return tabs.highlightRect().left() == selected * tabs.width() / 3.0 &&
                   tabs.labelEmphasis(selected) == 1;
        },
        2000);
}

}  // namespace

// Two conditions have to meet for each mark. The badge needs a score and `showScoreBadge`; the
// chip needs `practicedLastRound` and `showLastPracticed`. "never scored" wants both and has no
// average, so it shows the chip alone.
TEST(SentenceCardTest, ShowsTheBadgeOnlyWithAnAverageAndTheChipOnlyAfterTheLastRound) {
    const struct {
        const char* name;
        std::optional<int64_t> avgScore;
        bool practicedLastRound;
        bool showScoreBadge;
        bool showLastPracticed;
        bool badge;
        bool chip;
    } cases[] = {
        {"both wanted and due", 86, true, true, true, true, true},
        {"never scored", std::nullopt, true, true, true, false, true},
        {"badge not wanted", 86, false, false, true, false, false},
        {"not practised last round", 86, false, true, true, true, false},
        {"chip not wanted", 86, true, true, false, true, false},
    };
    for (const auto& c : cases) {
        SentenceCard card(greeting(c.avgScore, c.practicedLastRound), QString(), {},
                          c.showScoreBadge, c.showLastPracticed);
        // A mark that is not wanted is not built at all, so absence is tested on the pointer and
        // not on visibility.
        EXPECT_EQ(card.scoreBadge() != nullptr, c.badge) << c.name;
        EXPECT_EQ(card.lastPracticedChip() != nullptr, c.chip) << c.name;
        if (c.badge) {
            EXPECT_EQ(textOf(card.scoreBadge()), "86分") << c.name;
        }
        if (c.chip) {
            EXPECT_EQ(textOf(card.lastPracticedChip()), "上次练习") << c.name;
        }
    }
}

TEST(SentenceCardTest, ShowsTheSentenceWithItsPinyinAndTakesTapsOnlyWithAnAction) {
    ControlsTapper tapper;
    const SentenceItem item = greeting(72);
    // The empty braces are an empty callback. Without an action the card builds no tap area, so it
    // cannot be tapped.
    SentenceCard still(item, QStringLiteral("问候"), {}, true, true);
    EXPECT_EQ(still.tapArea(), nullptr);
    EXPECT_EQ(textOf(still.tagChip()), "问候");
    // There is one cell for each unit of the plain sentence, punctuation included. The bracketed
    // pinyin must not add cells.
    EXPECT_EQ(still.sentence()->cells().size(), std::size_t(item.sentence.size()));
    EXPECT_EQ(still.sentence()->cells()[0].syllable, "nǐ");
    EXPECT_TRUE(still.sentence()->showsPinyin());

    int taps = 0;
    SentenceCard tappable(
        item, QString(), [&taps] { ++taps; }, true, true);
    EXPECT_EQ(tappable.tagChip(), nullptr);
    // The card has no frame here, so it is sized and shown by hand to give its tap area a real
    // place to tap.
    tappable.resize(400, tappable.heightForWidth(400));
    tappable.show();
    tapper.tap(tappable.tapArea());
    EXPECT_EQ(taps, 1);
}

TEST(SentenceRowTest, PairsTwoCardsOfEqualWidth) {
    ControlsTapper tapper;
    QStringList tapped;
    // The two callbacks append different words, so the recorded order shows that each card is
    // wired to its own action.
    auto* pair = new SentenceRow(
        greeting(92, true), directions(), [&] { tapped << "left"; }, [&] { tapped << "right"; });
    // The second sentence is missing. The row then has no right card, yet the left one must stay
    // narrower than half the row and not stretch across it.
    auto* flat = new _FlatSentenceRow(greeting(), std::nullopt, {QStringLiteral("日常问候"), {}},
                                      {}, false, false);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(pair);
    layout->addWidget(flat);
    auto frame = sentenceWidgetFrame(column, 900);
    frame->show();
    // Applies the pending layout now, since the widths and positions below are read straight away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Widget widths are whole pixels, so an odd remainder can leave the two cards one pixel apart.
    EXPECT_NEAR(pair->left()->width(), pair->right()->width(), 1);
    EXPECT_EQ(pair->left()->y(), pair->right()->y());
    ASSERT_NE(pair->left()->scoreBadge(), nullptr);
    EXPECT_NE(pair->left()->lastPracticedChip(), nullptr);
    EXPECT_EQ(pair->right()->scoreBadge(), nullptr);
    // The right card is tapped first, so the expected order is right, then left.
    tapper.tap(pair->right()->tapArea());
    tapper.tap(pair->left()->tapArea());
    EXPECT_EQ(tapped, QStringList({"right", "left"}));

    EXPECT_EQ(flat->right(), nullptr);
    EXPECT_LT(flat->left()->width(), flat->width() / 2);
    EXPECT_EQ(flat->left()->tapArea(), nullptr);
    EXPECT_EQ(textOf(flat->left()->tagChip()), "日常问候");
    // Nothing is cut: every card is as tall as its width needs.
    for (SentenceCard* card : {pair->left(), pair->right(), flat->left()}) {
        EXPECT_GE(card->height(), card->heightForWidth(card->width()));
    }
    EXPECT_TRUE(saveControlGrab(*frame, "sentence800_card_rows"));
}

// A design width of 270 gives three segments of 90, with separators at 90 and 180. Just the outer
// ends of the strip are rounded, so the middle segment has four square corners.
TEST(SegmentedTabsTest, SplitsItsWidthIntoEqualSegments) {
    const QStringList labels = {"每日20句", "全部句子", "收藏句子"};
    const struct {
        int selected;
        BorderRadius corners;
    } cases[] = {
        {0, {setWidth(6), 0, 0, setWidth(6)}},
        {1, {0, 0, 0, 0}},
        {2, {0, setWidth(6), setWidth(6), 0}},
    };
    for (const auto& c : cases) {
        _SegmentedTabs tabs(labels, c.selected, 270, 32, 6, {});
        EXPECT_EQ(tabs.separatorPositions(), QList<qreal>({setWidth(90), setWidth(180)}));
        // A freshly built strip starts with its highlight in place, so nothing has to be awaited
        // here.
        EXPECT_EQ(tabs.highlightRect(),
                  QRectF(c.selected * setWidth(90), 0, setWidth(90), tabs.height()));
        const BorderRadius corners = tabs.highlightCorners();
        EXPECT_DOUBLE_EQ(corners.topLeft, c.corners.topLeft) << c.selected;
        EXPECT_DOUBLE_EQ(corners.topRight, c.corners.topRight) << c.selected;
        EXPECT_DOUBLE_EQ(corners.bottomRight, c.corners.bottomRight) << c.selected;
        EXPECT_DOUBLE_EQ(corners.bottomLeft, c.corners.bottomLeft) << c.selected;
        // The highlight is measured in reals, but a child widget sits on whole pixels, hence the
        // rounding.
        EXPECT_EQ(tabs.segment(c.selected)->geometry().left(), qRound(c.selected * setWidth(90)));
    }
}

// A tap reports an index and leaves the selection alone. The owner has to answer with
// setSelectedIndex, and that call starts the slide.
TEST(SegmentedTabsTest, ATapReportsItsSegmentAndTheHighlightSlidesToTheNewSelection) {
    ControlsTapper tapper;
    QList<int> tapped;
    _SegmentedTabs tabs({"每日20句", "全部句子", "收藏句子"}, 1, 270, 32, 6,
                        [&tapped](int index) { tapped << index; });
    tabs.show();
    tapper.tap(tabs.segment(2));
    // Segment 1 is already selected, and a tap on it is reported all the same.
    tapper.tap(tabs.segment(1));
    EXPECT_EQ(tapped, QList<int>({2, 1}));
    // The owner decides the selection.
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_TRUE(saveControlGrab(tabs, "sentence800_tabs_selected_1"));

    // Starting from 1, the first slide crosses one segment and the second crosses two, from 2 back
    // to 0.
    for (const int selected : {2, 0}) {
        tabs.setSelectedIndex(selected);
        ASSERT_TRUE(finishSlide(tabs));
        EXPECT_DOUBLE_EQ(tabs.highlightRect().left(), selected * setWidth(90));
        for (int i = 0; i < 3; ++i) {
            // Once the slide is over, emphasis is exactly 1 on the selected label and 0 on the
            // others.
            EXPECT_DOUBLE_EQ(tabs.labelEmphasis(i), i == selected ? 1 : 0) << selected << i;
        }
        EXPECT_TRUE(
            saveControlGrab(tabs, QStringLiteral("sentence800_tabs_selected_%1").arg(selected)));
    }
}

// Text made of whitespace counts as missing, just like a null string, and the tab's own wording
// takes its place. Tabs 0 and 1 share one fallback, while tab 2 has its own.
TEST(EmptyStateViewTest, ShowsTheGivenTextOrTheTabsOwn) {
    const QString daily =
        QStringLiteral("完成普通话水平等级测试后，系统将智能为您推荐每日学习句子。");
    const struct {
        const char* name;
        int tab;
        QString text;
        QString shown;
    } cases[] = {
        {"sentence800_empty_daily", 0, daily, daily},
        {"sentence800_empty_all", 1, "  ", "当前暂无内容。"},
        {"sentence800_empty_favorite", 2, QString(), "当前暂无内容，练习后可手动收藏句子。"},
        {"sentence800_empty_daily_blank", 0, "\n", "当前暂无内容。"},
    };
    for (const auto& c : cases) {
        auto* view = new _EmptyStateView(c.tab, c.text);
        EXPECT_EQ(view->text(), c.shown) << c.name;
        auto frame = sentenceWidgetFrame(view, 600);
        EXPECT_TRUE(saveControlGrab(*frame, c.name));
    }
}

// The visible button is a fixed-size tap area centred inside a wider widget, so its size and
// position are checked on the tap area.
TEST(StartPracticeButtonTest, RunsItsActionWithItsTitle) {
    ControlsTapper tapper;
    int taps = 0;
    auto* button = new StartPracticeButton([&taps] { ++taps; }, QStringLiteral("开始练习"));
    auto frame = sentenceWidgetFrame(button, 600);
    frame->show();
    EXPECT_EQ(button->title(), "开始练习");
    EXPECT_EQ(button->tapArea()->size(), QSize(qRound(setWidth(272)), qRound(setWidth(44))));
    // Centred in the available width.
    EXPECT_NEAR(button->tapArea()->geometry().center().x(), button->width() / 2, 1);
    tapper.tap(button->tapArea());
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(saveControlGrab(*frame, "sentence800_start_button"));
}

// Both parts are trimmed and joined by a newline when neither is blank: "  副标题 " and " 说明 \n"
// become "副标题\n说明". Line breaks inside the description stay.
TEST(TitleCardTest, JoinsTheTrimmedSubtitleAndDescription) {
    const struct {
        QString subtitle;
        QString description;
        QString second;
    } cases[] = {
        {"", "日常高频，简单好说\n每天20句，轻松练标准",
         "日常高频，简单好说\n每天20句，轻松练标准"},
        {"  副标题 ", " 说明 \n", "副标题\n说明"},
        {"副标题", "   ", "副标题"},
        {" ", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleCard::secondText(c.subtitle, c.description), c.second);
        TitleCard card(QStringLiteral("常用800句练习"), c.subtitle, c.description);
        // When nothing is left after trimming, the card builds no second text, so the pointer is
        // null and not an empty label.
        EXPECT_EQ(card.descriptionText() != nullptr, !c.second.isEmpty());
    }
    auto* card = new TitleCard(
        QStringLiteral("常用800句练习"), QString(),
        QStringLiteral("日常高频，简单好说\n每天20句，轻松练标准\n基础常用，好学易记"));
    auto frame = sentenceWidgetFrame(card, 960);
    EXPECT_EQ(card->titleText()->span().text, "常用800句练习");
    EXPECT_TRUE(saveControlGrab(*frame, "sentence800_title_card"));
}

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QPromise>

#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "new/model/machine_exam_model.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_state.h"
#include "normal_exam/exam_tab_main_logic.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_timing.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/normal_exam_services.h"
#include "support/normal_exam_test/article_reading_test_page_fixture.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/article_widget.h"

namespace {

using std::chrono::milliseconds;
namespace timing = article_reading_test_timing;

// One paragraph of one line holding the pins.
ArticleParagraphs oneParagraph(DyeWordPinList pins) {
    LineContentEntity line;
    line.wordList = std::move(pins);
    // The outer braces make the list of paragraphs and the inner ones a paragraph of one line, so
    // callers can take front() to get that single paragraph.
    return {{line}};
}

// `count` pins of the same word; a word-less pin where `word` is null.
DyeWordPinList repeated(const char* word, int count) {
    DyeWordPinList pins;
    for (int i = 0; i < count; ++i) {
        // Each round allocates its own pin, so the list holds `count` separate objects and a
        // change to one would not show in the others. A null `word` has to become nullopt here,
        // before fromUtf8 would turn it into an empty string.
        pins.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWord(
            word ? std::optional<QString>(QString::fromUtf8(word)) : std::nullopt)));
    }
    return pins;
}

ArticleParagraphs passageOf(int characters) {
    DyeWordPinList pins = repeated("春", characters);
    // The closing full stop makes one pin more than `characters`, yet the table expects
    // passageOf(57) to last 57 seconds and not 58: punctuation takes no reading time.
    pins.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QStringLiteral("。"))));
    return oneParagraph(std::move(pins));
}

// By the cases below, the first part is the seconds per item for text types 0 and 1, the second
// the seconds per passage character, the fourth the share of the test time that gives their submit
// delay, and the fifth the shortest test time. With these values 20 words last 20 * 2 = 40 seconds
// and may be submitted after 40 * 0.2 = 8.
const QStringList kDefaultParams = QStringLiteral("2_1_5_0.2_30").split(u'_');

TEST(ArticleReadingTestTiming, TestTimeAndSubmitDelayFollowTheTextAndTheRemoteParameters) {
    // Four commas and a pin without a word end at the 30 second minimum, which then gives the
    // submit delay of 30 * 0.2 = 6.
    DyeWordPinList punctuation = repeated("，", 4);
    punctuation.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWord(std::nullopt)));
    const struct {
        const char* name;
        ArticleParagraphs text;
        // 2 marks a passage, which has its own seconds per character, its own submit delay and a
        // fixed bar time; 0 and 1 share one set of rules.
        int64_t textType;
        QStringList params;
        // Only a passage uses this, and only its third part: "10_10_25" gives a delay of 25
        // seconds, while "10_10" has no third part and falls back to 10.
        QString fastSubmit;
        int testTime;
        int submitDelay;
        // What the progress bar counts down from: the test time for text types 0 and 1, but 240
        // seconds for a passage whatever its test time.
        int bar;
    } cases[] = {
        {"20 words", oneParagraph(repeated("朋友", 20)), 1, kDefaultParams, "10_10_10", 40, 8, 40},
        {"10 characters", oneParagraph(repeated("春", 10)), 0, kDefaultParams, "10_10_10", 30, 6,
         30},
        {"punctuation and a pin without a word", oneParagraph(punctuation), 1, kDefaultParams,
         "10_10_10", 30, 6, 30},
        {"a short passage", passageOf(12), 2, kDefaultParams, "10_10_10", 30, 10, 240},
        {"a long passage", passageOf(57), 2, kDefaultParams, "10_10_10", 57, 10, 240},
        {"two paragraphs count together",
         [] {
             // Nine words in each paragraph make 18, so 18 * 2 = 36 seconds. Had only the first
             // paragraph counted, 18 seconds would have been raised to the minimum of 30.
             ArticleParagraphs two = oneParagraph(repeated("学习", 9));
             two.push_back(oneParagraph(repeated("学习", 9)).front());
             return two;
         }(),
         1, kDefaultParams, "10_10_10", 36, 7, 36},
        {"remote values", oneParagraph(repeated("春", 7)), 0,
         QStringLiteral("3_2_5_0.5_10").split(u'_'), "10_10_25", 21, 10, 21},
        {"a remote passage delay", passageOf(40), 2, QStringLiteral("3_2_5_0.5_10").split(u'_'),
         "10_10_25", 80, 25, 240},
        {"unreadable parts read their defaults", oneParagraph(repeated("春", 20)), 0,
         QStringLiteral("x_1").split(u'_'), "bad", 40, 8, 40},
        {"an unreadable passage delay", passageOf(40), 2, kDefaultParams, "10_10", 40, 10, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int testTime = timing::testDuration(c.text, c.textType, c.params);
        EXPECT_EQ(testTime, c.testTime);
        // The computed test time is the input here, so an error in it would show in this check
        // too. Fractions are cut, not rounded: 21 seconds at a share of 0.5 is 10.5 and gives 10,
        // and 36 * 0.2 = 7.2 gives 7.
        EXPECT_EQ(timing::submitDelay(testTime, c.textType, c.params, c.fastSubmit), c.submitDelay);
        EXPECT_EQ(timing::barDuration(testTime, c.textType), c.bar);
    }
}

// The page opened on the fixture's navigator with words or a passage.
class ArticleReadingTestDesktopPageTest : public ArticleReadingTestPageFixture {
protected:
    // Sixteen words; padded, the first two have white space around them.
    static DyeWordPinList sixteenWords(bool padded) {
        // One word has its space in front and the other behind, so trimming is exercised at both
        // ends.
        return normalExamWords({{padded ? " 朋友" : "朋友", "péng,yǒu"},
                                {padded ? "学习 " : "学习", "xué,xí"},
                                {"老师", "lǎo,shī"},
                                {"同学", "tóng,xué"},
                                {"春天", "chūn,tiān"},
                                {"花朵", "huā,duǒ"},
                                {"太阳", "tài,yáng"},
                                {"月亮", "yuè,liàng"},
                                {"星星", "xīng,xīng"},
                                {"河流", "hé,liú"},
                                {"高山", "gāo,shān"},
                                {"森林", "sēn,lín"},
                                {"草地", "cǎo,dì"},
                                {"小鸟", "xiǎo,niǎo"},
                                {"天空", "tiān,kōng"},
                                {"大海", "dà,hǎi"}});
    }

    static ArticleReadingTestDesktopPageArgs wordArgs() {
        const DyeWordPinList words = sixteenWords(true);
        ArticleReadingTestDesktopPageArgs args;
        args.paragraphs = oneParagraph(words);
        // The reference text comes from the unpadded words while the paragraphs hold the padded
        // ones, so the two differ in white space.
        args.uniqueString = StringUtils::processSubtitleByDwpList(sixteenWords(false));
        args.textType = 1;
        args.title = QStringLiteral("常用词语");
        args.secondTitle = QStringLiteral("第一组");
        // The chapter and section numbers differ on purpose: a result that took the wrong one
        // would carry 3 where 5 is expected.
        args.chapterIndex = 3;
        args.sectionIndex = 5;
        args.contentId = QStringLiteral("c-7");
        args.normalCourseId = QStringLiteral("QSEH1511");
        args.taskId = 42;
        // The page turns this string into the numeric room type of the paper, where the result
        // test expects 3.
        args.learnType = QStringLiteral("3");
        return args;
    }

    static ArticleReadingTestDesktopPageArgs passageArgs() {
        ArticleReadingTestDesktopPageArgs args;
        const char* const lines[] = {"春天来了，小草从地下探出头来，", "桃花、杏花、梨花都开了。"};
        for (const char* text : lines) {
            DyeWordPinList pins;
            const QString characters = QString::fromUtf8(text);
            // This walks UTF-16 units, which works because each character in these lines is a
            // single unit; one outside the basic plane would be split over two pins. Punctuation
            // gets a pin as well, and every pin carries the same pinyin.
            for (const QChar character : characters) {
                pins.push_back(std::make_shared<DyeWordPin>(
                    DyeWordPin::fromWordAndPinyin(QString(character), QStringLiteral("chūn"))));
            }
            // Each line of text becomes a paragraph of its own, which is why the page later has
            // two article widgets, while the reference text joins both lines without a separator.
            args.paragraphs.push_back(oneParagraph(pins).front());
            args.uniqueString += characters;
        }
        // No title is set, so the page has to fall back to the default one for a passage.
        args.textType = 2;
        args.contentId = QStringLiteral("c-9");
        args.normalCourseId = QStringLiteral("QSEH1511");
        return args;
    }

    // The page opened by its builder, its first frame shown; not ready yet.
    ArticleReadingTestDesktopPage* open(ArticleReadingTestDesktopPageArgs args) {
        ones().to(ArticleReadingTestDesktopPageBuilder::pageOf(
            std::move(args), QStringLiteral("ArticleReadingTestDesktopPage")));
        pump();
        // findChild gives null when the page did not open, so callers assert on the result. It
        // searches the whole window, so a page left from an earlier round could be found instead
        // of the new one.
        return window.window.findChild<ArticleReadingTestDesktopPage*>();
    }

    // A word test recorded for 7 s whose scoring the engine holds until the gate opens.
    ArticleReadingTestDesktopPage* openWithScoringHeld() {
        // The attempt holds the scores, then an optional error text, then whether the stop itself
        // fails.
        engine->attempts.push_back({{{90, 90, 90}}, std::nullopt, false, 1000});
        ArticleReadingTestDesktopPage* page = openRecording(wordArgs());
        advance(milliseconds(7000));
        // The gate is set only after the recording has begun, so the opening and the preparation
        // are not held up by it. The test that uses this helper has to finish the gate, or the
        // scoring stays pending.
        engine->gate = std::make_shared<QPromise<void>>();
        engine->gate->start();
        return page;
    }

    // Opened, ready and past its preparation: the recording runs.
    ArticleReadingTestDesktopPage* openRecording(ArticleReadingTestDesktopPageArgs args) {
        ArticleReadingTestDesktopPage* page = open(std::move(args));
        // A page that failed to open is handed back as null for the caller's assertion, without
        // moving the clock.
        if (page) {
            // The preparation is counted from the moment the page is ready, so the ready delay has
            // to pass before the seconds of preparation do.
            advance(milliseconds(ArticleReadingTestDesktopPage::kReadyDelayMs));
            advance(milliseconds(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000));
        }
        return page;
    }
};

TEST_F(ArticleReadingTestDesktopPageTest, AWordListShowsNothingUntilReadyThenItsTextAndBar) {
    ArticleReadingTestDesktopPage* page = open(wordArgs());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(isExamTesting()) << "raised after the first frame";
    EXPECT_FALSE(page->ready());
    EXPECT_EQ(page->textArea(), nullptr);
    EXPECT_EQ(page->progressBar(), nullptr);
    EXPECT_EQ(test().state().textType, 1) << "the provider was told";
    EXPECT_EQ(test().state().chapterIndex, 3);
    EXPECT_EQ(test().state().taskId, 42);

    // The flat pins: trimmed words, one "#" after the paragraph.
    QStringList words;
    // Sixteen words plus one separator make the 17 pins expected below. Only the first two words
    // arrived with spaces, so they are the ones compared for trimming.
    for (const auto& pin : page->flatPins()) {
        words << pin->word.value_or(QString());
    }
    ASSERT_EQ(words.size(), 17);
    EXPECT_EQ(words.mid(0, 2), (QStringList{"朋友", "学习"}));
    EXPECT_EQ(words.back(), QStringLiteral("#"));

    advance(milliseconds(ArticleReadingTestDesktopPage::kReadyDelayMs));
    ASSERT_TRUE(page->ready());
    ASSERT_NE(page->textArea(), nullptr);
    EXPECT_EQ(page->noteBar(), nullptr) << "only a passage has the note";
    ASSERT_EQ(page->articleWidgets().size(), 1);
    // Sixteen words at two seconds each give 32, just above the minimum of 30; a fifth of that is
    // 6.4, which is cut to 6.
    EXPECT_EQ(page->testDuration(), 32) << "two seconds a word";
    EXPECT_EQ(page->submitDelay(), 6) << "a fifth of it, cut";
    TestProgressBar* bar = page->progressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->testing()) << "preparing";
    EXPECT_EQ(page->titleText(), QStringLiteral("常用词语"));
    grab(QStringLiteral("article_test_words_before_start"));

    // The five seconds of preparation are split into four and one, to show that nothing is
    // recorded just before the end and that the recording starts right at it.
    advance(milliseconds(4000));
    EXPECT_TRUE(engine->references.isEmpty()) << "still preparing";
    advance(milliseconds(1000));
    EXPECT_TRUE(bar->testing());
    // The engine is given the reference built from the unpadded words, and it is given it once.
    EXPECT_EQ(engine->references, QStringList{wordArgs().uniqueString});
    // The engine has its own numbering: a text type of 1 reaches it as type 2.
    EXPECT_EQ(engine->types, std::vector<int>{2});
    EXPECT_FALSE(bar->submitEnabled());
    advance(milliseconds(6000));
    EXPECT_TRUE(bar->submitEnabled()) << "after the submit delay";
    // Six seconds have passed since the recording began; one second either way is accepted, so the
    // check does not depend on exactly when a tick lands.
    EXPECT_GE(test().timeSpent(), 5) << "the seconds of the test reach the provider";
    EXPECT_LE(test().timeSpent(), 7);
}

TEST_F(ArticleReadingTestDesktopPageTest, APassageCountsDownFromTheBarTimeBehindItsNote) {
    ArticleReadingTestDesktopPage* page = open(passageArgs());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleText(), QStringLiteral("朗读短文"));
    advance(milliseconds(ArticleReadingTestDesktopPage::kReadyDelayMs));
    ASSERT_NE(page->noteBar(), nullptr);
    EXPECT_EQ(page->articleWidgets().size(), 2);
    // The passage has fewer than 30 countable characters at one second each, so the minimum of 30
    // applies. The submit delay is the fixed 10 for passages and not a fifth of 30.
    EXPECT_EQ(page->testDuration(), 30) << "24 characters, one second each, at least 30";
    EXPECT_EQ(page->submitDelay(), 10);
    grab(QStringLiteral("article_test_passage_before_start"));

    // The note is only a note.
    tapper.tap(page->noteBar());
    // A tap that cut the preparation short would show here as a started recording. The four
    // seconds that follow complete the five.
    advance(milliseconds(1000));
    EXPECT_TRUE(engine->references.isEmpty());

    advance(milliseconds(4000));
    ASSERT_TRUE(page->progressBar()->testing());
    // 04:00 is the 240 seconds of a passage's bar, not the 30 seconds of the computed test time.
    EXPECT_EQ(page->progressBar()->timeText(), QStringLiteral("04:00"));
    EXPECT_EQ(engine->references.size(), 1);
}

TEST_F(ArticleReadingTestDesktopPageTest, TitlesFallBackByTextType) {
    const struct {
        int64_t textType;
        std::optional<QString> title;
        QString shown;
    } cases[] = {
        {0, std::nullopt, "读多音节词语"},
        {1, std::nullopt, "读多音节词语"},
        {2, std::nullopt, "朗读短文"},
        {2, QStringLiteral("匆匆"), "匆匆"},
    };
    for (const auto& c : cases) {
        ArticleReadingTestDesktopPageArgs args = wordArgs();
        args.textType = c.textType;
        args.title = c.title;
        // The title can be read from a page that was only constructed, so no route is opened and
        // each page is destroyed at the end of its round.
        ArticleReadingTestDesktopPage page(std::move(args), testNormalExamServices());
        EXPECT_EQ(page.titleText(), c.shown) << c.textType;
    }
    pump();
}

TEST_F(ArticleReadingTestDesktopPageTest, TheScoredItemReachesTheResultPageOfItsCourse) {
    const struct {
        const char* name;
        bool compareCourse;
        QString learnType;
        // Checked only for the course item; the compare-course round leaves it empty because it
        // never reaches that comparison.
        std::optional<int64_t> roomType;
    } cases[] = {
        {"a course item", false, "3", 3},
        {"a compare-course test", true, "3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resultPages.clear();
        comparePages.clear();
        // An older entry is put into the score log first, so the later check that the last entry
        // is the final score cannot be met by what was already there.
        addMachineExamScoreLog(ScoreLog(QStringLiteral("earlier")));
        ArticleReadingTestDesktopPageArgs args = wordArgs();
        args.isCompareCourse = c.compareCourse;
        // The numeric id is set in both rounds, but only the compare page is expected to carry it;
        // the paper and the posted record take the string id from normalCourseId.
        args.courseId = 17;
        args.learnType = c.learnType;
        engine->attempts.push_back({{{90, 90, 90}}, std::nullopt, false, 1000});
        ArticleReadingTestDesktopPage* page = openRecording(std::move(args));
        ASSERT_NE(page, nullptr);
        advance(milliseconds(3000));
        // Comparing an empty optional with 3 is false, so the picture is taken in the course round
        // only.
        if (c.roomType == 3) {
            grab(QStringLiteral("article_test_words_recording"));
        }
        // Three seconds in, the submit delay of six has not passed. Calling submit() directly
        // still submits; the delay shows in submitEnabled().
        page->progressBar()->submit();
        settle();
        // The queue is drained before and after this second, because work that is due later can
        // queue further steps of its own.
        advance(milliseconds(1000));
        settle();

        std::shared_ptr<AiPaper> paper;
        std::shared_ptr<TestSubject> subject;
        // Exactly one of the two result pages may open, so each branch also checks that the other
        // list stayed empty.
        if (c.compareCourse) {
            ASSERT_EQ(comparePages.size(), 1u);
            EXPECT_TRUE(resultPages.empty());
            EXPECT_EQ(comparePages.front().courseId, 17);
            paper = comparePages.front().aiPaper;
            subject = comparePages.front().testSubject;
        } else {
            ASSERT_EQ(resultPages.size(), 1u);
            EXPECT_TRUE(comparePages.empty());
            paper = resultPages.front().aiPaper;
            subject = resultPages.front().testSubject;
            EXPECT_EQ(resultPages.front().taskId, 42);
            EXPECT_EQ(paper->contentId, QStringLiteral("c-7"));
            EXPECT_EQ(paper->courseId, QStringLiteral("QSEH1511"));
            EXPECT_EQ(paper->duxueStudentTaskDetailId, 42);
            EXPECT_EQ(paper->subIndex, 1);
            EXPECT_EQ(paper->roomType, c.roomType);
            EXPECT_EQ(postedRecord()["courseId"].toString(), QStringLiteral("QSEH1511"));
            EXPECT_EQ(postedRecord()["contentIndex"].toInt(), 5) << "the section index";
        }
        ASSERT_TRUE(subject);
        EXPECT_EQ(engine->stops, 1);
        EXPECT_EQ(subject->type, 1);
        EXPECT_EQ(subject->time, 32);
        EXPECT_EQ(subject->courseTitle, QStringLiteral("常用词语"));
        EXPECT_EQ(subject->courseName, QStringLiteral("第一组"));
        EXPECT_EQ(subject->dyeWordPins.size(), 17u) << "the flat pins, with the separator";
        ASSERT_TRUE(subject->paragraphs);
        EXPECT_EQ(subject->paragraphs->size(), 1u);
        EXPECT_GT(subject->score, 80);
        // Passing the score through fixNumber again must not change it, which shows that it was
        // already cut to that precision.
        EXPECT_DOUBLE_EQ(subject->score, FixNumber::fixNumber(subject->score, 1));
        const auto& logs = *globalProvider().read(machineExamProvider).scoreLogs;
        ASSERT_FALSE(logs.empty());
        EXPECT_EQ(logs.back().title, QStringLiteral("最终得分:"));
        // The engine is shared by the rounds and its counters only grow; without this reset the
        // second round would see two stops where one is expected.
        engine->stops = 0;
        engine->references.clear();
        engine->types.clear();
        releaseClosedRoutes();
        pump();
    }
}

TEST_F(ArticleReadingTestDesktopPageTest, ADoubleSubmitScoresOnceAndBackWhileScoringDoesNothing) {
    ArticleReadingTestDesktopPage* page = openWithScoringHeld();
    ASSERT_NE(page, nullptr);

    // Three requests to stop arrive while the first is still being scored. The first marks the
    // item as submitted and the other two must be dropped, which the single stop and single result
    // page at the end confirm.
    page->progressBar()->submit();
    page->stopRecording();
    page->stopRecording();
    pump();
    EXPECT_TRUE(page->submitted());
    page->back();
    pump();
    EXPECT_TRUE(toasts.isEmpty()) << "no toast while scoring";
    EXPECT_FALSE(window.openTags().contains(ArticleReadingTestProvider::kInterruptDialogTag));

    // The promise is finished before it is dropped, because destroying an unfinished QPromise
    // cancels its future instead of completing it.
    engine->gate->finish();
    engine->gate.reset();
    settle();
    advance(milliseconds(1000));
    settle();
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(resultPages.size(), 1u);
}

TEST_F(ArticleReadingTestDesktopPageTest, BackDuringThePreparationOnlyToasts) {
    ArticleReadingTestDesktopPage* page = open(wordArgs());
    ASSERT_NE(page, nullptr);
    // Two of the five seconds of preparation have passed; the three seconds after the toast
    // complete them, so the bar must then be testing with no restart.
    advance(milliseconds(ArticleReadingTestDesktopPage::kReadyDelayMs + 2000));
    page->goBack();
    pump();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("测试时间过短")});
    EXPECT_FALSE(window.openTags().contains(ArticleReadingTestProvider::kInterruptDialogTag));
    advance(milliseconds(3000));
    EXPECT_TRUE(page->progressBar()->testing()) << "the test goes on";
    // The two routes are the one underneath and the test page, so going back has not closed it.
    EXPECT_EQ(navigator()->routes().size(), 2);
}

TEST_F(ArticleReadingTestDesktopPageTest, ContinuingTheTestRestartsTheItemFromItsPreparation) {
    ArticleReadingTestDesktopPage* page = openRecording(wordArgs());
    ASSERT_NE(page, nullptr);
    // Four seconds of recording are enough for going back to open the leave dialog; right at the
    // start it would only show a toast.
    advance(milliseconds(4000));
    TestProgressBar* first = page->progressBar();
    page->goBack();
    pump();
    BaseDialogDesktopBuilder* dialog =
        dialogTagged(ArticleReadingTestProvider::kInterruptDialogTag);
    ASSERT_NE(dialog, nullptr);
    grab(QStringLiteral("article_test_interrupt_dialog"));
    tapper.tap(dialog->confirmButton());
    // The answer takes effect after this delay, so the checks have to wait for it and not only for
    // the dialog to close.
    advance(milliseconds(ArticleReadingTestProvider::kInterruptActionDelayMs));
    settle();
    pump();

    EXPECT_EQ(engine->stops, 1) << "the recording so far was stopped";
    EXPECT_EQ(test().state().resetTestStatus, 1);
    TestProgressBar* again = page->progressBar();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "a new bar";
    EXPECT_FALSE(again->testing());
    EXPECT_EQ(test().timeSpent(), 0);
    advance(milliseconds(4000));
    // The one reference is still that of the first recording; the second is added only when the
    // new preparation ends.
    EXPECT_EQ(engine->references.size(), 1) << "five seconds of preparation again";
    advance(milliseconds(1000));
    EXPECT_TRUE(again->testing());
    EXPECT_EQ(engine->references.size(), 2);
    EXPECT_FALSE(page->submitted());
}

TEST_F(ArticleReadingTestDesktopPageTest, TheLeavePromptHoldsTheTestUntilItIsAnswered) {
    enum class Answer { stay, escape, leave };
    const struct {
        const char* name;
        Answer answer;
    } cases[] = {
        {"继续考试", Answer::stay},
        {"Esc", Answer::escape},
        {"退出考试", Answer::leave},
    };
    const QString tag = ArticleReadingTestProvider::kInterruptDialogTag;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->stops = 0;
        // Cleared before the page opens, so the first recording counts as one reference and a
        // restarted one makes two in every round.
        engine->references.clear();
        // Scores ready for a submission that must not come.
        engine->attempts.push_back({{{90, 90, 90}}, std::nullopt, false, 1000});
        ArticleReadingTestDesktopPage* page = openRecording(wordArgs());
        ASSERT_NE(page, nullptr);
        advance(milliseconds(4000));
        page->goBack();
        pump();
        BaseDialogDesktopBuilder* dialog = dialogTagged(tag);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(engine->stops, 1) << "the recording ends with the prompt";
        EXPECT_FALSE(test().isRecording());
        // The text shown when the prompt opens is kept, so that a count-down still running behind
        // the prompt would be noticed.
        const QString held = page->progressBar()->timeText();

        // Far past the bar's 32 seconds.
        advance(milliseconds(60000));
        EXPECT_FALSE(page->submitted());
        EXPECT_TRUE(resultPages.empty());
        EXPECT_TRUE(postedRecord().isEmpty()) << "nothing was scored or rewarded";
        EXPECT_EQ(page->progressBar()->timeText(), held) << "the count-down holds";
        EXPECT_TRUE(window.openTags().contains(tag)) << "the prompt waits for its answer";
        if (c.answer == Answer::stay) {
            grab(QStringLiteral("article_test_leave_prompt_held"));
        }
        // The count is compared with its value before the answer and not with a fixed number, so
        // restarts from earlier rounds do not matter.
        const int64_t resets = test().state().resetTestStatus;

        switch (c.answer) {
            case Answer::stay:
                tapper.tap(dialog->confirmButton());
                break;
            case Answer::escape:
                // The key press goes straight to the window without tapper.tap, so the debounce
                // time is passed by hand first.
                tapper.passDebounce(&window.window);
                QTest::keyClick(&window.window, Qt::Key_Escape);
                break;
            case Answer::leave:
                tapper.tap(dialog->cancelButton());
                break;
        }
        advance(milliseconds(ArticleReadingTestProvider::kInterruptActionDelayMs));
        settle();
        pump();
        EXPECT_FALSE(window.openTags().contains(tag));
        if (c.answer == Answer::leave) {
            // Only the route underneath is left. This round therefore ends with `continue`: the
            // pop at the end of the loop would act on that remaining route.
            EXPECT_EQ(navigator()->routes().size(), 1) << "the test page is gone";
            EXPECT_TRUE(resultPages.empty());
            EXPECT_TRUE(postedRecord().isEmpty());
            // The recording had already ended when the prompt opened, so leaving must not stop the
            // engine a second time.
            EXPECT_EQ(engine->stops, 1);
            releaseClosedRoutes();
            pump();
            continue;
        }
        EXPECT_EQ(test().state().resetTestStatus, resets + 1) << "the item is taken again";
        EXPECT_FALSE(page->progressBar()->testing()) << "from its preparation";
        advance(milliseconds(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000));
        EXPECT_TRUE(page->progressBar()->testing());
        EXPECT_TRUE(test().isRecording());
        EXPECT_EQ(engine->references.size(), 2) << "a new recording";
        // The wait differs from the four seconds before the prompt on purpose: the held text stood
        // at about 32 - 4 = 28 seconds and the new one is at about 29, so the two texts cannot
        // match by chance.
        advance(milliseconds(3000));
        EXPECT_NE(page->progressBar()->timeText(), held) << "and a running count-down";
        navigator()->pop();
        releaseClosedRoutes();
        pump();
    }
}

TEST_F(ArticleReadingTestDesktopPageTest, ScoringFailuresClearTheSubmissionAndOfferARestart) {
    const struct {
        const char* name;
        PinnedScoreTrainEngine::Attempt attempt;
        // Tells which of two channels reports the failure: true for an error text from the engine,
        // which lands in speechErrors, false for a failed stop, which opens the page's own dialog.
        bool speechError;
    } cases[] = {
        {"the engine's error text",
         {{}, QStringLiteral("Error: evaluation timeout"), false, 1000},
         true},
        {"the stop itself fails", {{}, std::nullopt, true, 1000}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        speechErrors.clear();
        engine->attempts.push_back(c.attempt);
        ArticleReadingTestDesktopPage* page = openRecording(wordArgs());
        ASSERT_NE(page, nullptr);
        advance(milliseconds(7000));
        page->stopRecording();
        settle();
        // If the flag stayed up after a failure, later submissions would be dropped in the same
        // way as a double submit.
        EXPECT_FALSE(page->submitted()) << "a new submission may score";
        EXPECT_TRUE(resultPages.empty());
        EXPECT_EQ(speechErrors.size(), c.speechError ? 1u : 0u);
        BaseDialogDesktopBuilder* error =
            dialogTagged(ArticleReadingTestDesktopPage::kScoringErrorDialogTag);
        EXPECT_EQ(error != nullptr, !c.speechError) << "one dialog, never both";
        if (error) {
            grab(QStringLiteral("article_test_scoring_error"));
            const int64_t resets = test().state().resetTestStatus;
            // Confirming the dialog restarts the item through the same reset counter that the
            // leave prompt uses, and the bar goes back to its preparation.
            tapper.tap(error->confirmButton());
            settle();
            pump();
            EXPECT_EQ(test().state().resetTestStatus, resets + 1);
            EXPECT_FALSE(page->progressBar()->testing()) << "the item starts over";
            EXPECT_FALSE(
                window.openTags().contains(ArticleReadingTestDesktopPage::kScoringErrorDialogTag));
        }
        navigator()->pop();
        releaseClosedRoutes();
        pump();
    }
}

// While a test runs the main window does not switch: it calls the test's prompt with
// "考试过程中", a word while the item has barely started, later the leave dialog: "继续考试"
// restarts the item, "退出考试" leaves the test while the tab stays.
TEST_F(ArticleReadingTestDesktopPageTest, ATabChangeDuringATestIsRefusedWithTheTestsPrompt) {
    // Gives the shell the real flag that the page raises and lowers, so the refusal depends on an
    // actual running test.
    mainShellHooks().isExamTesting = &isExamTesting;
    mainShellHooks().canSwitchTab = nullptr;
    ExamTabMainLogic shell(key, host);
    const std::shared_ptr<MainState>& state = shell.state;
    MainLogic& logic = *shell.logic;
    // The selection runs as a task, so its outcome can be checked only after the pump() or
    // settle() that follows each call.
    const auto select = [&logic] {
        appContext().tasks().start(logic.selectIndex(MainLogic::kMineTab));
    };
    // The button is passed as a member function pointer, so one helper can give either answer. The
    // ASSERT inside leaves only this lambda when it fails, and the test itself goes on.
    const auto answerPrompt = [this](QWidget* (BaseDialogDesktopBuilder::*button)() const) {
        BaseDialogDesktopBuilder* dialog =
            dialogTagged(ArticleReadingTestProvider::kInterruptDialogTag);
        ASSERT_NE(dialog, nullptr);
        tapper.tap((dialog->*button)());
        advance(milliseconds(ArticleReadingTestProvider::kInterruptActionDelayMs));
        settle();
        pump();
    };

    // A QPointer turns null when its object is destroyed, so the test can later check that the
    // page is gone without touching a dangling pointer.
    QPointer<ArticleReadingTestDesktopPage> page = openRecording(wordArgs());
    ASSERT_NE(page, nullptr);
    select();
    pump();
    EXPECT_EQ(state->index.value(), MainLogic::kExamTab);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("考试过程中")}) << "the test's own prompt";

    // Four seconds in, the same request gets the leave dialog instead of the toast.
    advance(milliseconds(4000));
    select();
    pump();
    answerPrompt(&BaseDialogDesktopBuilder::confirmButton);
    EXPECT_EQ(state->index.value(), MainLogic::kExamTab);
    EXPECT_EQ(test().state().resetTestStatus, 1) << "the item starts over";
    ASSERT_FALSE(page.isNull());

    // The restarted item has to go through its five seconds of preparation again before four
    // seconds of recording bring up the dialog.
    advance(milliseconds(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000 + 4000));
    select();
    pump();
    answerPrompt(&BaseDialogDesktopBuilder::cancelButton);
    EXPECT_EQ(state->index.value(), MainLogic::kExamTab) << "the tab stays where it is";
    // Leaving closes the route, and releasing it is what destroys the page and clears the
    // QPointer.
    releaseClosedRoutes();
    ASSERT_TRUE(page.isNull()) << "the test is left";

    // A turn after the page has gone its flag is down and the switch goes ahead.
    ASSERT_TRUE(QTest::qWaitFor([] { return !isExamTesting(); }, 5000));
    select();
    settle();
    EXPECT_EQ(state->index.value(), MainLogic::kMineTab);
}

}  // namespace

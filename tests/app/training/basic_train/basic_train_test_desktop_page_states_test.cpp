/*
 * Opens the desktop test page through the shared fixture, puts the run behind it into a given
 * state and reads the outcome back from the page's widgets: texts, button, ring, sample player and
 * word area. The run's model is the shared state: the tests change it directly or by taps, and the
 * page is expected to follow. Time is partly moved by hand (advance, seconds, nowMs) and partly
 * waited for, where loading a group is asynchronous. The last test needs no page and checks the
 * ring's painter on a plain image.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QPainter>
#include <QTest>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/basic_train/basic_train_word_selection.h"
#include "page/exam/basic_train/training_services.h"
#include "support/basic_train/basic_train_test_desktop_page_fixture.h"
#include "support/controls_grab.h"
#include "support/test_app_context.h"
#include "utils/test/train_utils.h"
#include "widget/progress_bar/basic_train_test_painters.h"
#include "widget/text/term_services.h"

namespace {

using BasicTrainDesktopStatesTest = BasicTrainDesktopPageTest;

// A coroutine of its own because the selectGroup lambda that calls it hands on a finished task
// with a plain return. A co_return inside that lambda would make the whole lambda a coroutine,
// where a plain return does not compile.
QCoro::Task<BasicTrainGroup> emptyBasicTrainGroup() {
    co_return BasicTrainGroup();
}

// Walks one open page through the states in table order, so each case also checks that nothing of
// the state before is left behind. The score of 85 is passed every time, but just the finished
// case expects to see it, as 85.0. In the expected texts a bar separates the pieces that
// shownTexts collects, as in the finished line with its label, number and unit.
TEST_F(BasicTrainDesktopStatesTest, EachStateShowsItsPromptButtonLineAndPlayer) {
    BasicTrainTestDesktopPage* page = open();
    ASSERT_NE(page, nullptr);
    enum class Button { record, ring, loading, score };
    struct Case {
        const char* name;
        TrainStatus status;
        // Matters here with notStart: 0 is a first attempt, 1 and 2 are the two reasons for
        // reading again, which change the prompt and the bottom line but not the button.
        int wrongState;
        QString prompt;
        bool remind;
        bool pointer;
        QString line;
        Button button;
        // False means some other colour than the teal checked below, not a particular one.
        bool teal;
        bool playerEnabled;
        // Whether the first word's dye begins with 2. A word without a dye counts as an empty
        // string and so as unmarked.
        bool marked;
    };
    const Case cases[] = {
        {"not_started", TrainStatus::notStart, 0, "准备好后，点击开始录音", false, true,
         "点击开始录音", Button::record, true, true, false},
        {"missed_reading", TrainStatus::notStart, 1, "检测到您漏读字数较多，请重读", true, true,
         "点击重新录音", Button::record, true, true, false},
        {"score_too_low", TrainStatus::notStart, 2, "检测分数过低，请再次认真朗读一遍", true, true,
         "点击重新录音", Button::record, true, true, false},
        {"preparing", TrainStatus::preparing, 0, "", false, false, "准备录音", Button::ring, false,
         false, false},
        {"recording", TrainStatus::processing, 0, "记得全部读完后，点击按钮停止录音", false, true,
         "录音中: 00:45", Button::ring, false, false, false},
        {"analyzing", TrainStatus::analyzing, 0, "智能评分中，请稍等", false, true, "评分中...",
         Button::loading, true, false, false},
        {"finished", TrainStatus::finished, 0, "即将测试下一组，倒数5s，|立即跳转", false, true,
         "总体得分|85.0|分", Button::score, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.status, c.wrongState, 85);
        BasicTrainTestActionArea* area = runOf(page)->actionArea();
        EXPECT_EQ(shownTexts(area->topLine()), c.prompt);
        EXPECT_EQ(area->topLine()->findChild<QWidget*>(QStringLiteral("remindIcon")) != nullptr,
                  c.remind);
        EXPECT_EQ(area->topLine()->findChild<_TopDescriptionWarningBubble*>(), nullptr)
            << "the desktop warns in the light box";
        EXPECT_EQ(area->pointer() != nullptr, c.pointer);
        EXPECT_EQ(shownTexts(area->bottomLine()), c.line);
        // The side is scaled for the window and then rounded, since widget sizes are whole pixels.
        const int side = qRound(SizeExtension::setWidth(64));
        EXPECT_EQ(area->buttonContent()->parentWidget()->size(), QSize(side, side));
        QWidget* content = area->buttonContent();
        switch (c.button) {
            case Button::record:
                // Has to stop the test on null, because the next line reads the source through the
                // same cast.
                ASSERT_NE(qobject_cast<ImageItem*>(content), nullptr);
                EXPECT_EQ(qobject_cast<ImageItem*>(content)->source(),
                          "assets/image/train/test/basicstrain_ic_record.png");
                break;
            case Button::ring:
                // This comparison also holds when both sides are null. The assertion after it
                // rules that out, and the ring checks further down rely on it when they read the
                // painter.
                EXPECT_EQ(qobject_cast<BasicTrainTestRing*>(content), area->ring());
                ASSERT_NE(area->ring(), nullptr);
                break;
            case Button::loading:
                EXPECT_NE(qobject_cast<BaseLoadingAnimation*>(content), nullptr);
                break;
            case Button::score:
                EXPECT_EQ(shownTexts(content), "85.0");
                break;
        }
        EXPECT_EQ(area->buttonColor() == QColor::fromRgba(0xFF2BC5D6), c.teal);
        EXPECT_EQ(runOf(page)->isPlayerEnabled(), c.playerEnabled);
        // A disabled player is recognised by the graphics effect on its parent widget; an enabled
        // one must have none.
        EXPECT_EQ(runOf(page)->audioPlayer()->parentWidget()->graphicsEffect() != nullptr,
                  !c.playerEnabled);
        ASSERT_NE(runOf(page)->wordArea(), nullptr);
        ASSERT_FALSE(runOf(page)->wordArea()->wordList().empty());
        const QString firstDye =
            runOf(page)->wordArea()->wordList().front()->dye.value_or(QString());
        EXPECT_EQ(firstDye.startsWith(u'2'), c.marked) << firstDye.toStdString();
        EXPECT_EQ(runOf(page)->progressText(), QStringLiteral("练习进度 1/5"));
        // Halfway through the preparation the ring is half drawn; a second into the recording
        // it pulses at its faintest.
        if (c.status == TrainStatus::preparing) {
            // Setting the animation's time directly makes the progress independent of how fast the
            // test runs.
            area->prepareAnimation().setCurrentTime(750);
            EXPECT_DOUBLE_EQ(area->ring()->painter().progress(), 0.5);
        } else if (c.status == TrainStatus::processing) {
            area->processingAnimation().setCurrentTime(1000);
            EXPECT_DOUBLE_EQ(area->ring()->painter().progress(), 1.0);
            // Compared with a tolerance because a QColor keeps its alpha as a scaled integer, so
            // 0.2 need not come back exactly.
            EXPECT_NEAR(area->ring()->painter().color().alphaF(), 0.2, 0.01);
        }
        advance(300);
        grab(QStringLiteral("basic_train_test_desktop_page_") + c.name);
    }
    show(TrainStatus::notStart);
}

// The flag is already expected to be set while the introduction is still open, so showing it is
// what counts, not closing it.
TEST_F(BasicTrainDesktopStatesTest, TheIntroductionShowsOnceHoldsTheSampleAndPlaysItWhenClosed) {
    testPreferences().putBool(PreferenceKeys::basicTrainIntroTipShowed, false);
    BasicTrainTestDesktopPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(openTags(), QStringList{QString::fromLatin1(kBasicTrainIntroTag)});
    EXPECT_TRUE(runOf(page)->introShowing());
    EXPECT_TRUE(testPreferences().getBool(PreferenceKeys::basicTrainIntroTipShowed));
    advance(500);
    // The tapped-word test finds the sample playing after the same 500 ms, so the wait is long
    // enough for auto-play to have begun.
    EXPECT_FALSE(runOf(page)->audioPlayer()->isPlaying()) << "no auto-play under the introduction";
    grab(QStringLiteral("basic_train_test_desktop_page_intro"));

    QWidget* known = newestDialog()->findChild<QWidget*>(QStringLiteral("introKnown"));
    ASSERT_NE(known, nullptr);
    tapper.tap(known->parentWidget());
    advance(500);
    EXPECT_TRUE(openTags().isEmpty());
    EXPECT_FALSE(runOf(page)->introShowing());
    EXPECT_TRUE(runOf(page)->audioPlayer()->isPlaying()) << "closing it plays the sample";

    // The next group of the run, and a later page: never again.
    read(page, 90);
    tapper.tap(runOf(page)->actionArea()->skipButton());
    // The next group is loaded asynchronously, so the index is waited for in real time, up to ten
    // seconds, and not by advancing the clock.
    ASSERT_TRUE(QTest::qWaitFor([] { return model().currentSubIndex == 1; }, 10000));
    advance(0);
    EXPECT_TRUE(openTags().isEmpty());
    popToRoot();
    settle();
    // The first page was closed by popToRoot, so the pointer must be taken anew before it is used
    // again.
    page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(openTags().isEmpty());
    EXPECT_FALSE(runOf(page)->introShowing());
}

// Group 0 comes back empty, which makes the run ask to leave; group 1 then loads real words. The
// preference is removed and not set to false, and must still read as false at the end: an
// introduction that was not shown must not be recorded as shown.
TEST_F(BasicTrainDesktopStatesTest, ARunWhoseFirstGroupHasNoWordsShowsNoIntroduction) {
    testPreferences().remove(PreferenceKeys::basicTrainIntroTipShowed);
    BasicTrainGroupSources sources;
    sources.selectGroup = [](BasicTrainGroupQuery query) -> QCoro::Task<BasicTrainGroup> {
        if (query.groupIndex == 0) {
            return emptyBasicTrainGroup();
        }
        return selectBasicTrainGroup(trainingServices(), std::move(query));
    };
    sources.mergeAudio = &mergeBasicTrainGroupAudio;
    run().setGroupSources(sources);
    // Starts from the desktop's own steps and replaces just leaveRun, so the message is recorded
    // and the page stays open for the checks that follow.
    BasicTrainFinishSteps steps = desktopBasicTrainFinishSteps(trainingServices());
    QStringList left;
    steps.leaveRun = [&left](QString message) { left << message; };
    run().setFinishSteps(steps);

    ones().to(
        BasicTrainTestDesktopPageBuilder::pageOf({}, QStringLiteral("BasicTrainTestDesktopPage")));
    BasicTrainTestDesktopPage* page = waitForTop<BasicTrainTestDesktopPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&left] { return !left.isEmpty(); }, 10000));
    settle();
    advance(0);
    // Checked after settling, so a second request to leave would be counted too.
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(runOf(page)->wordArea(), nullptr);

    // The words of a later group are shown, but the first group had none.
    run().nextTest();
    ASSERT_TRUE(QTest::qWaitFor([] { return model().currentSubIndex == 1; }, 10000));
    settle();
    advance(0);
    ASSERT_NE(runOf(page)->wordArea(), nullptr);
    EXPECT_TRUE(openTags().isEmpty());
    EXPECT_FALSE(runOf(page)->introShowing());
    EXPECT_FALSE(testPreferences().getBool(PreferenceKeys::basicTrainIntroTipShowed));
    run().setGroupSources({});
}

TEST_F(BasicTrainDesktopStatesTest, ATappedWordHoldsTheSampleAndStopsTheNextGroupCountDown) {
    int sheets = 0;
    appContext().controls().terms.showBasicTrainWordSheet =
        [&sheets](std::shared_ptr<DyeWordPin>, QStringList, std::function<void()>) { ++sheets; };
    BasicTrainTestDesktopPage* page = open();
    ASSERT_NE(page, nullptr);
    // An assertion in here leaves the lambda and not the test. An empty list gives a null word,
    // which the assertion catches before the tap.
    const auto tapFirstWord = [&] {
        QWidget* word = runOf(page)->wordArea()->terms().value(0);
        ASSERT_NE(word, nullptr);
        tapper.tap(word);
        settle();
    };
    advance(500);
    ASSERT_TRUE(runOf(page)->audioPlayer()->isPlaying());
    tapFirstWord();
    EXPECT_EQ(sheets, 1);
    EXPECT_FALSE(runOf(page)->audioPlayer()->isPlaying());

    // Not while recording.
    startRecording(page);
    tapFirstWord();
    EXPECT_EQ(sheets, 1);

    // After the score the count-down stops for good; "立即跳转" still goes on.
    nowMs += 15001;
    // The pinned score has to be queued before the tap that ends the recording, because that tap
    // leads to the scoring.
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    tapper.tap(runOf(page)->actionArea()->button());
    waitForState(TrainStatus::finished);
    // The prompt counts down from 5 s. The tap comes after 2 s, with 3 s left, so the 10 s that
    // follow would be more than enough to reach the next group if the count went on.
    seconds(2);
    tapFirstWord();
    EXPECT_EQ(sheets, 2);
    seconds(10);
    EXPECT_EQ(model().currentSubIndex, 0);
    EXPECT_EQ(model().currentTrainState, TrainStatus::finished);
    tapper.tap(runOf(page)->actionArea()->skipButton());
    ASSERT_TRUE(QTest::qWaitFor([] { return model().currentSubIndex == 1; }, 10000));
    appContext().controls().terms.showBasicTrainWordSheet = {};
}

TEST_F(BasicTrainDesktopStatesTest, TheTitleAndTheProgressStayWithinTheirLimits) {
    // A title keeps at most 15 characters, counted and not measured: 15 stay whole, 16 become the
    // first 15 and three dots, and 20 Latin letters are cut at the same place.
    const struct {
        const char* name;
        QString label;
        QString title;
    } titles[] = {
        {"overall", TrainUtils::getBasicTrainLabel(BasicTrainType::all), "综合训练"},
        {"jqx as labelled", TrainUtils::getBasicTrainLabel(BasicTrainType::jqx), "jpx"},
        {"15 characters", "一二三四五六七八九十一二三四五", "一二三四五六七八九十一二三四五"},
        {"16 characters", "一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五..."},
        {"20 characters", "abcdefghijklmnopqrst", "abcdefghijklmno..."},
    };
    for (const auto& c : titles) {
        EXPECT_EQ(BasicTrainTestDesktopPage::titleOf(c.label), c.title) << c.name;
    }

    // The number shown is the group being read, one more than those counted, but no higher than
    // the number of groups: 4 of 5 gives 5, and 5 of 5 gives 5 and not 6.
    const struct {
        int64_t overCount;
        int groups;
        int shown;
    } progress[] = {{0, 5, 1}, {4, 5, 5}, {5, 5, 5}, {0, 1, 1}, {11, 12, 12}};
    for (const auto& c : progress) {
        BasicTrainTestModel state;
        state.subCount = c.groups;
        state.trainAiPaper = std::make_shared<TrainAiPaper>();
        state.trainAiPaper->overCount = c.overCount;
        EXPECT_EQ(BasicTrainDesktopRunCard::progressNumber(state), c.shown)
            << c.overCount << "/" << c.groups;
    }

    // On the page: the last group of five counted still reads 5/5.
    BasicTrainTestDesktopPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownTexts(page->findChild<QWidget*>(QStringLiteral("trainTitle"))),
              QStringLiteral("综合训练"));
    BasicTrainTestModel counted = model().copyWith();
    // The copied model still shares its paper through the pointer. Without a paper of its own, the
    // new count would be written into the run's present state before setState is called.
    counted.trainAiPaper = std::make_shared<TrainAiPaper>(*counted.trainAiPaper);
    counted.trainAiPaper->overCount = 5;
    run().setState(std::move(counted));
    settle();
    EXPECT_EQ(runOf(page)->progressText(), QStringLiteral("练习进度 5/5"));
    EXPECT_EQ(shownTexts(page->findChild<QWidget*>(QStringLiteral("trainProgress"))),
              QStringLiteral("练习进度 |5|/5"));
}

// The new painter is asked about the old one. A change of stroke or background alone asks for no
// repaint, so such a change shows up with the next new progress or colour.
TEST(BasicTrainRingPainterTest, RepaintsForANewProgressOrColourValueOnly) {
    const QColor red = QColor::fromRgba(0xFFFF5259);
    QColor faded = red;
    // Same red with another alpha, so the comparison must take in alpha; the recording pulse
    // changes the ring in this way.
    faded.setAlphaF(0.2f);
    const _CircleProgressPainter before(0.5, 20, red, Qt::white);
    const struct {
        const char* name;
        _CircleProgressPainter next;
        bool repaint;
    } cases[] = {
        {"the same", {0.5, 20, red, Qt::white}, false},
        {"more progress", {0.75, 20, red, Qt::white}, true},
        {"a fainter colour", {0.5, 20, faded, Qt::white}, true},
        {"another stroke", {0.5, 10, red, Qt::white}, false},
        {"another background", {0.5, 20, red, Qt::black}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.next.shouldRepaint(before), c.repaint) << c.name;
    }

    // The arc starts at the top and runs clockwise; its outer edge meets the box.
    QImage canvas(64, 64, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the check for alpha 0 below needs a cleared ground.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    _CircleProgressPainter(0.25, 20, red, Qt::white).paint(painter, QSizeF(64, 64));
    painter.end();
    // The radius runs to the middle of the stroke: (64 - 20) / 2 = 22. With half the stroke on
    // either side the ring covers 12 to 32 from the centre. The pixels at y = 3 lie about 30 from
    // it, so they are inside the ring's band: the right one in the quarter that is drawn, the left
    // one in the last quarter, which is not.
    EXPECT_DOUBLE_EQ(_CircleProgressPainter(0.25, 20, red, Qt::white).radius(QSizeF(64, 64)), 22);
    EXPECT_EQ(canvas.pixelColor(40, 3).rgb(), red.rgb()) << "top, right of the middle";
    EXPECT_EQ(canvas.pixelColor(24, 3).alpha(), 0) << "top, left of the middle";
    EXPECT_EQ(canvas.pixelColor(32, 32).rgb(), QColor(Qt::white).rgb()) << "the centre disc";
}

}  // namespace

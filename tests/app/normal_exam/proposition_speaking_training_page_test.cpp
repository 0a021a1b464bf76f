/*
 * Drives the whole training page through taps, swipes and clock steps and checks its state next to
 * what is drawn. The tests cover opening by route name, the model audio, the swiping of essays,
 * the font size, a change of topic, the practice recording and the dialogs. Most begin with
 * open(), and those about essays go on with showEssays(), which returns only after the first essay
 * has text. Steps timed by the application need run() or advanceSeconds(), while dialogs and route
 * changes are awaited in real time with qWaitFor().
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QStackedWidget>

#include "framework/controller_registry.h"
#include "framework/get_extension.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "new/component/recording_evaluation/recording_evaluation_component.h"
#include "new/dialog/dialog_course_all_content.h"
#include "new/dialog/dialog_course_article_tab.h"
#include "new/dialog/dialog_test_setting.h"
#include "new/dialog/dialog_tip.h"
#include "new/pages/exam/course/course_content/course_content_logic.h"
#include "new/pages/exam/course/course_content/course_content_widget.h"
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_page.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_widget.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/proposition_speaking_training_fan_wen_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/proposition_speaking_training_fan_wen_page.h"
#include "normal_exam/proposition_speaking_training_fixture.h"
#include "support/test_app_context.h"
#include "widget/audio_player/level_decorations.h"

namespace {

using Type = RecordingEvaluationType;

// Lists the texts in the order of the child widgets, so the comparisons below also check their
// order. Visibility is judged relative to the root, and a null root gives an empty list, so a
// missing bar fails a comparison and does not crash.
QStringList shownTextViews(const QWidget* root) {
    QStringList texts;
    if (!root) {
        return texts;
    }
    for (const TextView* view : root->findChildren<TextView*>()) {
        if (view->isVisibleTo(root)) {
            texts << view->span().text;
        }
    }
    return texts;
}

class PropositionSpeakingTrainingPageTest : public PropositionSpeakingTrainingTest {
protected:
    // Switches to the model essays and waits for the first essay's text.
    PropositionSpeakingTrainingFanWenPage* showEssays(PropositionSpeakingTrainingPage* page) {
        tapper.tap(page->switchButton());
        run(1);
        auto* essays = page->findChild<PropositionSpeakingTrainingFanWenPage*>();
        EXPECT_NE(essays, nullptr);
        // The essay text is fetched after the widget is built, so finding the widget is not
        // enough. A null page makes the condition stay false and the wait run out.
        EXPECT_TRUE(runUntil([essays] {
            auto* item = essays ? essays->findChild<FanWenItemWidget*>() : nullptr;
            return item && !item->logic().state().essay->texts.empty();
        }));
        return essays;
    }

    // A sideways drag over the essay pages, towards the next essay.
    void swipeToNext(PropositionSpeakingTrainingFanWenPage* essays) {
        CardSwiper* pages = essays->essayPages();
        const QPoint middle = pages->rect().center();
        // The drag is a press and a release 120 pixels further left, with no move event between
        // them.
        QTest::mousePress(pages, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(pages, Qt::LeftButton, {}, middle - QPoint(120, 0));
        QCoreApplication::processEvents();
    }

    // Dereferences without a check, so the page must have made a player before this is called.
    FakeMediaEngine& player() const { return *engines.last(); }
};

TEST_F(PropositionSpeakingTrainingPageTest,
       TheRouteNameOpensTheTrainingPageWithTheTopicOfItsArguments) {
    // Goes by the route's name and not through open(), and leaves secondaryIndex out, so the page
    // has to open without it.
    const QVariantMap arguments{{QStringLiteral("content"), QVariant::fromValue(topic(0))},
                                {QStringLiteral("primaryIndex"), 0}};
    ASSERT_TRUE(GetExtension::toNamedAuto(PropositionSpeakingRoutes::kTraining, arguments));
    auto* page = topTabPage<PropositionSpeakingTrainingPage>();
    ASSERT_NE(page, nullptr);
    // qWaitFor() runs the event loop in real time and does not move the hand-driven clock.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->state().contentWidget.size() == 2; }));
    EXPECT_EQ(page->state().content->contentId, QStringLiteral("ne-t-0"));
    EXPECT_EQ(page->state().content->essays.size(), 3u);
    EXPECT_EQ(page->tabs()->currentIndex(), 0);
    EXPECT_EQ(shownTextViews(page->controlBar()), (QStringList{"更换试题", "练习", "范文学习"}));
}

TEST_F(PropositionSpeakingTrainingPageTest,
       TheModelAudioPlaysPausesResumesAndStartsAgainAfterItsEnd) {
    auto* page = open(topic(0));
    showEssays(page);
    const QString first = topic(0).essays.at(0).audioUrl;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(shownTextViews(page->controlBar()), (QStringList{"更换试题", "范音", "模拟练习"}));

    tapper.tap(page->playButton());
    // The first tap loads the essay's audio and seeks to 0. Later checks count the loads to tell a
    // resume, which adds none, from a fresh start.
    ASSERT_EQ(player().loads.size(), 1u);
    EXPECT_EQ(player().loads.back().location, first);
    EXPECT_EQ(player().seeks, std::vector<qint64>{0});
    EXPECT_TRUE(page->state().audioPlaying.value());
    // audioDuration holds the share played and not a time: 2500 ms giving 0.25 means the fake
    // audio lasts 10000 ms.
    player().reachPosition(2500);
    EXPECT_DOUBLE_EQ(page->state().audioDuration.value(), 0.25);

    tapper.tap(page->playButton());
    EXPECT_FALSE(page->state().audioPlaying.value());
    // A pause keeps the position, which the next tap relies on to go on from 2500 ms.
    EXPECT_EQ(player().positionMs(), 2500);

    tapper.tap(page->playButton());
    EXPECT_TRUE(page->state().audioPlaying.value());
    EXPECT_EQ(player().loads.size(), 1u) << "the same essay resumes";
    EXPECT_EQ(player().positionMs(), 2500);

    // Reaching the end clears audioPath, so the next tap finds nothing to resume: it loads a
    // second time and seeks back to 0.
    player().complete();
    EXPECT_FALSE(page->state().audioPlaying.value());
    EXPECT_TRUE(page->state().audioPath.isEmpty());
    tapper.tap(page->playButton());
    ASSERT_EQ(player().loads.size(), 2u) << "after the end the audio starts afresh";
    EXPECT_EQ(player().seeks.back(), 0);
    EXPECT_TRUE(page->state().audioPlaying.value());
}

TEST_F(PropositionSpeakingTrainingPageTest, SwitchingTabsPausesTheAudioAndEmptiesTheBorder) {
    auto* page = open(topic(0));
    showEssays(page);
    tapper.tap(page->playButton());
    player().reachPosition(5000);
    ASSERT_DOUBLE_EQ(page->state().audioDuration.value(), 0.5);
    // The share of the border drawn, by its painted pixels.
    const auto drawn = [page] {
        // Grabs the border as a picture, because the state holds only the share and not what was
        // painted.
        const QImage border = page->progressBorder()->grab().toImage();
        int painted = 0;
        for (int y = 0; y < border.height(); ++y) {
            for (int x = 0; x < border.width(); ++x) {
                const QColor pixel = border.pixelColor(x, y);
                // Counts a pixel when green is above 150 and red below 150. A colour such as (43,
                // 197, 214) counts, while white fails on its red of 255.
                painted += pixel.green() > 150 && pixel.red() < 150 ? 1 : 0;
            }
        }
        return painted;
    };
    // Taken at a share of 0.5, as the measure for the comparison after the tabs have been switched
    // twice.
    const int halfDrawn = drawn();

    tapper.tap(page->switchButton());
    EXPECT_EQ(page->tabs()->currentIndex(), 0);
    EXPECT_FALSE(page->state().audioPlaying.value());
    EXPECT_DOUBLE_EQ(page->state().audioDuration.value(), 0);
    EXPECT_FALSE(page->fontSizeButton()->isVisibleTo(page));
    EXPECT_EQ(shownTextViews(page->controlBar()), (QStringList{"更换试题", "练习", "范文学习"}));

    tapper.tap(page->switchButton());
    ASSERT_NE(page->progressBorder(), nullptr);
    // With the share back at 0 more is painted than at 0.5. If half the border gave 200 pixels,
    // more than 300 are needed here and a whole one gives about 400, so the factor of 3/2 leaves
    // room for uneven corners.
    EXPECT_GT(drawn(), halfDrawn * 3 / 2) << "the whole border is drawn again";
    tapper.tap(page->playButton());
    // Leaving the tab only pauses: the audio stays loaded, unlike after its end, so the count of
    // loads remains 1.
    EXPECT_EQ(player().loads.size(), 1u) << "the same essay resumes";
    EXPECT_TRUE(page->state().audioPlaying.value());
}

TEST_F(PropositionSpeakingTrainingPageTest, ThePlayButtonFollowsTheAudioOfTheEssayShown) {
    auto* page = open(topic(0));
    auto* essays = showEssays(page);
    ASSERT_TRUE(page->state().showPlayButton.value());

    swipeToNext(essays);
    EXPECT_EQ(essays->state().pageIndex.value(), 1);
    EXPECT_FALSE(page->state().showPlayButton.value()) << "the second essay has no audio";
    // Without audio the button is gone altogether and not merely hidden, so playButton() must be
    // checked for null before it is tapped.
    EXPECT_EQ(page->playButton(), nullptr);
    EXPECT_NE(page->controlBar()->findChild<QWidget*>(QStringLiteral("trainingDivider")), nullptr);
    tapper.tap(page->changeButton());  // no course registered: nothing opens
    EXPECT_EQ(shownOnRoot<DialogCourseAllContent>(), nullptr);

    // A second swipe during the slide could meet pages still moving, so the next drag waits until
    // they rest.
    EXPECT_TRUE(waitForStillApp());  // the slide ends
    swipeToNext(essays);
    EXPECT_EQ(essays->state().pageIndex.value(), 2);
    ASSERT_NE(page->playButton(), nullptr);
    tapper.tap(page->playButton());
    // One load in all shows that neither swipe started or fetched any audio; only the tap did, for
    // the third essay.
    ASSERT_EQ(player().loads.size(), 1u);
    EXPECT_EQ(player().loads.back().location, topic(0).essays.at(2).audioUrl);
}

TEST_F(PropositionSpeakingTrainingPageTest,
       TheStoredFontSizeAndAConfirmedChoiceSizeEveryBuiltEssay) {
    // Stored before the page opens, so that the essays are built with it from the start. The
    // stored value is a step and not a size: 2 shows as 20 and 3 as 24.
    testPreferences().putObject(QStringLiteral("testSetting"),
                                nlohmann::ordered_json{{"fontSize", 2}});
    auto* page = open(topic(0));
    EXPECT_FALSE(page->fontSizeButton()->isVisibleTo(page)) << "no font size on the detail tab";
    auto* essays = showEssays(page);
    ASSERT_TRUE(page->fontSizeButton()->isVisibleTo(page));
    // Gathers for each built essay the size in its logic, followed by the size of each visible
    // paragraph. A paragraph without a size counts as 0 and so fails the later comparison with 24.
    const auto sizes = [essays] {
        std::vector<double> seen;
        for (const FanWenItemWidget* item : essays->findChildren<FanWenItemWidget*>()) {
            seen.push_back(item->logic().state().fontSizes);
            for (const TextView* paragraph : item->findChildren<TextView*>()) {
                if (paragraph->isVisibleTo(item)) {
                    seen.push_back(paragraph->span().style.fontSize.value_or(0));
                }
            }
        }
        return seen;
    };
    EXPECT_EQ(sizes().front(), 20);

    tapper.tap(page->fontSizeButton());
    ASSERT_NE(page->settingPanel(), nullptr);
    // The tab index starts at 0 and the stored step at 1, so index 2 is stored as 3.
    page->settingPanel()->tabs()->setIndex(2);
    tapper.tap(page->settingPanel()->confirmButton());
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->state().showSetting.value());
    EXPECT_EQ(DialogTestSetting::stored(testPreferences()).fontSize, 3);
    const std::vector<double> after = sizes();
    // More than two values means that at least one paragraph was seen besides the sizes held by
    // the logic; otherwise the loop below could pass on too little.
    ASSERT_GT(after.size(), 2u);
    for (double size : after) {
        EXPECT_EQ(size, 24);
    }
}

TEST_F(PropositionSpeakingTrainingPageTest,
       AChangeOfTopicKeepsTheEssayTabAndReturnsToTheFirstEssay) {
    auto course = std::make_shared<CourseContentLogic>(testPreferences(),
                                                       std::make_shared<CourseContentState>());
    // The course holds the same chapter the topics come from, so its second lesson is topic(1).
    course->state().chapter = {speakingChapter()};
    // The change button finds its course through this registration; without one it opens nothing.
    // Being permanent, the entry does not go with the page and is removed by hand at the end under
    // the same tag.
    ControllerRegistry::instance().putPermanent(course, QStringLiteral("ne-base-1"));
    auto* page = open(topic(0));
    auto* essays = showEssays(page);
    swipeToNext(essays);
    EXPECT_TRUE(waitForStillApp());  // the slide ends
    swipeToNext(essays);
    // Starts from the third essay on purpose: the next topic has only two, so an index left at 2
    // would point past its end.
    ASSERT_EQ(essays->state().pageIndex.value(), 2);
    tapper.tap(page->playButton());
    ASSERT_TRUE(page->state().audioPlaying.value());

    tapper.tap(page->changeButton());
    EXPECT_FALSE(page->state().audioPlaying.value());
    DialogCourseAllContent* sheet = nullptr;
    // The condition also stores the dialog it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = shownOnRoot<DialogCourseAllContent>()); }));
    // The sheet has to come to rest before a row is tapped, or the tap may miss a row that is
    // still moving.
    ASSERT_TRUE(waitForShownStill(*sheet));
    const auto* lessons = qobject_cast<const CourseContentWidget*>(sheet->contentList());
    ASSERT_NE(lessons, nullptr);
    // Chapter 0, lesson 1, which is the topic with the id ne-t-1.
    tapper.tap(lessons->lessonRowOf(0, 1));
    ASSERT_TRUE(QTest::qWaitFor(
        [page] { return page->state().content->contentId == QStringLiteral("ne-t-1"); }));
    EXPECT_TRUE(essays->state().contentWidget.empty()) << "the essays reload after a while";
    // The essay list is emptied at once and filled again by a delay on the hand-driven clock, so
    // it stays empty until the clock is moved on.
    run(200);
    EXPECT_EQ(essays->state().tabs, (std::vector<QString>{"范文一", "范文二"}));
    EXPECT_EQ(essays->state().pageIndex.value(), 0);
    // State and swiper each hold an index, and both must return to 0 or the title marked and the
    // essay shown would differ.
    EXPECT_EQ(essays->essayPages()->index(), 0);
    run(200);
    EXPECT_EQ(page->tabs()->currentIndex(), 1);
    EXPECT_TRUE(page->state().showPlayButton.value());
    tapper.tap(page->playButton());
    // The new audio must be loaded; resuming the one paused before the change would play the
    // former topic.
    EXPECT_EQ(player().loads.back().location, topic(1).essays.at(0).audioUrl);
    ControllerRegistry::instance().remove<CourseContentLogic>(QStringLiteral("ne-base-1"));
}

// The practice recording always ends: with the score of an evaluation that answers, or failed
// once the evaluation has been silent for 30 s.
TEST_F(PropositionSpeakingTrainingPageTest, ThePracticeRecordingEndsWithAScoreOrFailed) {
    struct Case {
        const char* name;
        bool answers;
        Type expected;
        QString shown;
    };
    const Case cases[] = {
        {"an evaluation that answers", true, Type::showScore, QStringLiteral("本题得分:88.0分")},
        {"no answer within 30 s", false, Type::failed, QStringLiteral("错误：103")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one engine, so the references of the first must go or the second would
        // find two entries.
        engine->references.clear();
        auto* page = open(topic(0));
        tapper.tap(page->playButton());
        EXPECT_TRUE(page->state().isRecording.value());
        EXPECT_EQ(page->controlBar(), nullptr) << "the bar offers nothing while recording";
        ASSERT_NE(page->recordingBar(), nullptr);
        run(1);
        // After two seconds of lead the page is recording. The recording takes 10 s, so the next
        // step of ten seconds ends it and the evaluation begins.
        advanceSeconds(*clock_, 2);
        EXPECT_EQ(page->state().type, Type::recording);
        EXPECT_EQ(engine->references, QStringList{QStringLiteral("我喜爱的植物？")});
        advanceSeconds(*clock_, 10);
        EXPECT_EQ(page->state().type, Type::evaluating);
        if (c.answers) {
            // The overall value of 88 is shown with one decimal, as 88.0.
            engine->answer(QStringLiteral(R"({"overall": 88})"));
        } else {
            // Nothing answers in this case, so only the passing of 30 s on the clock can end the
            // evaluation.
            run(30000);
        }
        run(500);
        EXPECT_EQ(page->state().type, c.expected);
        EXPECT_EQ(shownTextViews(page->recordingBar()), QStringList{c.shown});
        // isRecording stays true after the end: it keeps the recording bar with its result on
        // screen, while the type tells how far the recording has come.
        EXPECT_TRUE(page->state().isRecording.value());

        page->appBar()
            ->findChild<TapTarget*>()
            ->tap();  // the back picture: not recording, so it leaves
        // One route left is the tab's empty root, so the page has been popped without a question.
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabNavigator().routes().size() == 1; }));
        // The closed page is released here, before the next case opens its own.
        releaseClosedRoutes();
    }
}

TEST_F(PropositionSpeakingTrainingPageTest,
       BackWhileRecordingAsksAndContinuingRecordsTheQuestionAgain) {
    auto* page = open(topic(0));
    tapper.tap(page->playButton());
    run(1);
    advanceSeconds(*clock_, 2);
    // Two seconds of lead and four of recording leave 6 of the 10 s.
    advanceSeconds(*clock_, 4);
    ASSERT_EQ(page->state().type, Type::recording);
    ASSERT_EQ(page->recordingBar()->state().remainingTime.value(), 6);

    TapTarget* back = page->appBar()->findChild<TapTarget*>();
    back->tap();
    DialogTip* tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = shownOnRoot<DialogTip>()); }));
    EXPECT_EQ(shownTextViews(tip),
              (QStringList{"确认现在退出测试？", "若选择继续测试将重考本题", "退出", "继续测试"}));
    EXPECT_TRUE(
        saveControlGrab(navigation_.root(), QStringLiteral("proposition_speaking_training_leave")));
    // Confirm is the button that continues the test and cancel the one that leaves, so confirming
    // must keep both routes.
    tip->tapConfirm();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !shownOnRoot<DialogTip>(); }));
    EXPECT_EQ(tabNavigator().routes().size(), 2u) << "the page stays";
    advanceSeconds(*clock_, 1);
    // One second after the restart 9 s remain, since 10 - 1 = 9. Going on from the old count would
    // show 5.
    EXPECT_EQ(page->recordingBar()->state().remainingTime.value(), 9)
        << "the question is recorded again from the full time";

    back->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = shownOnRoot<DialogTip>()); }));
    ASSERT_TRUE(waitForShownStill(*tip));
    tip->tapCancel();
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabNavigator().routes().size() == 1; }));
}

TEST_F(PropositionSpeakingTrainingPageTest, AnEssayChosenInTheFullListIsShownAndMarked) {
    auto* page = open(topic(0));
    auto* essays = showEssays(page);
    tapper.tap(essays->moreButton());
    DialogCourseArticleTab* list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (list = shownOnRoot<DialogCourseArticleTab>()); }));
    // The list opens with the essay on screen selected, here the first.
    EXPECT_EQ(list->selectedIndex(), 0);
    ASSERT_TRUE(waitForShownStill(*list));  // slid in
    tapper.tap(list->rowOf(2));
    // The choice takes effect during the tap, without waiting for the list to close.
    EXPECT_EQ(essays->state().pageIndex.value(), 2);
    EXPECT_EQ(essays->essayPages()->index(), 2);
    ASSERT_NE(essays->titleAt(2), nullptr);
    const auto* mark = essays->titleAt(2)->findChild<DecoratedBox*>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->decoration().color, QColor(0x2B, 0xC5, 0xD6)) << "the title shown is marked";
    EXPECT_TRUE(page->state().showPlayButton.value());
    // The list closes by itself after a choice.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !shownOnRoot<DialogCourseArticleTab>(); }));
}

TEST_F(PropositionSpeakingTrainingPageTest, BothTabsAreGrabbed) {
    auto* page = open(topic(0));
    ASSERT_TRUE(QTest::qWaitFor([page] {
        // The detail tab and its text arrive later than the page, so both are looked up anew at
        // each try.
        auto* detail = page->findChild<PropositionSpeakingTrainingDetailPage*>();
        return detail && shownTextViews(detail).contains(QStringLiteral("注意要点"));
    }));
    EXPECT_TRUE(QTest::qWaitFor([page] {
        for (const ImageItem* picture : page->findChildren<ImageItem*>()) {
            if (picture->source().endsWith(QStringLiteral("outline_0.png"))) {
                // A picture can have its place before it is loaded, so both the ready state and a
                // real height are required before the grab.
                return picture->state() == ImageItem::State::ready && picture->height() > 20;
            }
        }
        return false;
    })) << "the outline picture shows at full width";
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("proposition_speaking_training_detail")));
    showEssays(page);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("proposition_speaking_training_essays")));
}

}  // namespace

/*
 * Checks the prone-word course list and its video pager: where the pager opens, how it moves by
 * button, swipe and sheet, and what speed, controls and practice do on the way. Most tests enter
 * through openPagerFromList() and compare the pager's state with what the fake engine was told and
 * what the preferences hold. The stored position, speed and hint flag last from one opening to the
 * next, so tests about them write a known value first. Players and controls follow the fixture's
 * clock, which is why conditions are awaited with runUntil() and fixed spans with run().
 */
#include "courses/courses_prone/courses_prone_fixture.h"

#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "new/dialog/dialog_course_list.h"
#include "new/dialog/dialog_video_sliding_prompt.h"
#include "support/test_app_context.h"

namespace {

using CoursesPronePagerTest = CoursesProneTest;

// The engine that plays the video of position `index` on the pager.
FakeMediaEngine* engineOf(const CoursesProneVideoItem& item) {
    // Null while the item's video has no player, so callers check the result or wait for it before
    // they use it.
    return qobject_cast<FakeMediaEngine*>(item.video()->player());
}

TEST_F(CoursesPronePagerTest, ListShowsEveryChapterAndOpensThePagerWhereTapped) {
    // Starts from a value other than the tapped row, so the 3 read back below must have been
    // written by the tap.
    testPreferences().putInt(PreferenceKeys::lastCourseSelectionAdvisoriesIndex, 0);
    CoursesProneVideoPage* pager = openPagerFromList(3);
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(currentRoute(), RouteTables::tabRouteName(0) + CoursesProneRoutes::kVideo);
    EXPECT_EQ(testPreferences().getInt(PreferenceKeys::lastCourseSelectionAdvisoriesIndex), 3);
    // The bar counts from 1: index 3 of five videos reads 4/5.
    EXPECT_EQ(pager->courseBarText(), QStringLiteral("选课·2025年新纲短文朗读（4/5）"));
    EXPECT_EQ(pager->state().title.value(), QStringLiteral("易错字词：前后鼻音"));

    const CoursesProneVideoState& state = pager->state();
    ASSERT_EQ(state.controllerList.size(), 5u);
    for (size_t i = 0; i < state.controllerList.size(); ++i) {
        // Only the video opened may start by itself. The other four controllers exist already but
        // must not play.
        EXPECT_EQ(state.controllerList[i]->autoPlay, i == 3) << i;
    }
    CoursesProneVideoItem* item = pager->currentItem();
    ASSERT_TRUE(runUntil([&] { return engineOf(*item) && engineOf(*item)->isPlaying(); }));
    // The path in the course is relative and is resolved against the server's address. Index 3
    // leads to lesson 4.
    EXPECT_EQ(engineOf(*item)->loads.front().location,
              server_.baseUrl().resolved(QUrl("content/video/prone/lesson_4.mp4")).toString());
    // Only the page shown has a player at all.
    EXPECT_EQ(engines.created.size(), 1u);
}

TEST_F(CoursesPronePagerTest, ListRowsShowTheNumberedNamesOverTheirCovers) {
    auto* list = open<CoursesPronePage>(
        CoursesProneRoutes::kList, QStringLiteral("ne-base-1"),
        [](CoursesPronePage& page) { return page.logic().dataList().size() == 5; });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->logic().state().courseId, QStringLiteral("ne-base-1"));
    QStringList names;
    for (TextView* text : list->findChildren<TextView*>()) {
        names << text->span().text;
    }
    EXPECT_TRUE(names.contains(QStringLiteral("1.易错字词：了解与学习")));
    EXPECT_TRUE(names.contains(QStringLiteral("5.易错字词：学生同学")));
    const QList<ImageItem*> covers = list->findChildren<ImageItem*>(QStringLiteral("proneCover"));
    ASSERT_EQ(covers.size(), 5);
    // A cover is fetched after its row is built, so its state is waited for before the picture is
    // saved.
    EXPECT_TRUE(runUntil([&] { return covers.front()->state() == ImageItem::State::ready; }));
    saveControlGrab(*list, QStringLiteral("courses_prone_list"));
}

TEST_F(CoursesPronePagerTest, NextMovesOnUntilTheLastVideoWhichHasNoNextButton) {
    // Row 3 is the last but one of five, so a single step reaches the end.
    CoursesProneVideoPage* pager = openPagerFromList(3);
    ASSERT_NE(pager, nullptr);
    CoursesProneVideoItem* fourth = pager->currentItem();
    // Despite its name, the controls are expected to be visible after this call. The next button
    // can only be checked and tapped while it is shown.
    fourth->logic().hideControls();
    ASSERT_TRUE(fourth->nextButton()->isVisibleTo(fourth));
    tap(fourth->nextButton());
    EXPECT_TRUE(fourth->logic().state().showNext.value()) << "the pager moved on";
    ASSERT_TRUE(runUntil([&] { return pager->currentItem() != fourth; }));
    EXPECT_EQ(pager->state().index.value(), 4);
    EXPECT_EQ(pager->courseBarText(), QStringLiteral("选课·2025年新纲短文朗读（5/5）"));

    CoursesProneVideoItem* last = pager->currentItem();
    last->logic().hideControls();
    EXPECT_TRUE(last->controls()->isVisibleTo(last));
    EXPECT_FALSE(last->nextButton()->isVisibleTo(last));
    // At the last index, 4, next() returns false and leaves both the state and the swiper where
    // they are.
    EXPECT_FALSE(pager->logic().next());
    EXPECT_EQ(pager->state().index.value(), 4);
    EXPECT_EQ(pager->pager()->index(), 4);
}

TEST_F(CoursesPronePagerTest, SpeedCyclesWithItsToastsAndReachesEveryVideo) {
    // The cycle goes on from the stored speed. From 1.0 it runs through 1.5, 2.0 and 0.75, and the
    // fourth tap is back at 1.0.
    testPreferences().putDouble(PreferenceKeys::courseVideoSpeed, 1.0);
    CoursesProneVideoPage* pager = openPagerFromList(0);
    ASSERT_NE(pager, nullptr);
    FakeMediaEngine* shown = engineOf(*pager->currentItem());
    ASSERT_TRUE(runUntil([&] { return shown && shown->isPlaying(); }));
    struct Step {
        double speed;
        const char* toast;
        const char* picture;
    };
    for (const Step& step : {Step{1.5, "倍速已切换到1.5x", "hearset_ic_speed1.5_white"},
                             Step{2.0, "倍速已切换到2.0x", "hearset_ic_speed2.0_white"},
                             Step{0.75, "倍速已切换到0.75x", "hearset_ic_speed0.75_white"},
                             Step{1.0, "倍速已切换到1.0x", "hearset_ic_speed1.0_white"}}) {
        // Emptied before each tap, so the comparison also fails if one tap shows two toasts.
        toasts.clear();
        tap(pager->speedButton());
        EXPECT_EQ(toasts, QStringList{QString::fromUtf8(step.toast)});
        EXPECT_EQ(pager->state().speedImage.value(), QString::fromUtf8(step.picture));
        EXPECT_TRUE(pager->speedImage()->source().contains(QString::fromUtf8(step.picture)));
        EXPECT_DOUBLE_EQ(testPreferences().getDouble(PreferenceKeys::courseVideoSpeed), step.speed);
        // The speed goes to all five controllers, including those whose videos have no player yet.
        for (const auto& controller : pager->state().controllerList) {
            EXPECT_DOUBLE_EQ(controller->speed, step.speed);
        }
        EXPECT_DOUBLE_EQ(shown->rate(), step.speed) << "the loaded video at once";
    }
}

TEST_F(CoursesPronePagerTest, SlidingHintShowsOnTheFirstOpeningOnly) {
    // False stands for a hint not shown so far. Opening the pager shows it and sets the flag,
    // which keeps it away the second time.
    testPreferences().putBool(PreferenceKeys::videoSlidingPrompt, false);
    ASSERT_NE(openPagerFromList(1), nullptr);
    ASSERT_TRUE(runUntil([&] { return root_->findChild<DialogVideoSlidingPrompt*>() != nullptr; }));
    EXPECT_TRUE(testPreferences().getBool(PreferenceKeys::videoSlidingPrompt));
    auto* hint = root_->findChild<DialogVideoSlidingPrompt*>();
    tap(hint);
    // The first hint has to be gone from the tree, or the search at the end would find it again.
    ASSERT_TRUE(runUntil([&] { return root_->findChild<DialogVideoSlidingPrompt*>() == nullptr; }));

    tabNavigator().pop();
    ASSERT_TRUE(runUntil([&] { return topPage<CoursesPronePage>() != nullptr; }));
    ASSERT_NE(openPagerFromList(2), nullptr);
    // An absent hint offers no condition to wait for, so the clock runs on for half a second to
    // give it the chance to appear.
    run(500);
    EXPECT_EQ(root_->findChild<DialogVideoSlidingPrompt*>(), nullptr);
}

TEST_F(CoursesPronePagerTest, ControlsHideAfterFourSecondsAndTapsDoNothingOnceComplete) {
    CoursesProneVideoPage* pager = openPagerFromList(0);
    ASSERT_NE(pager, nullptr);
    CoursesProneVideoItem* item = pager->currentItem();
    FakeMediaEngine* video = nullptr;
    // The engine is created some time after the page, so it is fetched again on each pass until it
    // plays.
    ASSERT_TRUE(runUntil([&] { return (video = engineOf(*item)) && video->isPlaying(); }));
    CoursesProneVideoItemState& state = item->logic().state();

    tap(pager->pager());  // a tap on the video
    EXPECT_TRUE(state.showControls.value());
    // The label names what a tap would do: it offers to pause while the video plays and to play
    // again once it is complete.
    EXPECT_EQ(item->playLabel(), QStringLiteral("暂停"));
    saveControlGrab(*pager, QStringLiteral("courses_prone_pager_controls"));
    // One millisecond short of four seconds the controls are still up. The single one that follows
    // completes the 4000 and hides them.
    run(3999);
    EXPECT_TRUE(state.showControls.value());
    run(1);
    EXPECT_FALSE(state.showControls.value());

    // The end of the video brings up the controls and the practice together without a tap.
    video->complete();
    QCoreApplication::processEvents();
    ASSERT_TRUE(state.isComplete);
    EXPECT_TRUE(state.showControls.value());
    EXPECT_TRUE(state.showWordCharacterPractice.value());
    EXPECT_EQ(item->playLabel(), QStringLiteral("重新播放"));
    for (int i = 0; i < 2; ++i) {
        tap(pager->pager());
        // Checked after each tap, as a plain toggle would hide the controls on the first and bring
        // them back on the second.
        EXPECT_TRUE(state.showControls.value()) << "tap " << i;
    }
    // Longer than the four seconds after which the controls went away during playback.
    run(5000);
    EXPECT_TRUE(state.showControls.value()) << "no timer while paused";

    // "重新播放" closes the practice and plays from the start.
    tap(item->playButton());
    ASSERT_TRUE(runUntil([&] { return !state.showWordCharacterPractice.value(); }));
    EXPECT_FALSE(state.isComplete);
    // The same engine is taken back to position 0 and played again.
    EXPECT_EQ(video->seeks.back(), 0);
    EXPECT_TRUE(video->isPlaying()) << video->calls.join(u',').toStdString();
}

TEST_F(CoursesPronePagerTest, SwipingPausesTheOldVideoAndClosesItsPractice) {
    CoursesProneVideoPage* pager = openPagerFromList(1);
    ASSERT_NE(pager, nullptr);
    CoursesProneVideoItem* second = pager->currentItem();
    ASSERT_NE(openPractice(*second, 1), nullptr);
    // An item's logic is registered under its position as text, here "1". It is fetched before the
    // swipe, so it can still be checked after the pager has moved on.
    const auto secondLogic = ControllerRegistry::instance().find<CoursesProneVideoItemLogic>("1");

    // A drag of 100 pixels upwards, from 400 to 300, leads to the next video.
    QTest::mousePress(pager->pager(), Qt::LeftButton, {}, QPoint(100, 400));
    QTest::mouseRelease(pager->pager(), Qt::LeftButton, {}, QPoint(100, 300));
    ASSERT_TRUE(runUntil([&] { return pager->state().index.value() == 2; }));
    ASSERT_TRUE(runUntil([&] { return !secondLogic->state().showWordCharacterPractice.value(); }));
    EXPECT_FALSE(secondLogic->state().showControls.value());
    // Automatic playing moves along with the page: off for the video left, on for the one reached.
    EXPECT_FALSE(pager->state().controllerList[1]->autoPlay);
    EXPECT_TRUE(pager->state().controllerList[2]->autoPlay);
    EXPECT_EQ(pager->state().title.value(), QStringLiteral("易错字词：时间词语"));
    EXPECT_EQ(testPreferences().getInt(PreferenceKeys::lastCourseSelectionAdvisoriesIndex), 2);
    ASSERT_TRUE(runUntil([&] {
        // The current item is asked for on each pass, as the new page and its player are built
        // over time.
        FakeMediaEngine* third = engineOf(*pager->currentItem());
        return third && third->isPlaying();
    }));
}

TEST_F(CoursesPronePagerTest, CourseSheetJumpsToTheChosenVideoAndTheSameOneChangesNothing) {
    CoursesProneVideoPage* pager = openPagerFromList(0);
    ASSERT_NE(pager, nullptr);
    tap(pager->courseBar());
    DialogCourseList* sheet = nullptr;
    ASSERT_TRUE(
        runUntil([&] { return (sheet = root_->findChild<DialogCourseList*>()) != nullptr; }));
    tap(sheet->rowAt(0));
    // Choosing the video already shown should change nothing, so the clock runs on long enough for
    // a wrong jump to show itself.
    run(400);
    EXPECT_EQ(pager->state().index.value(), 0);

    // The closing sheet must be gone first. Otherwise the next search could return it instead of
    // the new one, and the tap would go to the wrong sheet.
    ASSERT_TRUE(runUntil([&] { return root_->findChild<DialogCourseList*>() == nullptr; }));
    tap(pager->courseBar());
    ASSERT_TRUE(
        runUntil([&] { return (sheet = root_->findChild<DialogCourseList*>()) != nullptr; }));
    tap(sheet->rowAt(2));
    ASSERT_TRUE(runUntil([&] { return pager->state().index.value() == 2; }));
    EXPECT_EQ(pager->pager()->index(), 2);
    EXPECT_EQ(pager->courseBarText(), QStringLiteral("选课·2025年新纲短文朗读（3/5）"));
}

TEST_F(CoursesPronePagerTest, OpenedWithoutAListLoadsTheCourseAtTheStoredPosition) {
    struct Case {
        int stored;
        int shown;
    };
    // A stored position within the list is used as it is. With five videos, 9 is past the end and
    // gives the last index, 4.
    for (const Case& c : {Case{2, 2}, Case{9, 4}}) {
        testPreferences().putInt(PreferenceKeys::lastCourseSelectionAdvisoriesIndex, c.stored);
        auto* pager = open<CoursesProneVideoPage>(
            CoursesProneRoutes::kVideo, {},
            [](CoursesProneVideoPage& page) { return page.currentItem() != nullptr; });
        ASSERT_NE(pager, nullptr) << c.stored;
        EXPECT_EQ(pager->state().index.value(), c.shown) << c.stored;
        EXPECT_EQ(pager->state().courseContents.size(), 5u);
        tabNavigator().pop();
        // The tab is back at its first route, so the next case builds a new pager that reads the
        // preference again.
        ASSERT_TRUE(runUntil([&] { return !tabNavigator().canPop(); }));
    }
}

}  // namespace

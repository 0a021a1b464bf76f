#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include <QCursor>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "http/http_manager.h"
#include "lib_audio_record/media_engines.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "motion_wait.h"
#include "new/component/video_player_controls/video_player_controls_component.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/study/course/course_detail/course_detail_dialogs.h"
#include "new/pages/study/course/course_detail/course_detail_progress.h"
#include "new/pages/study/course/course_detail/course_detail_widgets.h"
#include "new/pages/study/course/course_detail/course_detail_win_view.h"
#include "new/route/navigator_wrapper.h"
#include "support/application_look_probe.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/courses_services_fixture.h"
#include "support/desktop_tab_page_fixture.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"
#include "support/test_navigation.h"
#include "support/web_view_fake_engine.h"
#include "widget/text/custom_text.h"

namespace {

using Json = nlohmann::ordered_json;

// Ordinary and regional courses upload progress to different paths, so a test can also check that
// the other path stayed empty.
const QString kProgressPath = QStringLiteral("/nuvoPay/zelTestCourse/saveLearnProcess.do");
const QString kRegionProgressPath =
    QStringLiteral("/nuvoPay/zelTestCourse/saveRegionLearnProcess.do");
// Compared with the toast word for word when a switch comes too early.
const QString kRefused = QStringLiteral("视频加载中，请勿频繁切换");

// The task id is 7 only when the page is opened from the task page, and the task test looks for
// that 7 in the course request.
CourseDetailWinPageArgs opened(const char* courseId, bool fromTaskPage = false,
                               bool isSchoolCourse = false, const char* region = "") {
    CourseDetailWinPageArgs args;
    args.courseId = QString::fromUtf8(courseId);
    args.fromTaskPage = fromTaskPage;
    args.isSchoolCourse = isSchoolCourse;
    args.region = QString::fromUtf8(region);
    args.taskId = fromTaskPage ? 7 : 0;
    return args;
}

// The desktop course page pushed on the exam tab of a window with a dialog overlay, its videos
// on fake engines and its waits and switch guard on the media clock, against the stand-in.
class CourseDetailPageTest : public DesktopTabPageTest {
protected:
    // Installs the same function the tests call directly as the shell's guard, so the main window
    // and the tests get one answer about leaving the tab.
    void SetUp() override {
        DesktopTabPageTest::SetUp();
        mainShellHooks().canSwitchTab = &canSwitchTab;
    }

    // The pages go first; the waits they leave end on the media clock.
    void TearDown() override {
        closeDialogs();
        delete tab_;
        // Cleared at once so the base teardown does not meet a dangling pointer.
        tab_ = nullptr;
        releaseClosedRoutes();
        // 2000 ms is longer than the 1200 ms switch guard. This has to run before the base
        // teardown, while the fixture's services are still there for callbacks that finish late.
        advanceAndSettle(media_.scheduler, 2000);
        DesktopTabPageTest::TearDown();
    }

    // The videos play on fake engines unless `engines` makes them.
    CourseDetailWinPage* open(CourseDetailWinPageArgs args, bool wait = true,
                              MediaEngineFactory engines = {}) {
        // Only the engine factory is replaced; the clock and the rest of the environment stay
        // those of the fixture.
        MediaEnvironment media = media_.environment();
        if (engines) {
            media.engines = std::move(engines);
        }
        // The builder holds its own copies of the arguments and the environment, because the route
        // may build the page after this call has returned.
        ones().to([args, media]() -> QWidget* {
            return new CourseDetailWinPage(args, testCoursesServices(), {media});
        });
        // The page is taken from the navigator's current route, polled because the push completes
        // through the event loop. EXPECT is used since ASSERT cannot return from a function that
        // has a result.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const Route* route = tab_->navigator()->currentRoute();
                page_ = route ? qobject_cast<CourseDetailWinPage*>(route->page()) : nullptr;
                return page_ != nullptr;
            },
            5000));
        // Passing false for wait returns before the header has arrived, which is how the loading
        // view can be observed.
        if (wait) {
            EXPECT_TRUE(
                QTest::qWaitFor([this] { return page_->state().courseHeader.has_value(); }, 5000));
            settle();
        }
        return page_;
    }

    // The video loads, the waits of a switch run out and the list's rows are redrawn.
    void settle(qint64 ms = 400) {
        // The time goes by in steps of 50 ms with events handled in between, so a wait started by
        // one step can still run out in a later one. The total is rounded up: 120 ms becomes three
        // steps, 150 ms. With 0 the clock stands still and only pending shows and events are
        // handled.
        for (qint64 step = 0; step < ms; step += 50) {
            advanceAndSettle(media_.scheduler, 50);
        }
        window.settleShows();
        QCoreApplication::processEvents();
    }

    // The engine created last. At least one video must have been loaded on the fake engines before
    // this is called.
    FakeMediaEngine& engine() const { return *media_.engines.last(); }
    CourseDetailState& state() const { return page_->state(); }
    TwoLevelExpansionListState* list() const { return state().chapterList; }
    QJsonArray requests(const QString& path) const { return server.requests(path); }
    // The query of the newest request to the path. Without a request it is empty, so an
    // expectation on a value fails with an empty text instead of reading past the array.
    QUrlQuery lastQuery(const QString& path) const {
        const QJsonArray seen = requests(path);
        return QUrlQuery(seen.isEmpty() ? QString()
                                        : seen.last().toObject().value("query").toString());
    }
    // Gives up after 5 s of real time and returns false, so callers assert on it before they use
    // the dialog.
    bool waitForTag(const QString& tag) {
        const bool shown = QTest::qWaitFor([&] { return window.openTags().contains(tag); }, 5000);
        window.settleShows();
        return shown;
    }
    // The selected content's id, or -1 without one.
    int64_t selectedId() const {
        // 0 cannot stand for no selection, because the contents of a school course are numbered
        // from 0.
        return state().selectedContent ? state().selectedContent->contentId : -1;
    }
    // Watches the playing video up to `ms`.
    void watchTo(qint64 ms) {
        // Puts the fake engine at the position directly, without running the media clock, so no
        // pending wait of the page expires on the way.
        engine().reachPosition(ms);
        QCoreApplication::processEvents();
    }
    // Runs the media clock on until the switch under way has reloaded the player.
    void untilReloaded() {
        // The switching flag is also down before a switch has begun, so the guard against the next
        // switch must be up as well. The 10 ms steps keep the moment of the reload exact enough
        // for the tests that count 1 s and 1.3 s from it.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                advanceAndSettle(media_.scheduler, 10);
                return !page_->isSwitchingVideo() && page_->checkCannotChangeVideo();
            },
            5000));
    }
    // Looked up in the widget tree on each call; null if the page has no such child.
    VideoPlayerControlsComponent* controls() const {
        return page_->findChild<VideoPlayerControlsComponent*>();
    }
    VideoSpeedComponent* speedMenu() const { return page_->findChild<VideoSpeedComponent*>(); }
    // The pointer moved to the middle of `target`.
    QPoint pointAt(QWidget* target) {
        // Both the system cursor and a move event are needed: some code asks for the cursor
        // position, other code reacts to the event. The returned point is in window coordinates,
        // as a click on the window handle expects.
        const QPoint at = target->mapTo(&window.window, target->rect().center());
        QCursor::setPos(window.window.mapToGlobal(at));
        QTest::mouseMove(window.window.windowHandle(), at);
        QCoreApplication::processEvents();
        return at;
    }
    // A click where `target` shows, delivered to whatever the window has on top there.
    void clickOnScreen(QWidget* target) {
        // Checked before pointAt uses the widget. A failure leaves only this helper, and the
        // calling test goes on.
        ASSERT_NE(target, nullptr);
        // The arguments are evaluated before the call, so the pointer has already arrived when the
        // button is pressed.
        QTest::mouseClick(window.window.windowHandle(), Qt::LeftButton, {}, pointAt(target));
        QCoreApplication::processEvents();
    }
    void tapItem(int chapter, int item) {
        // The row is looked up afresh for each tap because the list redraws its rows after a
        // switch.
        QWidget* row = list()->lessonRowOf(chapter, item);
        tapper_.tap(row);
        // Handles events without moving the clock, so a switch started by the tap is still under
        // way when this returns and a refused tap costs no media time.
        settle(0);
    }

    // Owns the clock and the fake engines the page works with, so it has to outlive the page;
    // TearDown deletes the pages before the members go.
    FakeMediaSetup media_;
    FakeWebEngines webEngines_;
    // Not owned: it is the page of the navigator's current route and goes away with it.
    CourseDetailWinPage* page_ = nullptr;
};

}  // namespace

// Only a real boolean sets the school flag from a map, so the text "true" gives false, while the
// number 12 is accepted as the id "12". Plain text replaces the id but keeps the earlier flag.
// Absent arguments return before anything changes, which is why that case stays in full screen
// although its flag is true.
TEST(CourseDetailArguments, MapsTextsAndOtherValuesGiveTheCourse) {
    struct Case {
        const char* name;
        QVariant arguments;
        bool schoolBefore;
        QString courseId;
        bool isSchoolCourse;
        bool fullScreenAfter;  // a school course leaves full screen
    };
    const QVariantMap schoolMap{{"courseId", "s9"}, {"isSchoolCourse", true}};
    const QVariantMap textFlag{{"courseId", 12}, {"isSchoolCourse", "true"}};
    const QVariantMap nullId{{"courseId", QVariant()}};
    const Case cases[] = {
        {"a map with the boolean true", schoolMap, false, "s9", true, false},
        {"only the boolean true counts", textFlag, true, "12", false, true},
        {"a null id is empty", nullId, true, "", false, true},
        {"plain text keeps the flag", QStringLiteral("vc-1"), true, "vc-1", true, false},
        {"a number is its text", 42, false, "42", false, true},
        {"absent arguments change nothing", QVariant(), true, "before", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_shared<CourseDetailState>();
        state->courseId = QStringLiteral("before");
        state->isSchoolCourse = c.schoolBefore;
        // Starts in full screen so that leaving it can be told from never having been there.
        state->fullScreen.set(true);
        const CoursesServices services = testCoursesServices();
        CourseDetailLogic logic(state, services.tasks, services.http, services.preferences,
                                services.navigation);
        logic.onArguments(c.arguments);
        EXPECT_EQ(state->courseId, c.courseId);
        EXPECT_EQ(state->isSchoolCourse, c.isSchoolCourse);
        EXPECT_EQ(state->fullScreen.value(), c.fullScreenAfter);
    }
}

// The limit itself counts as a fraction: 1 gives 100, but 1.5 is already a percentage and stays
// 1.5. Text is read as a number first. Null, booleans, "NaN" and other text give 0, and a negative
// value passes through unscaled, so -0.5 does not become -50.
TEST(CourseDetailProgress, ServerProgressIsAFractionUpToOneAndAPercentageAbove) {
    const struct {
        Json value;
        double percent;
    } cases[] = {{0.9, 90},  {"0.9", 90}, {1, 100},  {"1", 100}, {1.5, 1.5},   {60, 60},
                 {"abc", 0}, {Json(), 0}, {true, 0}, {"NaN", 0}, {-0.5, -0.5}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(course_detail_progress::readPercent(c.value), c.percent) << c.value.dump();
    }
}

// Each source is brought to a percentage and the largest wins. Live 5000 of 10000 ms is 50, which
// loses to the server's "0.9" but beats its 1.5. A saved 0.734 gives 73.4, shown as 73, over a
// live 10. Live progress of 12000 in 10000 ms is capped at 100.
TEST(CourseDetailProgress, TheTaskPercentIsTheBestOfLiveSavedAndServerProgress) {
    const struct {
        const char* name;
        Json progressRate;
        qint64 position;
        qint64 duration;
        std::optional<double> saved;
        int percent;
    } cases[] = {
        {"the text 0.9 over 50 % live", "0.9", 5000, 10000, std::nullopt, 90},
        {"the text 1", "1", 5000, 10000, std::nullopt, 100},
        {"the number 1.5 is a percentage", 1.5, 5000, 10000, std::nullopt, 50},
        {"the saved fraction", 0, 1000, 10000, 0.734, 73},
        {"live beyond the end is 100", 0, 12000, 10000, std::nullopt, 100},
        {"no duration counts no live progress", 0, 5000, 0, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CourseDetailContent content;
        content.contentId = 5;
        content.progressRate = JsonValue(c.progressRate);
        // Saved progress is keyed by the content id as text and holds fractions, not percentages.
        std::map<QString, double> watched;
        if (c.saved) {
            watched[QStringLiteral("5")] = *c.saved;
        }
        EXPECT_EQ(course_detail_progress::currentTaskProgressPercent(&content, c.position,
                                                                     c.duration, watched),
                  c.percent);
    }
    // Without a content the result is 0, even though half of a video has been played.
    EXPECT_EQ(course_detail_progress::currentTaskProgressPercent(nullptr, 5000, 10000, {}), 0);
}

// A run of line breaks, Windows or Unix, becomes one comma, so the blank line leaves no empty
// part. The badge shows the number of viewings only while the task is open; with no status there
// is no badge at all, although the count is still 2.
TEST(CourseDetailWidgets, TeacherTextsAndBadges) {
    EXPECT_EQ(CourseTeacherRow::descriptionText(QStringLiteral("十年教学\r\n\r\n国家级\n测试员")),
              QStringLiteral("十年教学，国家级，测试员"));
    CourseDetailContent content;
    content.duxueTaskCount = 2;
    content.duxueTaskStatus = JsonValue(Json(0));
    EXPECT_EQ(course_detail_widgets::taskBadgeText(content), QStringLiteral("任务待完成·看2遍"));
    content.duxueTaskStatus = JsonValue(Json(1));
    EXPECT_EQ(course_detail_widgets::taskBadgeText(content), QStringLiteral("任务已完成"));
    content.duxueTaskStatus = JsonValue();
    EXPECT_EQ(course_detail_widgets::taskBadgeText(content), QString());
}

// Content 104 is the first one in the second chapter, hence the selection {1, 0}; the same course
// opened without a task starts at 101.
TEST_F(CourseDetailPageTest, FromTheTaskPageTheFirstUnfinishedTaskPlaysAndTheTabsStayLocked) {
    open(opened("vc-task", true));
    EXPECT_EQ(selectedId(), 104);
    EXPECT_EQ(state().selectTeacher.value(), 0);
    EXPECT_EQ(list()->selection(), (TwoLevelExpansionListState::Selection{1, 0}));
    EXPECT_EQ(lastQuery("/nuvoPay/zelTestCourseV2/getTaskCourseWithTeachers.do")
                  .queryItemValue("studentTaskDetailId"),
              "7");
    EXPECT_FALSE(canSwitchTab());
    EXPECT_EQ(engine().rate(), 1.0) << "a task video plays at normal speed";
    ASSERT_NE(page_->teacherRow(), nullptr);
    EXPECT_EQ(page_->teacherRow()->selected(), 0);

    // The main window refuses to leave the tab.
    {
        // A separate main logic tries to move to the task tab. Its index has to stay on the exam
        // tab, and the refusal must be told in a toast.
        auto mainLogic =
            std::make_shared<MainLogic>(appContext().shell(), std::make_shared<MainState>());
        QCoro::waitFor(mainLogic->selectIndex(MainLogic::kTaskTab));
        EXPECT_EQ(mainLogic->state().index.value(), MainLogic::kExamTab);
    }
    // Sets the fixture's own tab host after the main logic of the block above is gone, so later
    // navigation goes to the host under test.
    testNavigation().setMainTabHost(host_.get());
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last(), QStringLiteral("视频任务中，请勿切换"));
    EXPECT_TRUE(waitForStillApp());
    EXPECT_TRUE(saveControlGrab(window.window, "course_detail_task_tab_locked"));

    // Watched to its end: the progress goes up, the task service answers that this section is
    // done, and the tabs are free again.
    watchTo(engine().durationMs());
    // The requests below are read without another wait, so both must have gone out by the time
    // this dialog shows.
    ASSERT_TRUE(waitForTag(course_detail_dialogs::kFinishTag));
    const QUrlQuery progress = lastQuery(kProgressPath);
    EXPECT_EQ(progress.queryItemValue("contentId"), "104");
    EXPECT_EQ(progress.queryItemValue("progressRate"), "100");
    // The section's own task detail, 102, is reported here, not the 7 the page was opened with.
    EXPECT_EQ(progress.queryItemValue("duxueTaskDetailId"), "102");
    EXPECT_EQ(progress.queryItemValue("courseId"), "vc-task");
    EXPECT_EQ(progress.queryItemValue("userId"), "123");
    const QUrlQuery reminder = lastQuery(kTaskReminderPath);
    EXPECT_EQ(reminder.queryItemValue("studentTaskDetailId"), "102");
    EXPECT_EQ(reminder.queryItemValue("progressRate"), "100");
    EXPECT_TRUE(canSwitchTab());
    // Teacher 0, chapter 1, content 0 is the video just finished; the badge changes only if the
    // page also updates its loaded course data.
    EXPECT_EQ(course_detail_widgets::taskBadgeText(
                  state().courseData[0].courseChapterList[1].courseContents[0]),
              QStringLiteral("任务已完成"));
    EXPECT_TRUE(saveControlGrab(window.window, "course_detail_section_done"));
}

TEST_F(CourseDetailPageTest, ALogoutThatClosesThePageReleasesTheTabLock) {
    open(opened("vc-task", true));
    ASSERT_FALSE(canSwitchTab());
    // The logout unwinds the tab's pages without their back action.
    tab_->navigator()->pop();
    releaseClosedRoutes();
    settle();
    // The logic may leave the registry some turns of the event loop after the page is gone, and
    // the lock is checked only after that.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !ControllerRegistry::instance().isRegistered<CourseDetailLogic>(); }));
    EXPECT_TRUE(canSwitchTab());
}

// The guard counts from the reload of the player, not from the tap, so the clock is first run on
// to the reload and then to a point on either side of 1200 ms.
TEST_F(CourseDetailPageTest, SwitchesWithin1200MsOfTheLastReloadAreRefused) {
    open(opened("vc-plain"));
    EXPECT_EQ(page_->teacherRow(), nullptr) << "one teacher shows no teacher row";
    EXPECT_TRUE(canSwitchTab());
    tapItem(0, 1);
    untilReloaded();
    settle(100);
    // The rows drawn again after the switch keep their height.
    EXPECT_GT(list()->lessonRowOf(0, 0)->height(), 0);
    EXPECT_EQ(selectedId(), 502);
    EXPECT_TRUE(page_->playerView()->currentUrl().endsWith("/vc-plain/502.mp4"));
    // Switching uploads the progress of the video being left, 501, not of the one just chosen.
    EXPECT_EQ(lastQuery(kProgressPath).queryItemValue("contentId"), "501");

    // With the 100 ms above this makes 1000 ms, still inside the guard.
    settle(900);  // 1 s after the reload
    toasts.clear();
    tapItem(0, 0);
    EXPECT_EQ(toasts, QStringList{kRefused});
    EXPECT_EQ(selectedId(), 502);
    // The refused tap must not leave its row marked; the list stays on the video that is playing.
    EXPECT_EQ(list()->selection(), (TwoLevelExpansionListState::Selection{0, 1}));

    // The refused tap did not move the clock, so 1000 + 300 = 1300 ms, just past the guard.
    settle(300);  // 1.3 s after it
    toasts.clear();
    tapItem(0, 0);
    untilReloaded();
    settle(400);  // the player's own pause and release before it loads the new address
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_EQ(selectedId(), 501);
    EXPECT_TRUE(page_->playerView()->currentUrl().endsWith("/vc-plain/501.mp4"));
    EXPECT_EQ(list()->selection(), (TwoLevelExpansionListState::Selection{0, 0}));
}

// The new teacher's content at the same chapter and item is taken if there is one. Item 2 of the
// first chapter has no counterpart with the second teacher, so the choice falls back to 201 at {0,
// 0}.
TEST_F(CourseDetailPageTest, TheTeacherRowSwitchesTeachersAtTheSamePlaceOrTheirFirstContent) {
    open(opened("vc-task"));
    EXPECT_EQ(selectedId(), 101) << "not from the task page: the first video";
    ASSERT_NE(page_->teacherRow(), nullptr);
    EXPECT_TRUE(saveControlGrab(*page_, "course_detail_two_teachers"));
    tapItem(0, 2);
    untilReloaded();
    EXPECT_EQ(selectedId(), 103);
    // Waits out the 1200 ms guard, or the tap on the teacher would be refused like a tap on a row.
    settle(1300);
    tapper_.tap(page_->teacherRow()->card(1));
    untilReloaded();
    settle(100);
    // The second teacher's first chapter has only two contents.
    EXPECT_EQ(state().selectTeacher.value(), 1);
    EXPECT_EQ(selectedId(), 201);
    EXPECT_EQ(page_->teacherRow()->selected(), 1);
    EXPECT_EQ(list()->selection(), (TwoLevelExpansionListState::Selection{0, 0}));
    // Running numbers continue across chapters.
    EXPECT_EQ(list()->lessonRowOf(1, 1)->findChildren<CustomText*>().first()->span().text,
              QStringLiteral("4  一不变调"));
}

TEST_F(CourseDetailPageTest, LeavingAnUnfinishedTaskVideoAsksFirst) {
    open(opened("vc-task", true));
    watchTo(3000);
    // Started without waiting for its end, because the back action stays suspended until the
    // question is answered and would block the test.
    appContext().tasks().start(page_->_handleBackPressed());
    ASSERT_TRUE(waitForTag(course_detail_dialogs::kContinueTag));
    // A second back while the question is open is the same request.
    appContext().tasks().start(page_->_handleBackPressed());
    settle(0);
    EXPECT_EQ(window.openTags(), QStringList{course_detail_dialogs::kContinueTag});
    // 3000 ms into the fake video is reported as 30 percent, before the user has answered.
    EXPECT_EQ(lastQuery(kTaskReminderPath).queryItemValue("progressRate"), "30");
    closeDialogs();
    // Lets the suspended back action resume and finish before the route is checked.
    settle(0);
    EXPECT_EQ(tab_->navigator()->currentRoute()->page(), page_) << "closing it stays";
    EXPECT_FALSE(canSwitchTab());
}

// The contents of a school course get their position in the chapter as id. Chapters of two and
// three contents give 0, 1 and 0, 1, 2, so an id is unique only within its chapter.
TEST_F(CourseDetailPageTest, ASchoolCourseNumbersItsContentsByPositionAndShowsItsPicture) {
    open(opened("school-1", false, true));
    // Asserted, not expected, because the lines below index into the list.
    ASSERT_EQ(state().courseData.size(), 1u);
    const auto& chapters = state().courseData[0].courseChapterList;
    ASSERT_EQ(chapters.size(), 2u);
    std::vector<int64_t> ids;
    for (const auto& chapter : chapters) {
        for (const auto& content : chapter.courseContents) {
            ids.push_back(content.contentId);
        }
    }
    EXPECT_EQ(ids, (std::vector<int64_t>{0, 1, 0, 1, 2}));
    EXPECT_EQ(chapters[1].courseContents[0].chapterId, 1);
    EXPECT_EQ(state().selectedContent->contentName, QStringLiteral("课前导读"));
    EXPECT_EQ(page_->titleText()->span().text, QStringLiteral("校本普通话课程"));
    // The description is a picture here, so no web engine may be created for it.
    EXPECT_NE(qobject_cast<ImageItem*>(page_->descriptionView()), nullptr);
    EXPECT_TRUE(webEngines_.made.empty());
    // Nothing is uploaded for a school course.
    watchTo(engine().durationMs());
    // Gives an upload time to happen, so that the empty request list means something.
    settle();
    EXPECT_TRUE(requests(kProgressPath).isEmpty());
    EXPECT_TRUE(saveControlGrab(*page_, "course_detail_school_course"));
}

// The title and the lesson count come from the region, and so does the upload path.
TEST_F(CourseDetailPageTest, TheRegionalHeaderTakesTheRegionsTitleAndContentCount) {
    open(opened("QYKC1122", false, false, "guangdong"));
    EXPECT_TRUE(state().isRegion);
    EXPECT_EQ(page_->titleText()->span().text, QStringLiteral("区域课程·广东"));
    EXPECT_EQ(page_->lessonCountText()->span().text,
              QStringLiteral("课时数：5节     有效期：永久观看"));
    EXPECT_EQ(state().videoCoverUrl.endsWith("course_cover_4.png"), true);
    // Leaving the first video triggers the upload, which must carry the region and go to the
    // regional path only.
    tapItem(0, 1);
    settle();
    EXPECT_EQ(lastQuery(kRegionProgressPath).queryItemValue("region"), "guangdong");
    EXPECT_TRUE(requests(kProgressPath).isEmpty());
}

// The port is known only at run time, so the expected address is built from the running server.
// The added id 123 is the same user that the progress upload reports.
TEST_F(CourseDetailPageTest, TheDescriptionOpensOnlyAnHttpAddressWithTheUserAdded) {
    open(opened("vc-plain"));
    ASSERT_EQ(webEngines_.made.size(), 1u);
    EXPECT_EQ(webEngines_.last().loadedUrls,
              QStringList{QStringLiteral("http://127.0.0.1:%1/zeltest/web/course_detail.html"
                                         "?userId=123")
                              .arg(server.port())});
}

// The page taller than the window scrolls on the program's slim bar, in the program's typeface.
TEST_F(CourseDetailPageTest, ScrollsOnTheSlimBarAndDrawsEveryTextInTheProgramsTypeface) {
    // In force before the page is built, so its widgets are created with the program's look, and
    // kept until the test ends.
    ApplicationLookScope look;
    open(opened("vc-plain"));
    const QList<QScrollBar*> bars = page_->findChildren<QScrollBar*>();
    // Without a visible scroll bar the slim bar check below would pass on nothing.
    ASSERT_TRUE(std::any_of(bars.begin(), bars.end(),
                            [this](QScrollBar* bar) { return bar->isVisibleTo(page_); }));
    // Joined into one text so that a failure lists the bars that differ.
    EXPECT_EQ(notSlimScrollBars(*page_).join(", ").toStdString(), "");
    for (const DrawnText& drawn : drawnTexts(*page_)) {
        EXPECT_EQ(drawn.family.toStdString(), programFamily().toStdString())
            << drawn.text.toStdString();
    }
    EXPECT_TRUE(saveControlGrab(*page_, "course_detail_slim_scroll_bar"));
}

TEST_F(CourseDetailPageTest, TheLoadingViewShowsUntilTheHeaderIsIn) {
    // The delayed answer keeps the header from being complete while the page is looked at; without
    // it the loading view could be gone before the check.
    ASSERT_TRUE(server.script(StandinServer::Script("/nuvoPay/zelTestCourseV2/getCourseJoin.do")
                                  .body(R"({"success":true,"code":200,"msg":"","data":null})")
                                  .delayMs(300)));
    open(opened("vc-plain"), false);
    window.settleShows();
    EXPECT_TRUE(page_->loadingView()->isVisible());
    EXPECT_TRUE(saveControlGrab(*page_, "course_detail_loading"));
}

// 59900 of 60000 ms is 99.83 percent and goes up as 100; 400 ms is 0.67 percent and goes up as 1.
// Cutting off the decimals would give 99 and 0. The locally kept fraction is not rounded.
TEST_F(CourseDetailPageTest, ProgressIsRoundedToWholePercentAndNothingGoesWithoutADuration) {
    open(opened("vc-plain"));
    const struct {
        qint64 position;
        qint64 duration;
        const char* rate;  // none: nothing sent
        double fraction;
    } cases[] = {
        {59900, 60000, "100", 0.9983333}, {400, 60000, "1", 0.0066667}, {0, 0, nullptr, 0}};
    for (const auto& c : cases) {
        // Requests add up over the cases, so an unchanged count is what shows that nothing was
        // sent.
        const qsizetype before = requests(kProgressPath).size();
        // Emptied for each case, so an entry found afterwards comes from this save.
        state().watchedProgress.clear();
        PlayerVideoController& video = *state().videoController;
        // Written straight into the controller, since the save works from its position and
        // duration and the fake engine need not play.
        video.position = c.position;
        video.duration = c.duration;
        // Runs the save to its end, so the request is already recorded on the next line.
        QCoro::waitFor(page_->logic().saveCurrentVideoProgress());
        if (!c.rate) {
            EXPECT_EQ(requests(kProgressPath).size(), before);
            EXPECT_TRUE(state().watchedProgress.empty());
            continue;
        }
        EXPECT_EQ(lastQuery(kProgressPath).queryItemValue("progressRate"), c.rate);
        EXPECT_NEAR(state().watchedProgress.at("501"), c.fraction, 1e-6);
    }
}

// The clicks go through the window, so anything lying over the label or the menu would catch them
// and fail the test. Normal speed comes last, after 0.75, to show that the label returns from a
// number to its plain word.
TEST_F(CourseDetailPageTest, TheSpeedLabelOpensItsMenuAndTheChosenSpeedPlaysAndShows) {
    open(opened("vc-plain"));
    VideoPlayerControlsComponent* bar = controls();
    VideoSpeedComponent* menu = speedMenu();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(menu, nullptr);
    const struct {
        int item;
        double rate;
        const char* label;
    } cases[] = {{2, 1.5, "1.5x"}, {3, 2.0, "2.0x"}, {0, 0.75, "0.75x"}, {1, 1.0, "倍速"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        clickOnScreen(bar->speedButton());
        ASSERT_TRUE(menu->logic().state.showSpeed);
        // The pointer moves between the bar and the menu, and the controls must stay visible
        // meanwhile, or the menu's label would vanish under it.
        EXPECT_TRUE(bar->logic().state.showControls.value());
        // Grabbed once, in the first case, while the menu is open.
        if (c.item == 2) {
            EXPECT_TRUE(saveControlGrab(*page_, "course_detail_speed_menu"));
        }
        clickOnScreen(menu->item(c.item));
        EXPECT_FALSE(menu->logic().state.showSpeed);
        EXPECT_EQ(engine().rate(), c.rate);
        EXPECT_EQ(bar->speedLabel(), QString::fromUtf8(c.label));
        EXPECT_TRUE(bar->logic().state.showControls.value());
    }
}

// Both ways out are tried on one page, so the second round also shows that leaving with Esc put
// everything back for another entry.
TEST_F(CourseDetailPageTest, FullScreenShowsTheVideoAloneUntilEscOrTheNarrowButton) {
    open(opened("vc-plain"));
    // Kept to show that full screen moves the existing video and does not load it again in a new
    // engine.
    const size_t engines = media_.engines.created.size();
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "the narrow button");
        VideoPlayerControlsComponent* bar = controls();
        ASSERT_NE(bar, nullptr);
        // The pointer comes back onto the video (its leaving hid the controls).
        bar->logic().onEnter();
        clickOnScreen(bar->fullScreenButton());
        settle(50);
        EXPECT_TRUE(state().fullScreen.value());
        EXPECT_TRUE(bar->logic().state.isFullScreen.value());
        EXPECT_FALSE(page_->courseView()->isVisible());
        EXPECT_FALSE(page_->appBar()->isVisible());
        ASSERT_TRUE(page_->playerView()->isVisible());
        // The video takes the page's width but for its inset.
        EXPECT_GT(page_->playerView()->width(), page_->width() * 9 / 10);
        if (byEsc) {
            EXPECT_TRUE(saveControlGrab(*page_, "course_detail_full_screen"));
            QTest::keyClick(window.window.windowHandle(), Qt::Key_Escape);
        } else {
            // The same button enters and leaves full screen.
            clickOnScreen(bar->fullScreenButton());
        }
        settle(200);
        EXPECT_FALSE(state().fullScreen.value());
        EXPECT_FALSE(bar->logic().state.isFullScreen.value());
        // The page, the controls and the video controller each hold their own full screen flag,
        // and all three have to agree after leaving.
        EXPECT_FALSE(state().videoController->isFullScreen);
        EXPECT_TRUE(page_->courseView()->isVisible());
        EXPECT_TRUE(page_->appBar()->isVisible());
        EXPECT_TRUE(page_->playerView()->isVisible());
    }
    EXPECT_EQ(media_.engines.created.size(), engines) << "the same video plays on";
    EXPECT_TRUE(engine().isPlaying());
}

TEST_F(CourseDetailPageTest, AVideoPlayedToItsEndShowsItsLengthAndPlaysAgainFromTheStart) {
    // Plays on a real engine, so the waits below take real time and the fixture's fake engine and
    // clock have no part in the playback.
    open(opened("vc-plain"), true, createMediaEngine);
    PlayerVideoView* view = page_->playerView();
    ASSERT_NE(view, nullptr);
    // A machine that cannot decode the video skips the test instead of failing it.
    if (!QTest::qWaitFor([&] { return view->isInitialized() && view->player()->positionMs() > 0; },
                         30000)) {
        GTEST_SKIP() << "this machine cannot play the course video";
    }
    VideoPlayerControlsComponent* bar = controls();
    // A reference to the live state, so the later checks see its changes.
    const VideoPlayerControlsState& shown = bar->logic().state;
    EXPECT_TRUE(shown.isPlaying.value());
    EXPECT_FALSE(shown.isComplete) << "nothing ends while the video plays";
    // The picture names follow the state, not the action of a click: ic_play while playing,
    // ic_pause once the video has ended.
    EXPECT_EQ(bar->playImage(), ImageUtil::assetPath("windows/coursefull_ic_play@2x"));

    // The back-end may report the length well after the first position, on a busy machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->player()->durationMs() > 1000; }, 30000))
        << "no length known, " << view->player()->durationMs();
    const qint64 length = view->player()->durationMs();
    // Starts 700 ms before the end to keep the test short; the length over 1000 ms checked above
    // keeps the target positive.
    bar->logic().seekFromBar(false, length - 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isComplete; }, 30000));
    QCoreApplication::processEvents();
    // The bar must stand exactly at the length, even if the engine's last reported position fell
    // short of it.
    EXPECT_EQ(shown.progressPosition.value(), length);
    EXPECT_EQ(shown.progressMax.value(), length);
    EXPECT_EQ(bar->elapsedText(), bar->totalText());
    EXPECT_FALSE(shown.isPlaying.value());
    EXPECT_TRUE(shown.showControls.value());
    EXPECT_EQ(bar->playImage(), ImageUtil::assetPath("windows/coursefull_ic_pause@2x"));
    EXPECT_TRUE(saveControlGrab(*page_, "course_detail_video_ended"));

    clickOnScreen(bar->centerPlayButton());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->player()->isPlaying() && view->player()->positionMs() > 0; }, 30000));
    // A position below the seek target shows that playback began again and did not resume near the
    // end.
    EXPECT_LT(view->player()->positionMs(), length - 700) << "from the start";
    EXPECT_TRUE(shown.isPlaying.value());
    EXPECT_FALSE(shown.isComplete);
}

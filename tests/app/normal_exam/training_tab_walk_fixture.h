#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include <QTest>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/global_providers.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "main/app_init.h"
#include "motion_wait.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_expansion_tile.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_state.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"
#include "page/windows/practice/page/normal_exam/normal_exam_chapter/normal_exam_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/result/normal_exam_result_desk_top_page.h"
#include "page/windows/practice/page/practice_windows_page.h"
#include "support/audio_test_fakes.h"
#include "support/course_pages_fixture.h"
#include "support/fake_speech_host.h"
#include "support/oss_standin_suite.h"
#include "support/pinned_score_train_engine.h"
#include "support/scoped_environment.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "widget/audio_player/desktop/article_audio_desktop_player.h"

// A learner in the main window walking the training tab's pages on their real routes: the
// stand-in's courses, contents and storage, the pinned-score engine for the reading test, the
// speech host for the topic, and every delay and media timer on one hand-driven clock.
class TrainingTabWalkTest : public CoursePagesTest {
protected:
    void SetUp() override {
        CoursePagesTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The overlay was attached under the suite's context: dialogs find it as the active
        // window's.
        overlay.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&overlay.window));
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        OssUtils::setSettings(
            {server().baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        QCoro::waitFor(appContext().compute().initialize());
        globalProvider().readNotifier(articleReadingTestProvider).setEngine(engine);
    }

    void TearDown() override {
        overlay.dismissAll();
        while (examNavigator() && examNavigator()->canPop()) {
            examNavigator()->pop();
        }
        releaseClosedRoutes();
        drive([] { return appContext().tasks().running() == 0; });
        CoursePagesTest::TearDown();
    }

    // Turns the event loop while the clock moves on 50 ms a turn, until `done` holds or two
    // minutes of the clock have passed.
    bool drive(const std::function<bool()>& done, qint64 limitMs = 120000) {
        for (qint64 passed = 0; passed < limitMs && !done(); passed += 50) {
            QTest::qWait(5);
            clock->advance(50);
        }
        return done();
    }

    // A push's transition draws a still of the page's first frame until it ends, in real time.
    void waitForTransitions() { EXPECT_TRUE(waitForStill(overlay.window)); }

    // Moves the clock on by `ms`, a second at a time as the count-downs tick.
    void pass(qint64 ms) {
        for (qint64 left = ms; left > 0; left -= 1000) {
            clock->advance(std::min<qint64>(left, 1000));
            QCoreApplication::processEvents();
        }
        overlay.settleShows();
    }

    template <class Page>
    Page* shown() const {
        Route* route = examNavigator()->currentRoute();
        QWidget* page = route ? route->page() : nullptr;
        if (!page) {
            return nullptr;
        }
        auto* found = qobject_cast<Page*>(page);
        return found ? found : page->findChild<Page*>();
    }

    template <class Page>
    Page* waitForPage() {
        Page* page = nullptr;
        drive([&] {
            page = shown<Page>();
            return page && page->isVisible();
        });
        return page;
    }

    // A guarded tap lands once its ripple has spread, a moment later on the real clock.
    void tapAndSettle(QWidget* control) {
        tapper.tap(control);
        EXPECT_TRUE(waitForStillApp());
        drive([] { return false; }, 500);
    }

    PracticeWindowsPage* openTrainingTab() {
        return openByRoute<PracticeWindowsPage>(QStringLiteral("/tab3/training"));
    }

    // The "去训练" of the training tab's course card titled `title`.
    static QWidget* courseCardGo(const PracticeWindowsPage& root, const QString& title) {
        for (QWidget* item : root.findChildren<QWidget*>(QStringLiteral("examCourseItem"))) {
            if (textsUnder(item).contains(title)) {
                return item->findChild<QWidget*>(QStringLiteral("examCourseGo"));
            }
        }
        return nullptr;
    }

    // The chapter page the course card titled `title` opens, once its chapters are listed.
    NormalExamChapterState* openCourseChapters(const QString& title) {
        PracticeWindowsPage* root = openTrainingTab();
        QWidget* go = nullptr;
        EXPECT_TRUE(root && drive([&] { return (go = courseCardGo(*root, title)) != nullptr; }))
            << title.toStdString();
        if (!go) {
            return nullptr;
        }
        tapAndSettle(go);
        NormalExamChapterState* chapter = nullptr;
        EXPECT_TRUE(drive([&] {
            chapter = shown<NormalExamChapterState>();
            auto* tiles =
                chapter ? qobject_cast<NormalExamChapterExpansionTile*>(chapter->chapterTiles())
                        : nullptr;
            return tiles && !tiles->chapters().empty() && chapter->isVisible();
        }));
        EXPECT_NE(shown<NormalExamChapterDeskTopPage>(), nullptr);
        drive([] { return false; }, 300);
        return chapter;
    }

    // The first chapter's lesson at `index` (from 0) tapped.
    void openLesson(NormalExamChapterState& chapter, size_t index) {
        auto* tiles = qobject_cast<NormalExamChapterExpansionTile*>(chapter.chapterTiles());
        ASSERT_NE(tiles, nullptr);
        ASSERT_FALSE(tiles->chapters().empty());
        const std::vector<QWidget*>& lessons = tiles->chapters().front()->children();
        ASSERT_LT(index, lessons.size());
        tapAndSettle(lessons[index]);
    }

    // The training tab's root, the course card's "去训练" of the course titled `title`, and the
    // chapter page's first lesson; the page the lesson opens.
    void openFirstLessonOf(const QString& title) {
        NormalExamChapterState* chapter = openCourseChapters(title);
        ASSERT_NE(chapter, nullptr);
        openLesson(*chapter, 0);
    }

    // The first passage's reading page, once its text is loaded and its test offered.
    ArticleReadingDeskTopPage* waitForPassageReading() {
        auto* reading = waitForPage<ArticleReadingDeskTopPage>();
        EXPECT_NE(reading, nullptr);
        if (reading) {
            EXPECT_TRUE(drive([&] {
                return reading->state()->testButton() != nullptr &&
                       !globalProvider().read(articleReadingProvider).testString.isEmpty();
            }));
        }
        return reading;
    }

    // The reading's test, once it is ready to record.
    ArticleReadingTestDesktopPage* startPassageTest(ArticleReadingDeskTopPage& reading) {
        tapAndSettle(reading.state()->testButton());
        auto* test = waitForPage<ArticleReadingTestDesktopPage>();
        EXPECT_NE(test, nullptr);
        if (test) {
            EXPECT_TRUE(drive([&] { return test->ready(); }));
        }
        return test;
    }

    // The result that replaced the test, once it draws the passage.
    NormalExamResultDeskTopPage* waitForPassageResult() {
        NormalExamResultDeskTopPage* result = nullptr;
        EXPECT_TRUE(drive([&] {
            result = shown<NormalExamResultDeskTopPage>();
            return result && result->isVisible() && !result->articleWidgets().isEmpty();
        }));
        return result;
    }

    BaseDialogDesktopBuilder* dialogTagged(const QString& tag) {
        overlay.settleShows();
        for (const DialogOverlay::DialogInfo& info : overlay.overlay->dialogs()) {
            if (info.tag == tag) {
                auto* dialog = qobject_cast<BaseDialogDesktopBuilder*>(info.content);
                return dialog ? dialog : info.content->findChild<BaseDialogDesktopBuilder*>();
            }
        }
        return nullptr;
    }

    std::shared_ptr<FakeMediaScheduler> clock = std::make_shared<FakeMediaScheduler>();
    FakeSpeechHost speechHost;
    // The context makes its storage manager from these: the stand-in's storage.
    ScopedEnvironment storageEndpoint{"SONARA_OSS_ENDPOINT",
                                      server().baseUrl().toString().toUtf8().chopped(1)};
    ScopedEnvironment storageBucket{"SONARA_OSS_BUCKET", "zeltest"};
    // Stands in for the suite's context while the test runs: the fixture's set-up reaches it.
    TestAppContext context{std::make_unique<MediaClockDelays>(*clock), &speechHost.messenger,
                           clock};
    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
};

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include "../audio_test_fakes.h"
#include "../course_pages_fixture.h"
#include "../fake_speech_host.h"
#include "../oss_standin_suite.h"
#include "../pinned_score_train_engine.h"
#include "common/provider/article_reading_provider.h"
#include "common/provider/global_providers.h"
#include "database/app_database.h"
#include "framework/app_init.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "manager/compute_manager.h"
#include "new/route/shared_axis_transition.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/windows/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_state.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"
#include "page/windows/practice/page/normal_exam/normal_exam_chapter/normal_exam_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/result/normal_exam_result_desk_top_page.h"
#include "page/windows/practice/page/practice_windows_page.h"
#include "page/windows/topic/topic_desktop_page.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "widget/audio_player/desktop/article_audio_desktop_player.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/expansion_tile/normal_exam_chapter_expansion_tile.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/article_widget.h"
#include "widget/text/letter_widget.h"

namespace {

// A learner in the main window walking the training tab's pages on their real routes: the
// stand-in's courses, contents and storage, the pinned-score engine for the reading test, the
// speech host for the topic, and every delay and media timer on one hand-driven clock.
class NormalExamDesktopFlowTest : public CoursePagesTest {
protected:
    void SetUp() override {
        CoursePagesTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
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
    void waitForTransitions() {
        QElapsedTimer waited;
        waited.start();
        while (overlay.window.findChild<SharedAxisTransition*>() && waited.elapsed() < 5000) {
            QTest::qWait(10);
        }
    }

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
        QTest::qWait(250);
        drive([] { return false; }, 500);
    }

    // The training tab's root, the course card's "去训练" of the course titled `title`, and the
    // chapter page's first lesson; the page the lesson opens.
    void openFirstLessonOf(const QString& title) {
        auto* root = openByRoute<PracticeWindowsPage>(QStringLiteral("/tab3/training"));
        ASSERT_NE(root, nullptr);
        QWidget* go = nullptr;
        ASSERT_TRUE(drive([&] {
            if (!root->tabPage()) {
                return false;
            }
            for (QWidget* item :
                 root->tabPage()->findChildren<QWidget*>(QStringLiteral("examCourseItem"))) {
                if (textsUnder(item).contains(title)) {
                    go = item->findChild<QWidget*>(QStringLiteral("examCourseGo"));
                }
            }
            return go != nullptr;
        }));
        tapAndSettle(go);
        NormalExamChapterState* chapter = nullptr;
        ASSERT_TRUE(drive([&] {
            chapter = shown<NormalExamChapterState>();
            auto* tiles =
                chapter ? qobject_cast<NormalExamChapterExpansionTile*>(chapter->chapterTiles())
                        : nullptr;
            return tiles && !tiles->chapters().empty() && chapter->isVisible();
        }));
        ASSERT_NE(shown<NormalExamChapterDeskTopPage>(), nullptr);
        drive([] { return false; }, 300);
        auto* tiles = qobject_cast<NormalExamChapterExpansionTile*>(chapter->chapterTiles());
        tapAndSettle(qobject_cast<QWidget*>(tiles->chapters()[0]->children()[1]));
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

    // Asks the main window for another tab, the way its tab bar does.
    void selectOtherTab() {
        const int other = logic->state().index.value() == 0 ? 1 : 0;
        appContext().tasks().start(logic->selectIndex(other));
        overlay.settleShows();
        QCoreApplication::processEvents();
    }

    // The words the result draws, each term coloured by its marks.
    static QString markedText(const NormalExamResultDeskTopPage& page) {
        QString text;
        for (ArticleWidget* block : page.articleWidgets()) {
            for (const LetterWidget* term : block->terms()) {
                const LetterWidget::Options& options = term->options();
                if (options.isIndent || term->isPlaceholderCell() || !options.dyeWordPin) {
                    continue;
                }
                EXPECT_TRUE(options.enableDyePin);
                text += options.dyeWordPin->word.value_or(QString());
            }
        }
        return text;
    }

    std::shared_ptr<FakeMediaScheduler> clock = std::make_shared<FakeMediaScheduler>();
    FakeSpeechHost speechHost;
    // Stands in for the suite's context while the test runs: the fixture's set-up reaches it.
    TestAppContext context{std::make_unique<MediaClockDelays>(*clock), &speechHost.messenger,
                           clock};
    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
};

TEST_F(NormalExamDesktopFlowTest, APassageIsReadTestedAndItsResultReplacesTheTest) {
    openFirstLessonOf(QStringLiteral("朗读短文"));
    ASSERT_FALSE(HasFatalFailure());
    auto* reading = waitForPage<ArticleReadingDeskTopPage>();
    ASSERT_NE(reading, nullptr);
    // The content's text is loaded before its test is offered.
    ASSERT_TRUE(drive([&] {
        return reading->state()->testButton() != nullptr &&
               !globalProvider().read(articleReadingProvider).testString.isEmpty();
    }));
    tapAndSettle(reading->state()->testButton());

    QPointer<ArticleReadingTestDesktopPage> test = waitForPage<ArticleReadingTestDesktopPage>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(drive([&] { return test->ready(); }));
    EXPECT_TRUE(isExamTesting());
    const int routesDuringTest = examNavigator()->routes().size();
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(92));
    pass(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000);
    ASSERT_TRUE(test->progressBar()->testing());
    pass(1000);

    // In the first two seconds of the recording the switch is refused with the test's own prompt
    // as a toast; the test goes on.
    const int tabBefore = logic->state().index.value();
    toasts_.clear();
    selectOtherTab();
    EXPECT_EQ(logic->state().index.value(), tabBefore);
    EXPECT_TRUE(toasts_.contains(QStringLiteral("考试过程中"))) << toasts_.join(u'|').toStdString();
    EXPECT_TRUE(test->progressBar()->testing());
    pass(14000);
    test->progressBar()->submit();

    NormalExamResultDeskTopPage* result = nullptr;
    ASSERT_TRUE(drive([&] {
        result = shown<NormalExamResultDeskTopPage>();
        return result && result->isVisible() && !result->articleWidgets().isEmpty();
    }));
    EXPECT_TRUE(test.isNull()) << "the result replaced the test";
    EXPECT_EQ(examNavigator()->routes().size(), routesDuringTest);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(result->shownTitle(),
              NormalExamResultDeskTopPage::titleText(result->args().aiPaper->score));
    EXPECT_GT(result->args().aiPaper->score, 80);
    // The passage's characters as read, in order.
    QString tested;
    for (const auto& pin : result->args().testSubject->dyeWordPins) {
        tested += pin->word.value_or(QString());
    }
    const QString marked = markedText(*result);
    EXPECT_FALSE(marked.isEmpty());
    EXPECT_TRUE(tested.startsWith(marked.left(8))) << marked.toStdString();
    QStringList labels;
    for (const auto& cell : result->scoreCells()) {
        labels << cell.first;
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("完整度")));
    drive([] { return appContext().tasks().running() == 0; });
    waitForTransitions();
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("normal_exam_flow_passage_result")));

    // A turn after the test page went the flag is down and a switch is not refused for it.
    EXPECT_FALSE(isExamTesting());
    toasts_.clear();
    selectOtherTab();
    EXPECT_FALSE(toasts_.contains(QStringLiteral("考试过程中")));
    EXPECT_EQ(dialogTagged(ArticleReadingTestProvider::kInterruptDialogTag), nullptr);
}

TEST_F(NormalExamDesktopFlowTest, ATopicTalkOfAMinuteIsSubmittedToItsResult) {
    openFirstLessonOf(QStringLiteral("命题说话"));
    ASSERT_FALSE(HasFatalFailure());
    QPointer<TopicDesktopPage> topic = waitForPage<TopicDesktopPage>();
    ASSERT_NE(topic, nullptr);
    ASSERT_TRUE(drive([&] { return topic->practiceButton() != nullptr; }));
    const int routesBefore = examNavigator()->routes().size();
    tapAndSettle(topic->practiceButton());
    ASSERT_NE(topic->progressBar(), nullptr);
    pass(TopicDesktopPage::kPrepareSeconds * 1000);
    ASSERT_TRUE(topic->progressBar()->testing());
    EXPECT_TRUE(isExamTesting());
    pass(TopicDesktopPage::kMinimumSpeakingSeconds * 1000);
    topic->progressBar()->submit();

    NormalExamResultDeskTopPage* result = nullptr;
    ASSERT_TRUE(drive([&] {
        result = shown<NormalExamResultDeskTopPage>();
        // The part title is drawn with the result, not with the loading card.
        return result && result->isVisible() && result->loadingCard() == nullptr &&
               !result->shownPartTitle().isEmpty();
    }));
    EXPECT_TRUE(topic.isNull()) << "the result replaced the topic page";
    EXPECT_EQ(examNavigator()->routes().size(), routesBefore);
    EXPECT_EQ(result->shownPartTitle(), QStringLiteral("命题说话"));
    EXPECT_EQ(result->shownTitle(),
              NormalExamResultDeskTopPage::titleText(result->args().aiPaper->score));
    QStringList labels;
    for (const auto& cell : result->scoreCells()) {
        labels << cell.first;
    }
    EXPECT_FALSE(labels.contains(QStringLiteral("完整度")));
    EXPECT_TRUE(labels.contains(QStringLiteral("声调")));
    drive([] { return appContext().tasks().running() == 0; });
    waitForTransitions();
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("normal_exam_flow_topic_result")));
}

}  // namespace

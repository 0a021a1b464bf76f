#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "database/app_database.h"
#include "entity/test_word.h"
#include "framework/compare_course_hooks.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "new/base/page_builders/compare_course_result_desk_top_page_builder.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/topic/topic_record_page_builder.h"
#include "support/dialog_overlay_fixture.h"
#include "support/installed_ui_presenter.h"
#include "support/normal_exam_services.h"
#include "support/pinned_score_train_engine.h"
#include "support/route_test_pages.h"
#include "support/standin_run_fixture.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"
#include "utils/fix_number.h"
#include "utils/oss_utils.h"
#include "utils/scoring_context.h"
#include "utils/string_utils.h"
#include "utils/toast_utils.h"

inline const QString kNormalExamUser = QStringLiteral("123");
inline const QString kNormalExamBucket = QStringLiteral("zeltest");
inline const QString kScoreRecordRequest =
    QStringLiteral("/nuvoPay/scores/baseCourse/modifyScore.do");
// The text type of a reading passage.
inline constexpr int64_t kPassageTextType = 2;

// The marks of a words item: each word with its reading.
inline DyeWordPinList normalExamWords(std::vector<std::pair<const char*, const char*>> words) {
    DyeWordPinList marks;
    for (const auto& [word, pinyin] : words) {
        marks.push_back(std::make_shared<DyeWordPin>(
            DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QString::fromUtf8(pinyin))));
    }
    return marks;
}

// The reference text of two words, which the engine stand-in scores syllable by syllable.
inline QString twoWordsReference() {
    return StringUtils::processSubtitleByDwpList(
        normalExamWords({{"朋友", "péng,yǒu"}, {"学习", "xué,xí"}}));
}

// The test engine over the stand-in's storage and score service, the engine stand-in's pinned
// scores, a tab navigator in a window with a dialog overlay, and the result pages, dialogs, toasts
// and refreshes noted instead of shown.
class NormalExamTestEngineTest : public StandinRunTest {
public:
    // What a stop came to, the way a page waits for it: its list, or the text of its failure.
    struct StopOutcome {
        std::vector<TestChar> chars;
        std::optional<QString> failure;
    };
    static QCoro::Task<StopOutcome> stopOutcome(ArticleReadingTestProvider& engine, int type) {
        StopOutcome outcome;
        try {
            outcome.chars = co_await engine.stopRecording(type);
        } catch (const std::exception& error) {
            outcome.failure = QString::fromUtf8(error.what());
        }
        co_return outcome;
    }

protected:
    NormalExamTestEngineTest() : StandinRunTest(kNormalExamUser, kNormalExamBucket) {}

    void SetUp() override {
        StandinRunTest::SetUp();

        provider = std::make_unique<ArticleReadingTestProvider>(testNormalExamServices());
        provider->setEngine(engine);
        ArticleReadingTestSteps steps;
        steps.showSpeechError = [this](std::function<void()> onExit,
                                       std::function<void()> onRetry) {
            speechErrors.push_back({std::move(onExit), std::move(onRetry)});
        };
        steps.updateTrainWords = [this](std::vector<TestWord> words) {
            updatedWords.push_back(std::move(words));
        };
        steps.refreshTasks = [this] { refreshes << QStringLiteral("tasks"); };
        steps.refreshWeekRecords = [this] { refreshes << QStringLiteral("week"); };
        steps.refreshBasicTestRecords = [this] { refreshes << QStringLiteral("basic"); };
        steps.refreshToneAverages = [this] { refreshes << QStringLiteral("tone"); };
        provider->setSteps(steps);
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastListener,
                         [this](const ToastEntry& entry) { toasts << entry.message; });

        host = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key});
        tab = showExamTestTab(key, window.page);
        ones().clearPageNames();
        NormalExamResultDeskTopPageBuilder::set(
            [this](const NormalExamResultDeskTopPageArgs& args) -> QWidget* {
                resultPages.push_back(args);
                return new QWidget;
            });
        TopicRecordPageBuilder::set([this](const TopicRecordPageArgs& args) -> QWidget* {
            topicPages.push_back(args);
            return new QWidget;
        });
        CompareCourseResultDeskTopPageBuilder::set(
            [this](const CompareCourseResultDeskTopPageArgs& args) -> QWidget* {
                comparePages.push_back(args);
                return new QWidget;
            });
    }

    void TearDown() override {
        settle();
        window.dismissAll();
        delete tab;
        releaseClosedRoutes();
        host.reset();
        NormalExamResultDeskTopPageBuilder::set({});
        TopicRecordPageBuilder::set({});
        CompareCourseResultDeskTopPageBuilder::set({});
    }

    // Every task ends and the event loop is quiet.
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000));
        for (int turn = 0; turn < 3; ++turn) {
            window.settleShows();
            QCoreApplication::processEvents();
        }
        releaseClosedRoutes();
    }

    // Runs a task to its end, the hand-moved clock following the real one closely enough for
    // the load's short wait, never far enough for a request's time limit.
    void run(QCoro::Task<void> task) {
        appContext().tasks().start(std::move(task));
        ASSERT_TRUE(QTest::qWaitFor([this] {
            scheduler->advance(std::chrono::milliseconds(1));
            return appContext().tasks().running() == 0;
        }));
        settle();
    }

    static NormalExamChapterProvider& chapters() {
        return globalProvider().readNotifier(normalExamChapterProvider);
    }
    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }

    // The first content of the course's tab loaded into the reading state, as its page does.
    NormalExamCourseContentEntity loadFirstContent(const QString& courseId, int64_t tab,
                                                   int64_t textType, bool isVideo = false) {
        run(chapters().getChapterList(courseId, false, false));
        EXPECT_FALSE(chapters().state().loadError);
        chapters().switchCourseDetail(static_cast<int>(tab));
        settle();
        const NormalExamCourseDetailEntity& course = chapters().state().courseDetailEntity;
        EXPECT_TRUE(course.chapters && !course.chapters->empty() &&
                    course.chapters->front().contents);
        const NormalExamCourseContentEntity content = course.chapters->front().contents->front();
        reading().initData(0, 0, textType);
        run(reading().loadContent(content, course.fileUrlPath2, isVideo));
        EXPECT_FALSE(reading().state().loadError);
        return content;
    }

    const ArticleReadingTestModel& model() const { return provider->state(); }
    const AiPaper& paper() const { return *model().aiPaper; }

    StopOutcome stop(int type) {
        StopOutcome outcome = QCoro::waitFor(stopOutcome(*provider, type));
        settle();
        return outcome;
    }

    // The page's part: a words item over the marks, read with the pinned scores and scored
    // with the engine's characters, its figures copied in and the state given the item.
    void readWords(const DyeWordPinList& marks,
                   std::vector<PinnedScoreTrainEngine::PartScores> scores, int64_t type = 1) {
        provider->initData(type, QStringLiteral("常用词语"), 42, 3);
        const auto subject = provider->getTestSubject();
        subject->type = type;
        subject->dyeWordPins = marks;
        readItem(StringUtils::processSubtitleByDwpList(marks), type, std::move(scores));
    }

    // The item of the state, its type and marks set, read with the pinned scores and scored as
    // the page scores it.
    void readItem(const QString& refText, int64_t type,
                  std::vector<PinnedScoreTrainEngine::PartScores> scores) {
        const auto subject = provider->getTestSubject();
        engine->attempts.push_back({std::move(scores), std::nullopt, false, 1000});
        provider->startRecording(refText, static_cast<int>(type));
        StopOutcome outcome = stop(static_cast<int>(type));
        ASSERT_FALSE(outcome.failure) << outcome.failure->toStdString();
        subject->pauseTimes = provider->lastPauseTimes();
        subject->snr = provider->lastSnr();
        subject->fluency = provider->lastFluency();
        const ScoringContext scoring = ScoringContext::current(testPreferences());
        const double score = subject->overSub(outcome.chars, scoring.inputs(), model().chapterIndex,
                                              scoring.switches());
        subject->score =
            FixNumber::fixNumber(CoreAlgorithmUtil::getOrgUserReduce(score, scoring.user), 1);
        provider->updateTestSubject(subject);
    }

    // The scored item handed on as the page does, and every step of its save done.
    void finish(NormalExamResultTarget target) {
        appContext().tasks().start(provider->next(std::move(target)));
        settle();
    }

    static NormalExamResultTarget courseTarget() {
        NormalExamResultTarget target;
        target.contentId = QStringLiteral("c-7");
        target.courseId = QStringLiteral("QSEH1511");
        target.taskId = 42;
        return target;
    }

    static QString objectRequest(const QString& key) {
        return u'/' + kNormalExamBucket + u'/' + key;
    }
    QJsonObject postedRecord() const { return lastPostedBody(kScoreRecordRequest); }

    struct SpeechError {
        std::function<void()> onExit;
        std::function<void()> onRetry;
    };

    QObject toastListener;
    OverlayWindow window{QSize(1229, 768)};
    InstalledOverlayPresenter presenter;
    NavigatorKey key;
    std::unique_ptr<FakeMainTabHost> host;
    NavigatorWrapper* tab = nullptr;
    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
    std::unique_ptr<ArticleReadingTestProvider> provider;
    std::vector<SpeechError> speechErrors;
    std::vector<std::vector<TestWord>> updatedWords;
    QStringList refreshes;
    QStringList toasts;
    std::vector<NormalExamResultDeskTopPageArgs> resultPages;
    std::vector<TopicRecordPageArgs> topicPages;
    std::vector<CompareCourseResultDeskTopPageArgs> comparePages;
};

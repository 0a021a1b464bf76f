#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <stdexcept>

#include <QFile>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "database/sqlite_connection.h"
#include "framework/service_locator.h"
#include "framework/ui_presenter.h"
#include "main/app_init.h"
#include "mock_exam/machine_test_fakes.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_test/machine_test_marks.h"
#include "service/machine_exam_pending_uploads.h"
#include "service/unsaved_results.h"
#include "support/clog_tail.h"
#include "utils/file_utils.h"

namespace {

// A mock test on the provider's own run steps, its local database started fresh, the finish
// steps recorded.
class MachineTestProgressionTest : public ::testing::Test {
protected:
    MachineTestProgressionTest() {
        setupServiceLocator(getIt());
        initializeEntityRegistry();
        EXPECT_TRUE(AppDatabase::instance().startFresh());
        fixture.provider->setRunSteps(nullptr);
        MachineTestFinishSteps steps;
        steps.uploadResult = [this](std::optional<int64_t> taskId) -> QCoro::Task<void> {
            uploads.push_back(taskId);
            queuedWhenUploading.push_back(MachineExamPendingUploads().uploads());
            if (uploadFails) {
                throw std::runtime_error("upload refused");
            }
            co_return;
        };
        steps.refreshScoreTotal = [this] {
            if (failingRefreshes > 0) {
                --failingRefreshes;
                throw std::runtime_error("refresh failed");
            }
        };
        steps.refreshPaperScores = [this](std::optional<int> chapter, QString region) {
            paperScores.emplace_back(chapter, region);
        };
        fixture.provider->setFinishSteps(std::move(steps));
    }

    MachineTestProvider& provider() { return *fixture.provider; }

    void start(bool isFastExam, MachineTestInitOptions options = {}) {
        provider().initData(0, isFastExam, QStringLiteral("我的朋友"), std::nullopt,
                            std::move(options));
    }
    void scoreParts(std::initializer_list<double> scores) {
        int part = 0;
        for (const double score : scores) {
            provider().updateAiPaper(part++, score);
        }
    }
    // Runs `next` to its end, its refreshes included.
    void next(std::optional<int64_t> taskId = std::nullopt) {
        appContext().tasks().start(provider().next(taskId, MachineTestNextOptions{}));
        fixture.advance(1500);
    }
    static size_t storedRows(const char* sql, const QString& id) {
        return AppDatabase::instance().database()->query(sql, {id.toStdString()}).size();
    }

    MachineTestFixture fixture;
    std::vector<std::optional<int64_t>> uploads;
    std::vector<std::vector<MachineExamPendingUpload>> queuedWhenUploading;
    bool uploadFails = false;
    int failingRefreshes = 0;
    std::vector<std::pair<std::optional<int>, QString>> paperScores;
};

TEST_F(MachineTestProgressionTest, TheTotalWeighsThePartsByTheRatios) {
    const struct {
        bool isFastExam;
        bool isRealModeExam;
        std::initializer_list<double> scores;
        double total;
        int64_t roomType;
    } cases[] = {
        {false, false, {90, 80, 70, 60}, 76.1, 2},
        // A fast exam's empty topic keeps its weight.
        {true, false, {100, 100, 100}, 80.0, 1},
        {false, true, {90, 80, 70, 60}, 76.1, 3},
    };
    for (const auto& c : cases) {
        start(c.isFastExam, {.isRealModeExam = c.isRealModeExam});
        scoreParts(c.scores);
        provider().calResult();
        const AiPaper& paper = *provider().state().aiPaper;
        EXPECT_DOUBLE_EQ(paper.score, c.total);
        EXPECT_EQ(paper.version, 10);
        EXPECT_EQ(paper.engine, 55);
        EXPECT_EQ(paper.roomType, c.roomType);
        EXPECT_EQ(paper.type, 0);
    }
}

TEST_F(MachineTestProgressionTest, ASingleTestScoresItsOnePart) {
    MachineTestInitOptions single;
    single.isSingleTest = true;
    single.singleTestIndex = 2;
    single.currentTestIndex = 2;
    start(false, single);
    scoreParts({0, 0, 72.25});

    provider().calResult();

    EXPECT_DOUBLE_EQ(provider().state().aiPaper->score, 72.3);
    EXPECT_EQ(provider().state().aiPaper->type, 3);
}

TEST_F(MachineTestProgressionTest, NextAdvancesUntilTheLastPartOfTheExamKind) {
    const struct {
        bool isFastExam;
        int lastIndex;
    } cases[] = {{false, 3}, {true, 2}};
    for (const auto& c : cases) {
        fixture.shell->results.clear();
        start(c.isFastExam);
        provider().setDefaultTestIndex(0);
        for (int index = 0; index < c.lastIndex; ++index) {
            next();
            EXPECT_EQ(provider().state().currentTestIndex, index + 1);
            EXPECT_TRUE(fixture.shell->results.empty());
        }
        next(7);
        ASSERT_EQ(fixture.shell->results.size(), 1u);
        EXPECT_EQ(fixture.shell->results[0].aiPaper, provider().state().aiPaper);
        EXPECT_EQ(fixture.shell->results[0].taskId, 7);
        EXPECT_EQ(provider().state().aiPaper->duxueStudentTaskDetailId, 7);
        EXPECT_EQ(uploads.back(), 7);
    }
}

TEST_F(MachineTestProgressionTest, AFinishedExamIsStoredWithItsMarksAndOpensItsResult) {
    start(false);
    provider().setDefaultTestIndex(3);
    auto mark = std::make_shared<DyeWordPin>();
    mark->word = QStringLiteral("好");
    provider().state().wordTest->dyeWordPins = {mark};

    next();

    const QString id = provider().state().aiPaper->id;
    EXPECT_EQ(storedRows("SELECT id FROM ai_paper WHERE id = ?", id), 1u);
    EXPECT_EQ(storedRows("SELECT paperId FROM dye_word_pin WHERE paperId = ?", id), 1u);
    EXPECT_EQ(mark->paperId, id);
    EXPECT_EQ(mark->sub, 0);
    ASSERT_EQ(fixture.shell->results.size(), 1u);
    EXPECT_FALSE(fixture.shell->results[0].marks.has_value());
    EXPECT_EQ(paperScores.size(), 1u);
}

TEST_F(MachineTestProgressionTest, AFailedSaveIsTriedTwiceAndTheResultGetsTheMarksFromMemory) {
    start(false);
    provider().setDefaultTestIndex(3);
    AppDatabase::instance().database()->query("DROP TABLE ai_paper", {});
    ClogTail log;

    next();

    EXPECT_EQ(log.linesWith(QStringLiteral("07-updateLocalResult-dbInsert-error")).size(), 2);
    EXPECT_EQ(log.linesWith(QStringLiteral("07-updateLocalResult-skipDyePinsDb")).size(), 1);
    ASSERT_EQ(fixture.shell->results.size(), 1u);
    EXPECT_TRUE(fixture.shell->results[0].marks.has_value());
}

// Records the toasts the data layers show.
class ToastRecorder : public UiPresenter {
public:
    ToastRecorder() { setUiPresenter(this); }
    ~ToastRecorder() override { setUiPresenter(nullptr); }
    void toast(const QString& message, int, double) override { toasts.append(message); }
    void showLoading() override {}
    void dismissLoading() override {}

    QStringList toasts;
};

TEST_F(MachineTestProgressionTest, AFinishedExamIsSavedWithItsMarksAndQueuedBeforeItsUpload) {
    FileUtils::initFileLocalPath();
    ToastRecorder presenter;
    start(false);
    provider().setDefaultTestIndex(3);
    provider().state().wordTest->dyeWordPins = {std::make_shared<DyeWordPin>()};

    next();

    const AiPaper& paper = *provider().state().aiPaper;
    const QString marks = machineTestMarksJson(provider().state());
    ASSERT_EQ(queuedWhenUploading.size(), 1u);
    ASSERT_EQ(queuedWhenUploading[0].size(), 1u);
    EXPECT_EQ(queuedWhenUploading[0][0].paper.id, paper.id);
    EXPECT_EQ(queuedWhenUploading[0][0].wordResultJsonString, marks);
    QFile result(MachineExamUploadPathUtils::getWordResultLocalPath(paper));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()), marks);
    EXPECT_EQ(result.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(presenter.toasts.isEmpty());
}

TEST_F(MachineTestProgressionTest, AnExamThatCannotBeSavedSaysSoAndStillGoesUp) {
    FileUtils::initFileLocalPath();
    ToastRecorder presenter;
    start(false);
    provider().setDefaultTestIndex(3);
    // The paper's folder cannot be made: a file holds its name.
    QFile blocker(FileUtils::localRootPath() + provider().state().aiPaper->id);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    next();

    EXPECT_EQ(presenter.toasts,
              QStringList{QStringLiteral("考试结果未能保存到本机，请检查磁盘空间")});
    // Queued with its marks all the same, from which its upload writes the file again.
    ASSERT_EQ(queuedWhenUploading.size(), 1u);
    ASSERT_EQ(queuedWhenUploading[0].size(), 1u);
    EXPECT_EQ(queuedWhenUploading[0][0].wordResultJsonString,
              machineTestMarksJson(provider().state()));
    EXPECT_EQ(fixture.shell->results.size(), 1u);
}

// Makes the paper's folder impossible to create while it lives: a file holds its name.
class ProgressionFolderBlocker {
public:
    explicit ProgressionFolderBlocker(const QString& paperId)
        : file_(FileUtils::localRootPath() + paperId) {
        EXPECT_TRUE(file_.open(QIODevice::WriteOnly));
        file_.close();
    }
    ~ProgressionFolderBlocker() { file_.remove(); }

private:
    QFile file_;
};

TEST_F(MachineTestProgressionTest, OnlyAnExamNeitherSavedNorUploadedIsHeld) {
    FileUtils::initFileLocalPath();
    ToastRecorder presenter;
    const struct {
        bool saveFails;
        bool uploadFails;
        QStringList toasts;
    } cases[] = {
        {false, false, {}},
        {false, true, {}},
        {true, false, {QStringLiteral("考试结果未能保存到本机，请检查磁盘空间")}},
        // Last: what is held stays in the context's holder.
        {true, true, {}},
    };
    for (const auto& c : cases) {
        presenter.toasts.clear();
        uploadFails = c.uploadFails;
        // A paper of its own, in a folder of its own.
        fixture.nowMs += 1000;
        start(false);
        provider().setDefaultTestIndex(3);
        std::optional<ProgressionFolderBlocker> blocker;
        if (c.saveFails) {
            blocker.emplace(provider().state().aiPaper->id);
        }

        next();

        const bool held = c.saveFails && c.uploadFails;
        EXPECT_EQ(appContext().unsavedResults().hasPending(), held) << c.saveFails << c.uploadFails;
        EXPECT_EQ(presenter.toasts, c.toasts) << c.saveFails << c.uploadFails;
        EXPECT_FALSE(fixture.shell->results.empty()) << c.saveFails << c.uploadFails;
    }
}

TEST_F(MachineTestProgressionTest, AHeldExamIsSavedOnceByTheRetryAfterTheDiskIsBack) {
    FileUtils::initFileLocalPath();
    ToastRecorder presenter;
    uploadFails = true;
    start(false);
    provider().setDefaultTestIndex(3);
    provider().state().wordTest->dyeWordPins = {std::make_shared<DyeWordPin>()};
    auto blocker = std::make_optional<ProgressionFolderBlocker>(provider().state().aiPaper->id);
    next();
    ASSERT_TRUE(appContext().unsavedResults().hasPending());
    const AiPaper paper = *provider().state().aiPaper;
    const QString marks = machineTestMarksJson(provider().state());
    // The next exam must not change what the held one saves.
    fixture.nowMs += 1000;
    start(true);

    // The hold came as the exam finished, at the clock's start.
    fixture.advance(29'000 - static_cast<int>(fixture.scheduler->now().count()));
    EXPECT_TRUE(appContext().unsavedResults().hasPending());
    blocker.reset();
    fixture.advance(1'000);

    EXPECT_FALSE(appContext().unsavedResults().hasPending());
    const std::vector<MachineExamPendingUpload> queued = MachineExamPendingUploads().uploads();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].paper.id, paper.id);
    EXPECT_EQ(queued[0].wordResultJsonString, marks);
    QFile result(MachineExamUploadPathUtils::getWordResultLocalPath(paper));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()), marks);
    EXPECT_EQ(presenter.toasts.count(QStringLiteral("模拟考试的成绩已保存")), 1);
    // Once: nothing tries it again.
    fixture.advance(600'000);
    EXPECT_EQ(presenter.toasts.count(QStringLiteral("模拟考试的成绩已保存")), 1);
    EXPECT_EQ(uploads.size(), 1u);
}

TEST_F(MachineTestProgressionTest, AFailedUploadStillOpensTheResult) {
    uploadFails = true;
    start(false);
    provider().setDefaultTestIndex(3);

    next();

    EXPECT_EQ(uploads.size(), 1u);
    EXPECT_EQ(fixture.shell->results.size(), 1u);
}

TEST_F(MachineTestProgressionTest, AFailureInsideNextOffersARetryThatGoesOn) {
    failingRefreshes = 1;
    start(false);
    provider().setDefaultTestIndex(3);

    next();

    EXPECT_TRUE(fixture.shell->results.empty());
    ASSERT_EQ(fixture.shell->retries.size(), 1u);
    fixture.shell->retries[0]();
    fixture.advance(1500);
    EXPECT_EQ(fixture.shell->results.size(), 1u);
}

TEST_F(MachineTestProgressionTest, ASingleTestOpensThePartResultWithoutUploading) {
    for (const int index : {1, 3}) {
        MachineTestInitOptions single;
        single.isSingleTest = true;
        single.singleTestIndex = index;
        single.currentTestIndex = index;
        start(false, single);

        next();

        ASSERT_FALSE(fixture.shell->partResults.empty());
        const MachinePartResultArgs& opened = fixture.shell->partResults.back();
        EXPECT_EQ(opened.machineSingleTestIndex, index);
        EXPECT_EQ(opened.testSubject, provider().getTestSubject(index));
        EXPECT_EQ(provider().state().aiPaper->subIndex, index);
    }
    EXPECT_TRUE(uploads.empty());
    EXPECT_TRUE(fixture.shell->results.empty());
}

}  // namespace

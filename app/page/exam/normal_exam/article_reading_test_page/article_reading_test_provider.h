#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/dye_word_pin.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_model.h"

class TrainEngine;

// Where a scored item belongs: the content and course it was read from and the task it was
// sat for. `normalCourseId`, when given, is the course id stored and posted.
struct NormalExamResultTarget {
    QString contentId;
    QString courseId;
    bool isCompareCourse = false;
    std::optional<int64_t> sectionIndex;
    std::optional<int64_t> taskId;
    std::optional<QString> normalCourseId;
    std::optional<int64_t> roomType;
};

// What an upload of a normal-exam result is filed under.
struct NormalExamUploadTarget {
    QString contentId;
    std::optional<int64_t> contentIndex;
    std::optional<QString> normalCourseId;
    // The recording sent; the test's own recording when none.
    std::optional<QString> audioPath;
    std::optional<QString> courseId;
    std::optional<int64_t> taskId;
};

// The test engine of the normal exam: one reading test of a course content at a time, its
// recording and evaluation, the counts scoring needs, restarts, leaving a running test, and the
// saving and upload of the scored item.
class ArticleReadingTestProvider : public StateNotifier<ArticleReadingTestModel> {
public:
    ArticleReadingTestProvider();
    explicit ArticleReadingTestProvider(ArticleReadingTestModel initial);
    ~ArticleReadingTestProvider() override;
    ArticleReadingTestProvider(const ArticleReadingTestProvider&) = delete;
    ArticleReadingTestProvider& operator=(const ArticleReadingTestProvider&) = delete;

    // The reading hand-off and the test pages write into the published state in place.
    using StateNotifier::mutableState;

    // Test seam; null gives the context's engine back.
    void setEngine(std::shared_ptr<TrainEngine> engine);

    // --- the test (article_reading_test_provider.cpp)
    int timeSpent() const { return timeSpent_; }
    // The test page's count-down reports the seconds spent in the running item.
    void setTimeSpent(int seconds) { timeSpent_ = seconds; }
    int lastPauseTimes() const { return lastPauseTimes_; }
    std::optional<double> lastSnr() const { return lastSnr_; }
    std::optional<int64_t> lastFluency() const { return lastFluency_; }
    bool isRecording() const { return isRecording_; }

    void initData(int64_t textType, std::optional<QString> title = std::nullopt,
                  std::optional<int64_t> taskId = std::nullopt,
                  std::optional<int64_t> chapterIndex = std::nullopt);
    void startRecording(QString testString, int type);
    // -1 ends the recording without evaluation; a stop while one runs shares its result.
    QCoro::Task<std::vector<TestChar>> stopRecording(int type = -1);
    void setupReadCountAndReadTime(int64_t readCount, int type, double readSeconds);
    void updateTestSubject(std::shared_ptr<TestSubject> subject);
    std::shared_ptr<TestSubject> getTestSubject() const { return state().testSubject; }
    void setInterruptExam();
    QCoro::Task<void> restartTest();
    void showDeskTopInterruptDialog(const QString& text);
    void clear();
    QCoro::Task<void> next(NormalExamResultTarget target);

    // --- saving and upload (article_reading_test_result_saving.cpp)
    QCoro::Task<void> directToResultPage(std::shared_ptr<AiPaper> paper,
                                         NormalExamResultTarget target);
    QCoro::Task<void> saveNormalExamResultToLocal(std::shared_ptr<AiPaper> paper,
                                                  std::shared_ptr<TestSubject> subject,
                                                  NormalExamResultTarget target,
                                                  std::optional<int64_t> contentIndex,
                                                  bool errorReturn = false);
    // True when the score post was answered.
    QCoro::Task<bool> uploadNormalExamResult(std::shared_ptr<AiPaper> paper, DyeWordPinList marks,
                                             int64_t type, NormalExamUploadTarget target);
    QCoro::Task<bool> saveReadingRecording(QString audioPath, QString contentId,
                                           std::optional<int64_t> contentIndex, QString title,
                                           QString courseId, double durationSeconds,
                                           QString roomType);
    QCoro::Task<void> saveCompareCourseResultToLocal(std::shared_ptr<AiPaper> paper,
                                                     std::shared_ptr<TestSubject> subject,
                                                     std::optional<int64_t> courseId);

private:
    std::shared_ptr<TrainEngine> engine_;
    int timeSpent_ = 0;
    int lastPauseTimes_ = 0;
    std::optional<double> lastSnr_;
    std::optional<int64_t> lastFluency_;
    bool isRecording_ = false;
};

extern const Provider<ArticleReadingTestProvider> articleReadingTestProvider;

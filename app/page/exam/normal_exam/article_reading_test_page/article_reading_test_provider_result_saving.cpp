/*
 * Fills in a finished AiPaper, uploads it and stores it. directToResultPage picks one of two
 * paths: the compare course path stores the paper and its marks without an upload of its own,
 * while the normal exam path uploads first and stores afterwards, and both then open a page.
 * saveReadingRecording shares the normal path's upload but keeps a paper without scores, and only
 * once the service answered. They all write into the one AiPaper behind the shared pointer, so
 * what an early step sets is what later steps send and store.
 */
#include <cmath>
#include <stdexcept>
#include <utility>

#include <QDateTime>
#include <QPointer>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "entity/ai_paper_up.h"
#include "framework/compare_course_hooks.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "http/network_session.h"
#include "new/base/page_builders/compare_course_result_desk_top_page_builder.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/exam/normal_exam/topic/topic_record_page_builder.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/oss_utils.h"
#include "utils/path_guard.h"
#include "utils/scoring_context.h"

namespace {

constexpr int64_t kSavedPaperVersion = 13;
constexpr int64_t kSavedEngine = 51;
constexpr int64_t kSavedRank = 999;
constexpr int64_t kNormalExamPaperType = 1;
constexpr int64_t kCompareCoursePaperType = 2;
constexpr int64_t kTopicType = 3;
constexpr int64_t kSingleCharactersType = 0;
constexpr int64_t kWordsType = 1;

// The part an item is recorded under. Characters and words courses are both tested as words,
// so a words item whose every word is one character is the single-syllable part.
int64_t recordedItemPart(const TestSubject& subject) {
    // A missing type counts as 0. Only type 1 can change below, and an empty list keeps its type,
    // since the loop would otherwise report single characters without having seen a word.
    const int64_t type = subject.type.value_or(0);
    if (type != kWordsType || subject.dyeWordPins.empty()) {
        return type;
    }
    for (const std::shared_ptr<DyeWordPin>& mark : subject.dyeWordPins) {
        // One null mark, missing word or longer word settles it. The words 你 and 好 have size 1
        // each, so type 1 becomes 0; 你 and 你好 have sizes 1 and 2, so it stays 1. The size counts
        // UTF-16 units, so a character that needs a surrogate pair counts as 2.
        if (!mark || mark->word.value_or(QString()).size() != 1) {
            return type;
        }
    }
    return kSingleCharactersType;
}

QString savingError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

int64_t savingNowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

QString savingFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Nothing is written for a paper whose id could leave the folders it names.
void requireSafePaperId(const AiPaper& paper) {
    // The saving methods call this before they change the paper, so a refused paper keeps its old
    // fields.
    if (!PathGuard::isSafeComponent(paper.id)) {
        throw std::invalid_argument("the paper id \"" + paper.id.toStdString() +
                                    "\" is no file name");
    }
}

// The fields every saved paper gets: its version, learner, time, engine and upload folder.
void stampSavedPaper(AiPaper& paper, int64_t nowMs) {
    paper.version = kSavedPaperVersion;
    paper.userId = networkSession().userId();
    paper.timeStamp = nowMs;
    paper.engine = kSavedEngine;
    paper.auFormat = QStringLiteral("mp3");
    paper.rank = kSavedRank;
}

// uploadCourseTestResult builds the address of the result file from this folder, so it is set
// before the upload starts.
void setUploadFolder(AiPaper& paper) {
    paper.urlPath = paper.upUrlPath(OssUtils::publicUrl(QString()));
}

// The item's marks, each stamped with the paper and the part it belongs to: the same objects.
DyeWordPinList stampMarks(const TestSubject& subject, const AiPaper& paper, int64_t sub) {
    // The stamps also show in the subject, which the result page receives later. The paper's id
    // and testIndex must be final before this runs. Null marks are left out, so the list can be
    // shorter than the subject's.
    DyeWordPinList marks;
    for (const std::shared_ptr<DyeWordPin>& mark : subject.dyeWordPins) {
        if (!mark) {
            continue;
        }
        mark->paperId = paper.id;
        mark->index = paper.testIndex;
        mark->sub = sub;
        marks.push_back(mark);
    }
    return marks;
}

// The paper is copied into the vector, so a change made to it afterwards does not reach the
// database. The marks refer to it through the paperId that stampMarks gave them.
void storePaper(AppDatabase& database, const AiPaper& paper, const DyeWordPinList& marks) {
    DBHelper::insertAll(database, std::vector<AiPaper>{paper});
    DBHelper::insertAll(database, marks);
}

// The averages of the marks' initials, finals and tones; `onUploaded` once the service took
// them.
QCoro::Task<void> uploadNormalToneScores(const SpUtil& preferences, QString paperId,
                                         DyeWordPinList marks, std::function<void()> onUploaded) {
    // The caller starts this without awaiting it, so a failure has to end here in the log. The
    // scoring context is read before the upload is awaited, and `onUploaded` may be empty.
    try {
        const ScoringContext context = ScoringContext::current(preferences);
        auto uploading =
            AiPaperUtils::uploadToneScore(std::move(paperId), std::move(marks), true, context);
        if (co_await std::move(uploading) && onUploaded) {
            onUploaded();
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("uploadToneScore error: ") + savingError(error));
    }
}

}  // namespace

QCoro::Task<void> ArticleReadingTestProvider::directToResultPage(std::shared_ptr<AiPaper> paper,
                                                                 NormalExamResultTarget target) {
    // Holding the pointer here keeps the same subject through the awaits, even if the state is
    // given another one meanwhile.
    const std::shared_ptr<TestSubject> subject = state().testSubject;
    try {
        if (target.isCompareCourse) {
            // Text that does not parse gives no id: the paper then gets testIndex 0 and no course
            // is marked as learned.
            const std::optional<int64_t> courseId = dart::tryParseInt(target.courseId);
            auto saving = saveCompareCourseResultToLocal(std::move(paper), subject, courseId);
            co_await std::move(saving);
        } else {
            const std::optional<int64_t> contentIndex = subject->index;
            auto saving = saveNormalExamResultToLocal(std::move(paper), subject, std::move(target),
                                                      contentIndex);
            co_await std::move(saving);
        }
    } catch (const std::exception& error) {
        // A refused paper id or a failing insert ends here, before either path has opened its
        // page.
        clog(QStringLiteral("machine test get directToResultPage error: ") + savingError(error));
    }
}

QCoro::Task<void> ArticleReadingTestProvider::saveNormalExamResultToLocal(
    std::shared_ptr<AiPaper> paper, std::shared_ptr<TestSubject> subject,
    NormalExamResultTarget target, std::optional<int64_t> contentIndex, bool errorReturn) {
    requireSafePaperId(*paper);
    // This pointer lives in the coroutine frame and turns null once the object in alive_ is
    // destroyed, so it can be tested after an await without reading a member.
    const QPointer<QObject> alive(alive_.get());
    const int64_t type = recordedItemPart(*subject);
    const int64_t now = savingNowMs();
    AiPaper& filled = *paper;
    stampSavedPaper(filled, now);
    filled.contentId = target.contentId;
    // uploadNormalExamResult prefers normalCourseId in the same way, so the stored paper and the
    // posted record name the same course.
    filled.courseId = target.normalCourseId.value_or(target.courseId);
    filled.articleTitle = subject->courseTitle;
    filled.score = subject->score;
    filled.scoreTime = QString::number(now);
    filled.termAuCount = subject->count;
    filled.type = kNormalExamPaperType;
    filled.subIndex = type;
    // Set only when given, so a target without a room type leaves the paper's own value in place.
    if (target.roomType) {
        filled.roomType = target.roomType;
    }
    // The order matters: the standard count is worked out from the title set above, and
    // updateReadArticleEP needs both counts. A subject without a pause count is taken as 0 pauses.
    filled.articlePauseCount = subject->pauseTimes.value_or(0);
    filled.articleStandardPause = CoreAlgorithmUtil::getArticleStandardPauseCount(
        filled.articleTitle, ScoringContext::current(services_.preferences).articlePauses);
    filled.updateReadArticleEP(filled.articlePauseCount, filled.articleStandardPause);
    filled.updateSnrByType(type, subject->snr);
    setUploadFolder(filled);
    if (target.taskId) {
        filled.duxueStudentTaskDetailId = *target.taskId;
    }
    // The same stamped marks go into the result file, the tone score upload and the database.
    const DyeWordPinList marks = stampMarks(*subject, filled, type);

    NormalExamUploadTarget upload;
    upload.contentId = target.contentId;
    // The target's section index wins; the subject's index is only the fallback.
    upload.contentIndex = target.sectionIndex ? target.sectionIndex : contentIndex;
    upload.normalCourseId = target.normalCourseId;
    upload.courseId = target.courseId;
    upload.taskId = target.taskId;
    // Awaited before storing, because uploadCourseTestResult sets or clears wordResult on this
    // same paper. Storing first would keep a row that misses the outcome.
    auto uploading = uploadNormalExamResult(paper, marks, type, std::move(upload));
    const bool answered = co_await std::move(uploading);
    // services_ and steps_ belong to the provider, so once it is gone nothing is stored here and
    // no page is opened.
    if (!alive) {
        co_return;
    }
    clog(QStringLiteral("message b : ") + savingFlag(answered));
    // Stored either way: a topic whose record went unanswered keeps its attempt too.
    storePaper(services_.database, filled, marks);
    // errorReturn only matters for an unanswered upload: false opens the result page all the same,
    // true leads to the topic record page with the recording and skips the record refresh.
    if (answered || !errorReturn) {
        if (steps_.refreshBasicTestRecords) {
            steps_.refreshBasicTestRecords();
        }
        NormalExamResultDeskTopPageArgs args{paper, subject, target.taskId, true};
        ones().replace(NormalExamResultDeskTopPageBuilder::pageOf(
            std::move(args), QStringLiteral("NormalExamResultDeskTopPage")));
        co_return;
    }
    TopicRecordPageArgs args{recordingPathOf(filled.id)};
    ones().replace(
        TopicRecordPageBuilder::pageOf(std::move(args), QStringLiteral("TopicRecordPage")));
}

QCoro::Task<bool> ArticleReadingTestProvider::uploadNormalExamResult(
    std::shared_ptr<AiPaper> paper, DyeWordPinList marks, int64_t type,
    NormalExamUploadTarget target) {
    const QPointer<QObject> alive(alive_.get());
    try {
        CourseTestUpload upload;
        // A path given by the caller wins, as in saveReadingRecording; otherwise the path is
        // derived from the paper id.
        upload.recordingPath = target.audioPath ? *target.audioPath : recordingPathOf(paper->id);
        upload.recordingPart = static_cast<int>(type);
        upload.resultFile = courseTestResultFile(marks, type);
        upload.course.courseId = target.normalCourseId ? target.normalCourseId : target.courseId;
        upload.course.contentId = target.contentId;
        upload.course.contentIndex = target.contentIndex;
        upload.course.subIndex = type;
        // Part 3 is recorded under the topic title and the other parts under the article title.
        // Without a title the name is empty.
        upload.course.contentName =
            (type == kTopicType ? paper->topicTitle : paper->articleTitle).value_or(QString());
        upload.taskId = target.taskId;
        upload.requireRecording = target.requireRecording;
        auto uploading = uploadCourseTestResult(paper, std::move(upload));
        const bool answered = co_await std::move(uploading);
        // An answer that comes after the provider is gone counts as false, since the refresh steps
        // below are its members.
        if (!alive || !answered) {
            co_return false;
        }
        if (steps_.refreshTasks) {
            steps_.refreshTasks();
        }
        if (steps_.refreshWeekRecords) {
            steps_.refreshWeekRecords();
        }
        // Started but not awaited, so the result of this method does not depend on the tone
        // scores. The callback can run after the provider is gone, so it tests `alive` again
        // before it reads steps_.
        services_.tasks.start(
            uploadNormalToneScores(services_.preferences, paper->id, marks, [this, alive] {
                clog(QStringLiteral("上传声韵母声调分数成功"));
                if (alive && steps_.refreshToneAverages) {
                    steps_.refreshToneAverages();
                }
            }));
        clog(QStringLiteral("task_logic uploadNormalExamResult end"));
        co_return true;
    } catch (const std::exception& error) {
        clog(QStringLiteral("uploadNormalExamResult error: ") + savingError(error));
    }
    co_return false;
}

QCoro::Task<bool> ArticleReadingTestProvider::saveReadingRecording(
    QString audioPath, QString contentId, std::optional<int64_t> contentIndex, QString title,
    QString courseId, double durationSeconds, QString roomType) {
    const QPointer<QObject> alive(alive_.get());
    const std::shared_ptr<AiPaper> paper = state().aiPaper;
    // Here a refused id is logged and reported as false, whereas the two other saving methods let
    // the exception reach their caller.
    try {
        requireSafePaperId(*paper);
    } catch (const std::exception& error) {
        clog(QStringLiteral("saveReadingRecording error: ") + savingError(error));
        co_return false;
    }
    AiPaper& filled = *paper;
    stampSavedPaper(filled, savingNowMs());
    filled.contentId = contentId;
    filled.courseId = courseId;
    filled.articleTitle = title;
    filled.score = 0;
    filled.type = kNormalExamPaperType;
    // The passage part; it has to match the 2 passed to uploadNormalExamResult below.
    filled.subIndex = 2;
    filled.roomType = dart::tryParseInt(roomType).value_or(0);
    setUploadFolder(filled);
    // This path has no scores to record, so these figures are overwritten with zero; otherwise
    // values already in the state's paper would be sent and stored.
    filled.defeatPercent = 0;
    filled.zcsScore = 0.0;
    filled.nasalScore = 0.0;
    filled.toneScore = 0.0;
    filled.nlhfScore = 0.0;
    filled.jqxScore = 0.0;
    filled.otherScore = 0.0;
    filled.wordScore = 0.0;
    filled.termScore = 0.0;
    filled.articleScore = 0.0;
    filled.topicScore = 0.0;
    // Halves round away from zero: 12.4 seconds are kept as 12 and 12.5 as 13.
    filled.topicSpeakSec = std::llround(durationSeconds);

    NormalExamUploadTarget upload;
    upload.contentId = contentId;
    upload.contentIndex = contentIndex;
    upload.normalCourseId = courseId;
    upload.audioPath = audioPath;
    // Without this flag a failed audio upload would still let the score record be posted.
    upload.requireRecording = true;
    auto uploading = uploadNormalExamResult(paper, DyeWordPinList(), 2, std::move(upload));
    const bool answered = co_await std::move(uploading);
    // Unlike the normal exam path, an unanswered upload leaves the database untouched.
    if (!alive || !answered) {
        co_return false;
    }
    try {
        storePaper(services_.database, filled, DyeWordPinList());
    } catch (const std::exception& error) {
        clog(QStringLiteral("saveReadingRecording error: ") + savingError(error));
        co_return false;
    }
    if (steps_.refreshBasicTestRecords) {
        steps_.refreshBasicTestRecords();
    }
    co_return true;
}

QCoro::Task<void> ArticleReadingTestProvider::saveCompareCourseResultToLocal(
    std::shared_ptr<AiPaper> paper, std::shared_ptr<TestSubject> subject,
    std::optional<int64_t> courseId) {
    requireSafePaperId(*paper);
    // Set first, because updateSnrByType below reads the type from the subject.
    subject->type = state().textType;
    const int64_t now = savingNowMs();
    AiPaper& filled = *paper;
    stampSavedPaper(filled, now);
    filled.score = subject->score;
    filled.scoreTime = QString::number(now);
    filled.termAuCount = subject->count;
    filled.type = kCompareCoursePaperType;
    filled.updateSnrByType(subject->type.value_or(0), subject->snr);
    setUploadFolder(filled);
    // Must come before stampMarks, which copies testIndex into each mark's index. Course 42 gives
    // 42 to the paper and its marks, a missing course gives 0.
    filled.testIndex = courseId.value_or(0);
    filled.termScore = subject->score;
    clog(QStringLiteral("compare testest aipaper id ") + filled.id);
    clog(QStringLiteral("compare testest paper id ") + filled.id);
    // The marks are filed under part 1 whatever type the subject has.
    const DyeWordPinList marks = stampMarks(*subject, filled, 1);
    DBHelper::insertAll(services_.database, std::vector<AiPaper>{filled});
    clog(QStringLiteral("compare testest aipaper 2 id ") + filled.id);
    clog(QStringLiteral("compare testest paper 2 id ") + filled.id);
    DBHelper::insertAll(services_.database, marks);
    CompareCourseHooks& compareCourse = compareCourseHooks();
    // Both inserts are done by now, so the attempt is stored before a hook runs. Either hook may
    // be unset, and a missing course id skips only this one.
    if (courseId && compareCourse.markAsLearned) {
        compareCourse.markAsLearned(*courseId);
    }
    if (compareCourse.getPhonemeScores) {
        compareCourse.getPhonemeScores();
    }
    CompareCourseResultDeskTopPageArgs args{subject, paper, courseId.value_or(0), false};
    ones().replace(CompareCourseResultDeskTopPageBuilder::pageOf(
        std::move(args), QStringLiteral("CompareCourseResultDeskTopPage")));
    co_return;
}

/*
 * Gives the five result-saving members bodies that finish at once, without storing, uploading or
 * opening a page. They define the same members as the full saving code, so a program can link only
 * one of the two sets.
 */
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"

QCoro::Task<void> ArticleReadingTestProvider::directToResultPage(std::shared_ptr<AiPaper>,
                                                                 NormalExamResultTarget) {
    co_return;
}

QCoro::Task<void> ArticleReadingTestProvider::saveNormalExamResultToLocal(
    std::shared_ptr<AiPaper>, std::shared_ptr<TestSubject>, NormalExamResultTarget,
    std::optional<int64_t>, bool) {
    co_return;
}

// False is also the answer for an upload that got no reply, so a caller needs no extra case.
QCoro::Task<bool> ArticleReadingTestProvider::uploadNormalExamResult(std::shared_ptr<AiPaper>,
                                                                     DyeWordPinList, int64_t,
                                                                     NormalExamUploadTarget) {
    co_return false;
}

// A caller is told that the recording was not saved.
QCoro::Task<bool> ArticleReadingTestProvider::saveReadingRecording(QString, QString,
                                                                   std::optional<int64_t>, QString,
                                                                   QString, double, QString) {
    co_return false;
}

QCoro::Task<void> ArticleReadingTestProvider::saveCompareCourseResultToLocal(
    std::shared_ptr<AiPaper>, std::shared_ptr<TestSubject>, std::optional<int64_t>) {
    co_return;
}

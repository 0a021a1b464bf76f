#include "page/exam/compare_course/compare_course_video_provider.h"

const Provider<CompareCourseVideoProvider> compareCourseVideoProvider{
    [](ProviderContainer&) { return std::make_unique<CompareCourseVideoProvider>(); }};

CompareCourseVideoModel::CompareCourseVideoModel() = default;

CompareCourseVideoProvider::CompareCourseVideoProvider()
    : StateNotifier(CompareCourseVideoModel{}) {}

void CompareCourseVideoProvider::initCourseInfo(const CompareCourseRecord&) {}

void CompareCourseVideoProvider::initTabController(std::function<void(int)>) {}

void CompareCourseVideoProvider::changeCourse(const CompareCourseRecord&) {}

void CompareCourseVideoProvider::changeTeacher(int) {}

QCoro::Task<void> CompareCourseVideoProvider::loadSubtitle() {
    co_return;
}

QCoro::Task<void> CompareCourseVideoProvider::loadTestData() {
    co_return;
}

QCoro::Task<void> CompareCourseVideoProvider::getPhonemeScores() {
    co_return;
}

QCoro::Task<std::vector<double>> CompareCourseVideoProvider::getRecentScores(int64_t) {
    co_return {};
}

QCoro::Task<void> CompareCourseVideoProvider::directToTestPage(int, int64_t, QString) {
    co_return;
}

void CompareCourseVideoProvider::directToPracticePage() {}

QCoro::Task<void> CompareCourseVideoProvider::directToChapterPage() {
    co_return;
}

void CompareCourseVideoProvider::clear() {}

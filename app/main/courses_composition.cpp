#include "main/courses_composition.h"

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/controls_services.h"
#include "new/pages/exam/course/course_content/course_content_logic.h"
#include "new/pages/exam/course/course_page.h"
#include "new/pages/exam/course/courses_prone/courses_prone_page.h"
#include "new/pages/exam/course/courses_provider_services.h"
#include "new/pages/exam/course/courses_services.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_hooks.h"
#include "new/pages/study/course/course_detail/course_detail_win_view.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/course_test_upload.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/pronunciation_table/pronunciation_train_steps.h"
#include "page/exam/video_exam/course_detail_page.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/practice/page/compare_course/compare_course_pages.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_and_record_pages.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"
#include "utils/test/context_train_engine.h"
#include "utils/test/evaluation_run.h"

namespace {

// The reading state takes a sound's words: emptied, placed at their chapter and section, loaded.
// Without a content there is nothing to fetch: the empty load ends as a load failure.
QCoro::Task<void> loadPronunciationReading(int64_t chapterIndex, int64_t sectionIndex,
                                           std::optional<NormalExamCourseContentEntity> content,
                                           QString fileUrlPath2, bool sortByTextLength) {
    ArticleReadingProvider& reading = globalProvider().readNotifier(articleReadingProvider);
    reading.clear();
    reading.initData(chapterIndex, sectionIndex, kPronunciationWordsTextType);
    auto loading = reading.loadContent(content.value_or(NormalExamCourseContentEntity()),
                                       content ? fileUrlPath2 : QString(), false, sortByTextLength);
    co_await std::move(loading);
}

// The sound table and trainer open the practice tab's pages and practise in its reading state.
void installPronunciationTrainSteps() {
    PronunciationTrainSteps& steps = pronunciationTrainSteps();
    steps.course = []() -> const NormalExamCourseDetailEntity& {
        return globalProvider().read(normalExamChapterProvider).courseDetailEntity;
    };
    steps.loadReading = &loadPronunciationReading;
    steps.startTest = [] {
        return globalProvider()
            .readNotifier(articleReadingProvider)
            .goTest(kPronunciationWordsTextType);
    };
}

}  // namespace

CoursesServices composeCoursesServices(AppContext& c) {
    // The evaluation is built after the pages are registered: the test reaches it when it scores.
    return {c.tasks(),
            c.delayScheduler(),
            c.database(),
            c.preferences(),
            c.httpManager(),
            c.compute(),
            [&c]() -> const EvaluationRun& { return c.evaluationRun(); },
            &WwrUtils::getWrongWord1,
            [](int index, const AiPaper& paper, ScoreCardItemOptions options) -> QWidget* {
                return new ScoreCardItem(index, paper, TestResultType::word, std::move(options));
            },
            c.controls().terms,
            c.controls().navigation};
}

RklTestServices composeRklTestServices() {
    const ArticleReadingTestSteps steps = applicationArticleReadingTestSteps();
    return {contextTrainEngine(), steps.showSpeechError, steps.refreshTasks, &courseTestResultFile,
            &uploadCourseTestResult};
}

void registerCoursePages() {
    const CoursesServices services = composeCoursesServices(appContext());
    // The providers are built on their first read, with nothing handed to them.
    coursesProviderServices().services.emplace(services);
    // The proposition-speaking training offers the other contents of the course it came from.
    propositionSpeakingTrainingHooks().courseChapters = [](const QString& courseId) {
        const auto course = ControllerRegistry::instance().find<CourseContentLogic>(courseId);
        return course ? course->getAllChapter() : std::vector<CourseListDataChapters>();
    };
    // The base course and the prone-word course the root navigator opens by name.
    registerCoursePage(services);
    registerCoursesPronePages(services);
    // The compare course: its catalogue, course screen, practice, records and result.
    registerCompareCoursePages(services);
    // What the sound trainer practises and tests in.
    installPronunciationTrainSteps();
    // The video course page the school-data and task pages open, and its tab lock.
    registerCourseDetailPages(services);
    CourseDetailPageBuilder::set([services](const CourseDetailPageArgs& args) -> QWidget* {
        return new video_exam::CourseDetailPage(args, services);
    });
    // The timed tongue-twister test the study page and the task page open.
    registerRklTestAiDeskTopPage(services, composeRklTestServices());
    // The tongue-twister catalogue the practice tab opens, and the test records.
    registerRklChapterAndRecordPages(services);
    // The tongue-twister result the test and the records pages open.
    registerRklResultDeskTopPage(services);
    // The tongue-twister study page the catalogue opens.
    registerDetailsDesktopPage(services);
}

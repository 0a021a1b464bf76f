#include "main/courses_composition.h"

#include "framework/controller_registry.h"
#include "new/pages/exam/course/course_content/course_content_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_hooks.h"
#include "new/pages/study/course/course_detail/course_detail_win_view.h"
#include "page/exam/video_exam/course_detail_page.h"
#include "page/windows/practice/page/compare_course/compare_course_pages.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_and_record_pages.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_pages.h"

void registerCoursePages() {
    // The proposition-speaking training offers the other contents of the course it came from.
    propositionSpeakingTrainingHooks().courseChapters = [](const QString& courseId) {
        const auto course = ControllerRegistry::instance().find<CourseContentLogic>(courseId);
        return course ? course->getAllChapter() : std::vector<CourseListDataChapters>();
    };
    // The compare course: its catalogue, course screen, practice, records and result.
    registerCompareCoursePages();
    // The syllable table the sound trainer goes back to.
    registerPronunciationPages();
    // The video course page the school-data and task pages open, and its tab lock.
    registerCourseDetailPages();
    CourseDetailPageBuilder::set([](const CourseDetailPageArgs& args) -> QWidget* {
        return new video_exam::CourseDetailPage(args);
    });
    // The timed tongue-twister test the study page and the task page open.
    registerRklTestAiDeskTopPage();
    // The tongue-twister catalogue the practice tab opens, and the test records.
    registerRklChapterAndRecordPages();
    // The tongue-twister result the test and the records pages open.
    registerRklResultDeskTopPage();
    // The tongue-twister study page the catalogue opens.
    registerDetailsDesktopPage();
}

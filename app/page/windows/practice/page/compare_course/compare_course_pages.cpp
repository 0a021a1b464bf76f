/*
 * Connects the compare-course screens to the rest of the program in one call. Each page builder
 * receives a factory that creates its page when a route asks for it, and two shared hooks let the
 * test flow update the learned mark and the scores without knowing these pages.
 */
#include "page/windows/practice/page/compare_course/compare_course_pages.h"

#include "framework/compare_course_hooks.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "new/base/page_builders/compare_chapter_list_desk_top_page_builder.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/exam/compare_course/compare_course_learned_storage.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "page/windows/practice/page/compare_course/compare_chapter_list_desk_top_page.h"
#include "page/windows/practice/page/compare_course/compare_course_practice_desk_top_page.h"
#include "page/windows/practice/page/compare_course/compare_course_record_desk_top_page.h"
#include "page/windows/practice/page/compare_course/compare_course_result_desk_top_page.h"
#include "page/windows/practice/page/compare_course/compare_course_video_desk_top_page.h"

// Call this before a route opens one of these pages. The factories hold their own copy of
// `services`, as they run long after this call has returned.
void registerCompareCoursePages(const CoursesServices& services) {
    CompareChapterListDeskTopPageBuilder::set(
        [](const CompareChapterListDeskTopPageArgs&) -> QWidget* {
            return new CompareChapterListDeskTopPage;
        });
    CompareCourseVideoDeskTopPageBuilder::set(
        [services](const CompareCourseVideoDeskTopPageArgs& args) -> QWidget* {
            return new CompareCourseVideoDeskTopPage(args.courseInfo, services);
        });
    CompareCoursePracticeDeskTopPageBuilder::set(
        [services](const CompareCoursePracticeDeskTopPageArgs& args) -> QWidget* {
            return new CompareCoursePracticeDeskTopPage(args, services);
        });
    CompareCourseRecordDeskTopPageBuilder::set(
        [services](const CompareCourseRecordDeskTopPageArgs& args) -> QWidget* {
            return new CompareCourseRecordDeskTopPage(args, services);
        });
    CompareCourseResultDeskTopPageBuilder::set(
        [services](const CompareCourseResultDeskTopPageArgs& args) -> QWidget* {
            return new CompareCourseResultDeskTopPage(args, services);
        });
    // A stored course test marks its course learned and refreshes the course screen's scores.
    CompareCourseHooks& hooks = compareCourseHooks();
    // Holds a reference to the preferences, not a copy, so they must outlive the hook.
    hooks.markAsLearned = [&preferences = services.preferences](int64_t courseId) {
        CompareCourseLearnedStorage::markAsLearned(preferences, courseId);
    };
    // The hook keeps this pointer, so the task set has to live as long as the hook is installed.
    TaskSet* tasks = &services.tasks;
    // The provider is looked up when the hook runs, and the task set runs the refresh, so the
    // caller does not wait for the scores.
    hooks.getPhonemeScores = [tasks] {
        tasks->start(globalProvider().readNotifier(compareCourseVideoProvider).getPhonemeScores());
    };
}

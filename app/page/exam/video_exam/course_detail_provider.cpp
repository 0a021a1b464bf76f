#include "page/exam/video_exam/course_detail_provider.h"

#include "utils/clog.h"

const Provider<CourseDetailProvider> courseDetailProvider{
    [](ProviderContainer&) { return std::make_unique<CourseDetailProvider>(CourseDetailModel{}); }};

void CourseDetailProvider::changeCurrentCourse(const CourseContentsEntity& lesson) {
    CourseDetailModel next = state();
    next.currentCourse = lesson;
    next.currentChapterId = lesson.chapterId;
    next.currentContentId = lesson.contentId;
    next.currentCourseIndex = 0;
    for (const VideoCourseChapterEntity& chapter : next.currentCourseChapterList) {
        if (chapter.chapterId != lesson.chapterId || !chapter.courseContents) {
            continue;
        }
        const auto& lessons = *chapter.courseContents;
        for (size_t i = 0; i < lessons.size(); ++i) {
            if (lessons[i].contentId == lesson.contentId) {
                next.currentCourseIndex = static_cast<int64_t>(i);
            }
        }
    }
    clog(QStringLiteral("currentCourseIndex: ") + QString::number(next.currentCourseIndex));
    setState(std::move(next));
}

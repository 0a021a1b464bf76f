/*
 * Installs the two builders that create the catalogue and the records page on demand. Each closure
 * keeps its own copy of services, so the caller's object may go, but whatever that copy refers to
 * must still live when a page is built.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_and_record_pages.h"

#include "new/base/page_builders/rkl_chapter_desk_top_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page_builder.h"

void registerRklChapterAndRecordPages(const CoursesServices& services) {
    RklChapterDeskTopPageBuilder::set([services](const RklChapterDeskTopPageArgs&) -> QWidget* {
        return new RklChapterDeskTopPage(services);
    });
    RklrecordDeskTopPageBuilder::set([services](const RklrecordDeskTopPageArgs& args) -> QWidget* {
        return new RklrecordDeskTopPage(args, services);
    });
}

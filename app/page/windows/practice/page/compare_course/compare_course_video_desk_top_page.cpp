#include "page/windows/practice/page/compare_course/compare_course_video_desk_top_page.h"

CompareCourseVideoDeskTopPage::CompareCourseVideoDeskTopPage(CompareCourseRecord, QWidget* parent)
    : DeskTopBasePageStateFit(parent) {}

CompareCourseVideoDeskTopPage::~CompareCourseVideoDeskTopPage() = default;

QWidget* CompareCourseVideoDeskTopPage::buildUI() {
    return new QWidget;
}

#include "page/windows/practice/page/compare_course/compare_course_result_desk_top_page.h"

CompareCourseResultDeskTopPage::CompareCourseResultDeskTopPage(CompareCourseResultDeskTopPageArgs,
                                                               QWidget* parent)
    : DeskTopBasePageStateFit(parent) {}

CompareCourseResultDeskTopPage::~CompareCourseResultDeskTopPage() = default;

QWidget* CompareCourseResultDeskTopPage::buildUI() {
    return new QWidget;
}

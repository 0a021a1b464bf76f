#include "page/windows/practice/page/compare_course/compare_course_practice_desk_top_page.h"

CompareCoursePracticeDeskTopPage::CompareCoursePracticeDeskTopPage(
    CompareCoursePracticeDeskTopPageArgs, QWidget* parent)
    : DeskTopBasePageStateFit(parent) {}

CompareCoursePracticeDeskTopPage::~CompareCoursePracticeDeskTopPage() = default;

QWidget* CompareCoursePracticeDeskTopPage::buildUI() {
    return new QWidget;
}

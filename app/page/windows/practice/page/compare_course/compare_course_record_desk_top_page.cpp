#include "page/windows/practice/page/compare_course/compare_course_record_desk_top_page.h"

CompareCourseRecordDeskTopPage::CompareCourseRecordDeskTopPage(CompareCourseRecordDeskTopPageArgs,
                                                               QWidget* parent)
    : DeskTopBasePageStateFit(parent) {}

CompareCourseRecordDeskTopPage::~CompareCourseRecordDeskTopPage() = default;

QWidget* CompareCourseRecordDeskTopPage::buildUI() {
    return new QWidget;
}

#pragma once

#include "base/desktop_base_page_state_fit.h"
#include "page/exam/compare_course/compare_course_page_builders.h"

// The stored tests of one compare course, newest first.
class CompareCourseRecordDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit CompareCourseRecordDeskTopPage(CompareCourseRecordDeskTopPageArgs args,
                                            QWidget* parent = nullptr);
    ~CompareCourseRecordDeskTopPage() override;

protected:
    QWidget* buildUI() override;
};

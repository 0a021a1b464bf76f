#pragma once

#include "base/desktop_base_page_state_fit.h"
#include "page/exam/compare_course/compare_course_page_builders.h"

// The word practice of one compare course with its reference reading.
class CompareCoursePracticeDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit CompareCoursePracticeDeskTopPage(CompareCoursePracticeDeskTopPageArgs args,
                                              QWidget* parent = nullptr);
    ~CompareCoursePracticeDeskTopPage() override;

protected:
    QWidget* buildUI() override;
};

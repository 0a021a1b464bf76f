#pragma once

#include "base/desktop_base_page_state_fit.h"
#include "page/exam/compare_course/compare_course_table.h"

// The screen of one compare course: chips, teachers, video, scores and tips.
class CompareCourseVideoDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit CompareCourseVideoDeskTopPage(CompareCourseRecord courseInfo,
                                           QWidget* parent = nullptr);
    ~CompareCourseVideoDeskTopPage() override;

protected:
    QWidget* buildUI() override;
};

#pragma once

#include "base/desktop_base_page_state_fit.h"
#include "page/exam/compare_course/compare_course_result_desk_top_page_builder.h"

// The result of a compare-course test: score, suggestion, weak words and the review.
class CompareCourseResultDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit CompareCourseResultDeskTopPage(CompareCourseResultDeskTopPageArgs args,
                                            QWidget* parent = nullptr);
    ~CompareCourseResultDeskTopPage() override;

protected:
    QWidget* buildUI() override;
};

#pragma once

#include <memory>

#include "new/base/base_refresh_load_page.h"
#include "new/pages/exam/course/courses_prone/courses_prone_logic.h"

// The screen of "/exam/Courses/Prone": the prone-word course's videos as covers with their
// numbered names; a tap opens the pager there. It registers its logic while it exists.
class CoursesPronePage
    : public BaseRefreshLoadPage<CoursesProneLogic, GetCourseDataCourseChapterListCourseContents> {
    Q_OBJECT
public:
    explicit CoursesPronePage(const CoursesServices& services, QWidget* parent = nullptr);
    ~CoursesPronePage() override;

protected:
    bool onEnableLoad() const override { return false; }
    QWidget* onItem(int index, const GetCourseDataCourseChapterListCourseContents& item) override;

private:
    std::shared_ptr<CoursesProneLogic> registered_;
};

// Registers the builders of the list and of its pager over the given services.
void registerCoursesPronePages(const CoursesServices& services);

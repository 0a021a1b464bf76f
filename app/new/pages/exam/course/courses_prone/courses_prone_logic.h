#pragma once

#include <memory>

#include <QVariant>

#include "new/base/base_refresh_load_controller.h"
#include "new/model/get_course_model.h"
#include "new/pages/exam/course/courses_prone/courses_prone_state.h"
#include "new/pages/exam/course/courses_services.h"

// The prone-word course's one course; every course opens the same one.
inline constexpr const char* kCoursesProneCourseId = "DWYC0604";

// The list of the prone-word course's videos: the whole course in one reply, the chapters'
// contents in chapter order.
class CoursesProneLogic
    : public BaseRefreshLoadController<GetCourseDataCourseChapterListCourseContents,
                                       GetCourseModel> {
public:
    using State = CoursesProneState;

    CoursesProneLogic(std::shared_ptr<CoursesProneState> state, const CoursesServices& services);

    CoursesProneState& state() const { return *state_; }

    // Opens the pager at the row, with the whole loaded list.
    void openVideo(int index);

protected:
    // The course id, as text.
    void onArguments(const QVariant& arguments) override;
    QString onApi() const override;
    bool onPaging() const override { return false; }
    void onData(DataBuild& data) override;
    void onResult(const GetCourseModel& result) override;

private:
    std::shared_ptr<CoursesProneState> state_;
};

// Every chapter's contents, in chapter order.
std::vector<GetCourseDataCourseChapterListCourseContents> coursesProneContents(
    const GetCourseModel& model);

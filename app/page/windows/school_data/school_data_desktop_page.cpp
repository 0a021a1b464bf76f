/*
 * Shows a school's video courses above its trainings, both read from one study model.
 * initStateAsync() starts a separate load for each list; the base page then calls buildContent()
 * on every provider change, so both cards are made anew whichever list changed. Taps open the
 * course detail page or the training's chapter page, each with arguments that mark the content as
 * the school's own.
 */
#include "page/windows/school_data/school_data_desktop_page.h"

#include <utility>

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "new/pages/study/course/course_detail/course_detail_win_page_builder.h"
#include "new/pages/study/study_provider.h"
#include "page/windows/practice/normal_exam_chapter_desk_top_page_builder.h"
#include "page/windows/shell_services.h"
#include "widget/desktop/desktop_card.h"
#include "widget/video_course_item.h"

using SizeExtension::setWidthPx;

namespace {

constexpr qreal kSchoolDataGap = 11;
constexpr QRgb kSchoolDataTag = 0xFF8C7BF0;
// The course type a school training's chapters are asked for.
constexpr int64_t kSchoolTrainingCourseType = 2;

void openSchoolTraining(const QString& courseId) {
    if (courseId.isEmpty()) {
        return;
    }
    NormalExamChapterDeskTopPageArgs args;
    args.courseId = courseId;
    args.courseType = kSchoolTrainingCourseType;
    args.isSchoolCustom = true;
    ones().to(NormalExamChapterDeskTopPageBuilder::pageOf(
        std::move(args), QStringLiteral("NormalExamChapterDeskTopPage")));
}

void openSchoolCourse(const QString& courseId) {
    CourseDetailWinPageArgs args;
    args.courseId = courseId;
    args.isSchoolCourse = true;
    ones().to(
        CourseDetailWinPageBuilder::pageOf(std::move(args), QStringLiteral("CourseDetailWinPage")));
}

}  // namespace

// The item is described in a plain options struct and built by the shared helper. The button's
// callback holds its own copy of the course id, so it does not depend on `item` outliving this
// call.
QWidget* schoolTrainingItem(const SchoolTrainingItem& item) {
    DesktopTrainingItem look;
    look.name = QStringLiteral("schoolTraining");
    look.tag = QStringLiteral("自");
    look.tagColor = QColor::fromRgba(kSchoolDataTag);
    look.title = item.title;
    // The description stands in for a missing subtitle: an empty subTitle with the description "A"
    // shows "A", and a subTitle "B" shows "B" whatever the description says.
    look.subtitle = item.subTitle.isEmpty() ? item.description : item.subTitle;
    look.lessonCount = item.contentNum;
    look.onGo = [courseId = item.courseId] { openSchoolTraining(courseId); };
    return desktopTrainingItem(look);
}

SchoolDataDesktopPage::SchoolDataDesktopPage(const ShellServices& services, QWidget* parent)
    : DesktopCoursePage(services, studyProvider, parent) {}

// Both loads are handed to the shared task set and neither waits for the other, so the lists may
// arrive in any order.
void SchoolDataDesktopPage::initStateAsync() {
    services().tasks.start(provider().getSchoolCourseList());
    services().tasks.start(provider().getSchoolTrainingList());
}

QWidget* SchoolDataDesktopPage::buildContent(const StudyModel& model) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kSchoolDataGap));
    column->addWidget(courseCard(model));
    // The stretch factor of 1 gives the spare height to the training card, as the base page asks
    // of the last card.
    column->addWidget(trainingCardOf(model), 1);
    return content;
}

QWidget* SchoolDataDesktopPage::courseCard(const StudyModel& model) {
    QWidget* content = nullptr;
    if (model.schoolVideoList.empty()) {
        content = desktopCourseEmptyView(QStringLiteral("暂无课程"));
    } else {
        // The builder borrows the model's list by reference, so it may be called only while that
        // list stands unchanged. The course id is copied into the tap callback, which runs later;
        // a course without an id passes an empty string.
        content = desktopCourseWrap(
            static_cast<int>(model.schoolVideoList.size()),
            [&courses = model.schoolVideoList, &tasks = services().tasks,
             &preferences = services().preferences](int index) {
                const VideoCourseEntity& course = courses.at(static_cast<size_t>(index));
                const QString courseId = course.courseId.value_or(QString());
                return desktopVideoCourseItem(tasks, preferences, course,
                                              [courseId] { openSchoolCourse(courseId); });
            });
    }
    // The reload callback may be called after the page has gone, so it goes through a guarded
    // pointer. It asks for the courses again but leaves the trainings alone.
    QPointer<SchoolDataDesktopPage> self(this);
    courseLoadView_ = desktopCourseLoadView(
        model.schoolCourseLoadStatus,
        [self] {
            if (self) {
                self->services().tasks.start(self->provider().getSchoolCourseList());
            }
        },
        content, services().delays);
    DesktopCard::Options card;
    card.title = QStringLiteral("学校专属课程");
    return new DesktopCard(card, courseLoadView_);
}

// This card looks only at the list, not at a load status: an empty list shows "暂无训练" even while
// the first load is still running.
QWidget* SchoolDataDesktopPage::trainingCardOf(const StudyModel& model) {
    const std::vector<SchoolTrainingItem>& trainings = model.schoolTrainingList;
    QWidget* content =
        trainings.empty()
            ? desktopCourseEmptyView(QStringLiteral("暂无训练"))
            : desktopCourseGrid(static_cast<int>(trainings.size()), [trainings](int index) {
                  // Capturing `trainings` by value copies the whole vector, although the name is a
                  // reference here, so the grid can build items after this function has returned.
                  return schoolTrainingItem(trainings.at(static_cast<size_t>(index)));
              });
    DesktopCard::Options card;
    card.title = QStringLiteral("学校专属训练");
    trainingCard_ = new DesktopCard(card, content);
    return trainingCard_;
}

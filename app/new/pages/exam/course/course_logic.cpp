/*
 * Loads one course and turns each of its chapters into a builder for a lesson list. onArguments
 * stores the course id, onReady starts the request, and show fills the state from the first course
 * of the answer before it tells the page. The lists report a chosen lesson back through a guarded
 * pointer, which leads to the training route.
 */
#include "new/pages/exam/course/course_logic.h"

#include <optional>

#include <QPointer>
#include <QVariantMap>

#include "framework/get_extension.h"
#include "framework/task_set.h"
#include "http/http_manager.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/pages/exam/course/course_content/course_content_widget.h"

CourseLogic::CourseLogic(std::shared_ptr<CourseState> state, const CoursesServices& services)
    : state_(std::move(state)), services_(services) {}

// An argument that is no map, or has no such key, leaves the id empty.
void CourseLogic::onArguments(const QVariant& arguments) {
    state_->courseId = arguments.toMap().value(QStringLiteral("courseId")).toString();
}

void CourseLogic::onReady() {
    services_.tasks.start(getData());
}

QCoro::Task<> CourseLogic::getData() {
    std::optional<CourseListModel> answer;
    QVRequestOptions options;
    const QString courseId = state_->courseId;
    options.data = [courseId](DataBuild& data) {
        data.put(QStringLiteral("courseId"), courseId.toStdString());
    };
    options.isPrint = false;
    QVSuccess<CourseListModel> success;
    // Writes into a local of the coroutine, which stays alive while the request is awaited; no
    // value there afterwards means no success.
    success.onSuccess = [&answer](const CourseListModel& model) { answer = model; };
    QPointer<CourseLogic> self(this);
    auto pending = services_.http.getRequest<CourseListModel>(
        QString::fromLatin1(kCourseDetailPath), options, success);
    co_await std::move(pending);
    // The controller may be gone after the wait, so self is tested before any member is touched.
    // front below relies on the list being non-empty.
    if (!self || !answer || answer->data.empty()) {
        co_return;
    }
    show(answer->data.front());
}

void CourseLogic::show(const CourseListData& course) {
    state_->contentWidget.clear();
    const QPointer<CourseLogic> self(this);
    for (const CourseListDataChapters& chapter : course.chapters) {
        // The builder runs later and maybe more than once, so it owns a copy of the chapter. The
        // preferences are held by reference and must outlive it.
        state_->contentWidget.push_back([chapter, self,
                                         &preferences = services_.preferences]() -> QWidget* {
            return new CourseContentWidget(
                preferences, chapter, true,
                [self](const CourseListDataChaptersContents& content, int primary, int secondary) {
                    if (self) {
                        self->jumpToCourseDetail(content, primary, secondary);
                    }
                });
        });
    }
    state_->title = course.title;
    state_->description = course.description;
    state_->showYCCourse = course.showYCCourse;
    state_->ycCourseBg = course.ycCourseBg;
    // Emitted last, so that listeners find the builders, texts and button settings of the same
    // course.
    emit updated();
}

void CourseLogic::jumpToCourseDetail(const CourseListDataChaptersContents& content,
                                     int primaryIndex, int secondaryIndex) {
    GetExtension::toNamedAuto(PropositionSpeakingRoutes::kTraining,
                              QVariantMap{{QStringLiteral("content"), QVariant::fromValue(content)},
                                          {QStringLiteral("primaryIndex"), primaryIndex},
                                          {QStringLiteral("secondaryIndex"), secondaryIndex}});
}

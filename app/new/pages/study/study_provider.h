#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QPromise>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/video_course/video_course_entity.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "new/enums/desktop_load_status.h"
#include "new/model/school_training_model.h"
#include "utils/desktop_load_guard.h"

class TaskSet;

// The course lists of the study tab and of the school data page, each load with its state.
struct StudyModel {
    DesktopLoadStatus courseLoadStatus = DesktopLoadStatus::loading;
    DesktopLoadStatus schoolCourseLoadStatus = DesktopLoadStatus::loading;
    std::vector<VideoCourseEntity> videoList;      // every course of the last answer
    std::vector<VideoCourseEntity> vipVideoList;   // shown under "基础课程"
    std::vector<VideoCourseEntity> paidVideoList;  // shown under "专家视频"
    std::vector<VideoCourseEntity> schoolVideoList;
    std::vector<SchoolTrainingItem> schoolTrainingList;
};

// The lists of the study course answer: every course, and the two sections it is placed in.
struct StudyCourseSections {
    std::vector<VideoCourseEntity> videoList;
    std::vector<VideoCourseEntity> vipVideoList;
    std::vector<VideoCourseEntity> paidVideoList;
};

// Places the courses of one answer; throws when the answer or one of its elements has the wrong
// shape. Regional basic courses are listed only while `openRegionalCourses` holds.
StudyCourseSections studyCourseSections(const nlohmann::ordered_json& answer,
                                        bool openRegionalCourses);

class StudyProvider : public StateNotifier<StudyModel> {
public:
    explicit StudyProvider(TaskSet& tasks);

    // Starts the study course load, or joins the one running. A load whose region was changed
    // while it ran loads again at its end, so the lists follow the region chosen last.
    QCoro::Task<void> getCourseList();
    // Loads the study courses unless the last load succeeded.
    void loadIfNeed();
    QCoro::Task<void> getSchoolCourseList();
    // No load state: a failure leaves the list empty.
    QCoro::Task<void> getSchoolTrainingList();
    // Back to the first state, with every load in flight dropped (the learner left).
    void clear();

private:
    enum class StudyLoad { courses, schoolCourses, schoolTrainings };

    void publish(const std::function<void(StudyModel&)>& update);
    QCoro::Task<void> runCourseLoads(std::shared_ptr<QPromise<void>> done);
    QCoro::Task<void> _loadCourseList();

    TaskSet& tasks_;
    std::shared_ptr<QPromise<void>> courseLoad_;  // the course load under way
    DesktopLoadGuard<StudyLoad> loads_;
};

// The school data page's lists.
extern const Provider<StudyProvider> studyProvider;

// The study tab's lists, apart from the school data page's: a load of one fills only its own.
namespace course_detail_provider {
extern const Provider<StudyProvider> studyProvider;
}

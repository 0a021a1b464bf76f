#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

#include "framework/rx.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_video_player/player_video_controller.h"
#include "new/model/get_course_join_model.h"
#include "new/model/get_course_with_region_model.h"
#include "widget/expansion_tile/two_level_expansion_list.h"

using CourseDetailContent = GetCourseWithRegionDataCourseChapterListCourseContents;

// Where a content sits: the teacher's entry, the chapter in it, the content in that chapter.
struct CourseContentPosition {
    int teacher = 0;
    int chapter = 0;
    int content = 0;

    friend bool operator==(const CourseContentPosition&, const CourseContentPosition&) = default;
};

// What the video course detail page shows: the course in one entry per teacher, the selected
// content and the share of each video watched.
struct CourseDetailState {
    explicit CourseDetailState(MediaScheduler& scheduler = MediaScheduler::system())
        : videoController(std::make_unique<PlayerVideoController>(scheduler)) {}

    QString courseId;
    // Empty: the preference "regionPy" is sent instead.
    QString region;
    int64_t taskId = 0;
    bool isRegion = false;
    bool isSchoolCourse = false;
    QString detailPic;
    Rx<int> selectTeacher{0};
    int primaryIndex = 0;
    int secondaryIndex = 0;
    Rx<bool> fullScreen{false};
    std::unique_ptr<PlayerVideoController> videoController;
    // The page shows its loading view while there is none.
    std::optional<GetCourseJoinData> courseHeader;
    // The chapter list the page shows now; none before it is built.
    QPointer<TwoLevelExpansionListState> chapterList;
    std::vector<GetCourseWithRegionData> courseData;
    std::vector<GetCourseWithRegionDataCourseTeacher> courseTeacher;
    std::optional<CourseDetailContent> selectedContent;
    QString videoCoverUrl;
    bool hasTask = false;
    bool fromTaskPage = false;
    // The last saved watched fraction of each content, by its id as decimal text.
    std::map<QString, double> watchedProgress;
    Rx<int> chapterListVersion{0};
};

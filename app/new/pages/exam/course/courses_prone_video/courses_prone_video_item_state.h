#pragma once

#include <QPointer>

#include "framework/rx.h"
#include "lib_video_player/player_video_controller.h"
#include "new/model/get_course_model.h"

// The state of one video of the prone-word pager. It is registered beside the video's logic
// under the video's position, where the video's practice finds its content.
struct CoursesProneVideoItemState {
    int index = 0;
    // The pager's controller of this video; the pager owns it.
    QPointer<PlayerVideoController> controller;
    GetCourseDataCourseChapterListCourseContents content;
    Rx<bool> playing{true};
    Rx<bool> showControls{false};
    Rx<bool> showNext{false};
    // The video has ended or the practice was opened.
    bool isComplete = false;
    Rx<bool> showWordCharacterPractice{false};
};

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "framework/rx.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_video_player/player_video_controller.h"
#include "new/model/get_course_model.h"

// The state of the prone-word pager.
struct CoursesProneVideoState {
    // The page shown.
    Rx<int> index{0};
    // The name of the video shown.
    Rx<QString> title{QString()};
    double speed = 1.0;
    // The picture of `speed`.
    Rx<QString> speedImage{QStringLiteral("hearset_ic_speed1.0_white")};
    std::vector<GetCourseDataCourseChapterListCourseContents> courseContents;
    // One per content, in the same order; the items borrow them.
    std::vector<std::unique_ptr<PlayerVideoController>> controllerList;
    // The four speeds in their cycle, each with its picture (under "normal_exam/setting/").
    const std::vector<std::pair<double, QString>> speedMap{
        {0.75, QStringLiteral("hearset_ic_speed0.75_white")},
        {1.0, QStringLiteral("hearset_ic_speed1.0_white")},
        {1.5, QStringLiteral("hearset_ic_speed1.5_white")},
        {2.0, QStringLiteral("hearset_ic_speed2.0_white")},
    };
    // Absent until the contents are known; the pager opens at `index`.
    std::unique_ptr<CardSwiperController> pageController;
};

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "lib_base/swiper/card_swiper.h"

class QWidget;

// The state of a base course's page.
struct CourseState {
    QString courseId;
    QString title;
    QString description;
    int64_t showYCCourse = 0;  // 1 shows the prone-word course button
    QString ycCourseBg;
    // One lesson list per chapter of the course, each built when its page shows.
    std::vector<std::function<QWidget*()>> contentWidget;
    CardSwiperController pageController;
};

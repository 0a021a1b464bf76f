#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QStringList>

#include "framework/rx.h"
#include "lib_base/indexed_scroll/indexed_scroll_view.h"
#include "lib_base/swiper/card_swiper.h"
#include "new/model/course_list_model.h"

class QWidget;

// The state of the model-essay tab.
struct PropositionSpeakingTrainingFanWenState {
    std::shared_ptr<CourseListDataChaptersContents> content;
    Rx<int> pageIndex{0};
    std::vector<QString> tabs;
    // One builder of an essay's page per essay: the pages are built while on screen only.
    std::vector<std::function<QWidget*()>> contentWidget;
    CardSwiperController pageController;
    IndexedScrollController scrollController;
    QStringList itemKeys;
};

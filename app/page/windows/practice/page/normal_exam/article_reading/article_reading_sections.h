#pragma once

#include <functional>

#include <QString>

#include "widget/desktop/reading_page_parts.h"

class DesktopLoadStateView;
class QWidget;
struct ArticleReadingModel;

namespace article_reading_desk_top {

// The footer buttons a course's learn type offers.
struct FooterButtons {
    bool recording = false;  // "朗读录音"
    bool test = false;       // "测试评分"

    bool operator==(const FooterButtons&) const = default;
};

// "" the test only, "1" both, "2" the free reading only, "3" the test only, anything else none.
FooterButtons footerButtonsFor(const QString& learnType);

// The reading state's content as its load stands: loading, the failure with `onRetry`, a busy
// column while no paragraph has come, else the view `list` builds of the paragraphs.
DesktopLoadStateView* readingLoadState(const ArticleReadingModel& state,
                                       std::function<void()> onRetry,
                                       const std::function<QWidget*()>& list);

}  // namespace article_reading_desk_top

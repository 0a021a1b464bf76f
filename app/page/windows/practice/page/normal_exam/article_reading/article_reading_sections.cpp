/*
 * Turns a course's learn type into the footer buttons and the model's load flags into the body of
 * the reading page, keeping no state, so that both can be asked again at any rebuild.
 */
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_sections.h"

#include <utility>

#include <QWidget>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/enums/desktop_load_status.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_load_state_view.h"

namespace article_reading_desk_top {

FooterButtons footerButtonsFor(const QString& learnType) {
    // A null QString is empty too, so a learn type that was never set also gets the test button.
    if (learnType.isEmpty() || learnType == u"3") {
        return {false, true};
    }
    if (learnType == u"1") {
        return {true, true};
    }
    if (learnType == u"2") {
        return {true, false};
    }
    return {};
}

DesktopLoadStateView* readingLoadState(const ArticleReadingModel& state,
                                       std::function<void()> onRetry,
                                       const std::function<QWidget*()>& list) {
    DesktopLoadStateView::Options options;
    // Loading is asked first: with isLoading and loadError both true the view shows loading, not
    // the failure.
    options.status = state.isLoading   ? DesktopLoadStatus::loading
                     : state.loadError ? DesktopLoadStatus::error
                                       : DesktopLoadStatus::success;
    options.isExpand = true;
    options.onRetry = std::move(onRetry);
    QWidget* child = nullptr;
    // `list` runs, and the paragraphs are read, only after a successful load; the other two states
    // get an empty widget as their child.
    if (options.status != DesktopLoadStatus::success) {
        child = new QWidget;
    } else if (state.paragraph->empty()) {
        child = desktopLoadingColumn(QStringLiteral("加载中…"), true, nullptr);
    } else {
        child = list();
    }
    return new DesktopLoadStateView(options, child);
}

}  // namespace article_reading_desk_top

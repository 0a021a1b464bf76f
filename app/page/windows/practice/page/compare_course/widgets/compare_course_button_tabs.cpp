/*
 * Builds the pill by nesting a tab bar in a rounded track. The track's margins leave a rim around
 * the bar, and the selected tab's white indicator sits inside it, so both shapes derive from the
 * same height and inset. The selection lives in the caller's controller, which is handed on to the
 * bar.
 */
#include "page/windows/practice/page/compare_course/widgets/compare_course_button_tabs.h"

#include <QHBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kButtonTabsHeight = 28;
constexpr qreal kButtonTabsInset = 2;
constexpr qreal kButtonTabsPadding = 14;
constexpr QRgb kButtonTabsTrack = 0xFFF0F3F5;

}  // namespace

QWidget* compareCourseButtonTabs(const QStringList& labels, TabController* controller) {
    BoxDecoration track;
    track.color = QColor::fromRgba(kButtonTabsTrack);
    // Half the height gives fully round ends: 28 units high, radius 14.
    track.borderRadius = BorderRadius::circular(setWidth(kButtonTabsHeight) / 2);
    auto* box = new DecoratedBox(track);
    auto* row = new QHBoxLayout(box);
    const int inset = setWidthPx(kButtonTabsInset);
    row->setContentsMargins(inset, inset, inset, inset);

    TabBarWidget::Options options;
    options.tabs = labels;
    options.controller = controller;
    options.labelFontSize = 13;
    options.unselectedLabelFontSize = 13;
    options.labelColor = QColor::fromRgba(KXTheme::kBaseTextColor);
    options.unselectedLabelColor = KXTheme::ff203d40With50();
    options.labelFontWeight = font_config::kMediumWeight;
    options.unselectedLabelFontWeight = font_config::kNormalWeight;
    BoxDecoration button;
    button.color = Qt::white;
    // The button is the track less the inset above and below, 28 - 2 * 2 = 24 units, so its radius
    // is 12 and its curve runs parallel to the track's.
    button.borderRadius =
        BorderRadius::circular(setWidth(kButtonTabsHeight - 2 * kButtonTabsInset) / 2);
    options.indicator = button;
    options.indicatorSize = TabBarIndicatorSize::tab;
    options.tabAlignment = TabAlignment::start;
    options.labelPadding =
        QMarginsF(setWidth(kButtonTabsPadding), 0, setWidth(kButtonTabsPadding), 0);
    auto* bar = new TabBarWidget(std::move(options));
    // Pins the bar to the width its labels ask for; with the fixed policy of the box below, the
    // pill doesn't stretch with the parent layout.
    bar->setFixedSize(bar->sizeHint().width(),
                      setWidthPx(kButtonTabsHeight - 2 * kButtonTabsInset));
    row->addWidget(bar);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

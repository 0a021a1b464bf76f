/*
 * Shows two figures above a pair of tabbed lists and keeps the figures current from the replies of
 * the first list. The constructor makes only the logic with its state; the lists and the summary
 * card are made later, with the view. A ranking reply runs the callback given to the ranking list,
 * which sets rank and point in the state, and the observers set in buildSummaryHalf then rewrite
 * the two labels. The list and the card meet only in that state, so neither has to exist first.
 */
#include "page/windows/task/integral_statistics_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/controller_registry.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "lib_base/widgets/text_view.h"
#include "page/windows/shell_services.h"
#include "page/windows/task/integral_statistics_logic.h"
#include "page/windows/task/points_ranking_widget.h"
#include "page/windows/task/points_record_widget.h"
#include "theme/kx_theme.h"
#include "utils/count_text.h"

namespace {

constexpr qreal kSummaryRadius = 12;
// The pictures are square and get both sides: a picture given its width alone is laid out
// before it loads, with no height.
constexpr qreal kSummaryIconSide = 24;

StringExtension::TextOptions summaryText(bool bold) {
    StringExtension::TextOptions text;
    text.bold = bold;
    text.color = QColor(KXTheme::kBaseTextColor);
    return text;
}

}  // namespace

// The services are kept by reference and read again when the tab lists are made, so they must
// outlive the page.
IntegralStatisticsPage::IntegralStatisticsPage(const ShellServices& services, QWidget* parent)
    : BaseTabBarPage(parent), services_(services) {
    logic_ = ControllerRegistry::instance().putOwned(
        std::make_shared<IntegralStatisticsLogic>(std::make_shared<IntegralStatisticsState>()));
}

IntegralStatisticsPage::~IntegralStatisticsPage() {
    ControllerRegistry::instance().removeOwned(logic_);
}

// The reference leads into an object that logic_ keeps alive, so it holds good as long as the page
// does.
IntegralStatisticsState& IntegralStatisticsPage::state() const {
    return logic_->state();
}

// The titles pair with the widgets of onTabWidgets by position, ranking at 0 and record at 1, so a
// change of order has to be made in both.
QStringList IntegralStatisticsPage::onTabs() {
    return {QStringLiteral("积分排名"), QStringLiteral("积分记录")};
}

QList<QWidget*> IntegralStatisticsPage::onTabWidgets() {
    // The callback holds the logic weakly: the list does not keep it alive, and a reply that comes
    // after the logic is gone changes nothing.
    std::weak_ptr<IntegralStatisticsLogic> logic = logic_;
    rankingList_ = new PointsRankingWidget(services_.tasks, [logic](int64_t rank, int64_t point) {
        if (const auto held = logic.lock()) {
            held->state().rank.set(rank);
            held->state().point.set(point);
        }
    });
    recordList_ = new PointsRecordWidget(services_.tasks);
    return {new KeepAliveWrapper(rankingList_), new KeepAliveWrapper(recordList_)};
}

QWidget* IntegralStatisticsPage::onTitleWidget() {
    return onTabBar(QColor(KXTheme::kBaseTextColor), KXTheme::ff203d40With50());
}

QWidget* IntegralStatisticsPage::onBuild() {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildSummaryCard());
    column->addWidget(onTabBarView(), 1);
    return content;
}

void IntegralStatisticsPage::onClickBack() {
    Route::popIfCurrent(this);
}

QWidget* IntegralStatisticsPage::buildSummaryCard() {
    auto* halves = new QWidget();
    auto* row = new QHBoxLayout(halves);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Equal stretch shares the width between the halves. The last argument is the member itself,
    // by reference, through which buildSummaryHalf hands back the label it makes.
    row->addWidget(
        buildSummaryHalf(QStringLiteral("task/my_ic_myranking"), QStringLiteral("我的排名"),
                         QStringLiteral("名"), state().rank, rankValue_),
        1);
    row->addWidget(
        buildSummaryHalf(QStringLiteral("task/my_ic_myintegral"), QStringLiteral("我的积分"),
                         QStringLiteral("分"), state().point, pointValue_),
        1);

    ContainerBox::Options card;
    card.margin = QMarginsF(16, 12, 16, 12);
    card.padding = QMarginsF(0, 16, 0, 16);
    card.decoration.color = Qt::white;
    card.decoration.borderRadius = BorderRadius::circular(kSummaryRadius);
    return new ContainerBox(halves, card);
}

QWidget* IntegralStatisticsPage::buildSummaryHalf(const QString& icon, const QString& title,
                                                  const QString& unit, Rx<int64_t>& value,
                                                  TextView*& valueView) {
    auto* half = new QWidget();
    auto* column = new QVBoxLayout(half);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* heading = new QHBoxLayout();
    heading->setSpacing(0);
    ImageUtilOptions picture;
    picture.width = kSummaryIconSide;
    picture.height = kSummaryIconSide;
    heading->addWidget(ImageUtil::image(icon, picture), 0, Qt::AlignVCenter);
    heading->addSpacing(8);
    heading->addWidget(StringExtension::toText(title, 14, summaryText(false)), 0, Qt::AlignVCenter);
    column->addLayout(heading);
    column->setAlignment(heading, Qt::AlignHCenter);
    column->addSpacing(11);

    auto* figure = new QHBoxLayout();
    figure->setSpacing(0);
    // The text starts from the value held now, so a figure set before this label existed still
    // shows.
    valueView = StringExtension::toText(countOrDash(value.value()), 24, summaryText(true));
    figure->addWidget(valueView, 0, Qt::AlignBottom);
    auto* unitBox = new QWidget();
    auto* unitPadding = new QVBoxLayout(unitBox);
    // The bottom margin of 4 lifts the smaller unit off the bottom edge that it shares with the
    // figure.
    unitPadding->setContentsMargins(2, 0, 0, 4);
    unitPadding->addWidget(StringExtension::toText(unit, 14, summaryText(true)));
    figure->addWidget(unitBox, 0, Qt::AlignBottom);
    column->addLayout(figure);
    column->setAlignment(figure, Qt::AlignHCenter);

    // The capture copies the pointer, not the reference parameter, so the observer keeps to this
    // label even if the member is later pointed elsewhere. Changing only the text in a copy of the
    // span leaves its style as it was.
    value.ever(valueView, [valueView](const int64_t& shown) {
        TextSpan span = valueView->span();
        span.text = countOrDash(shown);
        valueView->setSpan(std::move(span));
    });
    return half;
}

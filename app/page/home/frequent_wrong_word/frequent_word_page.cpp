/*
 * Builds the page with the frequent-word and collected-word tabs and starts loading their store
 * when it opens. One TabController is shared by the bar in the title and the view in the body,
 * which keeps both on the same tab. The page only triggers work on the store and hands the
 * resulting tasks to the services' task set.
 */
#include "page/home/frequent_wrong_word/frequent_word_page.h"

#include <QHBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/frequent_wrong_word/frequent_word_tabs.h"
#include "page/home/home_services.h"
#include "widget/bottom_sheet/bottom_frequent_word_tip_sheet.h"
#include "widget/text/custom_text.h"

// The services and the clock are kept as references, so both must outlive the page.
FrequentWordPage::FrequentWordPage(const HomeServices& services, FrequentWordPageArgs args,
                                   MediaScheduler& clock, QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      clock_(clock),
      tabController_(new TabController(2, this)) {
    // Set before the bar and the view are built, so both start on the requested tab.
    tabController_->setIndex(args.initialIndex);
}

QWidget* FrequentWordPage::setTitleWidget() {
    TabBarWidget::Options tabs;
    // The order must match the views passed in buildUI: index 0 is the frequent words and index 1
    // the collected ones.
    tabs.tabs = {QStringLiteral("常错字词"), QStringLiteral("收藏字词")};
    tabs.controller = tabController_;
    // The bar scales its sizes by the library's factor; the labels take the text size of 16.
    const qreal labelSize = font_config::textStyle(font_config::kBoldWeight, 16)
                                .value(font_config::kFontSizeKey)
                                .toReal() /
                            SizeExtension::kBaseLibraryScale;
    tabs.labelFontSize = labelSize;
    tabs.unselectedLabelFontSize = labelSize;
    tabs.labelFontWeight = font_config::kBoldWeight;
    tabs.unselectedLabelFontWeight = font_config::kNormalWeight;
    tabs.labelColor = titleColor();
    QColor half = titleColor();
    // Scales the colour's own alpha instead of setting it to 0.5, so a title colour at 0.8 gives
    // 0.4 for the unselected label.
    half.setAlphaF(half.alphaF() * 0.5);
    tabs.unselectedLabelColor = half;
    // A transparent colour and zero weight leave no visible line under the selected tab.
    tabs.indicatorColor = Qt::transparent;
    tabs.indicatorWeight = 0;
    tabs.tabAlignment = TabAlignment::center;
    return new TabBarWidget(std::move(tabs));
}

QWidget* FrequentWordPage::action() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        new CustomText(QStringLiteral("说明"),
                       font_config::textStyle(font_config::kNormalWeight, 14), titleColor()),
        0, Qt::AlignCenter);
    // The wrapper returned by onCustomClick is what the title bar receives, not the inner box. The
    // member is a QPointer, so it turns null if that widget is destroyed before the page.
    explanation_ = onCustomClick(box, [this] { showFrequentWordTipSheet(this); });
    return explanation_;
}

QWidget* FrequentWordPage::buildUI() {
    frequentWord_ = new FrequentWordTab(services_, clock_);
    collectWord_ = new CollectWordTab(services_);
    return new TabBarViewWidget(tabController_, {frequentWord_, collectWord_});
}

void FrequentWordPage::initStateAsync() {
    // Exactly one of the two tasks is started. A loaded store is not read from the bank again
    // here; its present words go straight into preparing the test.
    FrequentWordProvider& words = globalProvider().readNotifier(frequentWordProvider);
    if (words.state().isDataLoaded) {
        services_.tasks.start(words.prepareTestData());
    } else {
        services_.tasks.start(words.refreshTrainWords());
    }
}

void registerFrequentWordPage(const HomeServices& services) {
    // The lambda holds the services by reference, so they must live as long as the builder can be
    // called. The page gets the system clock and no parent by default.
    FrequentWordPageBuilder::set([&services](const FrequentWordPageArgs& args) -> QWidget* {
        return new FrequentWordPage(services, args);
    });
}

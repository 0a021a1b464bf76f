/*
 * Shows the three record lists on tabs and reloads the stored trainings and the counts when the
 * learner returns from a page above. initStateAsync finds the route holding the page, subscribes
 * to its navigator's stack and starts the first load. From then on a change between covered and
 * uncovered calls didPushNext or didPopNext: the first arms needRefresh_, the second uses it up
 * and reloads. The app bar action opens a sheet whose texts come from the online parameters, with
 * built-in ones for missing fields. Its button closes the sheet and opens a web address once
 * toH5Page has accepted it.
 */
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_page.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record_widgets.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"
#include "widget/web_view/web_view_utils.h"

using SizeExtension::setWidth;
namespace mer = machine_exam_record;

namespace {

// Layouts take whole pixels, while setWidth returns a fraction.
int recordPagePx(qreal designLength) {
    return qRound(setWidth(designLength));
}

// The order is the tab order. It has to match the titles in buildUI and the length of 3 given to
// the TabController, and it decides what an initial index means: 1 opens basic training.
const TestResultType kRecordPageTabs[] = {TestResultType::machine, TestResultType::basicTrain,
                                          TestResultType::intensityTrain};

// An absent value is logged as "null", which keeps it apart from a text that is present but empty.
QString recordPageLogged(const std::optional<QString>& value) {
    return value.value_or(QStringLiteral("null"));
}

QStringList recordPageRouteNames(const Navigator& navigator) {
    QStringList names;
    for (const Route* route : navigator.routes()) {
        names.append(route->name());
    }
    return names;
}

}  // namespace

MachineExamResultRecordPage::MachineExamResultRecordPage(TaskSet& tasks, int initialTabIndex,
                                                         QWidget* parent)
    : BasePageStateFit(parent), tasks_(tasks), _tabController(new TabController(3, this)) {
    // buildUI cannot run before this: a virtual call from the base constructor would not reach
    // this class. The tab widgets are therefore created with the start index already set. The
    // index is passed on as given, so callers should stay within 0 to 2.
    _tabController->setIndex(initialTabIndex);
}

MachineExamResultRecordPage::~MachineExamResultRecordPage() {
    // Qt would drop this connection only in the QObject destructor, after route_ and the other
    // members are gone. Cutting it here keeps a late stack change from running the handler on
    // destroyed members.
    disconnect(stackConnection_);
}

MachineExamRecord* MachineExamResultRecordPage::recordList(int tabIndex) const {
    // Gives null before buildUI has filled the lists, for an index outside them (3, or a negative
    // one) and for a list widget that has been deleted, because the entries are guarded pointers.
    return tabIndex >= 0 && tabIndex < lists_.size() ? lists_.at(tabIndex).data() : nullptr;
}

void MachineExamResultRecordPage::initStateAsync() {
    // A page shown outside a route has no stack to follow; its records are still loaded below.
    if (Route* route = Route::of(this)) {
        route_ = route;
        followNavigator(route->navigator());
    }
    globalProvider().readNotifier(machineExamResultRecordProvider).getRecordList();
}

QWidget* MachineExamResultRecordPage::buildUI() {
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    BoxDecoration white;
    white.color = Qt::white;
    auto* strip = new DecoratedBox(white);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(recordPagePx(16), recordPagePx(12), recordPagePx(16), 0);
    BoxDecoration tabBox;
    tabBox.color = QColor::fromRgba(0xFFF6F9FB);
    // The indicator's radius of 8 further down is this 12 less the inset of 4, so the inner and
    // outer corners run parallel.
    tabBox.borderRadius = BorderRadius::circular(setWidth(12));
    auto* tabHolder = new DecoratedBox(tabBox);
    tabHolder->setFixedHeight(recordPagePx(40));
    auto* holderLayout = new QVBoxLayout(tabHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    TabBarWidget::Options tabs;
    tabs.tabs = {QStringLiteral("水平测试"), QStringLiteral("基础训练"),
                 QStringLiteral("强化训练")};
    tabs.controller = _tabController;
    tabs.labelColor = mer::kTextColor;
    tabs.unselectedLabelColor = mer::kTextColorHalf;
    tabs.labelFontWeight = font_config::kMediumWeight;
    tabs.unselectedLabelFontWeight = font_config::kNormalWeight;
    BoxDecoration indicator;
    indicator.color = Qt::white;
    indicator.borderRadius = BorderRadius::circular(setWidth(8));
    tabs.indicator = indicator;
    tabs.indicatorSize = TabBarIndicatorSize::tab;
    // The inset lies between the grey box and the tabs on all four sides, leaving 40 - 2 * 4 = 32
    // of the design height for the tabs.
    const qreal inset = setWidth(4);
    tabs.padding = QMarginsF(inset, inset, inset, inset);
    tabs.dividerColor = Qt::transparent;
    const bool pad =
        SizeConfig::instance().screenPadPortrait() || SizeConfig::instance().screenPadLandscape();
    tabs.labelPadding = QMarginsF(0, pad ? 0 : setWidth(4), 0, 0);
    holderLayout->addWidget(new TabBarWidget(std::move(tabs)));
    stripLayout->addWidget(tabHolder);
    column->addWidget(strip);
    column->addSpacing(recordPagePx(6));

    QList<QWidget*> views;
    // Without this, building the body again would append to the old entries: the new lists would
    // get the indexes 3 to 5, and recordList(0) would return the old widget or null.
    lists_.clear();
    for (TestResultType type : kRecordPageTabs) {
        // The same pointer goes into both containers: the tab view shows the widget, and lists_
        // merely watches it for recordList.
        auto* list = new MachineExamRecord(type, tasks_);
        lists_.append(list);
        views.append(list);
    }
    // The stretch gives the lists the height that the tab strip leaves over.
    column->addWidget(new TabBarViewWidget(_tabController, views), 1);
    return body;
}

QWidget* MachineExamResultRecordPage::action() {
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, recordPagePx(16), 0);
    row->addWidget(
        new CustomText(QStringLiteral("说明"),
                       font_config::textStyle(font_config::kNormalWeight, 14), mer::kTextColor),
        0, Qt::AlignCenter);
    // The action widget is handed out to the app bar, so its handler holds a guarded pointer and
    // does nothing once the page is gone.
    QPointer<MachineExamResultRecordPage> self(this);
    QWidget* tap = onClick(box, [self] {
        if (self) {
            self->showTestRecordTipSheet();
        }
    });
    tap->setObjectName(QStringLiteral("recordTipAction"));
    return tap;
}

// Replaces an earlier subscription, so that one stack change is not reported twice; a null
// navigator just ends the following.
void MachineExamResultRecordPage::followNavigator(Navigator* navigator) {
    disconnect(stackConnection_);
    if (!navigator) {
        return;
    }
    // Taken before connecting, so the first signal is compared with the real state and not with
    // the default.
    covered_ = isCovered();
    stackConnection_ = connect(&NavigatorChanges::of(navigator), &NavigatorChanges::stackChanged,
                               this, [this, navigator](Navigator* changed) {
                                   // Changes of other navigators are dropped, and so is a signal
                                   // that comes after the route was deleted. The captured
                                   // navigator is only compared here, never dereferenced.
                                   if (changed != navigator || !route_) {
                                       return;
                                   }
                                   const bool covered = isCovered();
                                   // Only a flip counts. Pushing A over this page calls
                                   // didPushNext, pushing B over A and popping B again change
                                   // nothing, and popping A calls didPopNext.
                                   if (covered == covered_) {
                                       return;
                                   }
                                   covered_ = covered;
                                   covered ? didPushNext() : didPopNext();
                               });
}

bool MachineExamResultRecordPage::isCovered() const {
    const Navigator* navigator = route_ ? route_->navigator() : nullptr;
    // Covered means that another route is the current one. Without a route or a navigator the page
    // counts as uncovered.
    return navigator && navigator->currentRoute() != route_.data();
}

void MachineExamResultRecordPage::didPushNext() {
    const Navigator* navigator = route_ ? route_->navigator() : nullptr;
    const QStringList stack = navigator ? recordPageRouteNames(*navigator) : QStringList();
    clog(QStringLiteral("routeHistoryObserver 从 机考记录页 跳转到了新页面 ") +
         stack.join(QStringLiteral(", ")));
    // With no names to look at, needRefresh_ keeps its earlier value.
    if (stack.isEmpty()) {
        return;
    }
    // A substring match: a route name that has kPageName inside a longer text counts as well.
    needRefresh_ = std::any_of(stack.begin(), stack.end(), [](const QString& name) {
        return name.contains(QLatin1String(kPageName));
    });
    clog(QStringLiteral("routeHistoryObserver need refresh data ") +
         (needRefresh_ ? QStringLiteral("true") : QStringLiteral("false")));
}

void MachineExamResultRecordPage::didPopNext() {
    clog(QStringLiteral("routeHistoryObserver 从其他页面返回 机考记录页 ") +
         (needRefresh_ ? QStringLiteral("true") : QStringLiteral("false")));
    if (!needRefresh_) {
        return;
    }
    // Cleared before the reload, so one covering leads to at most one reload; the next didPushNext
    // has to arm it again.
    needRefresh_ = false;
    globalProvider().readNotifier(machineExamResultRecordProvider).getRecordList();
}

// Static, so the sheet's builder can call it without holding the page. The gap belongs to the item
// above it: of three items the first two get 20 below them and the last gets none.
QWidget* MachineExamResultRecordPage::tipSheetItem(const QString& title, const QString& content,
                                                   bool gapFollows) {
    auto* item = new QWidget();
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, gapFollows ? recordPagePx(20) : 0);
    column->setSpacing(0);
    column->addWidget(new CustomText(title, font_config::textStyle(font_config::kMediumWeight, 14),
                                     mer::kMainColor));
    CustomText::Options wrapping;
    wrapping.color = mer::kTextColor;
    wrapping.softWrap = true;
    wrapping.ellipsis = false;
    column->addWidget(
        new CustomText(content, font_config::textStyle(font_config::kNormalWeight, 14), wrapping));
    return item;
}

void MachineExamResultRecordPage::showTestRecordTipSheet() {
    std::optional<MachineTestInstructionSheetModelEntity> sheet;
    try {
        // This read throws a logic_error while there are no parameters; `sheet` then stays empty
        // and the function goes on with a default model.
        sheet = globalProvider().read(onlineParamProvider).machine_test_instruction_sheet_model;
    } catch (const std::logic_error&) {
        // No remote parameters yet: the built-in texts.
    }
    const MachineTestInstructionSheetModelEntity model =
        sheet.value_or(MachineTestInstructionSheetModelEntity{});
    // Each field falls back on its own: a remote model with a title but no button text shows the
    // remote title over the built-in button text.
    const QString title = model.title.value_or(QStringLiteral("测试记录说明"));
    const QString buttonText = model.button.value_or(QStringLiteral("找老师纠正发音问题"));
    const QString address = model.url.value_or(QString());
    // Without items the sheet holds just the button.
    const auto items = model.items.value_or(std::vector<MachineTestInstructionSheetModelItems>());
    clog(QStringLiteral("showTestRecordTipSheet title ") + recordPageLogged(model.title) +
         QStringLiteral(" ,button ") + recordPageLogged(model.button) + QStringLiteral(" ,list ") +
         (model.items ? QString::number(model.items->size()) : QStringLiteral("null")));

    BottomModalSheetOptions options;
    options.headTitle = title;
    options.headHeight = setWidth(52);
    options.headFlexList = {1, 2, 1};
    options.scrollable = false;
    options.enableDrag = true;
    QWidget* root = AppNavigation::rootNavigatorOf(this);
    // The sheet goes over the root navigator's widget when there is one, else over this page. The
    // builder captures copies of the texts, not references to these locals, so it may run after
    // this function has returned.
    showBottomModalSheet(
        root ? root : this,
        [items, buttonText, address](QWidget*, const SheetStateSetter&) -> QWidget* {
            auto* content = new QWidget();
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(recordPagePx(16), 0, recordPagePx(16), 0);
            column->setSpacing(0);
            for (std::size_t i = 0; i < items.size(); ++i) {
                column->addWidget(tipSheetItem(items[i].title.value_or(QString()),
                                               items[i].content.value_or(QString()),
                                               i + 1 < items.size()));
            }
            column->addSpacing(recordPagePx(16));
            // Across the sheet's content, inside its side margins.
            QWidget* button = recordMainButton(buttonText);
            QWidget* tap = onClick(button, [address, button] {
                // Without an address a tap does nothing and leaves the sheet open.
                if (address.isEmpty()) {
                    return;
                }
                // The sheet may go with the pop, and this handler with it.
                const QString target = address;
                // The sheet is popped first, so that the web page does not open on top of it.
                Route::popIfCurrent(button);
                clog(QStringLiteral("toWebView ") + target);
                toH5Page(target);
            });
            tap->setObjectName(QStringLiteral("recordTipSheetButton"));
            column->addWidget(tap);
            column->addSpacing(recordPagePx(12));
            return content;
        },
        std::move(options));
}

void MachineExamResultRecordPage::toH5Page(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // The host is checked as well as the scheme. A bare domain without a scheme is parsed as a
    // relative path with an empty host and refused, just like a mail link or an app's own scheme.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        clog(QStringLiteral("toH5Page refused a non-web address: ") + address);
        return;
    }
    // The address goes on as it was received, not in the form QUrl would write it.
    WebViewUtils::directToH5Page(address, QStringLiteral("协议班"));
}

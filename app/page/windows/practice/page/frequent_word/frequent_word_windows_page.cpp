/*
 * Puts the two word tabs under a tab bar and controls three pieces of advice: a hint band, a tip
 * dialog and a guide bubble on the first word. The hint and the guide are each tied to a stored
 * mark, read once on construction. The guide waits for the dialog to be seen: setTipDialogSeen, a
 * tab change and a newly built first tile each ask scheduleGuide, which checks the conditions
 * twice before showing it. The first press while the bubble is up ends it for good on this page.
 */
#include "page/windows/practice/page/frequent_word/frequent_word_windows_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/model/frequent_word_store.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/page/frequent_word/frequent_word_tab_view.h"
#include "page/windows/practice/page/frequent_word/global_pointer_route.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"
#include "widget/dialog/frequent_word_tip_dialog.h"
#include "widget/text/custom_text.h"
#include "widget/tips/tips_widget.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kTabBarHeight = 50;
constexpr qreal kHintIcon = 16;
constexpr QRgb kHintBand = 0xFFEEF9FA;
// Black at an alpha of 0xB3, that is 179 of 255 or about 70 percent, so the page shows through the
// bubble.
constexpr QRgb kGuideFill = 0xB3000000;

}  // namespace

FrequentWordWindowsPage::FrequentWordWindowsPage(FrequentWordWindowsPageArgs args,
                                                 const NormalExamServices& services,
                                                 MediaScheduler& clock, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      clock_(clock),
      _wordHintMarker(services.preferences, QString::fromLatin1(kWordHintMarker)),
      _wordGuideMarker(services.preferences, QString::fromLatin1(kWordGuideMarker)),
      _showWordHint(!_wordHintMarker.exists()),
      _wordGuideDismissed(_wordGuideMarker.exists()),
      _tabController(new TabController(2, this)),
      frequentSelectIndex_(frequentIndexOf(args.type)) {
    pointerRoute_ = new GlobalPointerRoute([this] { _onGuidePointer(); }, this);
    // The controllers belong to the page, not to a tile. A rebuilt list brings a new first tile,
    // which is attached to the same controller again.
    for (TipController*& controller : guideControllers_) {
        controller = new TipController(this);
    }
    connect(_tabController, &TabController::indexChanged, this,
            &FrequentWordWindowsPage::_tabChangeListener);
}

FrequentWordWindowsPage::~FrequentWordWindowsPage() {
    // No press may reach a page that is going, and the tabs, which use its state and its guide
    // controllers, go while all of it is still there.
    delete pointerRoute_;
    // Children left to QWidget's destructor would go only after the page's own members, while the
    // tabs hold references to the index and pinned values. Destroying a tab also fires the
    // anchor's destroyed handler, which still reads guideControllers_.
    delete frequentTab_;
    delete collectTab_;
}

int FrequentWordWindowsPage::frequentIndexOf(BasicTrainType type) {
    // The enum's number less one is the group index: a type numbered 1 opens group 0. A type
    // numbered 0 gives -1, for which the tab finds no words.
    return static_cast<int>(type) - 1;
}

// Null for an index that is neither tab; scheduleGuide takes null as "no tile to point at" and
// shows nothing.
TipsWidget* FrequentWordWindowsPage::guideAnchor(int tabIndex) const {
    return tabIndex == 0 || tabIndex == 1 ? guideAnchors_[static_cast<size_t>(tabIndex)].data()
                                          : nullptr;
}

QWidget* FrequentWordWindowsPage::buildUI() {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(9));
    panel_ = new DecoratedBox(white);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTabBar());
    // The hint gets a layout of its own, so its place between the tab bar and the tabs is kept and
    // closing it disturbs neither.
    hintHolder_ = new QVBoxLayout;
    hintHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(hintHolder_);
    if (_showWordHint) {
        wordHint_ = _buildWordHint();
        hintHolder_->addWidget(wordHint_);
    }
    const auto firstWord = [this](QWidget* cell, int tab) {
        return _buildFirstWordGuide(cell, tab);
    };
    const TermServices& terms = services_.controls.terms;
    // Each tab has its own group index and pinned flag, so choosing a group or scrolling in one
    // leaves the other as it was. The first-word callback is shared and tells them apart by the
    // tab index.
    frequentTab_ = new FrequentWordTabView(FrequentWordTabRole::frequent(), frequentSelectIndex_,
                                           frequentHeaderPinned_, clock_, terms, firstWord);
    collectTab_ = new FrequentWordTabView(FrequentWordTabRole::collect(), collectSelectIndex_,
                                          collectHeaderPinned_, clock_, terms, firstWord);
    column->addWidget(new TabBarViewWidget(_tabController, {frequentTab_, collectTab_}), 1);
    return panel_;
}

void FrequentWordWindowsPage::layoutFrame() {
    DeskTopBasePageStateFit::layoutFrame();
    // The base class may lay out the frame before buildUI has made the panel. A negative page
    // height is raised to 0, and fractions are rounded: 599.6 becomes 600.
    if (panel_) {
        panel_->setFixedHeight(qMax(0, qRound(pageHeight())));
    }
}

void FrequentWordWindowsPage::initStateAsync() {
    // Neither task is waited for. The tabs pick up the words through the store when they arrive,
    // and the dialog check below uses the user known at this moment.
    services_.tasks.start(UserUtils::updateUserInfo());
    services_.tasks.start(frequentWordStore().refreshTrainWords());
    checkShowTipDialog();
}

QWidget* FrequentWordWindowsPage::buildTabBar() {
    TabBarWidget::Options tabs;
    tabs.tabs = {QStringLiteral("常错字词"), QStringLiteral("收藏字词")};
    // The same controller drives the bar and the tab views, so the labels must stay in the order
    // of the tab indices: 0 for frequent, 1 for collected.
    tabs.controller = _tabController;
    tabs.labelFontSize = 16;
    tabs.unselectedLabelFontSize = 16;
    tabs.labelFontWeight = font_config::kBoldWeight;
    tabs.unselectedLabelFontWeight = font_config::kNormalWeight;
    tabs.labelColor = QColor::fromRgba(KXTheme::kBaseTextColor);
    tabs.unselectedLabelColor = KXTheme::ff203d40With50();
    tabs.indicatorColor = QColor::fromRgba(KXTheme::kAccentColor);
    tabs.indicatorWeight = setWidth(3);
    tabs.indicatorSize = TabBarIndicatorSize::label;
    tabs.tabAlignment = TabAlignment::center;
    tabs.labelPadding = QMarginsF(setWidth(20), 0, setWidth(20), 0);
    tabBar_ = new TabBarWidget(std::move(tabs));
    tabBar_->setFixedHeight(setWidthPx(kTabBarHeight));
    return tabBar_;
}

QWidget* FrequentWordWindowsPage::_buildWordHint() {
    BoxDecoration band;
    band.color = QColor::fromRgba(kHintBand);
    auto* hint = new DecoratedBox(band);
    auto* row = new QHBoxLayout(hint);
    const int side = setWidthPx(24);
    row->setContentsMargins(side, setWidthPx(8), side, setWidthPx(8));
    row->setSpacing(setWidthPx(8));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/dialog/common_ic_inform.png"),
                                 setWidth(kHintIcon), setWidth(kHintIcon)),
                   0, Qt::AlignVCenter);
    CustomText::Options text;
    text.color = KXTheme::ff203d40With75();
    text.softWrap = true;
    row->addWidget(
        new CustomText(QStringLiteral("手机 App 端与电脑端数据相互独立、不互通。电脑端仅保存电脑端"
                                      "的常错字词；手机端仅保存手机端的常错字词。"),
                       font_config::textStyle(font_config::kNormalWeight, 12), text),
        1, Qt::AlignVCenter);
    // The click handler checks a guarded pointer, so a click delivered after the page is gone does
    // nothing.
    QPointer<FrequentWordWindowsPage> self(this);
    wordHintClose_ =
        onCustomClick(new ImageItem(QStringLiteral("assets/image/dialog/common_ic_popupclose.png"),
                                    setWidth(kHintIcon), setWidth(kHintIcon)),
                      [self] {
                          if (self) {
                              self->_dismissWordHint();
                          }
                      });
    row->addWidget(wordHintClose_, 0, Qt::AlignVCenter);
    return hint;
}

void FrequentWordWindowsPage::_dismissWordHint() {
    // The mark is saved first and the band goes only if that worked. After a failure it stays on
    // screen, so the learner can press close again.
    if (const std::optional<QString> error = _wordHintMarker.save()) {
        clog(QStringLiteral("Failed to save frequent word hint dismissal: ") + *error);
        toastUtils().show(QStringLiteral("保存失败，请重试"));
        return;
    }
    _showWordHint = false;
    retireView(wordHint_);
}

void FrequentWordWindowsPage::checkShowTipDialog() {
    const QString userId = UserUtil::user().userId;
    FrequentWordTipShowedUsers seen(sessionStore());
    // Already seen counts the same as seen just now: the guide is released at once, without the
    // dialog.
    if (seen.contains(userId)) {
        setTipDialogSeen();
        return;
    }
    // Stored as the dialog opens, so that a second page opened meanwhile does not show it again.
    if (!seen.claim(userId)) {
        clog(QStringLiteral("checkShowTipDialog: no signed-in user"));
        return;
    }
    QPointer<FrequentWordWindowsPage> self(this);
    showFrequentWordTipDialog([self] {
        if (self) {
            self->setTipDialogSeen();
        }
    });
}

void FrequentWordWindowsPage::setTipDialogSeen() {
    // Set before scheduling, because guideMayShow tests it; the other way round the request would
    // be dropped. Only the current tab is asked, as the other one asks when it is switched to.
    tipDialogSeen_ = true;
    scheduleGuide(_tabController->index());
}

QWidget* FrequentWordWindowsPage::_buildFirstWordGuide(QWidget* cell, int tabIndex) {
    // Once the guide is dismissed, lists built later get their tile back unwrapped.
    if (_wordGuideDismissed || (tabIndex != 0 && tabIndex != 1)) {
        return cell;
    }
    // Every first tile carries the guide while it is not dismissed; it shows only when the
    // explanation was seen and the tile's tab is the current one.
    CustomText::Options white;
    white.color = Qt::white;
    auto* text = new CustomText(QStringLiteral("点击单字查看详情，进行发音训练"),
                                font_config::textStyle(font_config::kNormalWeight, 12), white);
    TipsOptions options;
    options.color = QColor::fromRgba(kGuideFill);
    options.tail = true;
    options.opensOnAnchorTap = false;
    options.contentMargin = QMarginsF(setWidth(10), setWidth(6), setWidth(10), setWidth(6));
    QPointer<FrequentWordWindowsPage> self(this);
    // These two callbacks keep guideShowing_ in step with the bubble; _onGuidePointer relies on it
    // to tell a press under a visible guide from any other press.
    options.onShow = [self] {
        if (self) {
            self->guideShowing_ = true;
        }
    };
    options.onDismiss = [self] {
        if (self) {
            self->guideShowing_ = false;
        }
    };
    auto* anchor = new TipsWidget(cell, text, *guideControllers_[static_cast<size_t>(tabIndex)],
                                  std::move(options));
    guideAnchors_[static_cast<size_t>(tabIndex)] = anchor;
    // A list rebuilt under a shown guide takes its bubble along without a dismissal.
    connect(anchor, &QObject::destroyed, this, [this] {
        // Asked of both controllers instead of simply cleared, since the tile destroyed may belong
        // to one tab while the other tab's bubble is up.
        guideShowing_ = guideControllers_[0]->isShown() || guideControllers_[1]->isShown();
    });
    // The tile may arrive long after the dialog was seen, when the words finish loading or another
    // group is chosen, so each new tile makes its own request.
    scheduleGuide(tabIndex);
    return anchor;
}

bool FrequentWordWindowsPage::guideMayShow(int tabIndex) const {
    return !_wordGuideDismissed && tipDialogSeen_ && _tabController->index() == tabIndex;
}

void FrequentWordWindowsPage::scheduleGuide(int tabIndex) {
    if (!guideMayShow(tabIndex) || guideShowPending_) {
        return;
    }
    // One queued call at a time: several requests within the same pass, such as a new tile and a
    // tab change, do not queue up.
    guideShowPending_ = true;
    // After the current frame, when the tile has its place; dropped with the page.
    QMetaObject::invokeMethod(
        this,
        [this, tabIndex] {
            guideShowPending_ = false;
            // Checked again because by now the tab may have changed, the guide may have been
            // dismissed or the tile may have been destroyed by a rebuild.
            if (guideMayShow(tabIndex) && guideAnchor(tabIndex)) {
                guideControllers_[static_cast<size_t>(tabIndex)]->showTip();
            }
        },
        Qt::QueuedConnection);
}

void FrequentWordWindowsPage::_onGuidePointer() {
    // Presses before the bubble is up must not count, or the guide would be marked as dismissed
    // without having been seen.
    if (!guideShowing_ || _wordGuideDismissed) {
        return;
    }
    for (TipController* controller : guideControllers_) {
        controller->hideTip();
    }
    // Set before saving and whatever the outcome, so guideMayShow refuses from here on. Unlike the
    // hint band, a failed save is only logged and does not bring the guide back on this page.
    _wordGuideDismissed = true;
    _saveWordGuideDismissal();
}

void FrequentWordWindowsPage::_saveWordGuideDismissal() {
    // Dismissed for this visit whatever happens; the next visit shows it again without a mark.
    if (const std::optional<QString> error = _wordGuideMarker.save()) {
        clog(QStringLiteral("Failed to save frequent word guide dismissal: ") + *error);
    }
}

void FrequentWordWindowsPage::_tabChangeListener(int index) {
    // The controller is connected in the constructor, so an index change can come before buildUI
    // has made the tabs.
    if (!frequentTab_) {
        return;
    }
    // The tab left returns to its top, unpinned.
    (index == 1 ? frequentTab_ : collectTab_)->resetToTop();
    // A request for this tab made while the other was current was refused, so it is repeated now
    // that the tab is on show.
    scheduleGuide(index);
}

void registerFrequentWordWindowsPage(std::shared_ptr<const NormalExamServices> services) {
    FrequentWordWindowsPageBuilder::set(
        [services](const FrequentWordWindowsPageArgs& args) -> QWidget* {
            return new FrequentWordWindowsPage(args, *services);
        });
}

/*
 * Runs a fixed-size panel for picking an exam paper, with up to three tabs over a chapter list.
 * The tab position and the region are observed values: changing either refreshes the tip and the
 * list area, and a new region also rebuilds the tabs. Tab taps pass through tapTab(), which may
 * first ask for a region or load its papers; _selectPaperTab() then makes the switch. Loading runs
 * in coroutines handed to the task set, which check after waiting that the panel still exists.
 */
#include "widget/tool_tips/machine_exam_chapter_tool_tips.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/layout_widgets.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/dialog/dialog_region_select.h"
#include "new/model/machine_exam_stores.h"
#include "new/utils/session_services.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/random_source.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/paper_list_view.h"

namespace {

constexpr int kMachineTipsWidth = 273;
constexpr int kMachineTipsHeight = 469;
constexpr int kMachineTipsButtonGap = 18;
constexpr int kMachineTipsListGap = 10;
// The tip's three lines fit the space the leading height leaves them.
constexpr int kMachineTipsFontSize = 11;
// Modes of the list area besides the paper kinds, which are stored as 0 to 2; negative values
// cannot collide with them.
constexpr int kMachineListLoading = -2;
constexpr int kMachineListFailed = -1;

QLabel* machineTipsText(const QString& text, const QString& name, const char* style) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

}  // namespace

MachineExamChapterToolTips::MachineExamChapterToolTips(TaskSet& tasks, std::function<void()> onTap,
                                                       MachineExamPickerSeams seams,
                                                       QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      onTap_(std::move(onTap)),
      seams_(std::move(seams)),
      params_(MachineExamPickerParams::current()),
      regionPaperTip_(sessionStore().getBool(PreferenceKeys::regionPaperTip, true)),
      organisationShown_(bottom_machine_exam_sheet::organisationPapersShown()),
      regionTabShown_(params_.desktopRegion) {
    setFixedSize(kMachineTipsWidth, kMachineTipsHeight);
    const int stored = bottom_machine_exam_sheet::storedPaperType();
    // A stored kind without a tab of its own here opens the default papers.
    const int opening = stored >= 0 && stored <= 2
                            ? std::max(positionOf(static_cast<MachineExamPaperKind>(stored)), 0)
                            : 0;
    // Position and region are set before the observers that rebuild the panel are attached, as the
    // layouts those fill do not exist yet. The direct calls at the end of the constructor do the
    // first build.
    paperTabIndex_.set(opening);
    // The default papers have a tab in all cases; the other two kinds add one apiece when shown.
    tabController_ =
        new TabController(1 + (organisationShown_ ? 1 : 0) + (regionTabShown_ ? 1 : 0), this);
    // Set before the signal is connected, so the opening position is not taken for a tap.
    tabController_->setIndex(opening);
    connect(tabController_, &TabController::indexChanged, this, [this](int position) {
        // selecting_ marks moves made by _selectPaperTab(), which must not come back here as taps.
        if (!selecting_) {
            tapTab(position);
        }
    });
    region_.set(sessionStore().getString(PreferenceKeys::region));
    // The region can also change elsewhere in the session. If it is cleared while the regional tab
    // is open, the panel falls back to the default papers. Position 1 alone would not tell, as
    // without a regional tab it means the organisation's papers.
    regionEvents_ = sessionBus().on<EventSetRegion>(
        [guarded = QPointer<MachineExamChapterToolTips>(this)](const EventSetRegion& event) {
            if (!guarded) {
                return;
            }
            guarded->region_.set(event.region);
            if (event.region.isEmpty() && guarded->regionTabShown_ &&
                guarded->paperTabIndex_.value() == 1) {
                guarded->_selectPaperTab(0);
            }
        });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, kMachineTipsButtonGap);
    column->setSpacing(0);
    // The head gets its fixed height from leadingHeight_, and the list below takes the space that
    // is left.
    head_ = new QWidget;
    auto* headColumn = new QVBoxLayout(head_);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(machineTipsText(QStringLiteral("选择试题"),
                                        QStringLiteral("machineTipsTitle"),
                                        "color: #203D40; font-size: 16px; font-weight: bold;"));
    titleRow->addStretch(1);
    if (regionTabShown_) {
        auto* link = machineTipsText({}, QStringLiteral("machineTipsRegionLink"),
                                     "color: #2BC5D6; font-size: 13px;");
        const auto showRegion = [link](const QString& region) {
            link->setText((region.isEmpty() ? QStringLiteral("选择地区") : region) +
                          QStringLiteral(" ›"));
        };
        // Shown once by hand and then kept in step with the region; an empty region turns the link
        // into a request to choose one.
        showRegion(region_.value());
        region_.ever(link, showRegion);
        regionLink_ = onClick(link, [guarded = QPointer<MachineExamChapterToolTips>(this)] {
            if (guarded) {
                guarded->_selectRegion();
            }
        });
        titleRow->addWidget(regionLink_);
    }
    headColumn->addLayout(titleRow);
    tabLine_ = new QVBoxLayout;
    tabLine_->setContentsMargins(0, 0, 0, 0);
    headColumn->addLayout(tabLine_);
    tipLine_ = new QVBoxLayout;
    tipLine_->setContentsMargins(0, 0, 0, 0);
    headColumn->addLayout(tipLine_);
    headColumn->addStretch(1);
    column->addWidget(head_);
    listLine_ = new QVBoxLayout;
    listLine_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(listLine_, 1);
    column->addSpacing(kMachineTipsListGap);
    column->addWidget(randomPaperButton(
                          [guarded = QPointer<MachineExamChapterToolTips>(this)] {
                              if (guarded) {
                                  guarded->randomPaper();
                              }
                          },
                          true),
                      0, Qt::AlignHCenter);

    leadingHeight_.ever(this, [this](qreal height) { head_->setFixedHeight(qRound(height)); });
    leadingHeight_.set(calcBodyLeadingHeight(opening));
    // Applied directly too, so the first height does not depend on the observer being told.
    head_->setFixedHeight(qRound(leadingHeight_.value()));
    // The region appears in a tab label, the tip and the list, so all three are refreshed; a
    // change of position below leaves the tabs alone.
    region_.ever(this, [this](const QString&) {
        buildTabs();
        showTip();
        showListArea();
    });
    paperTabIndex_.ever(this, [this](int) {
        showTip();
        showListArea();
    });
    MachineExamStore& exam = machineExamStore();
    // showListArea() returns early when its outcome is the same, so store changes that do not
    // matter here leave the list in place.
    examListener_ = exam.addListener(
        [guarded = QPointer<MachineExamChapterToolTips>(this)](const auto&, const auto&) {
            if (guarded) {
                guarded->showListArea();
            }
        });
    buildTabs();
    showTip();
    showListArea();
    // With no default papers in the store, the panel starts the load itself, whichever tab it
    // opens on.
    if (machineExamStore().state().defaultChapterCount == 0) {
        _retryLoadChapterList();
    }
}

// The store can outlive the panel, so the listener is withdrawn here.
MachineExamChapterToolTips::~MachineExamChapterToolTips() {
    machineExamStore().removeListener(examListener_);
}

// With a regional tab the order is default, regional, organisation; without it the organisation's
// papers move up from 2 to 1. Other positions mean the default papers. The labels in buildTabs()
// must keep this order.
MachineExamPaperKind MachineExamChapterToolTips::kindAt(int position) const {
    if (position == 1) {
        return regionTabShown_ ? MachineExamPaperKind::regional
                               : MachineExamPaperKind::organisation;
    }
    return position == 2 ? MachineExamPaperKind::organisation : MachineExamPaperKind::defaultPapers;
}

// The inverse of kindAt(), with -1 for a kind whose tab is not shown.
int MachineExamChapterToolTips::positionOf(MachineExamPaperKind kind) const {
    switch (kind) {
        case MachineExamPaperKind::regional:
            return regionTabShown_ ? 1 : -1;
        case MachineExamPaperKind::organisation:
            return organisationShown_ ? (regionTabShown_ ? 2 : 1) : -1;
        case MachineExamPaperKind::defaultPapers:
            break;
    }
    return 0;
}

// The argument is a tab position, not a paper kind. The base of 66 grows to 106 with the region
// tip and to 120 with the organisation's tip, also when that tab sits at position 1. The cases
// have to match those of showTip(), or the head has the wrong room for its tip.
qreal MachineExamChapterToolTips::calcBodyLeadingHeight(int type) const {
    qreal height = 66;
    if (type == 1 && regionPaperTip_ && regionTabShown_) {
        height += 40;
    }
    if (type == 2 || (type == 1 && !regionTabShown_)) {
        height += 54;
    }
    return height;
}

void MachineExamChapterToolTips::buildTabs() {
    clearLayoutLater(tabLine_);
    QStringList labels = {params_.defaultTabLabel};
    if (regionTabShown_) {
        labels << bottom_machine_exam_sheet::regionTabLabel(region_.value());
    }
    if (organisationShown_) {
        labels << params_.organisationTitle;
    }
    // The new bar shares the old one's controller, so the selected position carries over.
    auto* bar = bottom_machine_exam_sheet::paperTabBar(labels, tabController_);
    bar->setObjectName(QStringLiteral("machineTipsTabs"));
    bar->setFixedHeight(28);
    tabLine_->addWidget(bar);
}

void MachineExamChapterToolTips::showTip() {
    clearLayoutLater(tipLine_);
    // The default papers have no tip, and the regional one depends on a preference read in the
    // constructor.
    const MachineExamPaperKind kind = kindAt(paperTabIndex_.value());
    if (kind == MachineExamPaperKind::regional && regionPaperTip_) {
        tipLine_->addWidget(bottom_machine_exam_sheet::paperTip(
            bottom_machine_exam_sheet::regionTipText(region_.value()), true, kMachineTipsFontSize));
    } else if (kind == MachineExamPaperKind::organisation) {
        tipLine_->addWidget(bottom_machine_exam_sheet::paperTip(params_.organisationTips, false,
                                                                kMachineTipsFontSize));
    }
}

void MachineExamChapterToolTips::showListArea() {
    const MachineExamPaperKind kind = kindAt(paperTabIndex_.value());
    // Loading takes precedence over an empty kind, so a retry shows the spinner instead of the
    // failure. A kind without papers counts as failed; otherwise the kind itself is the mode.
    const int mode = loading_                                           ? kMachineListLoading
                     : bottom_machine_exam_sheet::paperCount(kind) == 0 ? kMachineListFailed
                                                                        : static_cast<int>(kind);
    // Kept empty for other kinds, so a region change does not rebuild a list it has no bearing on.
    const QString region = kind == MachineExamPaperKind::regional ? region_.value() : QString();
    // An unchanged outcome keeps the present list and with it the user's scroll position. Going
    // from one region to another on the regional tab keeps the mode but not the region, so the
    // list is rebuilt.
    if (mode == listMode_ && region == listRegion_) {
        return;
    }
    listMode_ = mode;
    listRegion_ = region;
    // The old list stays a child until it goes, so that it never outlives the panel.
    clearLayoutLater(listLine_);
    auto* area = new QWidget;
    auto* line = new QVBoxLayout(area);
    line->setContentsMargins(0, 0, 0, 0);
    if (mode == kMachineListLoading) {
        auto* spinner = new QProgressBar;
        // A range of 0 to 0 makes the bar a busy indicator without progress.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(80, 4);
        line->addStretch(1);
        line->addWidget(spinner, 0, Qt::AlignHCenter);
        line->addWidget(
            machineTipsText(QStringLiteral("加载试题中..."), QStringLiteral("machineTipsLoading"),
                            "color: #8A9A9C; font-size: 13px;"),
            0, Qt::AlignHCenter);
        line->addStretch(1);
    } else if (mode == kMachineListFailed) {
        line->addStretch(1);
        line->addWidget(
            machineTipsText(QStringLiteral("试题加载失败"), QStringLiteral("machineTipsFailed"),
                            "color: #8A9A9C; font-size: 13px;"),
            0, Qt::AlignHCenter);
        auto* retry =
            machineTipsText(QStringLiteral("重新加载"), QStringLiteral("machineTipsRetry"),
                            "color: #2BC5D6; font-size: 13px; border: 1px solid #2BC5D6;"
                            " border-radius: 12px; padding: 2px 12px;");
        line->addWidget(onClick(retry,
                                [guarded = QPointer<MachineExamChapterToolTips>(this)] {
                                    if (guarded) {
                                        guarded->_retryLoadChapterList();
                                    }
                                }),
                        0, Qt::AlignHCenter);
        line->addStretch(1);
    } else {
        bottom_machine_exam_sheet::ChapterListOptions options;
        options.animateInitialScroll = false;
        options.isDuXue = kind == MachineExamPaperKind::organisation;
        options.region = region;
        // Copied and not moved, since later lists and randomPaper() need the callback too.
        options.onTap = onTap_;
        line->addWidget(
            bottom_machine_exam_sheet::machineExamChapterList(tasks_, std::move(options)));
    }
    listLine_->addWidget(area);
}

// Besides switching the list area, the flag locks out _selectRegion() and _retryLoadChapterList()
// until it is lowered.
void MachineExamChapterToolTips::setLoading(bool loading) {
    loading_ = loading;
    showListArea();
}

// Moves the tab controller, the position and the head's height together. selecting_ is raised
// around the controller alone, since its signal arrives during setIndex() and would lead back into
// tapTab().
void MachineExamChapterToolTips::_selectPaperTab(int position) {
    selecting_ = true;
    tabController_->setIndex(position);
    selecting_ = false;
    paperTabIndex_.set(position);
    leadingHeight_.set(calcBodyLeadingHeight(position));
}

void MachineExamChapterToolTips::tapTab(int position) {
    // The controller has already moved when a tap arrives here, while paperTabIndex_ still holds
    // the previous position.
    if (position == 1 && regionTabShown_) {
        // Without a region there is nothing to list, so the controller is put back on the previous
        // tab before the user is asked for one.
        if (region_.value().isEmpty()) {
            _selectPaperTab(paperTabIndex_.value());
            _selectRegion();
            return;
        }
        const MachineExamModel& exam = machineExamStore().state();
        // A nonzero count is not enough, as the cached papers may belong to another region: 12
        // chapters of one still lead to a load when region_ names another.
        if (exam.regionChapterCount == 0 || exam.cachedRegion != region_.value()) {
            tasks_.start(reloadRegionTab(position));
            return;
        }
    }
    _selectPaperTab(position);
}

// Loads the current region's papers and switches the tab afterwards. The guarded pointer is taken
// before the wait, because no member may be touched afterwards if the panel has gone.
QCoro::Task<void> MachineExamChapterToolTips::reloadRegionTab(int position) {
    QPointer<MachineExamChapterToolTips> self(this);
    const QString region = region_.value();
    setLoading(true);
    MachineExamInitOptions options;
    options.onlyLoadRegionList = true;
    options.noNeedLoad = true;
    co_await bottom_machine_exam_sheet::loadRegionPapers(region, options);
    if (!self) {
        co_return;
    }
    // The switch happens even if the load brought no papers; the list area then shows its failure
    // text and the retry link.
    setLoading(false);
    _selectPaperTab(position);
}

void MachineExamChapterToolTips::_selectRegion() {
    if (loading_ || !regionTabShown_) {
        return;
    }
    tasks_.start(selectRegion());
}

QCoro::Task<void> MachineExamChapterToolTips::selectRegion() {
    QPointer<MachineExamChapterToolTips> self(this);
    QFuture<QVariant> asked = seams_.askRegion
                                  ? seams_.askRegion()
                                  : DialogUtil::showDialogWidget(new DialogRegionSelect(tasks_));
    const QVariant answer = co_await asked;
    const QString name = answer.toString();
    // An empty answer leaves region and tab as they were and loads nothing.
    if (!self || name.isEmpty()) {
        co_return;
    }
    setLoading(true);
    QString failure;
    try {
        MachineExamInitOptions options;
        options.onlyLoadRegionList = true;
        options.noNeedLoad = true;
        co_await bottom_machine_exam_sheet::loadRegionPapers(name, options);
        if (!self) {
            co_return;
        }
        MachineExamStore& exam = machineExamStore();
        // A load that ends without throwing can still leave the store with another region or no
        // papers. Throwing here sends that case down the same path as a failed load.
        if (exam.state().cachedRegion != name || exam.state().regionChapterCount == 0) {
            throw std::runtime_error("No papers loaded for the selected region");
        }
        // The kind is stored only once the region has papers.
        sessionStore().putInt(PreferenceKeys::paperType, 1);
        // Builds the id of the region's first chapter: a pinyin of "hubei" gives "hubei-1".
        const QString first = common_utils::getProvincePinyin(name) + QStringLiteral("-1");
        co_await exam.changeRegionChapter(first);
        if (!self) {
            co_return;
        }
        // Set after the load and the chapter change have succeeded, so a failure before this
        // leaves the panel on its old region. The spinner stays until loading_ is lowered at the
        // end.
        region_.set(name);
        _selectPaperTab(1);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Done without checking self, so the user learns of the failure even when the panel has closed
    // meanwhile.
    if (!failure.isEmpty()) {
        clog(QStringLiteral("MachineExamChapterToolTips region change failed: ") + failure);
        toastUtils().show(QStringLiteral("地区试卷加载失败，请重试"));
    }
    if (self) {
        setLoading(false);
    }
}

void MachineExamChapterToolTips::_retryLoadChapterList() {
    // The constructor and the retry link both come through here; a load under way is left to
    // finish.
    if (loading_) {
        return;
    }
    tasks_.start(retryLoadChapterList());
}

QCoro::Task<void> MachineExamChapterToolTips::retryLoadChapterList() {
    QPointer<MachineExamChapterToolTips> self(this);
    setLoading(true);
    try {
        co_await machineExamStore().reloadChapterListIfEmpty();
    } catch (const std::exception& error) {
        // Logging is enough: once loading ends with no papers, the list area turns to its failure
        // view by itself.
        clog(QStringLiteral("reloadChapterListIfEmpty failed: ") + QString::fromUtf8(error.what()));
    }
    if (self) {
        setLoading(false);
    }
}

// Draws from the tab in paperTabIndex_, which during a tapped region load is still the previous
// one. onTap_ runs only when the helper reports true.
void MachineExamChapterToolTips::randomPaper() {
    const MachineExamPaperKind kind = kindAt(paperTabIndex_.value());
    const RandomSource& random = seams_.random ? *seams_.random : RandomSource::system();
    const QString region = kind == MachineExamPaperKind::regional ? region_.value() : QString();
    if (bottom_machine_exam_sheet::randomPaper(tasks_, kind, region, random) && onTap_) {
        onTap_();
    }
}

/*
 * Lets the member pick an exam paper from the default, regional or organisation papers, by hand or
 * at random. The free functions hold the rules for keys, titles, counts and opening rows, and read
 * the exam store afresh on each call. The sheet state keeps the tab, the region and the leading
 * height as observable values, from which the tabs, tip, chip and body are refreshed. A choice
 * ends in choosePaper, which marks it, starts the change on the caller's task set and remembers
 * the kind. That task set must outlive the lists.
 */
#include "widget/bottom_sheet/bottom_machine_exam_sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QCoroFuture>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/layout_widgets.h"
#include "new/dialog/dialog_region_select.h"
#include "new/model/machine_exam_stores.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/lock_service.h"
#include "utils/random_source.h"
#include "widget/bottom_sheet/paper_list_view.h"

namespace {

using Json = nlohmann::ordered_json;

// The sheet's share of the window height: 800 gives 704.
constexpr qreal kMachineSheetScreenShare = 0.88;

bool machinePickerSwitchOn(const JsonMap& parameter) {
    const Json& map = parameter.json();
    const auto found = map.find("isOpen");
    // Only a number equal to 1 switches it on; a missing member, true or the text "1" counts as
    // off.
    return found != map.end() && found->is_number() && found->get<double>() == 1;
}

// A member shown as its text: a text as it is, any other value in its JSON form.
QString machinePickerText(const JsonMap& parameter, const char* key) {
    const Json& map = parameter.json();
    const auto found = map.find(key);
    // A JSON null gives an empty text like a missing member, not the word "null".
    if (found == map.end() || found->is_null()) {
        return {};
    }
    return found->is_string() ? QString::fromStdString(found->get<std::string>())
                              : QString::fromStdString(found->dump());
}

const MachineExamModel& machineExamState() {
    return machineExamStore().state();
}

// A paper change started from a picker: it runs on by itself; its failure is logged.
QCoro::Task<void> machinePickerChange(QCoro::Task<void> change, QString what) {
    try {
        // The task and its label are taken by value, so both live in this coroutine's frame until
        // the change ends. The catch keeps a failure from leaving the coroutine.
        co_await std::move(change);
    } catch (const std::exception& error) {
        clog(what + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace

MachineExamPickerParams MachineExamPickerParams::current() {
    ServiceLocator& locator = getIt();
    // Until the remote parameters are registered the picker works with the default values of the
    // struct.
    if (!locator.isRegistered<OnlineParamModel>()) {
        return {};
    }
    const OnlineParamModel& remote = locator.get<OnlineParamModel>();
    MachineExamPickerParams params;
    params.mobileRegion = machinePickerSwitchOn(remote.regionParam);
    params.desktopRegion = machinePickerSwitchOn(remote.windowsRegionParam);
    params.regionListTitle = machinePickerText(remote.regionParam, "listTitle");
    params.organisationTitle = machinePickerText(remote.organizationParam, "title");
    params.organisationTips = machinePickerText(remote.organizationParam, "tips");
    params.banner = remote.publicity_banner_4.value_or(QString());
    params.defaultTabLabel = remote.machine_exam_chapter_name;
    return params;
}

namespace bottom_machine_exam_sheet {

QString regionTabLabel(const QString& region) {
    return region.isEmpty() ? QStringLiteral("区域卷") : region + QStringLiteral("卷");
}

QString regionTipText(const QString& region) {
    if (region.isEmpty()) {
        return QStringLiteral(
            "针对不同地区定制专属试卷，针对性进行练习，高效提高，选择地区后智能提供"
            "对应试卷。");
    }
    return QStringLiteral("针对") + region +
           QStringLiteral("考生定制专属试卷，考前精选，高效提升，") + region +
           QStringLiteral("区域易错考试内容针对性练习");
}

QWidget* paperTip(const QString& text, bool regional, int fontSize) {
    auto* tip = new QWidget;
    auto* column = new QVBoxLayout(tip);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (regional) {
        column->addWidget(
            new ImageItem(QStringLiteral("assets/image/areaPaper/common_img_explain.png"), 12, 6),
            0, Qt::AlignHCenter);
    }
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("machineExamPaperTipBox"));
    // The selector names the box because QLabel is a QFrame too; a plain QFrame rule would also
    // style the label inside.
    box->setStyleSheet(QStringLiteral(
        "QFrame#machineExamPaperTipBox { background: #F2FBFC; border-radius: 6px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);
    if (regional) {
        row->addWidget(
            new ImageItem(QStringLiteral("assets/image/areaPaper/test_ic_regionpaper.png"), 16, 16),
            0, Qt::AlignTop);
    }
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("machineExamPaperTip"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #5B7275; font-size: %1px;").arg(fontSize));
    row->addWidget(label, 1);
    column->addWidget(box);
    return tip;
}

TabBarWidget* paperTabBar(const QStringList& labels, TabController* controller) {
    TabBarWidget::Options options;
    options.tabs = labels;
    options.controller = controller;
    // fromRgb takes the colour as opaque, while fromRgba reads the top byte as alpha: 0x80 is 128
    // of 255, about half.
    options.labelColor = QColor::fromRgb(0x203D40);
    options.unselectedLabelColor = QColor::fromRgba(0x80203D40);
    options.indicatorColor = QColor::fromRgb(0x2BC5D6);
    options.labelPadding = QMarginsF(4, 0, 4, 0);
    return new TabBarWidget(options);
}

QCoro::Task<void> loadRegionPapers(QString region, MachineExamInitOptions options) {
    co_await machineExamStores().selectRegionalPapers(region);
    // A named local lives in the coroutine frame for the whole await. The regional papers are
    // selected before this, so initData starts from the new region.
    std::optional<QString> named = region;
    co_await machineExamStore().initData(named, options);
}

bool organisationPapersShown() {
    // Both must hold: there is at least one such paper and the user belongs to an organisation.
    return machineExamState().duXueChapterCount >= 1 && UserUtil::user().duxueUserOrg >= 1;
}

int defaultPaperType() {
    return organisationPapersShown() ? 2 : 0;
}

int storedPaperType() {
    // The number is also the mobile tab's position: 0 default, 1 regional, 2 organisation.
    // choosePaper stores the enum's own value under the same key, so the enum, kindAt and
    // defaultPaperType must agree.
    return static_cast<int>(sessionStore().getInt(PreferenceKeys::paperType, defaultPaperType()));
}

int paperCount(MachineExamPaperKind kind) {
    const MachineExamModel& state = machineExamState();
    switch (kind) {
        case MachineExamPaperKind::organisation:
            return state.duXueChapterCount;
        case MachineExamPaperKind::regional:
            return state.regionChapterCount;
        case MachineExamPaperKind::defaultPapers:
            break;
    }
    // The default papers leave the switch and end here, and so would a value outside the enum.
    return state.defaultChapterCount;
}

QString paperKey(MachineExamPaperKind kind, int index, const QString& region) {
    // The key ties a paper to its score records. Index 0 gives "0" for the organisation, the
    // region's pinyin and "-1" for a region, and "100" for the default papers. The offset of 100
    // keeps default keys apart from organisation keys as long as there are no more than 100 of the
    // latter.
    switch (kind) {
        case MachineExamPaperKind::organisation:
            return QString::number(index);
        case MachineExamPaperKind::regional:
            return common_utils::getProvincePinyin(region) + u'-' + QString::number(index + 1);
        case MachineExamPaperKind::defaultPapers:
            break;
    }
    return QString::number(index + 100);
}

QString paperTitle(MachineExamPaperKind kind, int index, const QString& region) {
    // Titles count from 1 while indexes count from 0.
    const QString numeral = common_utils::numberToChinese(index + 1);
    switch (kind) {
        case MachineExamPaperKind::organisation: {
            const QStringList& titles = machineExamState().titleRegion;
            // A paper the title list does not reach is named like a default one.
            return index < titles.size() ? titles[index] : QStringLiteral("vu试题") + numeral;
        }
        case MachineExamPaperKind::regional:
            return region + u'·' + MachineExamPickerParams::current().regionListTitle + numeral;
        case MachineExamPaperKind::defaultPapers:
            break;
    }
    return QStringLiteral("vu试题") + numeral;
}

int initialRow(MachineExamPaperKind kind, const QString& region) {
    const int count = paperCount(kind);
    // With no rows there is nothing to scroll to, and std::clamp below needs an upper bound that
    // is not under 0.
    if (count < 1) {
        return -1;
    }
    const MachineExamModel& state = machineExamState();
    int row = 0;
    if (kind == MachineExamPaperKind::organisation) {
        // The stored index belongs to the organisation list only while such a paper is current;
        // otherwise the list opens at the top.
        row = state.isDuXuePaper ? state.currentChapterIndex : 0;
    } else if (kind == MachineExamPaperKind::regional) {
        const QString& key = state.regionTestIndex;
        const QStringList parts = key.split(u'-');
        // Only a key of this very region, with exactly one dash, is used; one from another region
        // leaves row 0.
        if (!key.isEmpty() && key.startsWith(common_utils::getProvincePinyin(region)) &&
            parts.size() == 2) {
            bool numeric = false;
            const int number = parts[1].toInt(&numeric);
            // Keys count from 1: a number of 3 gives row 2, and a part that is not a number is
            // taken as 1, hence row 0.
            row = (numeric ? number : 1) - 1;
        }
    } else if (!state.isDuXuePaper && state.currentChapterIndex <= state.defaultChapterCount) {
        row = state.currentChapterIndex;
    }
    // The stored index may lie outside the present list: with 5 papers, 5 becomes 4 and -1 becomes
    // 0.
    return std::clamp(row, 0, count - 1);
}

void choosePaper(TaskSet& tasks, MachineExamPaperKind kind, int index, const QString& region) {
    MachineExamStore& exam = machineExamStore();
    switch (kind) {
        case MachineExamPaperKind::organisation:
            // Marked before the change starts, so the mark does not wait for the paper to load.
            exam.markChosenChapter(index);
            tasks.start(machinePickerChange(exam.changeDuXUeChapter(index),
                                            QStringLiteral("changeDuXUeChapter")));
            break;
        case MachineExamPaperKind::regional: {
            // The mark and the change get the same key, which is also the one the rows compare
            // with to show the current paper.
            const QString key = paperKey(kind, index, region);
            exam.markChosenRegionChapter(key);
            tasks.start(machinePickerChange(exam.changeRegionChapter(key),
                                            QStringLiteral("changeRegionChapter")));
            break;
        }
        case MachineExamPaperKind::defaultPapers:
            exam.markChosenChapter(index);
            tasks.start(
                machinePickerChange(exam.changeChapter(index), QStringLiteral("changeChapter")));
            break;
    }
    // The kind is stored and the lock released without waiting for the started change, so a later
    // failure of it does not undo them.
    sessionStore().putInt(PreferenceKeys::paperType, static_cast<int>(kind));
    LockService(sessionStore()).unlock();
}

bool randomPaper(TaskSet& tasks, MachineExamPaperKind kind, const QString& region,
                 const RandomSource& random) {
    const int count = paperCount(kind);
    // The caller learns from false that there was nothing to draw from and that nothing was
    // changed.
    if (count == 0) {
        return false;
    }
    // A draw of 0.73 with 5 papers gives floor(3.65) = 3. The bound covers a source that returns
    // 1.0, which would otherwise give 5, one past the last row.
    const int drawn =
        std::min(static_cast<int>(std::floor(random.nextDouble() * count)), count - 1);
    choosePaper(tasks, kind, drawn, region);
    return true;
}

PaperListView* machineExamChapterList(TaskSet& tasks, ChapterListOptions options) {
    // The organisation flag wins over a region; a region alone means regional papers, and neither
    // means the default ones.
    const MachineExamPaperKind kind = options.isDuXue ? MachineExamPaperKind::organisation
                                      : !options.region.isEmpty()
                                          ? MachineExamPaperKind::regional
                                          : MachineExamPaperKind::defaultPapers;
    const QString region = options.region;
    PaperListView::Source source;
    // Captures only the kind and the region, so each call reads the papers, scores and current
    // choice as they stand then.
    source.rows = [kind, region] {
        const MachineExamModel& state = machineExamState();
        const std::vector<AiPaper>& records = *machineExamRecordStore().state().machineResultList;
        // The averages are looked up by paperKey below, so a change to the key format also loses
        // the scores of stored records. The flag tells the calculation whether organisation papers
        // are wanted.
        const auto averages = AiPaperUtils::calculateAverageScores(
            records, kind == MachineExamPaperKind::organisation);
        std::vector<PaperRowLook> rows;
        const int count = paperCount(kind);
        for (int i = 0; i < count; ++i) {
            const QString key = paperKey(kind, i, region);
            PaperRowLook row;
            row.title = paperTitle(kind, i, region);
            row.score = paperScoreText(averages, key);
            // The index alone is ambiguous, as the default and organisation lists both start at 0;
            // isDuXuePaper tells them apart. Regional papers compare the whole key, which also
            // carries the region.
            row.current =
                kind == MachineExamPaperKind::regional
                    ? state.regionTestIndex == key
                    : state.currentChapterIndex == i &&
                          state.isDuXuePaper == (kind == MachineExamPaperKind::organisation);
            rows.push_back(std::move(row));
        }
        return rows;
    };
    // The task set is held by reference and used at a later tap, so it has to live longer than the
    // list.
    source.choose = [&tasks, kind, region](int index) { choosePaper(tasks, kind, index, region); };
    source.onTap = std::move(options.onTap);
    source.initialRow = [kind, region] { return initialRow(kind, region); };
    source.animateInitialScroll = options.animateInitialScroll;
    auto* list = new PaperListView(std::move(source));
    // The rows draw on both stores, the exam for titles and the current paper and the records for
    // scores, so the list follows each of them.
    list->follow(machineExamStore());
    list->follow(machineExamRecordStore());
    return list;
}

}  // namespace bottom_machine_exam_sheet

// ---- the mobile sheet ----

MachineExamSheetState::MachineExamSheetState(TaskSet& tasks, MachineExamPickerSeams seams,
                                             QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      seams_(std::move(seams)),
      params_(MachineExamPickerParams::current()),
      regionPaperTip_(sessionStore().getBool(PreferenceKeys::regionPaperTip, true)),
      organisationShown_(bottom_machine_exam_sheet::organisationPapersShown()),
      scoreTabController_(nullptr),
      region_(sessionStore().getString(PreferenceKeys::region)) {
    int opening = bottom_machine_exam_sheet::storedPaperType();
    // A stored kind whose tab is not offered opens the default papers.
    if (opening < 0 || opening > 2 || (opening == 2 && !organisationShown_)) {
        opening = 0;
    }
    // The tab count must match the labels made in buildTabs. Both go by organisationShown_, read
    // once on construction, so the tabs stay consistent if the store changes while the sheet is
    // open.
    scoreTabController_ = new TabController(organisationShown_ ? 3 : 2, this);
    scoreTabController_->setIndex(opening);
    tabPosition_.set(opening);
    leadingHeight_.set(SizeExtension::setWidth(calcBodyLeadingHeight(opening)));
    // Connected only after the opening index is set; earlier, that index would arrive as a tap and
    // start a load.
    connect(scoreTabController_, &TabController::indexChanged, this,
            [this](int position) { onTabIndex(position); });
    // Takes over a region that is set elsewhere in the session; the guard covers an event that
    // arrives after this widget is gone.
    regionEvents_ = sessionBus().on<EventSetRegion>(
        [guarded = QPointer<MachineExamSheetState>(this)](const EventSetRegion& event) {
            if (guarded) {
                guarded->region_.set(event.region);
            }
        });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    if (!params_.banner.isEmpty()) {
        auto* banner = new ImageItem(params_.banner, SizeExtension::setWidth(328),
                                     SizeExtension::setWidth(32));
        banner->setObjectName(QStringLiteral("machineExamBanner"));
        column->addWidget(banner, 0, Qt::AlignHCenter);
    }
    auto* tabs = new QWidget;
    auto* tabLine = new QVBoxLayout(tabs);
    tabLine->setContentsMargins(0, 0, 0, 0);
    const auto buildTabs = [this, tabLine] {
        clearLayoutLater(tabLine);
        QStringList labels = {QStringLiteral("25新纲考题"),
                              bottom_machine_exam_sheet::regionTabLabel(region_.value())};
        if (organisationShown_) {
            labels << params_.organisationTitle;
        }
        auto* bar = bottom_machine_exam_sheet::paperTabBar(labels, scoreTabController_);
        bar->setObjectName(QStringLiteral("machineExamTabs"));
        bar->setFixedHeight(qRound(SizeExtension::setWidth(40)));
        tabLine->addWidget(bar);
    };
    buildTabs();
    // The bar is hidden, not left out, so the controller and the rebuild on a region change work
    // the same with the switch off.
    tabs->setVisible(params_.mobileRegion);
    column->addWidget(tabs);
    tip_ = new QWidget;
    auto* tipLine = new QVBoxLayout(tip_);
    tipLine->setContentsMargins(0, 4, 0, 4);
    column->addWidget(tip_);
    column->addStretch(1);
    // The region appears in the tab's label and in the tip's text, so both are made again.
    region_.ever(this, [buildTabs, this](const QString&) {
        buildTabs();
        showTip();
    });
    showTip();
}

MachineExamPaperKind MachineExamSheetState::kindAt(int position) const {
    return position == 1   ? MachineExamPaperKind::regional
           : position == 2 ? MachineExamPaperKind::organisation
                           : MachineExamPaperKind::defaultPapers;
}

// Returns design units, which the callers scale. With a banner, tabs and the regional tip it is 9
// + 40 + 40 + 56 = 145; on the organisation tab the last part is 46, giving 135. The parts mirror
// what the constructor and showTip lay out, so a change there needs one here.
qreal MachineExamSheetState::calcBodyLeadingHeight(int type) const {
    qreal height = 9;
    if (!params_.banner.isEmpty()) {
        height += 40;
    }
    if (params_.mobileRegion) {
        height += 40;
    }
    if (type == 1 && regionPaperTip_) {
        height += 56;
    }
    if (type == 2) {
        height += 46;
    }
    return height;
}

void MachineExamSheetState::showTip() {
    // The cast relies on the constructor giving tip_ a QVBoxLayout.
    auto* line = static_cast<QVBoxLayout*>(tip_->layout());
    clearLayoutLater(line);
    // Reads the stored position, so tabPosition_ must be updated before this is called. The
    // default papers leave the line empty.
    const int position = tabPosition_.value();
    if (position == 1 && regionPaperTip_) {
        line->addWidget(bottom_machine_exam_sheet::paperTip(
            bottom_machine_exam_sheet::regionTipText(region_.value()), true, 12));
    } else if (position == 2) {
        line->addWidget(bottom_machine_exam_sheet::paperTip(params_.organisationTips, false, 12));
    }
}

QWidget* MachineExamSheetState::buildHeadLeading() {
    if (!params_.mobileRegion) {
        return nullptr;
    }
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("machineExamRegionChipBox"));
    chip->setStyleSheet(QStringLiteral(
        "QFrame#machineExamRegionChipBox { border: 1px solid #C9D3D4; border-radius: 10px; }"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(6, 2, 8, 2);
    row->setSpacing(3);
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/areaPaper/testchange_ic_region.png"), 14, 14));
    auto* text = new QLabel;
    text->setObjectName(QStringLiteral("machineExamRegionChip"));
    text->setStyleSheet(QStringLiteral("color: #203D40;"));
    row->addWidget(text);
    const auto showRegion = [text](const QString& region) {
        text->setText(region.isEmpty() ? QStringLiteral("选择地区")
                                       : common_utils::getProvinceFullName(region));
    };
    showRegion(region_.value());
    // Tied to the label rather than to this widget, because the chip is placed in the sheet's head
    // and not in this widget's layout.
    region_.ever(text, showRegion);
    return onClick(chip, [guarded = QPointer<MachineExamSheetState>(this)] {
        if (guarded) {
            guarded->tapRegionChip();
        }
    });
}

QWidget* MachineExamSheetState::buildBody() {
    const MachineExamPaperKind kind = kindAt(tabPosition_.value());
    bottom_machine_exam_sheet::ChapterListOptions options;
    options.isDuXue = kind == MachineExamPaperKind::organisation;
    // The region is passed only for the regional tab: on the default tab a non-empty region would
    // turn the list into a regional one.
    if (kind == MachineExamPaperKind::regional) {
        options.region = region_.value();
    }
    return paperSheetBody(
        bottom_machine_exam_sheet::machineExamChapterList(tasks_, std::move(options)),
        [guarded = QPointer<MachineExamSheetState>(this)] {
            if (guarded) {
                guarded->randomPaper();
            }
        });
}

void MachineExamSheetState::onTabIndex(int position) {
    // setIndex emits the same signal as a tap; the flag marks the moves made by code so that they
    // are not handled as taps.
    if (!movingTabBack_) {
        tapTab(position);
    }
}

void MachineExamSheetState::tapTab(int position) {
    if (position == 1 && region_.value().isEmpty()) {
        // By now the controller is already on the regional tab, which has nothing to show without
        // a region. It is put back to the open tab, for example from 1 to 0, and the region is
        // asked for instead.
        movingTabBack_ = true;
        scoreTabController_->setIndex(tabPosition_.value());
        movingTabBack_ = false;
        tasks_.start(changeRegion(false));
        return;
    }
    tasks_.start(openTab(position));
}

QCoro::Task<void> MachineExamSheetState::openTab(int position) {
    QPointer<MachineExamSheetState> self(this);
    if (position == 1) {
        MachineExamInitOptions options;
        // Only the region's list is loaded, so looking at the tab does not make the exam pick
        // another paper.
        options.onlyLoadRegionList = true;
        co_await bottom_machine_exam_sheet::loadRegionPapers(region_.value(), options);
        // The sheet can be closed during the load, after which no member may be touched.
        if (!self) {
            co_return;
        }
    }
    movingTabBack_ = true;
    // After a tap the controller is usually here already; the flag keeps a real move from starting
    // openTab again.
    scoreTabController_->setIndex(position);
    movingTabBack_ = false;
    // Set after the load, so the body that is rebuilt on this change finds the region's papers,
    // and before showTip, which reads it.
    tabPosition_.set(position);
    leadingHeight_.set(SizeExtension::setWidth(calcBodyLeadingHeight(position)));
    showTip();
}

QFuture<QVariant> MachineExamSheetState::askRegion() {
    // A given seam replaces the dialog and must deliver the region's name in its QVariant.
    if (seams_.askRegion) {
        return seams_.askRegion();
    }
    return DialogUtil::showDialogBottom(new DialogRegionSelect(tasks_));
}

void MachineExamSheetState::tapRegionChip() {
    tasks_.start(changeRegion(true));
}

QCoro::Task<void> MachineExamSheetState::changeRegion(bool fromChip) {
    QPointer<MachineExamSheetState> self(this);
    QFuture<QVariant> asked = askRegion();
    const QVariant answer = co_await asked;
    const QString name = answer.toString();
    // An answer without a name, such as an empty QVariant from a dialog closed without a choice,
    // leaves the region and the papers as they are.
    if (!self || name.isEmpty()) {
        co_return;
    }
    MachineExamInitOptions options;
    options.onlyLoadRegionList = true;
    // Only the chip unlocks and may change the current paper. From the chip with a region already
    // set, onlyLoadRegionList becomes false; from the chip without one, or from the tab, it stays
    // true.
    if (fromChip) {
        LockService(sessionStore()).unlock();
        // With a region set before, the exam picks its paper anew.
        options.onlyLoadRegionList = region_.value().isEmpty();
    }
    co_await bottom_machine_exam_sheet::loadRegionPapers(name, options);
    if (self) {
        // Set once the papers are loaded, because its observers rebuild the tabs, tip, chip and
        // body at once.
        region_.set(name);
    }
}

void MachineExamSheetState::randomPaper() {
    const MachineExamPaperKind kind = kindAt(tabPosition_.value());
    // A source from the seams makes the draw predictable; otherwise the system's is used.
    const RandomSource& random = seams_.random ? *seams_.random : RandomSource::system();
    bottom_machine_exam_sheet::randomPaper(
        tasks_, kind, kind == MachineExamPaperKind::regional ? region_.value() : QString(), random);
}

QFuture<void> showMachineExamBottomSheet(TaskSet& tasks, QWidget* context,
                                         MachineExamPickerSeams seams) {
    auto* state = new MachineExamSheetState(tasks, std::move(seams));
    // The builder below can run again after the sheet has taken the widget down, so it holds a
    // guarded pointer instead of `state`.
    QPointer<MachineExamSheetState> guarded(state);
    BottomModalSheetOptions options;
    options.headTitle = QStringLiteral("选择试题");
    options.headLeading = state->buildHeadLeading();
    options.bodyLeading = state;
    // Points into `state`, so the sheet may read it only while that widget exists.
    options.bodyLeadingHeightListenable = &state->leadingHeight();
    const QWidget* window = context ? context->window() : nullptr;
    // Without a context the height comes out as 0.
    options.height = kMachineSheetScreenShare * (window ? window->height() : 0);
    options.enableDrag = true;
    return showBottomModalSheet(
        context,
        [guarded](QWidget*, const SheetStateSetter& setState) -> QWidget* {
            if (!guarded) {
                // The sheet expects a widget from each call, so an empty one stands in once the
                // state is gone.
                return new QWidget;
            }
            QWidget* body = guarded->buildBody();
            // The body follows the tab and the region.
            guarded->tabPosition().ever(body, [setState](int) { setState({}); });
            // Both observers are tied to `body`, so they go with it and do not pile up over
            // rebuilds. The empty setter is enough because the value has already changed and only
            // the rebuild is needed.
            guarded->region().ever(body, [setState](const QString&) { setState({}); });
            return body;
        },
        std::move(options));
}

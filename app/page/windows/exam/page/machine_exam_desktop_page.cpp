/*
 * Draws the current mock-exam paper from the global exam provider's state and turns presses into
 * provider calls or new pages. The constructor registers a provider listener and a region
 * subscription and queues loadFirstPaper(); buildUI() makes the fixed frame, and rebuild() or
 * onExamChanged() then fill in the name, paper, load panel and action bar from the provider's
 * current state. The page itself keeps just view flags: the hint strip, the frequent-wrong
 * section, the first load and back-to-top. The views are held in QPointers, since they can be
 * replaced or deleted while a callback or a coroutine is still pending.
 */
#include "page/windows/exam/page/machine_exam_desktop_page.h"

#include <exception>
#include <utility>

#include <QDir>
#include <QEasingCurve>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/area_paper/area_paper_provider.h"
#include "page/exam/machine_exam/machine_exam_page.h"
#include "page/exam/machine_exam/machine_exam_page_actions.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "page/windows/exam/page/chapter_practice_desk_top_page_builder.h"
#include "page/windows/exam/widget/paper_view_action_bar.h"
#include "page/windows/exam/widget/paper_view_sections.h"
#include "page/windows/exam/widget/paper_view_test_preview.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/test/test_engine_utils.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/dialog/test_music_io_dialog.h"
#include "widget/text/custom_text.h"
#include "widget/tool_tips/machine_exam_chapter_tool_tips.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// A currentChapterIndex equal to this marks a regional paper; practiceTarget() then passes the
// region on.
constexpr int kPaperViewRegionalIndex = 2000;
// Added to a default paper's index for the exam room and for the comparison with the task's paper,
// so index 4 becomes 104.
constexpr int kPaperViewDefaultOffset = 100;
// Distance from the bottom, before setWidth() scales it, at which back-to-top comes on.
constexpr qreal kPaperViewNearEnd = 100;
constexpr int kPaperViewScrollTopMs = 300;
constexpr QRgb kPaperViewPageAccent = 0xFF2BC5D6;
constexpr QRgb kPaperViewPageText = 0xFF203D40;
constexpr QRgb kPaperViewHintGround = 0xFFE9F9FB;
constexpr QRgb kPaperViewPillGround = 0xFFF2F5F6;
// The file's existence is the whole record that the hint was closed. Under another name the strip
// would come back for users who have already closed it.
const QString kPaperViewHintMarkerName = QStringLiteral("machine_exam_preview_hint.dismissed");

// The paper number after the "-" of a regional key, 1 when it is not a number.
int paperViewRegionalNumber(const QString& number) {
    bool numeric = false;
    const int value = number.toInt(&numeric);
    return numeric ? value : 1;
}

// The rounded pill with the paper name and the outlined "更换" with its fold icon.
QWidget* paperViewPill(QWidget* name) {
    // The name widget is passed in so that the caller can keep a pointer to it and change its text
    // later; the row's layout makes it a child of the pill.
    BoxDecoration look;
    look.color = QColor::fromRgba(kPaperViewPillGround);
    look.borderRadius = BorderRadius::circular(setWidth(18));
    auto* pill = new DecoratedBox(look);
    pill->setFixedHeight(setWidthPx(36));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(setWidthPx(18), 0, setWidthPx(8), 0);
    row->setSpacing(setWidthPx(10));
    row->addWidget(name, 0, Qt::AlignVCenter);
    BoxDecoration outline;
    outline.borderColor = QColor::fromRgba(kPaperViewPageAccent);
    outline.borderWidth = 1;
    outline.borderRadius = BorderRadius::circular(setWidth(12));
    auto* change = new DecoratedBox(outline);
    change->setFixedHeight(setWidthPx(24));
    auto* changeRow = new QHBoxLayout(change);
    changeRow->setContentsMargins(setWidthPx(10), 0, setWidthPx(8), 0);
    changeRow->setSpacing(setWidthPx(2));
    changeRow->addWidget(CustomText::styled(QStringLiteral("更换"), font_config::kNormalWeight, 13,
                                            kPaperViewPageAccent),
                         0, Qt::AlignVCenter);
    changeRow->addWidget(new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_fold@2x.png"),
                                       setWidth(13), setWidth(13)),
                         0, Qt::AlignVCenter);
    row->addWidget(change, 0, Qt::AlignVCenter);
    return pill;
}

// Whether the paper panel shows anything that differs between the two states.
bool paperViewShowsChange(const MachineExamModel& previous, const MachineExamModel& next) {
    // Decides whether onExamChanged() rebuilds the paper, so a field newly shown in the panel has
    // to be added here to take effect on its own. The word and term lines are compared by their
    // count, the other fields by value. isRandomExam is left out because it changes just the lock
    // icon, which refreshHeader() updates on each state change.
    return previous.isLoading != next.isLoading || previous.loadError != next.loadError ||
           previous.currentChapterIndex != next.currentChapterIndex ||
           previous.regionTestIndex != next.regionTestIndex ||
           previous.isDuXuePaper != next.isDuXuePaper || previous.avgScore != next.avgScore ||
           previous.testCount != next.testCount ||
           previous.currentWrongTabIndex != next.currentWrongTabIndex ||
           previous.wordLine.size() != next.wordLine.size() ||
           previous.termLine.size() != next.termLine.size() ||
           previous.showedArticle != next.showedArticle || previous.topic != next.topic;
}

}  // namespace

// The services are kept by reference, so they must outlive the page. Nothing is built or loaded
// here: the listeners may run before buildUI(), which is why rebuild() and onExamChanged() first
// test stack_.
MachineExamDesktopPage::MachineExamDesktopPage(MachineExamDesktopPageArgs args,
                                               const MockExamServices& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      provider_(globalProvider().readNotifier(machineExamProvider)) {
    // Read once, before buildUI() decides whether to add the strip.
    showPreviewHint_ = !QFileInfo::exists(_previewHintMarker(services_));
    regionEvents_ = sessionBus().on<EventSetRegion>(
        [self = QPointer<MachineExamDesktopPage>(this)](const EventSetRegion&) {
            if (self) {
                self->rebuild();
            }
        });
    // This listener captures a plain this, unlike the region handler above, and relies on the
    // destructor to remove it.
    examListener_ = provider_.addListener(
        [this](const MachineExamModel& previous, const MachineExamModel& next) {
            onExamChanged(previous, next);
        });
    // After the set-up and before the first frame: the page's own load of its paper.
    QMetaObject::invokeMethod(
        this, [this] { services_.tasks.start(loadFirstPaper()); }, Qt::QueuedConnection);
}

MachineExamDesktopPage::~MachineExamDesktopPage() {
    // The provider is global and can outlive the page, so a listener left behind would be called
    // with a dangling this.
    provider_.removeListener(examListener_);
}

int MachineExamDesktopPage::paperType(const MachineExamModel& exam) {
    return MachineExamPageActions::paperType(exam);
}

QString MachineExamDesktopPage::paperName(int paperType, const MachineExamModel& exam,
                                          const QString& region) {
    return MachineExamPage::paperTitle(paperType, exam, region);
}

MachineExamRoomStart MachineExamDesktopPage::examRoomStart(const MachineExamModel& exam,
                                                           const MachineExamDesktopPageArgs& args) {
    // Brings the current paper to the numbering in which the task's paper is stored: other paper
    // types keep their index, while paper type 0 adds 100. A task paper stored as 103 therefore
    // matches a current index of 3.
    const int taskIndex = exam.paperType != 0 ? exam.currentChapterIndex
                                              : exam.currentChapterIndex + kPaperViewDefaultOffset;
    // The task id goes along just when all three hold: the page came from a task, the provider has
    // a task paper marked, and the current paper is that one. After a change to another paper the
    // exam no longer counts for the task.
    const bool taskPaper =
        args.fromTaskPage && exam.taskPaperIndex && *exam.taskPaperIndex == taskIndex;
    const MachineExamRoomTarget target =
        MachineExamPage::examRoomTarget(exam.currentChapterIndex, exam.regionTestIndex);
    MachineExamRoomStart start;
    start.region = target.region;
    // Regional and organisation papers pass the target's index unchanged; a default paper with
    // target index 4 opens as 104.
    start.chapterIndex = target.region || exam.isDuXuePaper
                             ? target.chapterIndex
                             : target.chapterIndex + kPaperViewDefaultOffset;
    start.taskId = taskPaper ? args.taskId : std::nullopt;
    return start;
}

MachineExamPracticeTarget MachineExamDesktopPage::practiceTarget(const MachineExamModel& exam,
                                                                 const QString& region) {
    MachineExamPracticeTarget target;
    target.chapterIndex = exam.currentChapterIndex;
    if (exam.currentChapterIndex == kPaperViewRegionalIndex) {
        target.region = region;
    }
    // A key of exactly two parts overrides the index set above: "x-3" gives 3 - 1 = 2, and "x-abc"
    // falls back to paper 1 and gives 0. With an empty key or another number of parts the current
    // chapter index stays.
    const QStringList parts = exam.regionTestIndex.split(u'-');
    if (!exam.regionTestIndex.isEmpty() && parts.size() == 2) {
        target.chapterIndex = paperViewRegionalNumber(parts.at(1)) - 1;
    }
    return target;
}

QString MachineExamDesktopPage::_previewHintMarker(const MockExamServices& services) {
    // Takes the folder of the preference file, so "data/prefs.ini" leads to
    // "data/machine_exam_preview_hint.dismissed".
    return QFileInfo(services.preferencesFile).dir().filePath(kPaperViewHintMarkerName);
}

QString MachineExamDesktopPage::regionArea() {
    return sessionStore().getString(PreferenceKeys::region);
}

QScrollBar* MachineExamDesktopPage::scrollController() const {
    // Null until buildUI() has made the scroll view, so callers have to check the result.
    return scrollView_ ? scrollView_->verticalScrollBar() : nullptr;
}

// Runs as a task of the services, not of the page, and may finish after the page is gone. What it
// needs is therefore copied or taken by reference to the provider before the wait, and self is
// tested after it.
QCoro::Task<void> MachineExamDesktopPage::loadFirstPaper() {
    QPointer<MachineExamDesktopPage> self(this);
    MachineExamProvider& provider = provider_;
    const MachineExamDesktopPageArgs args = args_;
    // Marks the task's paper before the load, or clears the mark when the page has no task.
    // examRoomStart() later compares the current paper with this mark to decide whether to pass
    // the task id.
    provider.markTaskPaperIndex(args.fromTaskPage && args.taskId ? args.chapterIndex
                                                                 : std::nullopt);
    MachineExamInitOptions options;
    options.chapterIndex = args.chapterIndex;
    options.praPaperType = args.praPaperType;
    options.fromTaskPage = args.fromTaskPage;
    try {
        // A failed load is logged and does not leave the coroutine, so the code below still ends
        // the first-load state. Otherwise the load panel would stay on "loading" for good.
        auto load = provider.initData(regionArea(), options);
        co_await std::move(load);
    } catch (const std::exception& error) {
        clog(QStringLiteral("machine exam desktop page initData failed: ") +
             QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    // From here on refreshLoadOverlay() may show an error or uncover the paper. The flag is not
    // part of the provider's state, so no listener reports its change and rebuild() has to be
    // called by hand.
    self->isFirstLoading_ = false;
    self->rebuild();
}

// Repeats the first load with the same options but leaves the task mark and isFirstLoading_ alone.
// The result reaches the views through the provider listener, so nothing is rebuilt here.
void MachineExamDesktopPage::retryLoad() {
    MachineExamInitOptions options;
    options.chapterIndex = args_.chapterIndex;
    options.praPaperType = args_.praPaperType;
    options.fromTaskPage = args_.fromTaskPage;
    services_.tasks.start(provider_.initData(regionArea(), options));
}

QWidget* MachineExamDesktopPage::buildUI() {
    auto* holder = new QWidget();
    // The scroll view and the load panel share cell (0, 0) of this grid, which lets the panel
    // cover the paper without moving it. A non-null stack_ also tells the refresh methods that the
    // frame exists.
    stack_ = new QGridLayout(holder);
    stack_->setContentsMargins(0, 0, 0, 0);

    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(8));
    auto* panel = new DecoratedBox(white);
    panel->setObjectName(QStringLiteral("paperPanel"));
    panelColumn_ = new QVBoxLayout(panel);
    panelColumn_->setContentsMargins(0, 0, 0, setWidthPx(50));
    panelColumn_->setSpacing(0);
    panelColumn_->addWidget(header());
    if (showPreviewHint_) {
        previewHint_ = _buildPreviewHint();
        panelColumn_->addWidget(previewHint_);
    }
    scrollView_ = new KXScrollView(panel);
    scrollView_->setObjectName(QStringLiteral("paperScroll"));
    scrollView_->setFrameShape(QFrame::NoFrame);
    stack_->addWidget(scrollView_, 0, 0);
    // The header was made with an empty name and no lock icon, and there is no paper yet; this
    // call fills them from the provider's present state.
    rebuild();
    return holder;
}

QWidget* MachineExamDesktopPage::buildFloatButton() {
    PaperViewActionBar::Actions actions;
    // The bar's actions hold a guarded pointer, so a press that arrives after the page has been
    // destroyed does nothing.
    QPointer<MachineExamDesktopPage> self(this);
    actions.onTestPreview = [self] {
        if (self) {
            self->openTestPreview();
        }
    };
    actions.onExamRoom = [self] {
        if (self) {
            self->startExamRoom();
        }
    };
    actions.onAudioCheck = [self] {
        if (self) {
            self->openAudioCheck();
        }
    };
    actions.onBackToTop = [self] {
        if (self) {
            self->_scrollToTop();
        }
    };
    actionBar_ = new PaperViewActionBar(std::move(actions), showBackToTop_);
    // The bar can be made in the middle of a load, and refreshActionBar() reacts to later changes,
    // so the starting value is set here.
    actionBar_->setLoading(provider_.state().isLoading);
    return actionBar_;
}

void MachineExamDesktopPage::initStateAsync() {
    // Needs the scroll view from buildUI(); without it nothing is connected. With this as the
    // context object, Qt drops the connection when the page is destroyed.
    if (QScrollBar* bar = scrollController()) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { _onScroll(); });
    }
}

// Refreshes everything without comparing states. It serves changes the provider does not report:
// the region, the end of the first load, the picker's callback and the frequent-wrong switch.
void MachineExamDesktopPage::rebuild() {
    if (!stack_) {
        return;
    }
    refreshHeader();
    rebuildPaper();
    refreshLoadOverlay();
    refreshActionBar();
}

// The refresh methods read provider_.state() and not next, so they count on the provider having
// stored the new state before it calls its listeners.
void MachineExamDesktopPage::onExamChanged(const MachineExamModel& previous,
                                           const MachineExamModel& next) {
    if (!stack_) {
        return;
    }
    refreshHeader();
    // The picker's own loads change the state too; the paper is built again only for what it
    // shows.
    if (paperViewShowsChange(previous, next)) {
        rebuildPaper();
    }
    refreshLoadOverlay();
    refreshActionBar();
}

void MachineExamDesktopPage::refreshActionBar() {
    if (!actionBar_) {
        return;
    }
    const bool loading = provider_.state().isLoading;
    // Acts just when the flag flips, because onExamChanged() comes here on each state change and
    // most of those leave loading as it was.
    if (actionBar_->isLoading() != loading) {
        actionBar_->setLoading(loading);
        refresh();
    }
}

void MachineExamDesktopPage::rebuildPaper() {
    const MachineExamModel& exam = provider_.state();
    // During a load the old paper is hidden but kept; it is replaced once the load is over, when
    // isLoading changes back and this method runs again.
    scrollView_->setVisible(!exam.isLoading);
    if (exam.isLoading) {
        return;
    }
    QPointer<MachineExamDesktopPage> self(this);
    PaperViewSectionsInput input(exam);
    input.showFrequentWrong = showFrequentWrong_;
    input.onShowFrequentWrong = [self](bool show) {
        if (self) {
            self->setShowFrequentWrong(show);
        }
    };
    // Goes to the global provider and captures nothing of the page, so it needs no guard. The new
    // tab comes back through the listener, as currentWrongTabIndex is among the compared fields.
    input.onTab = [](WrongTabIndex index) {
        globalProvider().readNotifier(machineExamProvider).changeTabIndex(index);
    };
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("paperContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PaperViewSections::topInfo(input));
    if (showFrequentWrong_) {
        column->addWidget(PaperViewSections::topInfo2(input));
    }
    column->addWidget(PaperViewSections::parts(input));
    if (paperContent_) {
        // replaceWidget() puts the new content in the old one's place and hands back the old
        // layout item, which the caller must delete. The old widget itself is not deleted by it
        // and stays a child of the panel, so it is hidden and removed separately.
        delete panelColumn_->replaceWidget(paperContent_, content);
        // Its switch may be the sender of this rebuild.
        paperContent_->hide();
        paperContent_->deleteLater();
    } else {
        panelColumn_->addWidget(content);
    }
    paperContent_ = content;
}

void MachineExamDesktopPage::refreshLoadOverlay() {
    const MachineExamModel& exam = provider_.state();
    // The paper is covered while it loads, after a failed load and until loadFirstPaper() has
    // finished. An error counts as one just after the first load: with loadError and
    // isFirstLoading_ both true the panel still says "loading".
    const bool covered = exam.isLoading || exam.loadError || isFirstLoading_;
    const DesktopLoadStatus status =
        exam.loadError && !isFirstLoading_ ? DesktopLoadStatus::error : DesktopLoadStatus::loading;
    if (!covered) {
        if (loadPanel_) {
            loadPanel_->deleteLater();
            loadPanel_->hide();
        }
        return;
    }
    // The panel already shows this status, so it is kept; state changes during a load would
    // otherwise build it again each time.
    if (loadView_ && loadView_->status() == status) {
        return;
    }
    // A press on retry inside this panel can lead back here through the listener, so the old panel
    // is hidden now and deleted later, not destroyed under its own click.
    if (loadPanel_) {
        loadPanel_->hide();
        loadPanel_->deleteLater();
    }
    QPointer<MachineExamDesktopPage> self(this);
    DesktopLoadStateView::Options options;
    options.status = status;
    options.isExpand = true;
    options.onRetry = [self] {
        if (self) {
            self->retryLoad();
        }
    };
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(8));
    auto* panel = new DecoratedBox(white);
    panel->setObjectName(QStringLiteral("paperLoadPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    loadView_ = new DesktopLoadStateView(options, new QWidget());
    column->addWidget(loadView_);
    stack_->addWidget(panel, 0, 0);
    // Both widgets fill the same grid cell, so the panel has to lie in front of the scroll view.
    panel->raise();
    panel->show();
    loadPanel_ = panel;
}

QWidget* MachineExamDesktopPage::header() {
    auto* headerBox = new QWidget();
    headerBox->setObjectName(QStringLiteral("paperHeader"));
    auto* grid = new QGridLayout(headerBox);
    grid->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(20), setWidthPx(8));

    auto* centre = new QWidget();
    auto* row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(12));
    paperNameView_ =
        CustomText::styled(QString(), font_config::kBoldWeight, 17, kPaperViewPageText);
    paperNameView_->setObjectName(QStringLiteral("paperName"));
    QWidget* pill = paperViewPill(paperNameView_);
    QPointer<MachineExamDesktopPage> self(this);
    // With a task id the pill answers with a refusal and no picker is made, so the task's paper
    // cannot be changed from here. Otherwise the pill opens the paper picker, whose callback
    // closes the tip and rebuilds the page.
    if (args_.taskId) {
        paperPill_ = onClick(pill, [self] {
            if (self) {
                self->onPaperPillTapped();
            }
        });
    } else {
        auto* picker = new MachineExamChapterToolTips(services_.tasks, [self] {
            if (self) {
                self->tooltipController_.hideTip();
                self->rebuild();
            }
        });
        TipsOptions tips;
        tips.offset = setWidth(6);
        paperPill_ = tipsWidget(pill, picker, tooltipController_, tips);
    }
    paperPill_->setObjectName(QStringLiteral("paperPill"));
    paperPill_->setCursor(Qt::PointingHandCursor);
    row->addWidget(paperPill_);
    // A page opened from a task has no lock; lockHolder_ and lockControl_ then stay null.
    if (!args_.fromTaskPage) {
        row->addWidget(action());
    }
    grid->addWidget(centre, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);

    auto* link = new QWidget();
    auto* linkRow = new QHBoxLayout(link);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(setWidthPx(4));
    linkRow->addWidget(
        new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_practice@2x.png"),
                      setWidth(18), setWidth(18)));
    linkRow->addWidget(CustomText::styled(QStringLiteral("试题练习"), font_config::kMediumWeight,
                                          14, kPaperViewPageAccent));
    practiceLink_ = onClick(link, [self] {
        if (self) {
            self->openPractice();
        }
    });
    practiceLink_->setObjectName(QStringLiteral("practiceLink"));
    practiceLink_->setCursor(Qt::PointingHandCursor);
    // Shares the cell of the name row but is aligned right, so the name stays centred on the full
    // width whether or not the link is visible.
    grid->addWidget(practiceLink_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    return headerBox;
}

QWidget* MachineExamDesktopPage::action() {
    // Made without a picture; refreshHeader() sets the open or closed lock from isRandomExam. A
    // click changes the provider, and its listener brings the new icon.
    auto* icon = new ImageItem(QString(), setWidth(24), setWidth(24));
    lockHolder_ = icon;
    lockControl_ = onClick(
        icon, [] { globalProvider().readNotifier(machineExamProvider).switchRandomChapterMode(); });
    lockControl_->setObjectName(QStringLiteral("paperLock"));
    lockControl_->setCursor(Qt::PointingHandCursor);
    return lockControl_;
}

void MachineExamDesktopPage::refreshHeader() {
    const MachineExamModel& exam = provider_.state();
    const int type = paperType(exam);
    if (paperNameView_) {
        // Changes a copy of the span so that the weight, size and colour given in header() are
        // kept and just the text is new.
        TextSpan span = paperNameView_->span();
        span.text = paperName(type, exam, regionArea());
        paperNameView_->setSpan(std::move(span));
    }
    // The cast gives null when no lock was made or it is already gone, and the icon is then
    // skipped.
    if (auto* icon = qobject_cast<ImageItem*>(lockHolder_.data())) {
        icon->setSource(exam.isRandomExam
                            ? QStringLiteral("assets/image/machine_exam/actionbar_ic_lock_open.png")
                            : QStringLiteral("assets/image/machine_exam/actionbar_ic_lock.png"));
    }
    if (practiceLink_) {
        // Organisation papers (type 2) have no practice link.
        practiceLink_->setVisible(type != 2);
    }
}

QWidget* MachineExamDesktopPage::_buildPreviewHint() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kPaperViewHintGround);
    look.borderRadius = BorderRadius::circular(setWidth(6));
    auto* strip = new DecoratedBox(look);
    strip->setObjectName(QStringLiteral("previewHint"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(setWidthPx(12), setWidthPx(8), setWidthPx(12), setWidthPx(8));
    row->setSpacing(setWidthPx(8));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptip.png"),
                                 setWidth(16), setWidth(16)));
    CustomText::Options options;
    options.color = QColor::fromRgba(kPaperViewPageAccent);
    options.softWrap = true;
    options.ellipsis = false;
    row->addWidget(new CustomText(kPreviewHintText,
                                  font_config::textStyle(font_config::kNormalWeight, 13), options),
                   1);
    QPointer<MachineExamDesktopPage> self(this);
    QWidget* close =
        onClick(new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptipclose.png"),
                              setWidth(16), setWidth(16)),
                [self] {
                    if (self) {
                        self->_dismissPreviewHint();
                    }
                });
    close->setObjectName(QStringLiteral("previewHintClose"));
    close->setCursor(Qt::PointingHandCursor);
    row->addWidget(close);
    auto* margins = new QWidget();
    auto* inside = new QVBoxLayout(margins);
    inside->setContentsMargins(setWidthPx(16), setWidthPx(4), setWidthPx(16), setWidthPx(4));
    inside->addWidget(strip);
    return margins;
}

void MachineExamDesktopPage::_dismissPreviewHint() {
    const QString marker = _previewHintMarker(services_);
    QFile file(marker);
    // The steps run in order and stop at the first failure: make the folder, open the file, write
    // one byte, flush it. Just when all succeed is the hint removed; otherwise it stays with a
    // message, and the user can close it again.
    const bool saved = QDir().mkpath(QFileInfo(marker).absolutePath()) &&
                       file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write("1") == 1 && file.flush();
    if (!saved) {
        clog(QStringLiteral("Failed to save machine exam preview hint dismissal: ") +
             file.errorString());
        toastUtils().show(QStringLiteral("保存失败，请重试"));
        return;
    }
    file.close();
    showPreviewHint_ = false;
    if (previewHint_) {
        previewHint_->hide();
        // The close icon that was clicked lies inside this strip, so the deletion waits until the
        // click has been handled.
        previewHint_->deleteLater();
    }
}

void MachineExamDesktopPage::onPaperPillTapped() {
    if (args_.taskId) {
        toastUtils().show(kTaskRefusal);
        return;
    }
    tooltipController_.showTip();
}

void MachineExamDesktopPage::openPractice() {
    if (args_.taskId) {
        toastUtils().show(kTaskRefusal);
        return;
    }
    services_.tasks.start(runPractice());
}

QCoro::Task<void> MachineExamDesktopPage::runPractice() {
    QPointer<MachineExamDesktopPage> self(this);
    // Taken before the wait, so the practice opens for the paper that was current at the press
    // even if the paper changes while the region loads.
    const MachineExamPracticeTarget target = practiceTarget(provider_.state(), regionArea());
    ChapterPracticeDeskTopPageArgs practice;
    practice.chapterIndex = target.chapterIndex;
    // A regional paper needs its region's data loaded first, because its version is read from it;
    // a missing version2 becomes 0. Other papers skip the wait and open at once.
    if (!target.region.isEmpty()) {
        practice.region = common_utils::getProvincePinyin(target.region);
        AreaPaperProvider& areas = globalProvider().readNotifier(areaPaperProvider);
        auto load = areas.initData(target.region);
        co_await std::move(load);
        // If the page was closed during the load, no practice page is opened on top of whatever
        // the user sees now.
        if (!self) {
            co_return;
        }
        practice.version = static_cast<int>(areas.state().currentRegionData.version2.value_or(0));
    }
    ones().to(ChapterPracticeDeskTopPageBuilder::pageOf(
        std::move(practice), QStringLiteral("ChapterPracticeDeskTopPage")));
}

void MachineExamDesktopPage::openTestPreview() {
    PaperViewTestPreview::show();
}

// Puts the provider and the shell into exam-room mode before the room opens: the real-mode flag is
// set and the tabs, header and side bar are switched. These settings are still in force when the
// method returns.
void MachineExamDesktopPage::startExamRoom() {
    provider_.markInRealModeExam(true);
    desktopShellCalls().hindTab(true);
    desktopShellCalls().hideDesktopHeaderForMachineExam();
    provider_.replaceScoreLogs();
    desktopShellCalls().showDesktopSideBar(false);
    clog(QStringLiteral("fromTask ") +
         (args_.fromTaskPage ? QStringLiteral("true") : QStringLiteral("false")));
    // Read from the state as it stands after replaceScoreLogs(), not from a copy taken at the
    // start.
    const MachineExamRoomStart start = examRoomStart(provider_.state(), args_);
    RealModeExamPageArgs room;
    room.currentChapterIndex = start.chapterIndex;
    room.region = start.region;
    room.taskId = start.taskId;
    room.directExamination = false;
    ones().to(RealModeExamPageBuilder::pageOf(std::move(room), QStringLiteral("RealModeExamPage")));
}

void MachineExamDesktopPage::openAudioCheck() {
    TestMusicIoEnvironment environment;
    environment.recorder = engineSoundCheckRecorder(services_.testEngine());
    environment.recordingVolume = services_.controls.recordingVolume;
    showDesktopTestMusicIo(std::move(environment));
}

void MachineExamDesktopPage::setShowFrequentWrong(bool show) {
    // A repeated value would rebuild the whole paper for nothing. A real change has to rebuild it,
    // as the second info section is added or left out while the paper is being built.
    if (show == showFrequentWrong_) {
        return;
    }
    showFrequentWrong_ = show;
    rebuild();
}

void MachineExamDesktopPage::_onScroll() {
    const QScrollBar* bar = scrollController();
    if (!bar) {
        return;
    }
    // True near the end of the paper, not as soon as it is scrolled. If the scaled distance is 100
    // and the maximum 1500, the value turns true at 1400 and is false at 1399.
    showBackToTop_.set(bar->value() >= bar->maximum() - setWidth(kPaperViewNearEnd));
}

void MachineExamDesktopPage::_scrollToTop() {
    QScrollBar* bar = scrollController();
    if (!bar) {
        return;
    }
    // With no start value set, the animation begins at the bar's current position. It belongs to
    // the bar and deletes itself when it stops; each step changes the bar's value, so _onScroll()
    // also turns back-to-top off on the way up.
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(kPaperViewScrollTopMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setEndValue(0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

/*
 * Shows the desktop result of a finished mock exam: a score banner, a pinned tab bar and two tabs,
 * the test analysis and the error analysis. The state is kept in the global machineResultProvider,
 * which loadResultData() fills and the destructor clears. A listener set in the constructor
 * answers its changes, with rebuild() when the load status changes and with showTab() when only
 * the tab does. After the first frame the page loads its data, then handles the task reminder or
 * the points, asks for a teacher comment and leaves the exam. Callbacks that can fire late hold
 * the page through a QPointer and do nothing once it is gone.
 */
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "config/size_config.h"
#include "config/size_extension.h"
#include "constant/exam_constants.h"
#include "framework/app_context.h"
#include "framework/desktop_shell_calls.h"
#include "framework/event_bus_util.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_result/desktop/machine_result_desktop_sections.h"
#include "page/exam/machine_exam/machine_result/machine_result_analy_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/machine_result/pronunciation_analysis.h"
#include "page/exam/machine_exam/machine_result/sticky_tab_bar_delegate.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/machine_exam_pending_uploads.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/score_result/score_utils.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_result_parts.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"
#include "widget/text/upload_waiting_notice.h"
#include "widget/user_info_popup.h"

using SizeExtension::setWidth;
namespace mrt = machine_result_text;

namespace {

constexpr QRgb kResultAccent = KXTheme::kAccentColor;
constexpr QRgb kResultPreviousYellow = 0xFFFCD300;
// Design sizes before scaling. They are passed through setWidth() where they are used, so a value
// scaled here already would be scaled twice.
constexpr qreal kResultBandHeight = 160;
constexpr qreal kResultTabBarHeight = 45;
constexpr qreal kResultColumnMaxWidth = 1000;
constexpr qreal kResultCommentGap = 50;

QColor resultAccent(qreal opacity = 1) {
    QColor color = QColor::fromRgba(kResultAccent);
    color.setAlphaF(opacity);
    return color;
}

// Scales `side` and `top` itself, so callers pass design sizes. The bottom margin stays 0: the
// space between two sections comes from the `top` of the lower one. The layout makes the returned
// box the parent of `child`.
QWidget* resultMargins(QWidget* child, qreal side, qreal top = 0) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(qRound(setWidth(side)), qRound(setWidth(top)),
                               qRound(setWidth(side)), 0);
    column->addWidget(child);
    return box;
}

QWidget* resultGap(qreal height) {
    auto* gap = new QWidget;
    gap->setFixedHeight(qRound(setWidth(height)));
    return gap;
}

// The legend mark of a chart line: a short line with a white ring on it.
class ResultChartIndicator : public QWidget {
public:
    explicit ResultChartIndicator(QColor color) : color_(color) {
        setFixedSize(qRound(setWidth(20)), qRound(setWidth(12)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal middle = height() / 2.0;
        painter.setPen(QPen(color_, setWidth(2), Qt::SolidLine, Qt::RoundCap));
        // Round caps reach half the pen width past the end points. Stopping 1 pixel short of each
        // edge leaves room for them: a pen 2 wide starting at x = 1 paints from x = 0.
        painter.drawLine(QPointF(1, middle), QPointF(width() - 1, middle));
        CustomFlDotCirclePainter(color_, QString(), color_, setWidth(3), setWidth(1.5), false)
            .draw(painter, QPointF(width() / 2.0, middle));
    }

private:
    QColor color_;
};

// The small triangle over the completeness tip.
class TrianglePainter : public QWidget {
public:
    explicit TrianglePainter(QColor color) : color_(color) {
        setFixedSize(qRound(setWidth(15)), qRound(setWidth(8)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        // The tip is at the top centre and the base fills the lower edge, so the triangle points
        // up and joins whatever stands directly below it.
        painter.drawPolygon(QPolygonF(
            {QPointF(width() / 2.0, 0), QPointF(width(), height()), QPointF(0, height())}));
    }

private:
    QColor color_;
};

// The column of the loaded page: the banner at the top, the scroll view over all of it.
class ResultColumn : public QWidget {
public:
    // Takes both widgets as children without a layout, since they have to overlap; resizeEvent()
    // gives them their places.
    ResultColumn(QWidget* banner, QWidget* scroll) : banner_(banner), scroll_(scroll) {
        banner_->setParent(this);
        scroll_->setParent(this);
        setMaximumWidth(qRound(setWidth(kResultColumnMaxWidth)));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The banner is 12 taller than the gap that opens the scrolled content. At scale 1 it ends
        // at 172 while the tab bar starts at 160, so its last 12 lie behind the bar and no seam
        // shows between them.
        banner_->setGeometry(0, 0, width(), qRound(setWidth(kResultBandHeight + 12)));
        scroll_->setGeometry(rect());
        // The scroll view covers the banner too and has to stay above it, so that the wheel works
        // over the band and the content slides across it. The banner is seen through its
        // transparent background.
        scroll_->raise();
    }

private:
    QWidget* banner_;
    QWidget* scroll_;
};

// The chart with the completeness icon, when there is one, at its bottom right corner.
class ResultCornerStack : public QWidget {
public:
    // `corner` may be null, in which case only the content is shown. It is kept out of the layout
    // so that it overlaps the content and takes no space from it.
    ResultCornerStack(QWidget* content, QWidget* corner) : corner_(corner) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
        if (corner_) {
            corner_->setParent(this);
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (corner_) {
            const QSize size = corner_->sizeHint();
            // Flush with the right edge and 5 above the bottom. In a stack of 400 by 350 at scale
            // 1, a corner with a size hint of 17 by 17 lands at x = 383, y = 328.
            corner_->setGeometry(width() - size.width(),
                                 height() - qRound(setWidth(5)) - size.height(), size.width(),
                                 size.height());
            corner_->raise();
        }
    }

private:
    QWidget* corner_;
};

}  // namespace

MachineResultDesktopPageState::MachineResultDesktopPageState(
    Args args, std::shared_ptr<MachineResultDesktopShell> shell, const MockExamServices& services,
    MediaEnvironment environment, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      shell_(std::move(shell)),
      services_(services),
      environment_(std::move(environment)) {
    // The listener is registered before any widget exists. A change that arrives before buildUI()
    // ends in rebuild(), which returns while root_ is unset.
    QPointer<MachineResultDesktopPageState> self(this);
    listener_ = globalProvider().listen(
        machineResultProvider,
        [self](const MachineResultModel& previous, const MachineResultModel& next) {
            if (self) {
                self->onResultChanged(previous, next);
            }
        });
    // The event needs only the task id and the score that came with the arguments, so it is fired
    // without waiting for the load.
    if (args_.taskId) {
        EventBusUtil::getInstance().fire(EventUpTask{*args_.taskId, args_.aiPaper.score});
    }
}

// The listener has to go before clear(): the page's QPointer is still set at this point, since Qt
// resets it only in the base class destructors, and a change made by clear() would otherwise reach
// a page that is being torn down. Clearing also keeps this exam's data from showing up in the next
// result page, as the provider is global.
MachineResultDesktopPageState::~MachineResultDesktopPageState() {
    MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    provider.removeListener(listener_);
    provider.clear();
}

// Looks up the earlier paper to compare with in the record list, then hands both papers to the
// provider. Nothing is returned: the outcome, success or error, reaches the page through the
// listener. No member is used after the co_await, and the retry button starts this same coroutine
// again.
QCoro::Task<void> MachineResultDesktopPageState::loadResultData() {
    const auto& records = globalProvider().read(machineExamResultRecordProvider);
    const std::optional<AiPaper> previous =
        AiPaperUtils::getPreviousAiPaper(*records.machineResultList, args_.aiPaper);
    MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    QCoro::Task<void> load = provider.initData(args_.aiPaper, true, previous);
    co_await std::move(load);
}

QCoro::Task<void> MachineResultDesktopPageState::taskCompletionReminder(int64_t taskId,
                                                                        double score) {
    return remindResultTask(shell_, taskId, score);
}

// Takes the shell as a shared pointer and lets both hooks copy it, so the reminder can ask the
// server and navigate back without reaching into the page.
QCoro::Task<void> MachineResultDesktopPageState::remindResultTask(
    std::shared_ptr<MachineResultDesktopShell> shell, int64_t taskId, double score) {
    TaskReminderHooks hooks;
    hooks.request = [shell](int64_t id, int progressRate, double testScore) {
        return shell->taskCompletionReminder(id, progressRate, testScore);
    };
    hooks.back = [shell] { shell->back(1); };
    return ::taskCompletionReminder(taskId, score, TaskReminderPage::machineExam, std::move(hooks));
}

// The id is taken by value because a coroutine that suspends must own its arguments; a reference
// could dangle by the time it resumes.
QCoro::Task<void> MachineResultDesktopPageState::checkCommentButton(QString recordId) {
    QPointer<MachineResultDesktopPageState> self(this);
    QCoro::Task<std::optional<JsonValue>> request = shell_->taskSingleComment(recordId, 1);
    const std::optional<JsonValue> reply = co_await std::move(request);
    std::optional<TaskDetailComment> comment = TaskDetailComment::fromReply(reply);
    // `self` has to be tested before any member is touched, as the page may have closed during the
    // request. A reply that holds no comment leaves the button hidden.
    if (!self || !comment) {
        co_return;
    }
    // Stored before the button appears, because showCommentPopup() ignores a tap while comment_ is
    // empty.
    self->comment_ = std::move(*comment);
    self->showCommentButton();
}

void MachineResultDesktopPageState::initStateAsync() {
    services_.tasks.start(afterFirstFrame());
}

QCoro::Task<void> MachineResultDesktopPageState::afterFirstFrame() {
    QPointer<MachineResultDesktopPageState> self(this);
    // The rest of the start-up outlives a page closed during the load: the exam is over all
    // the same.
    const Args args = args_;
    const std::shared_ptr<MachineResultDesktopShell> shell = shell_;
    MediaScheduler* scheduler = environment_.scheduler;
    co_await loadResultData();
    const AiPaper& paper = args.aiPaper;
    clog(QStringLiteral("initState isFromTest ") +
         (args.isFromTest ? QString(*args.isFromTest ? "true" : "false") : QStringLiteral("null")) +
         QStringLiteral(" ,score ") + dart::doubleToString(paper.score));
    // Neither the reminder nor the points are due for a paper without a urlPath. With one, a task
    // takes precedence: a paper that has a task id and also comes from the test gets the reminder
    // and no addPointShow(). An unset isFromTest counts as false.
    if (!paper.urlPath.value_or(QString()).isEmpty()) {
        if (args.taskId) {
            services_.tasks.start(remindResultTask(shell, *args.taskId, paper.score));
        } else if (args.isFromTest.value_or(false)) {
            shell->addPointShow(paper);
        }
    }
    // The comment is only of use to an open page, so a closed one does not ask for it.
    if (self) {
        services_.tasks.start(self->checkCommentButton(paper.id));
    }
    shell->refreshHome();
    shell->leaveExam();
    // One more refresh a second later, through the media environment's scheduler; without a
    // scheduler it is left out. The page is tested again when the timer fires, since it can close
    // within that second.
    if (self && scheduler) {
        scheduler->singleShot(1000, self, [self] {
            if (self) {
                self->refresh();
            }
        });
    }
}

// The flag is kept besides showing the button, because the reply can come before the button or the
// loaded content exists. buildFloatButton() and rebuild() read it later and catch up.
void MachineResultDesktopPageState::showCommentButton() {
    showCommentButton_ = true;
    if (floatButtonTarget_) {
        floatButtonTarget_->show();
    }
    setCommentGaps();
}

// A full rebuild replaces the widgets of both tabs, so it is kept for a change of load status or a
// page that has no content yet. It returns early because the new build reads the current tab from
// the model itself. A change of tab alone only switches what is already there.
void MachineResultDesktopPageState::onResultChanged(const MachineResultModel& previous,
                                                    const MachineResultModel& next) {
    if (previous.dataLoaded != next.dataLoaded || previous.loadError != next.loadError ||
        !content_) {
        rebuild();
        return;
    }
    if (previous.currentTabIndex != next.currentTabIndex) {
        showTab(next.currentTabIndex);
    }
}

// root_ has to be set before rebuild(), which does nothing without it. From then on the listener
// can replace the content inside the same holder.
QWidget* MachineResultDesktopPageState::buildUI() {
    auto* holder = new QWidget;
    root_ = new QVBoxLayout(holder);
    root_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    return holder;
}

void MachineResultDesktopPageState::rebuild() {
    if (!root_) {
        return;
    }
    // The old view goes first, and the lists that point into it are emptied with it. Labels left
    // in tabLabels_ would shift the indexes on which showTab() and tabLabel() rely.
    retireView(content_);
    commentGaps_.clear();
    tabLabels_.clear();
    const MachineResultModel& state = globalProvider().read(machineResultProvider);
    if (!state.dataLoaded) {
        QPointer<MachineResultDesktopPageState> self(this);
        DesktopLoadStateView::Options options;
        // The error flag counts only while no data is loaded; once dataLoaded is true the result
        // is shown whatever loadError says.
        options.status = state.loadError ? DesktopLoadStatus::error : DesktopLoadStatus::loading;
        options.isLarge = true;
        options.scheduler = environment_.scheduler;
        options.onRetry = [self] {
            if (self) {
                self->services_.tasks.start(self->loadResultData());
            }
        };
        loadView_ = new DesktopLoadStateView(options, new QWidget);
        content_ = loadView_;
        root_->addWidget(content_, 0, Qt::AlignTop);
        return;
    }
    loadView_ = nullptr;
    content_ = buildLoaded();
    root_->addWidget(content_);
    // New gaps start out visible, so they are brought in line with the flag. This also covers a
    // comment that arrived while the loading view was up.
    setCommentGaps();
}

QWidget* MachineResultDesktopPageState::buildLoaded() {
    auto* scrolled = new QWidget;
    auto* column = new QVBoxLayout(scrolled);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An empty strip as high as the band lets the banner show at scroll offset 0 and puts the tab
    // bar right below it.
    column->addWidget(resultGap(kResultBandHeight));
    tabBar_ = buildSection();
    column->addWidget(tabBar_);
    column->addWidget(buildItem());
    column->addStretch(1);
    scrollView_ = new KXScrollView(scrolled);
    CustomBehavior::apply(*scrollView_);
    scrollView_->viewport()->setAutoFillBackground(false);
    scrollView_->setStyleSheet(QStringLiteral("background: transparent;"));
    // Pinning needs the scroll view, which in turn needs the finished content, so it comes after
    // both.
    tabBar_->pinTo(scrollView_);

    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new ResultColumn(buildHeader(), scrollView_), 1);
    return page;
}

QWidget* MachineResultDesktopPageState::buildHeader() {
    BoxDecoration look;
    look.color = resultAccent();
    const qreal corner = setWidth(12);
    look.borderRadius = {corner, corner, 0, 0};
    auto* banner = new DecoratedBox(look);
    auto* picture =
        new ImageItem(QStringLiteral("assets/image/machine_exam/result/pcscore_bg_gold@2x.png"),
                      {.width = 0, .height = setWidth(kResultBandHeight), .fit = BoxFit::fill});
    auto* layout = new QHBoxLayout(banner);
    layout->setContentsMargins(qRound(setWidth(150)), qRound(setWidth(20)), qRound(setWidth(150)),
                               0);
    // The grade is derived from the score here and is used twice, as the headline and as the key
    // of the badge picture.
    gradeText_ = ScoreUtils::getRatingByScore(args_.aiPaper.score);
    scoreText_ = QStringLiteral("预估分数") + dart::doubleToString(args_.aiPaper.score) +
                 QStringLiteral("分");
    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(setWidth(7)));
    texts->addWidget(mrt::text(gradeText_, 24, Qt::white, {.weight = 500}));
    texts->addWidget(mrt::text(scoreText_, 16, Qt::white));
    // An exam handed in while the service was away is kept, not lost: the learner is told so.
    if (MachineExamPendingUploads().holds(args_.aiPaper.id)) {
        waitingNotice_ = uploadWaitingNotice(qRgb(255, 255, 255));
        texts->addWidget(waitingNotice_);
    } else {
        // Reset on purpose: the banner is built anew with each loaded build, and the notice of an
        // earlier one must not be left in the member.
        waitingNotice_ = nullptr;
    }
    texts->addStretch(1);
    layout->addLayout(texts);
    layout->addStretch(1);
    SizeConfig& screen = SizeConfig::instance();
    // Tablets push the badge down by 25, other screens by 0. At scale 1 that gives a margin of 25
    // - 7 = 18 on a tablet; elsewhere 0 - 7 would be negative and qMax holds it at 0.
    const qreal badgeTop =
        screen.screenPadPortrait() || screen.screenPadLandscape() ? setWidth(25) : 0;
    auto* badgeColumn = new QVBoxLayout;
    // Raised by 7, within the banner.
    badgeColumn->setContentsMargins(0, qMax(0, qRound(badgeTop) - 7), 0, 0);
    badgeColumn->addWidget(new ImageItem(
        gradeBadge(gradeText_), setWidth(screen.screenFoldPhone() ? 55 : 110), setWidth(110)));
    badgeColumn->addStretch(1);
    layout->addLayout(badgeColumn);
    // The background picture is placed by hand and not through the layout, so it can run beneath
    // the texts and the badge. Being the last child added, it would cover them without lower().
    picture->setParent(banner);
    picture->lower();
    picture->setGeometry(qRound(setWidth(75)), 0, qRound(setWidth(700)),
                         qRound(setWidth(kResultBandHeight)));
    banner_ = banner;
    return banner;
}

// A grade that has no badge of its own gets the fallback picture, so the banner is not left
// without one.
QString MachineResultDesktopPageState::gradeBadge(const QString& grade) {
    return examLevelBadge(grade).value_or(
        QStringLiteral("assets/image/machine_exam/result/examgrade_img_3yi.png"));
}

StickyTabBarDelegate* MachineResultDesktopPageState::buildSection() {
    BoxDecoration white;
    white.color = Qt::white;
    auto* bar = new DecoratedBox(white);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Read from the model and not assumed to be 0, so a rebuild marks the tab the learner was on.
    const int current = globalProvider().read(machineResultProvider).currentTabIndex;
    const QStringList titles{QStringLiteral("测试分析"), QStringLiteral("错误分析")};
    for (int index = 0; index < titles.size(); ++index) {
        auto* half = new QWidget;
        auto* halfRow = new QHBoxLayout(half);
        // Each half pushes its label towards the middle: the stretch lies on the outer side and
        // the margin of 30 on the inner one. At scale 1 the two labels are therefore 60 apart,
        // whatever the width of the bar.
        halfRow->setContentsMargins(index == 1 ? qRound(setWidth(30)) : 0, 0,
                                    index == 0 ? qRound(setWidth(30)) : 0, 0);
        auto* label = new QWidget;
        auto* labelColumn = new QVBoxLayout(label);
        labelColumn->setContentsMargins(0, qRound(setWidth(8)), 0, 0);
        labelColumn->setSpacing(qRound(setWidth(4)));
        const bool selected = index == current;
        labelColumn->addWidget(mrt::text(titles.at(index), 16, mrt::dark(selected ? 1 : 0.5),
                                         {.weight = selected ? 500 : 400}),
                               0, Qt::AlignHCenter);
        BoxDecoration accent;
        // The mark of the other tab is transparent and not hidden, so both labels keep the same
        // height and nothing moves when the selection changes.
        accent.color = selected ? resultAccent() : QColor(Qt::transparent);
        auto* mark = new DecoratedBox(accent);
        mark->setFixedSize(qRound(setWidth(24)), 2);
        labelColumn->addWidget(mark, 0, Qt::AlignHCenter);
        QPointer<MachineResultDesktopPageState> self(this);
        QWidget* target = ActionX::onClick(label, [self, index] {
            if (self) {
                self->selectTab(index);
            }
        });
        // The position in this list is the tab index, which showTab() and tabLabel() use to find a
        // label.
        tabLabels_ << target;
        if (index == 0) {
            halfRow->addStretch(1);
        }
        halfRow->addWidget(target);
        if (index == 1) {
            halfRow->addStretch(1);
        }
        row->addWidget(half, 1);
    }
    auto* framed = new QWidget;
    auto* framedColumn = new QVBoxLayout(framed);
    framedColumn->setContentsMargins(0, 0, 0, 0);
    framedColumn->setSpacing(0);
    framedColumn->addWidget(bar, 1);
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #F6F7FA;"));
    framedColumn->addWidget(divider);
    return new StickyTabBarDelegate(framed, setWidth(kResultTabBarHeight));
}

QWidget* MachineResultDesktopPageState::tabLabel(int index) const {
    return index >= 0 && index < tabLabels_.size() ? tabLabels_.at(index).data() : nullptr;
}

// Only the model is changed here. The listener sees the new index and calls showTab(), so a tap
// and a change of tab made elsewhere take the same path.
void MachineResultDesktopPageState::selectTab(int index) {
    // Leaving the error analysis silences its recordings.
    if (index == 0) {
        machineResultAudioPlayControl(-1);
    }
    globalProvider().readNotifier(machineResultProvider).changeTabIndex(index);
}

void MachineResultDesktopPageState::showTab(int index) {
    if (tabs_) {
        // Index 1 is the error analysis; any other value falls back to the first tab, so the stack
        // does not get an index it lacks.
        tabs_->setCurrentIndex(index == 1 ? 1 : 0);
    }
    // Scrolled past the pinned bar, the other tab would open at this tab's offset, often below
    // its own end: it opens at its top, under the bar.
    if (scrollView_ && tabBar_) {
        QScrollBar* bar = scrollView_->verticalScrollBar();
        // The smaller value wins, so the page scrolls up but not down. With the bar at y = 160, an
        // offset of 900 becomes 160, while an offset of 50 stays as it is.
        bar->setValue(std::min(bar->value(), tabBar_->y()));
    }
    for (int label = 0; label < tabLabels_.size(); ++label) {
        QWidget* target = tabLabels_.at(label);
        if (!target) {
            continue;
        }
        const bool selected = label == index;
        // The labels are restyled in place, which keeps their click targets. This relies on the
        // first text and the first box inside a label being its title and its mark, and the
        // colours and weights must match those in buildSection().
        const QList<CustomText*> texts = target->findChildren<CustomText*>();
        const QList<DecoratedBox*> marks = target->findChildren<DecoratedBox*>();
        if (!texts.isEmpty()) {
            TextSpan span = texts.front()->span();
            span.style.color = mrt::dark(selected ? 1 : 0.5);
            span.style.fontWeight = selected ? 500 : 400;
            texts.front()->setSpan(std::move(span));
        }
        if (!marks.isEmpty()) {
            BoxDecoration accent;
            accent.color = selected ? resultAccent() : QColor(Qt::transparent);
            marks.front()->setDecoration(accent);
        }
    }
}

QWidget* MachineResultDesktopPageState::buildItem() {
    BoxDecoration white;
    white.color = Qt::white;
    auto* block = new DecoratedBox(white);
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(qRound(setWidth(15)), 0, qRound(setWidth(15)),
                                    qRound(setWidth(4)));
    // The order of insertion fixes the indexes: the test analysis is page 0 and the error analysis
    // page 1, in line with the tab titles and the model's currentTabIndex.
    tabs_ = new QStackedWidget;
    blockColumn->addWidget(tabs_);

    auto* test = new QWidget;
    auto* testColumn = new QVBoxLayout(test);
    testColumn->setContentsMargins(0, 0, 0, 0);
    testColumn->setSpacing(0);
    testColumn->addWidget(resultMargins(scoreChartWithInfo(), 80));
    namespace sections = machine_result_desktop_sections;
    // The section builders below are stored and called with a model, so they capture copies of the
    // actions and the score. The preferences are the exception: they are held by reference and
    // have to outlive the section.
    const ResultSectionActions actions = ResultSectionActions::desktop(
        environment_, services_.controls.compare, services_.preferences);
    const double score = args_.aiPaper.score;
    testColumn->addWidget(
        resultMargins(new MachineResultModelSection(
                          [&preferences = services_.preferences](const MachineResultModel& model) {
                              return sections::_buildProblemSummary(preferences, model);
                          }),
                      70, 20));
    testColumn->addWidget(resultMargins(
        new MachineResultModelSection([actions, score](const MachineResultModel& model) {
            return sections::_buildCorrectPronounce(model, score, actions);
        }),
        70));
    pronunciationAnalysis_ =
        new PronunciationAnalysis({true, std::nullopt, {}, QString(), &services_.controls.terms});
    testColumn->addWidget(resultMargins(pronunciationAnalysis_, 70, 20));
    testColumn->addWidget(
        resultMargins(new MachineResultModelSection([actions](const MachineResultModel& model) {
                          return sections::_buildVolumeSpeedAnalysis(model, actions);
                      }),
                      70));
    testColumn->addWidget(resultGap(10));
    // Each tab ends with its own gap, as the two scroll to different lengths. Both are collected
    // so that setCommentGaps() can switch them together.
    commentGaps_ << resultGap(kResultCommentGap);
    testColumn->addWidget(commentGaps_.back());
    testColumn->addStretch(1);
    tabs_->addWidget(test);

    auto* errors = new QWidget;
    auto* errorColumn = new QVBoxLayout(errors);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    // This page expects the result state of the same paper to be loaded. That holds because
    // buildItem() is reached only through buildLoaded(), after dataLoaded has been checked. It is
    // created without a parent and gets one from the layout.
    analyPage_ = new MachineResultAnalyPage(args_.aiPaper, services_.tasks,
                                            services_.controls.terms, nullptr, environment_);
    errorColumn->addWidget(analyPage_);
    commentGaps_ << resultGap(kResultCommentGap);
    errorColumn->addWidget(commentGaps_.back());
    errorColumn->addStretch(1);
    tabs_->addWidget(errors);
    // The comparison yields 0 or 1, the same fallback to the first tab as in showTab().
    tabs_->setCurrentIndex(globalProvider().read(machineResultProvider).currentTabIndex == 1);
    return block;
}

// The extra room at the end of a tab is there only while the comment button is. Hidden widgets
// take no space in a layout, so without a comment the content ends normally.
void MachineResultDesktopPageState::setCommentGaps() {
    for (const QPointer<QWidget>& gap : commentGaps_) {
        if (gap) {
            gap->setVisible(showCommentButton_);
        }
    }
}

bool MachineResultDesktopPageState::completenessOpen() {
    const nlohmann::ordered_json& param =
        globalProvider().read(onlineParamProvider).completeness_param.json();
    const auto open = param.find("completeIsOpen");
    // Only a number equal to 1 opens the feature: 1 and 1.0 do, while a missing key, the string
    // "1" and the boolean true do not. The type test comes before get<double>(), which would throw
    // on a string.
    return open != param.end() && open->is_number() && open->get<double>() == 1;
}

QString MachineResultDesktopPageState::completenessToast() {
    const nlohmann::ordered_json& param =
        globalProvider().read(onlineParamProvider).completeness_param.json();
    const auto toast = param.find("completeToast");
    // The built-in text stands in only when the key is absent. A value that is present but not a
    // string is shown as its JSON text, so the number 5 reads "5"; dump() on a string would add
    // quotation marks.
    if (toast == param.end()) {
        return QStringLiteral("完整度评分是跟读测试过程中，字词漏读情况进行智能评估。");
    }
    return toast->is_string() ? QString::fromStdString(toast->get<std::string>())
                              : QString::fromStdString(toast->dump());
}

LineChartBarData MachineResultDesktopPageState::lineChartBarData2_1() const {
    // The spots are read at the moment the chart is built, so this has to run after the load.
    const MachineResultModel& state = globalProvider().read(machineResultProvider);
    LineChartBarData line =
        machineResultChartLine(state.currentTestSpots, QColor::fromRgba(kResultAccent), setWidth(3),
                               [](qreal score) { return dart::doubleToString(score); });
    // A paper without spots turns the line off, so the chart gets no empty series to draw.
    line.show = !state.currentTestSpots.empty();
    line.belowBarColor = resultAccent(0.2);
    return line;
}

LineChartBarData MachineResultDesktopPageState::lineChartBarData2_2() const {
    const MachineResultModel& state = globalProvider().read(machineResultProvider);
    return machineResultChartLine(state.previousTestSpots, QColor::fromRgba(kResultPreviousYellow),
                                  3);
}

std::vector<LineChartBarData> MachineResultDesktopPageState::lineBarsData1() const {
    return {lineChartBarData2_1(), lineChartBarData2_2()};
}

QWidget* MachineResultDesktopPageState::scoreChart() {
    auto* block = new QWidget;
    block->setFixedHeight(qRound(setWidth(350)));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, qRound(setWidth(17)), qRound(setWidth(16)), 0);
    column->setSpacing(0);
    auto* legend = new QHBoxLayout;
    legend->setContentsMargins(qRound(setWidth(30)), 0, 0, 0);
    legend->setSpacing(qRound(setWidth(6)));
    legend->addStretch(1);
    legend->addWidget(new ResultChartIndicator(QColor::fromRgba(kResultPreviousYellow)));
    legend->addWidget(mrt::text(QStringLiteral("上次分数"), 12, mrt::dark(0.5)));
    legend->addSpacing(qRound(setWidth(24)));
    legend->addWidget(new ResultChartIndicator(resultAccent()));
    legend->addWidget(mrt::text(QStringLiteral("本次分数"), 12, mrt::dark(0.5)));
    legend->addStretch(1);
    column->addLayout(legend);
    // Comes to 23 before scaling. The 17 is the top margin set on this column above, so the two
    // have to change together.
    column->addSpacing(qRound(setWidth(60 - 17 - 20)));
    scoreChart_ = new MachineResultScoreChart({lineBarsData1(), {}, completenessOpen(), false});
    // The block has a fixed height of 350, and the chart takes whatever the legend and the spacing
    // leave of it.
    column->addWidget(scoreChart_, 1);
    column->addSpacing(0);
    return block;
}

QWidget* MachineResultDesktopPageState::scoreChartWithInfo() {
    // Cleared first because the online setting may have changed since the last build. If it is now
    // closed, the member stays null, the corner stack shows the chart alone and
    // showCompletenessInfo() does nothing.
    completenessIcon_ = nullptr;
    if (completenessOpen()) {
        auto* icon = new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_target@2x.png"),
                                   setWidth(17), setWidth(17));
        QPointer<MachineResultDesktopPageState> self(this);
        completenessIcon_ = ActionX::onClick(icon, [self] {
            if (self) {
                self->showCompletenessInfo();
            }
        });
    }
    return new ResultCornerStack(resultMargins(scoreChart(), 20), completenessIcon_);
}

void MachineResultDesktopPageState::showCompletenessInfo() {
    if (!completenessIcon_) {
        return;
    }
    auto* tip = new QWidget;
    auto* column = new QVBoxLayout(tip);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // One shade serves the triangle and the box, so that together they look like a single bubble.
    const QColor shade(0, 0, 0, qRound(255 * 0.7));
    column->addWidget(new TrianglePainter(shade), 0, Qt::AlignHCenter);
    BoxDecoration look;
    look.color = shade;
    look.borderRadius = BorderRadius::circular(4);
    auto* box = new DecoratedBox(look);
    box->setFixedSize(qRound(setWidth(179)), qRound(setWidth(70)));
    auto* inner = new QVBoxLayout(box);
    const int margin = qRound(setWidth(12));
    inner->setContentsMargins(margin, margin, margin, margin);
    inner->addWidget(mrt::text(completenessToast(), 11, Qt::white, {.wrap = true}));
    column->addWidget(box);
    UserInfoPopup::Options options;
    options.layerLink = completenessIcon_;
    // The shift of 81 is half the difference between the 179 wide box and the 17 wide icon, (179 -
    // 17) / 2, which centres the tip and its triangle on the icon. The 22 is the icon's height of
    // 17 plus a distance of 5.
    UserInfoPopup::show(tip, completenessIcon_, QPoint(-qRound(setWidth(81)), qRound(setWidth(22))),
                        options);
}

std::function<void()> MachineResultDesktopPageState::onBack() const {
    std::shared_ptr<MachineResultDesktopShell> shell = shell_;
    // A result reached straight from the test goes back two pages, any other one page; an unset
    // isFromTest counts as not from the test. The callback holds the shell and the number and no
    // pointer to the page, so it stays valid without it.
    const int pages = args_.isFromTest.value_or(false) ? 2 : 1;
    return [shell, pages] { shell->back(pages); };
}

QWidget* MachineResultDesktopPageState::buildFloatButton() {
    QPointer<MachineResultDesktopPageState> self(this);
    QWidget* target = ActionX::onClick(desktop_result::teacherCommentPill(), [self] {
        if (self) {
            self->showCommentPopup();
        }
    });
    floatButtonTarget_ = target;
    // The button is created in any case and merely hidden until a comment is known. If the reply
    // came before this call, the flag is already set and the button shows at once.
    target->setVisible(showCommentButton_);
    return target;
}

void MachineResultDesktopPageState::showCommentPopup() {
    // The popup needs the comment as its content and the button as its anchor; with either
    // missing, the tap is ignored.
    if (!comment_ || !floatButtonTarget_) {
        return;
    }
    UserInfoPopup::Options options;
    options.targetKey = floatButtonTarget_;
    options.alignToBottom = true;
    // The comment's voice silences the analysis page's recordings.
    UserInfoPopup::show(desktopShellCalls().commentPopupContent(
                            *comment_, [] { machineResultAudioPlayControl(-1); }),
                        floatButtonTarget_, QPoint(-qRound(setWidth(30)), -qRound(setWidth(20))),
                        options);
}

// Returns the gaps that still exist. An entry whose widget has been deleted reads as null through
// its QPointer and is skipped, so callers need no null check.
QList<QWidget*> MachineResultDesktopPageState::commentGaps() const {
    QList<QWidget*> gaps;
    for (const QPointer<QWidget>& gap : commentGaps_) {
        if (gap) {
            gaps << gap.data();
        }
    }
    return gaps;
}

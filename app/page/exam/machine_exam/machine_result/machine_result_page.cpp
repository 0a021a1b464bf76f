/*
 * Shows the mobile result of one mock exam by rebuilding its widgets from the shared result model
 * whenever that model changes. Opening runs the load, then starts the check for an earlier rating
 * and schedules one more rebuild. The widgets are replaced each time, so the state that must
 * outlast them is held elsewhere: the main tab in the model, the pronunciation tab and the rated
 * flag in the page, while the scroll offset is carried across. Callbacks and coroutines that come
 * back to the page test a QPointer first, because it may have been destroyed meanwhile.
 */
#include "page/exam/machine_exam/machine_result/machine_result_page.h"

#include <algorithm>
#include <utility>

#include <QCoroFuture>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/size_config.h"
#include "constant/exam_constants.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/pad_image.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_result/bottom_teacher_demo_sheet.h"
#include "page/exam/machine_exam/machine_result/machine_result_analy_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/machine_result/pronunciation_analysis.h"
#include "page/exam/machine_exam/machine_result/sticky_tab_bar_delegate.h"
#include "page/exam/machine_exam/machine_result/widget/exam_bottom_review_sheet.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_bottom_bar.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_practice_cards.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_score_chart_card.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_speed_analysis.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "utils/ai_paper_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/loading_view/loading_view.h"
#include "widget/machine_result_page_look.h"
#include "widget/machine_result_problem_summary.h"

namespace look = machine_result_page_look;
namespace mrt = machine_result_text;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Both heights are unscaled design values; setWidth scales them where the bars are created.
constexpr qreal kMobileResultTabBarHeight = 45;
constexpr qreal kMobileResultPronunciationHeaderHeight = 62;

// The header behind the scroll view, the scroll view over all of it and the back-to-top
// button in the lower right corner.
class MobileResultStack : public QWidget {
public:
    // Stacking decides what is visible and clickable: the scroll view is raised over the header,
    // then the button over the scroll view. With the order of the two raises swapped, the scroll
    // view would cover the button.
    MobileResultStack(QWidget* header, QWidget* scroll, QWidget* topButton)
        : header_(header), scroll_(scroll), top_(topButton) {
        header_->setParent(this);
        scroll_->setParent(this);
        top_->setParent(this);
        scroll_->raise();
        top_->raise();
    }

protected:
    // No layout manages the three children because they overlap, so their geometry is set by hand
    // on each resize. The header takes its height from minimumHeight(), which the fixed height set
    // in _buildHeader() provides.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        header_->setGeometry(0, 0, width(), header_->minimumHeight());
        scroll_->setGeometry(rect());
        const QSize button = top_->sizeHint();
        // Placed from the right and bottom edges. At a scale of 1, a stack 375 wide and a button
        // 44 wide give x = 375 - 16 - 44 = 315.
        top_->setGeometry(width() - setWidthPx(16) - button.width(),
                          height() - setWidthPx(10) - button.height(), button.width(),
                          button.height());
    }

private:
    QWidget* header_;
    QWidget* scroll_;
    QWidget* top_;
};

// Makes an opaque white section with side margins, which hides the header as it scrolls over it.
// The layout is a QVBoxLayout, and callers cast to that type, so a different layout here would
// break them.
QWidget* mobileResultBlock() {
    BoxDecoration white;
    white.color = Qt::white;
    auto* block = new DecoratedBox(white);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    column->setSpacing(0);
    return block;
}

// Shown from left to right in this order. The strings are UTF-8 and are decoded when the entry is
// built.
const struct {
    const char* label;
    const char* image;
} kMobileResultFaces[] = {
    {"差", "assets/image/compare_course/review/common_ic_review1_n.png"},
    {"一般", "assets/image/compare_course/review/common_ic_review2_n.png"},
    {"还不错", "assets/image/compare_course/review/common_ic_review3_n.png"},
    {"很满意", "assets/image/compare_course/review/common_ic_review4_n.png"},
    {"强烈推荐", "assets/image/compare_course/review/common_ic_review5_n.png"},
};

}  // namespace

MachineResultPage::MachineResultPage(AiPaper aiPaper, const MockExamServices& services,
                                     MediaEnvironment environment, MachineResultPageTiming timing,
                                     QWidget* parent)
    : BasePageStateFit(parent),
      aiPaper_(std::move(aiPaper)),
      services_(services),
      environment_(std::move(environment)),
      timing_(timing) {
    setObjectName(QStringLiteral("MachineResultPage"));
    QPointer<MachineResultPage> self(this);
    // The listener ignores both models because rebuild() reads the current one itself. The id is
    // kept so that the destructor can unsubscribe.
    listener_ = globalProvider().listen(
        machineResultProvider, [self](const MachineResultModel&, const MachineResultModel&) {
            if (self) {
                self->rebuild();
            }
        });
}

// Unsubscribes before clearing, so nothing that clear() publishes can start a rebuild on a page
// being destroyed. The listener's QPointer would not prevent that, as it is still set while this
// body runs.
MachineResultPage::~MachineResultPage() {
    MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    provider.removeListener(listener_);
    provider.clear();
}

QString MachineResultPage::backgroundImage() const {
    return PadImage::cvtImgByDvcType(
        QStringLiteral("assets/image/machine_exam/result/score_bg_silver_new.png"));
}

qreal MachineResultPage::backgroundImageTopPadding() const {
    return setWidth(30);
}

bool MachineResultPage::isPad() const {
    SizeConfig& screen = SizeConfig::instance();
    return screen.screenPadPortrait() || screen.screenPadLandscape();
}

// Does not wait for the result: open() goes on as a task, and the loading view stands until the
// model changes.
void MachineResultPage::initStateAsync() {
    services_.tasks.start(open());
}

// Analyses the paper together with the learner's exam before it, if the records hold one; without
// one an empty optional is passed on. It serves both the first opening and the retry button. The
// outcome is not returned but read from the model, whose changes trigger the rebuild.
QCoro::Task<void> MachineResultPage::load() {
    const auto& records = globalProvider().read(machineExamResultRecordProvider);
    // The record list is a reference into the provider, so it is used up here, before the
    // coroutine can suspend and the list can change.
    const std::optional<AiPaper> previous =
        AiPaperUtils::getPreviousAiPaper(*records.machineResultList, aiPaper_);
    MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    auto pending = provider.initData(aiPaper_, true, previous);
    co_await std::move(pending);
}

QCoro::Task<void> MachineResultPage::open() {
    QPointer<MachineResultPage> self(this);
    co_await load();
    // The page may have been closed during the load; from here on members are used, so the
    // coroutine has to stop.
    if (!self) {
        co_return;
    }
    services_.tasks.start(_checkEvaluateState());
    // Scheduled after a load that ended in the error state as well, since load() reports no
    // outcome. The delay comes from the timing passed to the constructor.
    services_.delays.schedule(timing_.rebuildAfterLoad, this, [self] {
        if (self) {
            self->rebuild();
        }
    });
}

// Finds out whether this learner has already rated the test, which decides if the rating entry is
// shown. With an empty paper id or user id there is nothing to ask for, and the entry stays as it
// is.
QCoro::Task<void> MachineResultPage::_checkEvaluateState() {
    const QString scoreId = aiPaper_.id;
    const QString userId = UserUtil::user().userId;
    if (scoreId.isEmpty() || userId.isEmpty()) {
        co_return;
    }
    QPointer<MachineResultPage> self(this);
    MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    auto pending = provider.getScoreEvaluation(scoreId, userId);
    const bool evaluated = co_await std::move(pending);
    if (!self) {
        co_return;
    }
    _isEvaluated = evaluated;
    // The flag belongs to the page and not to the model, so setting it notifies no listener and
    // the redraw has to be requested here.
    rebuild();
}

// Opens the rating sheet and waits for its result. An invalid QVariant converts to false, so a
// sheet that ends without a value leaves the entry in place; a true result removes it with the
// next build.
QCoro::Task<void> MachineResultPage::openReviewSheet() {
    QPointer<MachineResultPage> self(this);
    QFuture<QVariant> sheet = ExamReviewSheet::show(this, aiPaper_.id, services_.tasks);
    const QVariant rated = co_await sheet;
    if (!self || !rated.toBool()) {
        co_return;
    }
    _isEvaluated = true;
    rebuild();
}

QWidget* MachineResultPage::buildUI() {
    auto* holder = new QWidget;
    root_ = new QVBoxLayout(holder);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    // Needs root_ to be set already, because rebuild() returns at once without it. That same guard
    // lets model changes arrive before the UI exists.
    rebuild();
    return holder;
}

// Replaces the whole content with the loading view, the error view or the loaded page, depending
// on the model. The scroll offset is read before the old view goes and restored once the new one
// is laid out.
void MachineResultPage::rebuild() {
    if (!root_) {
        return;
    }
    const int offset = scrollView_ ? scrollView_->verticalScrollBar()->value() : 0;
    // A rebuild can be started by a click inside this very content, for instance on a
    // pronunciation tab, so the old widgets may still be handling an event at this point.
    retireView(content_);
    tabLabels_.clear();
    loading_ = nullptr;
    error_ = nullptr;
    const MachineResultModel& model = globalProvider().read(machineResultProvider);
    if (!model.dataLoaded) {
        auto* white = new QWidget;
        white->setObjectName(QStringLiteral("machineResultLoading"));
        white->setAttribute(Qt::WA_StyledBackground);
        white->setStyleSheet(QStringLiteral("#machineResultLoading { background: white; }"));
        auto* column = new QVBoxLayout(white);
        column->setContentsMargins(0, 0, 0, 0);
        if (model.loadError) {
            // A failed load offers a retry instead of loading for ever.
            QPointer<MachineResultPage> self(this);
            DesktopLoadStateView::Options options;
            options.status = DesktopLoadStatus::error;
            options.isExpand = true;
            // Retries the load alone; the rating check and the delayed rebuild of open() are not
            // repeated.
            options.onRetry = [self] {
                if (self) {
                    self->services_.tasks.start(self->load());
                }
            };
            error_ = new DesktopLoadStateView(options, new QWidget);
            column->addWidget(error_);
        } else {
            loading_ = new LoadingView;
            column->addWidget(loading_);
            column->addStretch(1);
        }
        content_ = white;
        root_->addWidget(content_);
        return;
    }
    content_ = buildLoaded(model);
    root_->addWidget(content_);
    // Laid out at once, so that the kept offset and the scrolling helpers see the new content.
    content_->show();
    root_->activate();
    if (scrollView_) {
        // The scroll bar limits the value to its range: an offset of 800 kept from a long tab
        // becomes 300 if the new content can scroll by just 300.
        scrollView_->verticalScrollBar()->setValue(offset);
    }
}

// Puts the scrolling sections over the fixed header and keeps the bottom bar outside the scroll
// view, so it stays in place. The sections are created before the scroll view, and the sticky bars
// are pinned afterwards, because pinning needs the view.
QWidget* MachineResultPage::buildLoaded(const MachineResultModel& model) {
    auto* scrolled = new QWidget;
    auto* column = new QVBoxLayout(scrolled);
    column->setContentsMargins(0, isPad() ? setWidthPx(10) : 0, 0, 0);
    column->setSpacing(0);
    auto* spacer = new QWidget;
    // Leaves a gap in the scrolled content through which the header behind it shows. The heights
    // 200 and 130 must agree with those in _buildHeader().
    spacer->setFixedHeight(setWidthPx(isPad() ? 200 : 130));
    column->addWidget(spacer);
    StickyTabBarDelegate* tabBar = _buildSection(model);
    column->addWidget(tabBar);
    // Null on the error analysis tab, which has no second sticky bar.
    StickyTabBarDelegate* pinnedHeader = _buildItemSlivers(model, column);
    column->addStretch(1);
    scrollView_ = new KXScrollView(scrolled);
    CustomBehavior::apply(*scrollView_);
    // The viewport and the style sheet both have to leave the background unpainted, or the header
    // behind would be hidden.
    scrollView_->viewport()->setAutoFillBackground(false);
    scrollView_->setStyleSheet(QStringLiteral("background: transparent;"));
    tabBar->pinTo(scrollView_);
    if (pinnedHeader) {
        // Offset by the height of the first bar, so the pronunciation header stops below the tab
        // bar instead of covering it.
        pinnedHeader->pinTo(scrollView_, qRound(tabBar->height()));
    }

    auto* top = new ImageItem(QStringLiteral("assets/image/exam/score_ic_top.png"), setWidth(44),
                              setWidth(44));
    QPointer<MachineResultPage> self(this);
    topButton_ = onClick(top, [self] {
        if (self) {
            self->_scrollToTop();
        }
    });
    topButton_->setObjectName(QStringLiteral("scrollToTop"));

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    pageColumn->addWidget(new MobileResultStack(_buildHeader(), scrollView_, topButton_), 1);
    bottomBar_ = new MachineResultBottomBar(model, aiPaper_, services_);
    pageColumn->addWidget(bottomBar_);
    return page;
}

// Builds the banner with the grade, the score and the badge. The grade text is derived from the
// paper's score and then selects the badge, so the two cannot disagree; a grade without a picture
// of its own falls back to a default one.
QWidget* MachineResultPage::_buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("machineResultHeader"));
    auto* row = new QHBoxLayout(header);
    const bool pad = isPad();
    row->setContentsMargins(setWidthPx(20), setWidthPx(pad ? 30 : 10), setWidthPx(20), 0);
    gradeText_ = ScoreUtils::getRatingByScore(aiPaper_.score);
    scoreText_ = QStringLiteral("预估分数") + dart::doubleToString(aiPaper_.score);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(4));
    texts->addWidget(mrt::text(gradeText_, 24, Qt::white, {.weight = 600}));
    texts->addWidget(mrt::text(scoreText_, 14, Qt::white));
    // Aligned, so that the tag's fixed width does not narrow the column of texts.
    texts->addWidget(new ImageItem(QStringLiteral("assets/image/machine_exam/result/score_tag.png"),
                                   setWidth(90), setWidth(24)),
                     0, Qt::AlignLeft);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto* badgeColumn = new QVBoxLayout;
    badgeColumn->setContentsMargins(0, setWidthPx(pad ? 25 : 0), 0, 0);
    badge_ = new ImageItem(
        examLevelBadge(gradeText_)
            .value_or(QStringLiteral("assets/image/machine_exam/result/examgrade_img_3yi.png")),
        setWidth(110), setWidth(33));
    badgeColumn->addWidget(badge_);
    badgeColumn->addStretch(1);
    row->addLayout(badgeColumn);
    // Made 20 taller than the gap left for it, so the banner continues behind the rounded corners
    // of the tab bar. On a phone that is 130 + 20 = 150 against a gap of 130.
    header->setFixedHeight(setWidthPx(pad ? 200 : 130) + setWidthPx(20));
    header_ = header;
    return header;
}

// Builds the two main tabs as a bar for pinning. The selected index comes from the model, so a
// switch shows up through the rebuild and not by restyling the labels.
StickyTabBarDelegate* MachineResultPage::_buildSection(const MachineResultModel& model) {
    BoxDecoration white;
    white.color = Qt::white;
    const qreal corner = setWidth(12);
    white.borderRadius = {corner, corner, 0, 0};
    auto* bar = new DecoratedBox(white);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QStringList titles{QStringLiteral("测试分析"), QStringLiteral("错误分析")};
    for (int index = 0; index < titles.size(); ++index) {
        const bool selected = index == model.currentTabIndex;
        auto* label = new QWidget;
        auto* labelColumn = new QVBoxLayout(label);
        labelColumn->setContentsMargins(setWidthPx(20), setWidthPx(10), setWidthPx(20), 0);
        labelColumn->setSpacing(setWidthPx(4));
        labelColumn->addWidget(
            mrt::text(titles.at(index), 16, look::color(look::kText, selected ? 1 : 0.5),
                      {.weight = 600}),
            0, Qt::AlignHCenter);
        BoxDecoration accent;
        // An unselected tab keeps a transparent mark instead of none, so both labels have the same
        // height and the texts stay level.
        accent.color = selected ? QColor::fromRgba(look::kAccent) : QColor(Qt::transparent);
        auto* mark = new DecoratedBox(accent);
        mark->setFixedSize(setWidthPx(24), setWidthPx(2));
        labelColumn->addWidget(mark, 0, Qt::AlignHCenter);
        labelColumn->addStretch(1);
        QPointer<MachineResultPage> self(this);
        QWidget* target = onClick(label, [self, index] {
            if (self) {
                self->selectTab(index);
            }
        });
        tabLabels_ << target;
        // Each tab gets half of the row. The stretch before the first label and after the second
        // pushes both towards the middle, where they sit side by side.
        auto* half = new QHBoxLayout;
        if (index == 0) {
            half->addStretch(1);
        }
        half->addWidget(target);
        if (index == 1) {
            half->addStretch(1);
        }
        row->addLayout(half, 1);
    }
    column->addLayout(row, 1);
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #F6F7FA;"));
    column->addWidget(divider);
    return new StickyTabBarDelegate(bar, setWidth(kMobileResultTabBarHeight));
}

// Returns the clickable wrapper of a tab, or null for an index out of range. The list is emptied
// at the start of each rebuild, so while loading or after an error the result is null for any
// index.
QWidget* MachineResultPage::tabLabel(int index) const {
    return index >= 0 && index < tabLabels_.size() ? tabLabels_.at(index).data() : nullptr;
}

void MachineResultPage::selectTab(int index) {
    // Leaving the error analysis silences its recordings.
    if (index == 0) {
        machineResultAudioPlayControl(-1);
    }
    // Comes after the silencing above, since changing the tab makes the listener replace the error
    // analysis. The index is stored in the model, so no direct rebuild is needed.
    globalProvider().readNotifier(machineResultProvider).changeTabIndex(index);
}

// Fills the column with the sections of the selected main tab and returns the pronunciation header
// for pinning, or null on the error analysis tab.
StickyTabBarDelegate* MachineResultPage::_buildItemSlivers(const MachineResultModel& model,
                                                           QVBoxLayout* column) {
    // Reset first because each tab creates just some of these views. A null pronunciation_, for
    // example, makes _scrollToPronunciationSection() return early on the error analysis tab.
    summary_ = nullptr;
    review_ = nullptr;
    pronunciationHeader_ = nullptr;
    pronunciation_ = nullptr;
    errorAnalysis_ = nullptr;
    if (model.currentTabIndex == 1) {
        QWidget* block = mobileResultBlock();
        errorAnalysis_ = new MachineResultAnalyPage(
            aiPaper_, services_.tasks, services_.controls.terms, nullptr, environment_);
        block->layout()->addWidget(errorAnalysis_);
        column->addWidget(block);
        return nullptr;
    }
    QPointer<MachineResultPage> self(this);
    QWidget* first = mobileResultBlock();
    // The cast relies on mobileResultBlock() having installed a QVBoxLayout.
    auto* firstColumn = static_cast<QVBoxLayout*>(first->layout());
    firstColumn->addWidget(machine_result_score_card::scoreChart(model));
    // The dismiss callback captures nothing and goes straight to the provider, so it does not
    // depend on the page being alive.
    summary_ = new MachineResultProblemSummary(
        services_.preferences, model.problemSummaries, model.consonantProblemSummary,
        model.showWeakConsonantHint,
        [] { globalProvider().readNotifier(machineResultProvider).dismissWeakConsonantHint(); });
    firstColumn->addWidget(summary_);
    firstColumn->addWidget(machine_result_practice::_buildCorrectPronounce(model));
    if (QWidget* review = _buildReviewWidget()) {
        firstColumn->addWidget(review);
    }
    column->addWidget(first);

    // Shared by the sticky header and the analysis below it, so a switch in either takes the same
    // path through the page.
    const auto onTabChanged = [self](int index) {
        if (self) {
            self->_switchPronunciationTab(index);
        }
    };
    BoxDecoration white;
    white.color = Qt::white;
    auto* headerBox = new DecoratedBox(white);
    auto* headerRow = new QVBoxLayout(headerBox);
    headerRow->setContentsMargins(setWidthPx(16), setWidthPx(10), setWidthPx(16), 0);
    pronunciationHeader_ = new PronunciationAnalysisHeader(_pronunciationTabIndex, onTabChanged);
    headerRow->addWidget(pronunciationHeader_);
    // Added to the scrolled column as an item of its own, between two white blocks, so that it can
    // stick separately from the content around it.
    auto* pinned =
        new StickyTabBarDelegate(headerBox, setWidth(kMobileResultPronunciationHeaderHeight));
    column->addWidget(pinned);

    QWidget* last = mobileResultBlock();
    auto* lastColumn = static_cast<QVBoxLayout*>(last->layout());
    // Created anew on each rebuild, so the selected tab is passed in from the page; kept inside
    // the widget, it would be lost.
    pronunciation_ = new PronunciationAnalysis({false, _pronunciationTabIndex, onTabChanged,
                                                QStringLiteral("pronunciationSection"),
                                                &services_.controls.terms});
    lastColumn->addWidget(pronunciation_);
    MediaEnvironment environment = environment_;
    lastColumn->addWidget(
        machine_result_speed::_buildVolumeSpeedAnalysis(model, [self, environment] {
            if (self) {
                showBottomTeacherDemoSheet(self, environment);
            }
        }));
    lastColumn->addWidget(machine_result_score_card::_buildAdvancedPractice());
    lastColumn->addSpacing(setWidthPx(10));
    column->addWidget(last);
    return pinned;
}

// Builds the rating entry, or returns null once the test is rated; the caller then adds nothing.
QWidget* MachineResultPage::_buildReviewWidget() {
    if (_isEvaluated) {
        return nullptr;
    }
    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("reviewEntry"));
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, setWidthPx(20), 0, 0);
    column->setSpacing(setWidthPx(12));
    column->addWidget(look::sectionTitle(QStringLiteral("你对本次测试结果满意吗？")));
    BoxDecoration light;
    light.color = QColor::fromRgba(look::kLightBox);
    light.borderRadius = BorderRadius::circular(setWidth(12));
    auto* box = new DecoratedBox(light);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, setWidthPx(12), 0, setWidthPx(12));
    for (const auto& face : kMobileResultFaces) {
        auto* item = new QWidget;
        auto* itemColumn = new QVBoxLayout(item);
        itemColumn->setContentsMargins(0, 0, 0, 0);
        itemColumn->setSpacing(setWidthPx(4));
        itemColumn->addWidget(
            new ImageItem(QString::fromUtf8(face.image), setWidth(32), setWidth(32)), 0,
            Qt::AlignHCenter);
        itemColumn->addWidget(mrt::text(QString::fromUtf8(face.label), 12, mrt::dark()), 0,
                              Qt::AlignHCenter);
        row->addWidget(item, 1);
    }
    QPointer<MachineResultPage> self(this);
    // The whole box is one click target: a tap on any face opens the same sheet, and which face
    // was hit is not passed on.
    QWidget* target = onClick(box, [self] {
        if (self) {
            self->services_.tasks.start(self->openReviewSheet());
        }
    });
    target->setObjectName(QStringLiteral("reviewFaces"));
    column->addWidget(target);
    review_ = entry;
    return entry;
}

// Changes the pronunciation tab and brings its table into view. Choosing the tab that is already
// selected skips the rebuild and just scrolls.
void MachineResultPage::_switchPronunciationTab(int index) {
    if (index == _pronunciationTabIndex) {
        _scrollToPronunciationSection();
        return;
    }
    // Must be set before rebuild(), which reads it to build both the header and the table.
    _pronunciationTabIndex = index;
    rebuild();
    QPointer<MachineResultPage> self(this);
    // The table was just created, so scrolling waits for the event loop, which lets the current
    // click finish first. The page is tested again when the queued call runs.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) {
                self->_scrollToPronunciationSection();
            }
        },
        Qt::QueuedConnection);
}

void MachineResultPage::_scrollToPronunciationSection() {
    // The checks run from the outside in, each guarding the next. They also cover a queued call
    // that arrives after the view has changed to one without a table.
    if (!scrollView_ || !pronunciation_ || !pronunciation_->tableCard() ||
        !pronunciation_->tableCard()->isVisible()) {
        return;
    }
    // Applies pending layout changes first, as mapTo() would otherwise measure outdated positions.
    root_->activate();
    QWidget* content = scrollView_->widget();
    const int top = pronunciation_->tableCard()->mapTo(content, QPoint(0, 0)).y();
    // A table near the end cannot reach the top edge: with top at 1900 and a maximum of 1500 the
    // target becomes 1500.
    animateScrollTo(std::clamp(top, 0, scrollView_->verticalScrollBar()->maximum()));
}

void MachineResultPage::_scrollToTop() {
    if (scrollView_) {
        animateScrollTo(0);
    }
}

// Moves the scroll bar to the offset, animated or at once. The scroll view must exist, which both
// callers check beforehand.
void MachineResultPage::animateScrollTo(int offset) {
    scrollTarget_ = offset;
    // Ends a scroll still under way; otherwise two animations would write to the same bar and pull
    // it in different directions.
    if (scrolling_) {
        scrolling_->stop();
        scrolling_->deleteLater();
    }
    QScrollBar* bar = scrollView_->verticalScrollBar();
    // A duration of zero or less jumps straight to the target, so the position is final when the
    // call returns.
    if (timing_.scroll.count() <= 0) {
        bar->setValue(offset);
        return;
    }
    // The bar is the parent, so the animation is destroyed along with a replaced scroll view. No
    // start value is set, which makes it begin at the bar's current position.
    scrolling_ = new QPropertyAnimation(bar, "value", bar);
    scrolling_->setDuration(static_cast<int>(timing_.scroll.count()));
    scrolling_->setEasingCurve(QEasingCurve::OutCubic);
    scrolling_->setEndValue(offset);
    scrolling_->start(QAbstractAnimation::DeleteWhenStopped);
}

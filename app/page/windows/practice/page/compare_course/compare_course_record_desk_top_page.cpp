/*
 * Lists the stored tests of one compare course, newest first, and opens, deletes or starts tests
 * from there. loadRecords() fills the shared record provider, and each change of its state makes
 * rebuild() replace the whole card with a blank, an empty view or a grid inside a load-state view.
 * The card's callbacks work on copies of the data they need, as the provider's list can change
 * while a card is on screen.
 */
#include "page/windows/practice/page/compare_course/compare_course_record_desk_top_page.h"

#include <functional>
#include <memory>
#include <utility>

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/train_types.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/retire_view.h"
#include "new/base/page_builders/compare_course_result_desk_top_page_builder.h"
#include "new/base/page_builders/score_card_item_options.h"
#include "page/exam/compare_course/compare_course_record_provider.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_card.h"
#include "widget/record_empty_view.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kRecordStateHeight = 360;
constexpr int kRecordTestKind = 1;
constexpr QRgb kRecordMutedText = 0x66203D40;

}  // namespace

CompareCourseRecordDeskTopPage::CompareCourseRecordDeskTopPage(
    CompareCourseRecordDeskTopPageArgs args, const CoursesServices& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      provider_(globalProvider().readNotifier(compareCourseRecordProvider)) {
    setObjectName(QStringLiteral("CompareCourseRecordDeskTopPage"));
    // The callback can be called after the page is gone, so it goes through a QPointer.
    QPointer<CompareCourseRecordDeskTopPage> self(this);
    listener_ = provider_.addListener(
        [self](const CompareCourseRecordModel&, const CompareCourseRecordModel&) {
            if (self) {
                self->rebuild();
            }
        });
}

CompareCourseRecordDeskTopPage::~CompareCourseRecordDeskTopPage() {
    // Must precede clear(), whose notification would otherwise rebuild the card during
    // destruction.
    provider_.removeListener(listener_);
    provider_.clear();
}

void CompareCourseRecordDeskTopPage::initStateAsync() {
    loadRecords();
}

// Used for the first load and again by the retry button, so both take the same two steps: the
// request by title, then the local list by course id as a task.
void CompareCourseRecordDeskTopPage::loadRecords() {
    provider_.getRecordList(args_.title);
    services_.tasks.start(provider_.getLocalRecordList(args_.courseId));
}

QWidget* CompareCourseRecordDeskTopPage::buildUI() {
    auto* holder = new QWidget;
    root_ = new QVBoxLayout(holder);
    root_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    return holder;
}

void CompareCourseRecordDeskTopPage::rebuild() {
    // A load may report before buildUI() has made the layout; buildUI() then draws the state
    // reached so far.
    if (!root_) {
        return;
    }
    retireView(card_);
    DesktopCard::Options options;
    options.title = QStringLiteral("测试记录");
    options.showBorder = true;
    card_ = new DesktopCard(options, buildBody(provider_.state()));
    root_->addWidget(card_);
    // After the first build the holder is already visible, and Qt does not show a child added to a
    // visible parent at once, so the new card is shown explicitly.
    card_->show();
}

QWidget* CompareCourseRecordDeskTopPage::buildBody(const CompareCourseRecordModel& model) {
    // These point into the card being replaced. Only the branch taken below sets its own again, so
    // during a load all three stay null.
    emptyView_ = nullptr;
    trainNowButton_ = nullptr;
    grid_ = nullptr;
    QWidget* child = nullptr;
    // Kept apart from an empty list, so that the invitation to train does not appear before it is
    // known that there are no records.
    if (!model.dataLoaded) {
        child = new QWidget;
    } else if (model.records.empty()) {
        child = buildEmptyView();
    } else {
        child = buildGrid(model.records);
    }
    QPointer<CompareCourseRecordDeskTopPage> self(this);
    DesktopLoadStateView::Options options;
    options.status = model.loadStatus;
    options.height = setWidth(kRecordStateHeight);
    options.scheduler = &services_.delays;
    options.onRetry = [self] {
        if (self) {
            self->loadRecords();
        }
    };
    loadView_ = new DesktopLoadStateView(options, child);
    return loadView_;
}

// The item builder keeps its own copy of the records, so the index arithmetic stays valid for this
// grid even if the provider's list changes.
QWidget* CompareCourseRecordDeskTopPage::buildGrid(const std::vector<AiPaper>& records) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int side = setWidthPx(14);
    column->setContentsMargins(side, 0, side, side);
    column->setSpacing(setWidthPx(11));
    QPointer<CompareCourseRecordDeskTopPage> self(this);
    const int64_t courseId = args_.courseId;
    CompareCourseRecordProvider* provider = &provider_;
    CustomGridView::Options grid;
    grid.itemCount = static_cast<int>(records.size());
    grid.crossAxisCount = 2;
    grid.crossAxisSpacing = setWidth(11);
    grid.mainAxisSpacing = setWidth(11);
    // The table keeps the oldest first; the newest card comes first.
    TaskSet* tasks = &services_.tasks;
    grid.itemBuilder = [self, records, courseId, provider, tasks,
                        recordCard = services_.recordCard](QWidget*, int index) -> QWidget* {
        // Turns the order round: with 5 records, card 0 shows position 4 and card 4 shows position
        // 0. The builder is not called for an empty list, so the subtraction cannot go below zero.
        const size_t position = records.size() - 1 - static_cast<size_t>(index);
        const AiPaper& paper = records[position];
        ScoreCardItemOptions options;
        // The key is the position in the table, not on screen. When a record is appended, the one
        // at position 2 keeps the key "2" although its card moves down by one.
        options.key = QString::number(position);
        options.onClick = [self, paper] {
            if (self) {
                self->openRecord(paper);
            }
        };
        const QString paperId = paper.id;
        // Captures the provider and not the page, so a deletion can be started without the page.
        // The id is copied, because `paper` refers to the builder's own list.
        options.onDelete = [provider, paperId, courseId, tasks] {
            tasks->start(provider->deleteCompareExamRecord(paperId, courseId));
        };
        return recordCard(index, paper, std::move(options));
    };
    grid_ = new CustomGridView(std::move(grid));
    column->addWidget(grid_);
    column->addWidget(CustomText::styled(QStringLiteral("没有更多了"), font_config::kNormalWeight,
                                         12, kRecordMutedText),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    auto* scroll = new KXScrollView(content);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QWidget* CompareCourseRecordDeskTopPage::buildEmptyView() {
    // The button's callback uses only this copy and the task set, so it does not touch the page
    // and needs no QPointer.
    const CompareCourseRecordDeskTopPageArgs args = args_;
    TaskSet* tasks = &services_.tasks;
    const RecordEmptyView empty = RecordEmptyView::build(kRecordStateHeight, [args, tasks] {
        CompareCourseVideoProvider& course =
            globalProvider().readNotifier(compareCourseVideoProvider);
        tasks->start(course.directToTestPage(kRecordTestKind, args.courseId, args.title));
    });
    trainNowButton_ = empty.trainNowButton;
    emptyView_ = empty.view;
    return empty.view;
}

// Opens the result page for a stored test. The paper is copied into shared ownership, so the
// result page keeps it when the provider's list is replaced or cleared. The subject is a default
// object, not null, and fromRecord marks the paper as coming from this list.
void CompareCourseRecordDeskTopPage::openRecord(const AiPaper& paper) {
    CompareCourseResultDeskTopPageArgs result;
    result.testSubject = std::make_shared<TestSubject>();
    result.aiPaper = std::make_shared<AiPaper>(paper);
    result.courseId = args_.courseId;
    result.fromRecord = true;
    ones().to(CompareCourseResultDeskTopPageBuilder::pageOf(
        std::move(result), QStringLiteral("CompareCourseResultDeskTopPage")));
}

/*
 * Shows the test papers of one content and keeps the list in step with the shared record notifier.
 * The page state starts listening in its constructor and asks for the records in initStateAsync; a
 * published change then makes rebuild drop the old body and build a new one from the notifier's
 * current state. A body is a blank widget while loading, the empty view, or a scrolled column of
 * slidable cards. Deletes run on the services' task set and not on the card that was tapped. The
 * page has to unhook its listener before it clears the notifier.
 */
#include "page/exam/normal_exam/record_page/normal_exam_record_page.h"

#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QPen>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "constant/exam_grade_images.h"
#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/slidable/slidable.h"
#include "lib_base/slidable/slidable_action.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "page/exam/normal_exam/normal_exam_record_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/date_time_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/custom_button.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// The first byte is the alpha: the half and quarter inks are this same colour at 0x80 and 0x40 out
// of 0xFF, so a new ink colour has to be entered in all three.
constexpr QRgb kRecordInk = 0xFF203D40;
constexpr QRgb kRecordHalfInk = 0x80203D40;
constexpr QRgb kRecordQuarterInk = 0x40203D40;
constexpr QRgb kRecordDeleteRed = 0xFFFF5359;
// The share of a card's width its delete action takes when uncovered.
constexpr qreal kDeleteExtent = 0.2;

// The grade, two blanks, the score with its decimals and "分".
QString recordSummary(const QString& grade, double score) {
    return grade + QStringLiteral("  ") + dart::doubleToString(score) + QStringLiteral("分");
}

QWidget* recordCardFace(const AiPaper& paper, const NormalExamRecordModel& model) {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(12));
    auto* card = new DecoratedBox(white);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(setWidthPx(13), setWidthPx(12), setWidthPx(13), setWidthPx(12));
    row->setSpacing(setWidthPx(12));
    // Worked out once and used for both the badge and the summary, so the picture and the text
    // can't show different grades.
    const QString grade = ScoreUtils::getRatingByScore(paper.score);
    auto* badge =
        new ImageItem(examGradeBadge(model.gradeImages, grade), setWidth(56), setWidth(56));
    badge->setObjectName(QStringLiteral("recordBadge"));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(6));
    // This stretch and the one after the time keep the two texts together in the middle of the
    // card's height, level with the badge.
    column->addStretch(1);
    auto* summary = CustomText::styled(recordSummary(grade, paper.score),
                                       font_config::kMediumWeight, 16, kRecordInk);
    summary->setObjectName(QStringLiteral("recordSummary"));
    column->addWidget(summary);
    // The cast picks one QVariant constructor: where int64_t is a long, QVariant has no exact
    // match and the call would be ambiguous. A paper without a time stamp is formatted as 0.
    auto* time = CustomText::styled(DateTimeUtils::getDateTimeStringFromTimeStamp(QVariant(
                                        static_cast<qlonglong>(paper.timeStamp.value_or(0)))),
                                    font_config::kNormalWeight, 12, kRecordHalfInk);
    time->setObjectName(QStringLiteral("recordTime"));
    column->addWidget(time);
    column->addStretch(1);
    row->addLayout(column, 1);
    return card;
}

// The result page gets its own copy of the paper, because the one in the record list can go with
// the next published state. The test subject is a default one; as long as its mark list is empty,
// the result page shows the marks its provider loads.
void openPaperResult(const AiPaper& paper) {
    NormalExamResultPageArgs args;
    args.aiPaper = std::make_shared<AiPaper>(paper);
    args.testSubject = std::make_shared<TestSubject>();
    ones().to(NormalExamResultPageBuilder::pageOf(std::move(args),
                                                  QStringLiteral("NormalExamResultPage")));
}

}  // namespace

NormalExamRecordPageState::NormalExamRecordPageState(QString contentId,
                                                     const NormalExamServices& services,
                                                     QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      contentId_(std::move(contentId)),
      notifier_(globalProvider().readNotifier(normalExamRecordProvider)) {
    // The notifier is shared and not owned by the page, so the listener holds a QPointer, which
    // turns null with the page, and not a bare this. It ignores the two models it is given, since
    // rebuild reads the current state itself.
    QPointer<NormalExamRecordPageState> self(this);
    listener_ =
        notifier_.addListener([self](const NormalExamRecordModel&, const NormalExamRecordModel&) {
            if (self) {
                self->rebuild();
            }
        });
}

NormalExamRecordPageState::~NormalExamRecordPageState() {
    // The listener has to go first. The QPointer it holds is not yet null while this body runs, so
    // a change published by clear() would still rebuild a page that is being destroyed.
    notifier_.removeListener(listener_);
    notifier_.clear();
}

void NormalExamRecordPageState::initStateAsync() {
    notifier_.getRecordList();
    // This one is a coroutine that nobody here awaits, so the task set keeps it alive. Its outcome
    // reaches the page through the listener.
    services_.tasks.start(notifier_.getLocalRecordList(contentId_));
}

QWidget* NormalExamRecordPageState::buildUI() {
    auto* host = new QWidget();
    host_ = new QVBoxLayout(host);
    host_->setContentsMargins(0, 0, 0, 0);
    host_->setSpacing(0);
    rebuild();
    return host;
}

void NormalExamRecordPageState::rebuild() {
    // A change may be published before buildUI has made the layout. Dropping it loses nothing,
    // because buildUI calls rebuild itself and reads the state as it is by then.
    if (!host_) {
        return;
    }
    // Replaced later, not now: a tap on the old body may be what led here.
    if (body_) {
        // Out of the layout and hidden at once, the old body takes no room beside the new one
        // while it waits for the event loop to delete it.
        host_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = buildBody(notifier_.state());
    host_->addWidget(body_, 1);
}

QWidget* NormalExamRecordPageState::buildBody(const NormalExamRecordModel& model) {
    // The old widgets live on until their deferred deletion, so the QPointers would not turn null
    // by themselves yet; emptied here, the accessors name parts of the new body alone.
    emptyView_ = nullptr;
    trainNowButton_ = nullptr;
    cards_.clear();
    // Asked before the list is tested: an unfinished load also has no papers, and the empty view
    // would then tell a learner with records that there are none.
    if (!model.dataLoaded) {
        return new QWidget();
    }
    if (model.aiPapers.empty()) {
        return buildEmptyView();
    }
    auto* list = new QWidget();
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), setWidthPx(12));
    column->setSpacing(0);
    // The table's papers come oldest first: the newest card leads.
    int index = 0;
    for (auto paper = model.aiPapers.rbegin(); paper != model.aiPapers.rend(); ++paper) {
        column->addWidget(recordItem(*paper, model, index++));
    }
    // Takes up the spare height, so that a few cards stay at the top and are not spread over the
    // page.
    column->addStretch(1);
    auto* scroller = new KXScrollView(list, Qt::Vertical);
    scroller->setFrameShape(QFrame::NoFrame);
    return scroller;
}

QWidget* NormalExamRecordPageState::buildEmptyView() {
    auto* view = new QWidget();
    auto* column = new QVBoxLayout(view);
    // Pushes the picture down by 15 % of the screen height: 120 on a screen 800 high.
    column->setContentsMargins(0, qRound(SizeConfig::instance().screenHeight() * 0.15), 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png"),
                      setWidth(160), setWidth(128)),
        0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(8));
    column->addWidget(CustomText::styled(QStringLiteral("空空如也，快去训练吧"),
                                         font_config::kNormalWeight, 14, kRecordQuarterInk),
                      0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(16));
    QPen border(QColor::fromRgba(kRecordQuarterInk));
    border.setWidthF(setWidth(1));
    auto* button =
        new CustomButton(CustomText::styled(QStringLiteral("立即训练"), font_config::kNormalWeight,
                                            14, kRecordHalfInk),
                         setWidth(112), setWidth(36), QColor(Qt::transparent), border);
    trainNowButton_ = onCustomClick(button, [] { ones().back(); });
    column->addWidget(trainNowButton_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    emptyView_ = view;
    return view;
}

QWidget* NormalExamRecordPageState::recordItem(const AiPaper& paper,
                                               const NormalExamRecordModel& model, int index) {
    // The tap handler keeps the paper by value, since the reference points into the model's list,
    // which a later state may replace while the card can still be tapped.
    QWidget* face =
        onCustomClick(recordCardFace(paper, model), [paper] { openPaperResult(paper); });
    CustomSlidableActionOptions remove;
    remove.backgroundColor = QColor::fromRgba(kRecordDeleteRed);
    remove.borderRadius = setWidth(12);
    // The delete handler captures values, the notifier and the task set, but not the page, so the
    // coroutine doesn't depend on the card or the page staying open. No card is removed here; it
    // goes when the notifier publishes a list without the paper.
    NormalExam* notifier = &notifier_;
    const QString paperId = paper.id;
    const QString contentId = contentId_;
    remove.onPressed = [&tasks = services_.tasks, notifier, paperId, contentId](QWidget*) {
        tasks.start(notifier->deleteCompareExamRecord(paperId, contentId));
    };
    auto* row = new Slidable(
        face, {kDeleteExtent, {new SlidableAction(QStringLiteral("删除"), std::move(remove))}});
    // Numbered from the top of the list: of three papers the last in the model becomes
    // recordCard_0 and the first recordCard_2.
    row->setObjectName(QStringLiteral("recordCard_%1").arg(index));
    cards_.append(row);
    // The gap between cards lies in this wrapper, outside the Slidable, so that the uncovered
    // delete action is as high as the card and doesn't reach into the gap.
    auto* spaced = new QWidget();
    auto* margins = new QVBoxLayout(spaced);
    margins->setContentsMargins(0, setWidthPx(10), 0, 0);
    margins->addWidget(row);
    return spaced;
}

NormalExamRecordPage::NormalExamRecordPage(const NormalExamRecordPageArgs& args,
                                           const NormalExamServices& services, QWidget* parent)
    : QWidget(parent), state_(new NormalExamRecordPageState(args.contentId, services, this)) {
    // The layout only places the state. Its owner is this widget, which was passed as its parent
    // and deletes it.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}

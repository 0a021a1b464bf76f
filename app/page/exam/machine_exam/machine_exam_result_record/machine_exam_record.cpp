/*
 * Shows one kind of test result as a tab that is built again from the shared store whenever the
 * store notifies it. Each rebuild reads the matching list, turns its records into cards and
 * replaces the old header, list and action bar as one widget. Taps and slide actions lead to the
 * detail page or to dialogs, and a confirmed deletion runs through the store in the caller's task
 * set. A non-empty mock-exam list also schedules the delete guide, which shows its own copy of the
 * first card. Dialogs can outlive the tab, so their callbacks avoid a bare pointer to it.
 */
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record.h"

#include <utility>

#include <QHBoxLayout>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "constant/exam_grade_images.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/slidable/slidable_action.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record_widgets.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/text/custom_text.h"
#include "widget/text/mixed_text.h"

using SizeExtension::setWidth;
namespace mer = machine_exam_record;

namespace {

// Dialogs are closed by tag, so showing and dismissing must use the same constant.
const QString kRecordDeleteConfirmTag = QStringLiteral("delete_confirm_dialog");
const QString kRecordNoDetailsTag = QStringLiteral("no_details_dialog");
const QString kRecordDeleteGuideTag = QStringLiteral("delete_test_record_dialog");

int recordListPx(qreal designLength) {
    return qRound(setWidth(designLength));
}

QString recordBoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// What a card shows of its record.
struct RecordCardFace {
    QString id;
    QString grade;
    QString summary;
    QString label;
    QVariant timeStamp;  // null when the record has none
};

// `QVariant` has no constructor for `long`, which is what `int64_t` is on some platforms; the cast
// picks the `qlonglong` one everywhere.
QVariant recordTimeStamp(const std::optional<int64_t>& timeStamp) {
    return timeStamp ? QVariant(static_cast<qlonglong>(*timeStamp)) : QVariant();
}

// Reduces both record types to the same few fields so that the card code needn't know which one it
// draws. A record that isn't an `AiPaper` must be a `TrainAiPaper`, otherwise `std::get` throws.
RecordCardFace recordCardFace(const ResultRecord& record,
                              const MachineExamResultRecordModel& model) {
    RecordCardFace face;
    if (const auto* paper = std::get_if<AiPaper>(&record)) {
        face.id = paper->id;
        face.grade = ScoreUtils::getRatingByScore(paper->score);
        face.summary = face.grade + QStringLiteral("  ") + dart::toStringAsFixed(paper->score, 1) +
                       QStringLiteral("分");
        // A missing room type is looked up as 0, and a type without a name gives an empty label.
        const auto name = model.roomTypeNames.find(paper->roomType.value_or(0));
        face.label = name == model.roomTypeNames.end() ? QString() : name->second;
        face.timeStamp = recordTimeStamp(paper->timeStamp);
        return face;
    }
    const auto& training = std::get<TrainAiPaper>(record);
    face.id = training.id;
    face.grade = ScoreUtils::getRatingByScore(training.score);
    // Builds the summary from up to two halves. Score 85, 20 words, 3 wrong and 2 corrected gives
    // "85.0分 错字3个，消灭2个字". With no words only "消灭2个字" remains, and with neither the summary stays
    // empty.
    if (training.wordCount >= 1) {
        face.summary = dart::toStringAsFixed(training.score, 1) + QStringLiteral("分 错字") +
                       QString::number(training.wrongCount) + QStringLiteral("个");
    }
    // The comma is added only when both halves are present.
    if (training.wordCount > 0 && training.correctCount > 0) {
        face.summary += QStringLiteral("，");
    }
    if (training.correctCount > 0) {
        face.summary += QStringLiteral("消灭") + QString::number(training.correctCount) +
                        QStringLiteral("个字");
    }
    face.label = training.scoreType;
    face.timeStamp = recordTimeStamp(training.timeStamp);
    return face;
}

QWidget* recordCardLabel(const QString& label) {
    BoxDecoration border;
    border.borderColor = QColor::fromRgba(0xFFE1E4E6);
    border.borderWidth = setWidth(0.5);
    border.borderRadius = BorderRadius::circular(setWidth(4));
    auto* box = new DecoratedBox(border);
    auto* layout = new QHBoxLayout(box);
    const int side = recordListPx(4);
    const int edge = recordListPx(0.5);
    layout->setContentsMargins(side, edge, side, edge);
    CustomText::Options options;
    options.color = mer::kTextColorHalf;
    layout->addWidget(
        new CustomText(label, font_config::textStyle(font_config::kNormalWeight, 10), options));
    return box;
}

QWidget* recordCardBody(const RecordCardFace& face, const MachineExamResultRecordModel& model) {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(12));
    auto* card = new DecoratedBox(white);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(recordListPx(13), recordListPx(12), recordListPx(6), recordListPx(12));
    row->setSpacing(recordListPx(12));
    // Fold phones get a badge of half the width; its height stays 56 in both cases.
    const qreal badgeWidth = SizeConfig::instance().screenFoldPhone() ? 28 : 56;
    row->addWidget(new ImageItem(examGradeBadge(model.examGradeImages, face.grade),
                                 setWidth(badgeWidth), setWidth(56)),
                   0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    TextStyle text;
    text.color = mer::kTextColor;
    text.fontSize = setWidth(14 * SizeExtension::kFontScale);
    text.fontWeight = font_config::kMediumWeight;
    TextStyle figures = text;
    figures.fontFamily = QStringLiteral("Din");
    figures.fontWeight = font_config::kNormalWeight;
    auto* summary = new MixedText(face.summary, text, figures);
    summary->setObjectName(QStringLiteral("recordSummary"));
    column->addWidget(summary);
    column->addSpacing(recordListPx(6));
    column->addWidget(recordCardLabel(face.label), 0, Qt::AlignLeft);
    column->addSpacing(recordListPx(4));
    CustomText::Options timeOptions;
    timeOptions.color = mer::kTextColorHalf;
    column->addWidget(new CustomText(DateTimeUtils::getDateTimeStringFromTimeStamp(face.timeStamp),
                                     font_config::textStyle(font_config::kNormalWeight, 12),
                                     timeOptions));
    // The stretch gives the text column all the width left over by the badge.
    row->addLayout(column, 1);
    return card;
}

}  // namespace

// The store is shared and not owned. The layout has to exist before `rebuild` adds content to it,
// and the direct call at the end fills the tab without waiting for a store change. The listener
// captures `this`, so the destructor must remove it.
MachineExamRecord::MachineExamRecord(TestResultType type, TaskSet& tasks, QWidget* parent)
    : QWidget(parent),
      type_(type),
      tasks_(tasks),
      store_(globalProvider().readNotifier(machineExamResultRecordProvider)),
      _slidableController(std::make_unique<SlidableController>()) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    listener_ = store_.addListener([this](const MachineExamResultRecordModel&,
                                          const MachineExamResultRecordModel&) { rebuild(); });
    rebuild();
}

MachineExamRecord::~MachineExamRecord() {
    // The shared store keeps its lists: the exam home, the regional paper page and the result
    // pages read them after this tab is gone; logout clears them.
    store_.removeListener(listener_);
    // Deletes the content while this object's members still exist; the `QWidget` destructor would
    // reach it only after they are gone. A null pointer is fine here.
    delete content_.data();
    // An open guide outlives this view; its card gets a controller of its own.
    if (guideRow_) {
        // `_slidableController` is destroyed with the members right after this body, so the
        // guide's row has to let go of it first.
        guideRow_->setController(nullptr);
    }
}

// Copies the list for this tab into the common variant type, keeping its order. The store's list
// pointers are dereferenced unchecked and must not be null. Any type other than `machine` and
// `basicTrain` reads the intensity list.
std::vector<ResultRecord> MachineExamRecord::records() const {
    const MachineExamResultRecordModel& model = store_.state();
    std::vector<ResultRecord> records;
    if (type_ == TestResultType::machine) {
        records.assign(model.machineResultList->begin(), model.machineResultList->end());
        return records;
    }
    const auto& trainings = type_ == TestResultType::basicTrain ? *model.basicTrainResultList
                                                                : *model.intensityResultList;
    records.assign(trainings.begin(), trainings.end());
    return records;
}

// Rebuilds the whole tab from the current state rather than patching it, so nothing in the old
// content needs to be kept in step with the store.
void MachineExamRecord::rebuild() {
    clog(QStringLiteral("build type ") + toString(type_));
    const MachineExamResultRecordModel& model = store_.state();
    const std::vector<ResultRecord> shown = records();
    // Decides two things below: whether the delete guide may be offered, and whether the action
    // bar is left out.
    const bool machineListed = type_ == TestResultType::machine && !shown.empty();
    // The flag keeps several rebuilds in one pass of the event loop from queuing more than one
    // check.
    if (model.dataLoaded && machineListed && !guideCheckPending_) {
        guideCheckPending_ = true;
        // Copied because the store's list may have changed by the time the timer fires. The timer
        // has this view as its context, so it is dropped if the view is destroyed first.
        const AiPaper first = std::get<AiPaper>(shown.front());
        QTimer::singleShot(0, this, [this, first] {
            guideCheckPending_ = false;
            checkShowDeleteGuide(first);
        });
    }
    clog(QStringLiteral("machineExamResultRecordPage resultList ") + toString(type_) +
         QStringLiteral(" ") + QString::number(shown.size()));

    // Replaced later, not now: a tap on the old content may be what led here.
    if (content_) {
        // The old content survives until the event loop deletes it, so it is hidden at once to
        // keep it from showing beside the new one.
        content_->hide();
        content_->deleteLater();
    }
    cards_.clear();
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = countWidget(type_, model.trainData, model.wrongWordCount);
    column->addWidget(header_);
    scroller_ =
        new KXScrollView(buildList(shown, model.dataLoaded), Qt::Vertical, ScrollPhysics::clamping);
    scroller_->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroller_, 1);
    // Reset by hand because the old widgets are still alive at this point and the guarded pointers
    // would go on pointing at them.
    bottomSpacer_ = nullptr;
    actionButton_ = nullptr;
    // Training tabs always have the action bar; the mock-exam tab has it only while its list is
    // empty, which includes the time before loading. The bar is not added to the column, so the
    // spacer keeps 60 design units free at the bottom for it.
    if (!machineListed) {
        bottomSpacer_ = new QWidget();
        bottomSpacer_->setFixedHeight(recordListPx(60));
        column->addWidget(bottomSpacer_);
        BottomWidgetOptions bar;
        bar.isShowTopBorder = true;
        bottomWidget(buildActionBar(), content, bar);
    }
    layout_->addWidget(content);
    content_ = content;
    // A widget created under a parent that is already visible starts hidden, which is the case
    // when a store change rebuilds a visible tab.
    content->show();
}

// Before loading finishes the list has neither cards nor the empty view, so an unfinished load
// isn't presented as having no records. Once loaded it holds either the empty view or the cards
// followed by the note.
QWidget* MachineExamRecord::buildList(const std::vector<ResultRecord>& records, bool dataLoaded) {
    auto* list = new QWidget();
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    emptyView_ = nullptr;
    note_ = nullptr;
    if (dataLoaded && records.empty()) {
        emptyView_ = noDataWidget(type_);
        column->addWidget(emptyView_);
    } else if (dataLoaded) {
        for (int index = 0; index < static_cast<int>(records.size()); ++index) {
            auto* indented = new QWidget();
            auto* row = new QHBoxLayout(indented);
            row->setContentsMargins(recordListPx(16), 0, 0, 0);
            row->addWidget(recordItem(records[index], index));
            column->addWidget(indented);
        }
        column->addSpacing(recordListPx(12));
    }
    if (dataLoaded && !records.empty()) {
        note_ = recordTip();
        column->addWidget(note_);
        column->addSpacing(recordListPx(10));
    }
    // Takes up the spare height so that a short list stays at the top.
    column->addStretch(1);
    return list;
}

// The title is read while building, so it changes only with the next rebuild. The click captures
// the store and the type instead of this view.
QWidget* MachineExamRecord::buildActionBar() {
    QWidget* button = recordMainButton(store_.getActionButtonTitle(type_));
    const TestResultType type = type_;
    MachineExamResultRecordProvider* store = &store_;
    actionButton_ = onCustomClick(button, [store, type] { store->onCallActionButton(type); });
    auto* bar = new QWidget();
    auto* margins = new QVBoxLayout(bar);
    margins->setContentsMargins(recordListPx(16), recordListPx(8), recordListPx(16),
                                recordListPx(8));
    margins->addWidget(actionButton_);
    return bar;
}

QWidget* MachineExamRecord::recordItem(const ResultRecord& record, int index, bool isGuideItem) {
    const MachineExamResultRecordModel& model = store_.state();
    const RecordCardFace face = recordCardFace(record, model);
    // Worked out when the card is built and kept until the next rebuild. A record from 61 days ago
    // is too old, so tapping it explains that there are no details instead of opening them.
    const bool tooOld = DateTimeUtils::isEarlierThanNow(face.timeStamp, -kDetailDays);
    QPointer<MachineExamRecord> self(this);
    QWidget* body = recordCardBody(face, model);
    if (!isGuideItem) {
        // The record is captured by value, so the tap doesn't depend on the store's list, which
        // may have been replaced meanwhile. The guarded pointer covers a click that arrives after
        // the view is gone.
        body = onClick(body, [self, record, tooOld] {
            if (self) {
                self->onCardTapped(record, tooOld);
            }
        });
    }
    CustomSlidableActionOptions remove;
    remove.backgroundColor = QColor::fromRgba(0xFFFF5359);
    remove.borderRadius = setWidth(12);
    const TestResultType type = type_;
    const QString id = face.id;
    remove.onPressed = [self, type, id](QWidget*) {
        if (self) {
            self->showDeleteConfirmDialog(type, id);
        }
    };
    // Only the guide's card is bound to the view's controller, through which the guide opens it;
    // the cards in the list are given none.
    auto* row = new Slidable(body, {0.16, {new SlidableAction(QStringLiteral("删除"), remove)}},
                             isGuideItem ? _slidableController.get() : nullptr);
    // The guide's card is built with index 0 and so has the same object name as the first card in
    // the list.
    row->setObjectName(QStringLiteral("recordCard_%1").arg(index));
    // Kept apart from `cards_`, which `rebuild` clears, because an open guide stays up while the
    // list behind it is replaced.
    if (isGuideItem) {
        guideRow_ = row;
    } else {
        cards_.append(row);
    }
    auto* spaced = new QWidget();
    auto* margins = new QVBoxLayout(spaced);
    margins->setContentsMargins(0, recordListPx(10), recordListPx(10), 0);
    margins->addWidget(row);
    return spaced;
}

void MachineExamRecord::onCardTapped(const ResultRecord& record, bool tooOld) {
    if (tooOld) {
        showNoDetailsDialog();
        return;
    }
    MachineExamResultRecordProvider::directToDetailPage(type_, record);
}

// Asks before deleting; nothing is removed until the confirm button runs `onConfirm`.
void MachineExamRecord::showDeleteConfirmDialog(TestResultType type, const QString& id) {
    BaseDialogOptions options;
    options.showGradientColor = false;
    options.topHeight = 0;
    options.width = setWidth(260);
    options.positiveLabel = QStringLiteral("确认删除");
    options.destructive = true;
    options.negativeLabel = QStringLiteral("取消");
    options.negativeLabelColor = QColor::fromRgba(0x80203D40);
    MachineExamResultRecordProvider* store = &store_;
    // Captures nothing of the view, which may be gone when the user confirms. `tasks` refers to
    // the task set itself rather than to the member, so the set has to outlive the dialog.
    options.onConfirm = [store, type, id, &tasks = tasks_] {
        dismissDialog(kRecordDeleteConfirmTag);
        tasks.start(store->deleteRecord(type, id));
    };
    DialogOptions dialog;
    dialog.tag = kRecordDeleteConfirmTag;
    showDialogKX(
        new BaseDialogBuilder(recordDeleteConfirmContent(), DialogActionType::bottomDualAction,
                              setWidth(235), std::move(options)),
        std::move(dialog));
}

void MachineExamRecord::showNoDetailsDialog() {
    BaseDialogOptions options;
    options.showGradientColor = false;
    options.topHeight = 0;
    options.width = setWidth(260);
    options.positiveLabel = QStringLiteral("好的");
    DialogOptions dialog;
    dialog.tag = kRecordNoDetailsTag;
    showDialogKX(
        new BaseDialogBuilder(recordNoDetailsContent(type_), DialogActionType::bottomSingleAction,
                              setWidth(254), std::move(options)),
        std::move(dialog));
}

// Two flags guard the guide: the member while it is open from this view, and the stored one across
// views and later runs.
void MachineExamRecord::checkShowDeleteGuide(const AiPaper& first) {
    const bool hasShowed =
        sessionStore().getBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, false);
    clog(QStringLiteral("checkShowDeleteGuide isDeleteDialogShowed ") +
         recordBoolText(isDeleteDialogShowed_) + QStringLiteral(" ,hasShowed ") +
         recordBoolText(hasShowed));
    if (isDeleteDialogShowed_ || hasShowed) {
        return;
    }
    QPointer<MachineExamRecord> self(this);
    DialogOptions options;
    options.alignment = Qt::AlignBottom | Qt::AlignHCenter;
    options.clickMaskDismiss = true;
    options.tag = kRecordDeleteGuideTag;
    // Clears only the member. The stored flag remains set, so closing the guide doesn't bring it
    // back at the next rebuild.
    options.onDismiss = [self] {
        if (self) {
            self->isDeleteDialogShowed_ = false;
        }
    };
    showDialogKX(_buildShowDeleteGuide(first), std::move(options));
    isDeleteDialogShowed_ = true;
    // Stored as soon as the guide is shown, not when it is closed, so quitting with the guide open
    // still counts as having seen it.
    sessionStore().putBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, true);
}

// Lays the guide out by hand over the full screen: a copy of the first card, and below it the
// arrow and the button, both placed relative to the card's top.
QWidget* MachineExamRecord::_buildShowDeleteGuide(const AiPaper& first) {
    const qreal width = SizeConfig::instance().screenWidth();
    const qreal height = SizeConfig::instance().screenHeight();
    auto* guide = new QWidget();
    guide->setFixedSize(qRound(width), qRound(height));
    QWidget* card = recordItem(first, 0, true);
    card->setParent(guide);
    // The third argument is a width, not a right edge. On a screen 375 wide at scale 1 the card's
    // box starts at 16, is 359 wide and ends at the screen edge; the margin inside `recordItem`
    // then leaves 10 free on the right.
    const QRect place(recordListPx(16), recordListPx(200), qRound(width) - recordListPx(16),
                      card->sizeHint().height());
    card->setGeometry(place);
    const int top = place.top();
    auto* arrow = new ImageItem(
        QStringLiteral("assets/image/machine_exam/record/examgrade_intro_deleterecord.png"),
        setWidth(200), setWidth(50), guide);
    // Placed from the right edge: at the same size the arrow starts at 375 - 16 - 200 = 159 and
    // its top is at 200 + 98 = 298.
    arrow->setGeometry(qRound(width - setWidth(16) - setWidth(200)), top + recordListPx(98),
                       recordListPx(200), recordListPx(50));
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(20));
    auto* button = new DecoratedBox(white, guide);
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(
        new CustomText(QStringLiteral("知道了"),
                       font_config::textStyle(font_config::kMediumWeight, 14), mer::kTextColor),
        0, Qt::AlignCenter);
    button->setObjectName(QStringLiteral("deleteGuideButton"));
    button->setGeometry(qRound(width - setWidth(57) - setWidth(116)), top + recordListPx(168),
                        recordListPx(116), recordListPx(40));
    // The click handler wraps the whole guide, so the button needs none of its own.
    QWidget* closing = onClick(guide, [] { dismissDialog(kRecordDeleteGuideTag); });
    closing->setFixedSize(guide->size());
    // Opened after the guide's first frame, so the delete action slides into view.
    QPointer<SlidableController> controller(_slidableController.get());
    // Two lifetimes matter here: the timer is dropped if the guide is destroyed first, and the
    // guarded pointer is null if the view, which owns the controller, has gone.
    QTimer::singleShot(0, closing, [controller] {
        if (controller) {
            (void)controller->openEndActionPane();
        }
    });
    return closing;
}

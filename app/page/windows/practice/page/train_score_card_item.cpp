/*
 * Derives a training run's grade badge, score line, type text and date once, in the constructor,
 * and lays them out through the shared record card frame. The frame gets two callbacks and returns
 * the two buttons: one leads to showDeleteDialog(), the other to openDetails(). Nothing here
 * refreshes the texts later, so a changed run needs a new card. Deleting is left to the callback
 * the creator passed in.
 */
#include "page/windows/practice/page/train_score_card_item.h"

#include <utility>

#include <QHBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "constant/exam_grade_images.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "theme/kx_theme.h"
#include "utils/date_time_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/text/exam_home_look.h"
#include "widget/text/upload_waiting_notice.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

const QString kDeleteTrainRecordDialogTag = QStringLiteral("delete_train_record_dialog");

// Only trainType 2 counts as intensive; any other value, an unexpected one included, is treated as
// basic training.
TestResultType trainCardType(const TrainAiPaper& paper) {
    return paper.trainType == 2 ? TestResultType::intensityTrain : TestResultType::basicTrain;
}

QWidget* trainCardTypeChip(const QString& text) {
    const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
    BoxDecoration look;
    look.borderColor = accent;
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* chip = new DecoratedBox(look);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(setWidthPx(5), setWidthPx(1), setWidthPx(5), setWidthPx(1));
    row->addWidget(examHomeText(text, font_config::kNormalWeight, 10, accent));
    chip->setObjectName(QStringLiteral("trainCardType"));
    return chip;
}

}  // namespace

TrainScoreCardItem::TrainScoreCardItem(TrainAiPaper paper, const NormalExamServices& services,
                                       std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent),
      paper_(std::move(paper)),
      services_(services),
      onDelete_(std::move(onDelete)) {
    setObjectName(QStringLiteral("trainScoreCard"));
    // The grade comes from the score as stored, not as rounded for the line.
    badgePath_ = examGradeBadge(services_.mockExam.records().state().examGradeImages,
                                ScoreUtils::getRatingByScore(paper_.score));
    // The score keeps one decimal, and the wrong count follows only when the run has words: score
    // 86 with 120 words and 3 wrong gives "86.0分  错字3个", while a word count of 0 leaves "86.0分".
    scoreLine_ = dart::toStringAsFixed(paper_.score, 1) + QStringLiteral("分");
    if (paper_.wordCount > 0) {
        scoreLine_ +=
            QStringLiteral("  错字") + QString::number(paper_.wrongCount) + QStringLiteral("个");
    }
    typeText_ = paper_.getWordTypeStr();
    // A run without a time stamp is formatted from 0, the same fallback openDetails() uses for its
    // age check.
    dateLine_ = DateTimeUtils::getDateTimeStringFromTimeStamp(
        QVariant(static_cast<qlonglong>(paper_.timeStamp.value_or(0))));

    // The buttons' callbacks hold a guarded pointer, so a call that comes after the card is
    // destroyed does nothing.
    QPointer<TrainScoreCardItem> self(this);
    // The score line and type text must be set before this call, because buildFirstLine() reads
    // them while the arguments are evaluated.
    const RecordCardButtons buttons = services_.mockExam.recordCardFrame(
        this, badgePath_, buildFirstLine(), dateLine_,
        [self] {
            if (self) {
                self->showDeleteDialog();
            }
        },
        [self] {
            if (self) {
                self->openDetails();
            }
        });
    deleteButton_ = buttons.deleteButton;
    detailsButton_ = buttons.detailsButton;
}

QWidget* TrainScoreCardItem::buildFirstLine() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(6));
    row->addWidget(examHomeText(scoreLine_, font_config::kMediumWeight, 14, examHomeInk()));
    if (!typeText_.isEmpty()) {
        row->addWidget(trainCardTypeChip(typeText_), 0, Qt::AlignVCenter);
    }
    // The queue is asked once, while the line is built. When the run is not waiting,
    // waitingNotice_ stays null, and callers of waitingNotice() must expect that.
    if (services_.training.runWaitsForUpload(paper_.id)) {
        waitingNotice_ = uploadWaitingNotice(KXTheme::kBaseTextColor);
        row->addWidget(waitingNotice_, 0, Qt::AlignVCenter);
    }
    // The stretch takes the spare width, which keeps the score, chip and notice together at the
    // start of the line.
    row->addStretch(1);
    return line;
}

void TrainScoreCardItem::openDetails() {
    // A run without a date counts as one from the epoch.
    if (services_.mockExam.detailsExpired(paper_.timeStamp.value_or(0))) {
        showNoDetailsDialog(TestResultType::basicTrain);
        return;
    }
    services_.mockExam.openTrainingRecord(trainCardType(paper_), paper_);
}

void TrainScoreCardItem::showDeleteDialog() {
    // The callback travels by value: the card may be rebuilt before the learner answers.
    showDeleteRecordDialog(QStringLiteral("训练记录删除后将无法找回，请谨慎操作"),
                           kDeleteTrainRecordDialogTag, onDelete_);
}

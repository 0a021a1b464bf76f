#include "page/windows/practice/page/train_score_card_item.h"

#include <utility>

#include <QHBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "constant/exam_grade_images.h"
#include "framework/global_providers.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "theme/kx_theme.h"
#include "utils/dart_number.h"
#include "utils/date_time_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/text/exam_home_look.h"
#include "widget/text/upload_waiting_notice.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

const QString kDeleteTrainRecordDialogTag = QStringLiteral("delete_train_record_dialog");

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

TrainScoreCardItem::TrainScoreCardItem(TrainAiPaper paper, std::function<void()> onDelete,
                                       QWidget* parent)
    : QWidget(parent),
      paper_(std::move(paper)),
      onDelete_(std::move(onDelete)),
      store_(globalProvider().readNotifier(machineExamResultRecordProvider)) {
    setObjectName(QStringLiteral("trainScoreCard"));
    // The grade comes from the score as stored, not as rounded for the line.
    badgePath_ =
        examGradeBadge(store_.state().examGradeImages, ScoreUtils::getRatingByScore(paper_.score));
    scoreLine_ = dart::toStringAsFixed(paper_.score, 1) + QStringLiteral("分");
    if (paper_.wordCount > 0) {
        scoreLine_ +=
            QStringLiteral("  错字") + QString::number(paper_.wrongCount) + QStringLiteral("个");
    }
    typeText_ = paper_.getWordTypeStr();
    dateLine_ = DateTimeUtils::getDateTimeStringFromTimeStamp(
        QVariant(static_cast<qlonglong>(paper_.timeStamp.value_or(0))));

    QPointer<TrainScoreCardItem> self(this);
    const record_card::Buttons buttons = record_card::build(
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
    if (BasicTrainPendingUploads::isWaiting(paper_.id)) {
        waitingNotice_ = uploadWaitingNotice(KXTheme::kBaseTextColor);
        row->addWidget(waitingNotice_, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    return line;
}

void TrainScoreCardItem::openDetails() {
    // A run without a date counts as one from the epoch.
    if (record_card::detailsExpired(paper_.timeStamp.value_or(0))) {
        showNoDetailsDialog(TestResultType::basicTrain);
        return;
    }
    MachineExamResultRecordProvider::directToDetailPage(trainCardType(paper_), paper_);
}

void TrainScoreCardItem::showDeleteDialog() {
    // The callback travels by value: the card may be rebuilt before the learner answers.
    showDeleteRecordDialog(QStringLiteral("训练记录删除后将无法找回，请谨慎操作"),
                           kDeleteTrainRecordDialogTag, onDelete_);
}

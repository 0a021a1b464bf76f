/*
 * Holds the parts of the record lists that do not depend on the paper type: badge lookup, score
 * times, the sliding row and the empty view. A score is first rated to a grade name, and that name
 * then selects the badge asset. The row is built from the inside out, as face, card, tap target,
 * slidable and outer margins, with the tap and delete callbacks moved into the widgets.
 */
#include "new/pages/exam/proposition_speaking/proposition_speaking_record_list.h"

#include <QDateTime>
#include <QVBoxLayout>

#include "framework/get_extension.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/slidable/slidable.h"
#include "lib_base/slidable/slidable_action.h"
#include "lib_base/widgets/empty_widget.h"
#include "lib_base/widgets/tap_target.h"
#include "theme/kx_theme.h"
#include "utils/score_result/score_utils.h"

namespace {

const QString kNoGradeBadge = QStringLiteral("machine_exam/result/badge_text_no");
constexpr qreal kDeleteExtent = 0.16;
constexpr QRgb kDeleteRed = 0xFFFF5359;
constexpr qreal kCardRadius = 12;

QWidget* recordTrainNowButton() {
    StringExtension::TextOptions label;
    label.color = KXTheme::ff203d40With50();
    ContainerBox::Options frame;
    frame.padding = QMarginsF(24, 8, 24, 8);
    frame.decoration.borderColor = KXTheme::ff203d40With25();
    frame.decoration.borderWidth = 1;
    frame.decoration.borderRadius = BorderRadius::circular(18);
    auto* button = new TapTarget(
        new ContainerBox(StringExtension::toText(QStringLiteral("立即训练"), 16, label), frame),
        [] { GetExtension::backAuto(); });
    button->setObjectName(QStringLiteral("recordTrainNow"));
    // The wrapper holds the 20 pixel gap above the button, keeping the gap outside the tap target.
    auto* spaced = new QWidget();
    auto* column = new QVBoxLayout(spaced);
    column->setContentsMargins(0, 20, 0, 0);
    column->addWidget(button);
    return spaced;
}

}  // namespace

QMap<QString, QString> propositionSpeakingRecordBadges() {
    // The keys have to match the names from ScoreUtils::getRatingByScore() exactly, or the lookup
    // falls back to the no-grade badge. The two lowest grades share one image.
    return {
        {QStringLiteral("不入级"), QStringLiteral("machine_exam/result/examgrade_img_3yi")},
        {QStringLiteral("三级乙等"), QStringLiteral("machine_exam/result/examgrade_img_3yi")},
        {QStringLiteral("三级甲等"), QStringLiteral("machine_exam/result/examgrade_img_3jia")},
        {QStringLiteral("二级乙等"), QStringLiteral("machine_exam/result/examgrade_img_2yi")},
        {QStringLiteral("二级甲等"), QStringLiteral("machine_exam/result/examgrade_img_2jia")},
        {QStringLiteral("一级乙等"), QStringLiteral("machine_exam/result/examgrade_img_1yi")},
        {QStringLiteral("一级甲等"), QStringLiteral("machine_exam/result/examgrade_img_1jia")},
    };
}

QString propositionSpeakingRecordBadge(const QMap<QString, QString>& badges, double score) {
    return badges.value(ScoreUtils::getRatingByScore(score), kNoGradeBadge);
}

int64_t propositionSpeakingReplyTime(const DetailRecordsData& record,
                                     const DetailRecordsDataScore& score) {
    // The text carries no zone, so Qt reads it as local time. Text in any other layout gives an
    // invalid time and falls through to the record's own.
    const QDateTime made =
        QDateTime::fromString(score.scoreTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (made.isValid()) {
        return made.toMSecsSinceEpoch();
    }
    // Up to ten digits the record's time is in seconds.
    constexpr int64_t kLargestSeconds = 9999999999;
    // 1700000000 is taken as seconds and becomes 1700000000000, while 1700000000000 is above the
    // limit and is returned unchanged.
    return record.createTime > kLargestSeconds ? record.createTime : record.createTime * 1000;
}

QWidget* propositionSpeakingRecordRow(const RecordScoreFaceView& view, std::function<void()> onTap,
                                      std::function<void()> onDelete) {
    QWidget* content = recordScoreFace(view);

    ContainerBox::Options card;
    card.padding = QMarginsF(16, 12, 16, 12);
    card.decoration.color = Qt::white;
    card.decoration.borderRadius = BorderRadius::circular(kCardRadius);
    auto* face = new TapTarget(new ContainerBox(content, card), std::move(onTap));
    face->setObjectName(QStringLiteral("recordRow"));

    CustomSlidableActionOptions remove;
    // fromRgba() keeps the alpha byte of the constant, which the plain QRgb constructor of QColor
    // ignores.
    remove.backgroundColor = QColor::fromRgba(kDeleteRed);
    remove.borderRadius = kCardRadius;
    // The closure owns the callback, because the press comes long after this function has
    // returned. The widget passed in is not needed.
    remove.onPressed = [onDelete = std::move(onDelete)](QWidget*) { onDelete(); };
    auto* slidable = new Slidable(
        face, {kDeleteExtent, {new SlidableAction(QStringLiteral("删除"), std::move(remove))}});
    slidable->setObjectName(QStringLiteral("recordSlidable"));

    // Created without a parent, so the caller has to place the row in a widget tree or delete it.
    auto* spaced = new QWidget();
    auto* margins = new QVBoxLayout(spaced);
    margins->setContentsMargins(16, 6, 10, 6);
    margins->addWidget(slidable);
    return spaced;
}

QWidget* propositionSpeakingRecordEmptyView(EmptyStatus status) {
    EmptyWidget::Options empty;
    empty.text = QStringLiteral("空空如也，快去训练吧");
    empty.status = status;
    // The widget shows its action only with a text.
    if (status == EmptyStatus::empty || status == EmptyStatus::error) {
        empty.action = recordTrainNowButton();
    }
    return new EmptyWidget(empty);
}

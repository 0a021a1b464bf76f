/*
 * Turns the learner's raw numbers into display texts and lays them out as equally wide tiles in
 * one titled card. The constructor that takes sources runs figures() and delegates to the one that
 * takes a title and finished figures, so both kinds of card share one layout path. tile() builds a
 * cell and also records its value view, which is why values() follows the order of building. The
 * card has no method to change its figures; other numbers need a new card.
 */
#include "page/windows/mine/widget/mine_person_info_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "utils/count_text.h"
#include "utils/score_result/score_utils.h"
#include "widget/desktop/desktop_card.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

std::vector<MinePersonFigure> MinePersonInfoCard::figures(const MinePersonSources& sources) {
    const CountTaskStatusEntity& tasks = sources.taskCounts;
    // An absent count adds 0, so starting 2, complete absent and incomplete 3 give a total of 5.
    const int64_t taskTotal = tasks.startingCount.value_or(0) + tasks.completeCount.value_or(0) +
                              tasks.incompleteCount.value_or(0);
    // An absent score becomes 0, and the grade below is then asked for with 0 as well.
    const double score = sources.predictedScore.value_or(0);
    // Only a score of exactly 0 turns into the dash; 0.5 is still printed as a number.
    const QString scoreText = score == 0 ? QStringLiteral("-") : dart::doubleToString(score);
    // Dividing as double keeps the half minute for the rounding: 90 seconds is 1.5 and shows 2,
    // where integer division would give 1. 29 seconds rounds to 0 and so reads the same as no
    // study time.
    const int64_t minutes =
        dart::roundHalfAwayFromZero(static_cast<double>(sources.studySeconds) / 60.0);
    const QString icons = QStringLiteral("assets/image/mine/mine_ic_%1.png");
    return {
        {QStringLiteral("机考次数"), countOrDash(sources.machineExamCount), QStringLiteral("次"),
         icons.arg(QStringLiteral("exam_count"))},
        {QStringLiteral("机考预测分"), scoreText, QStringLiteral("分"),
         icons.arg(QStringLiteral("predicted_score"))},
        {QStringLiteral("机考预测等级"), ScoreUtils::getRatingByScore(score), QString(),
         icons.arg(QStringLiteral("predicted_grade")), false},
        {QStringLiteral("任务总数"), countOrDash(taskTotal), QStringLiteral("个"),
         icons.arg(QStringLiteral("task_total"))},
        {QStringLiteral("累计学习积分"), countOrDash(sources.point), QStringLiteral("分"),
         icons.arg(QStringLiteral("points"))},
        {QStringLiteral("累计签到天数"), countOrDash(sources.signNum), QStringLiteral("天"),
         icons.arg(QStringLiteral("sign_days"))},
        {QStringLiteral("累计学习时长"), countOrDash(minutes), QStringLiteral("分钟"),
         icons.arg(QStringLiteral("study_time"))},
    };
}

MinePersonInfoCard::MinePersonInfoCard(const MinePersonSources& sources, QWidget* parent)
    : MinePersonInfoCard(QStringLiteral("个人数据"), figures(sources), parent) {}

MinePersonInfoCard::MinePersonInfoCard(const QString& title,
                                       const std::vector<MinePersonFigure>& shown, QWidget* parent)
    : QWidget(parent) {
    auto* tiles = new QWidget;
    auto* row = new QHBoxLayout(tiles);
    row->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), 0);
    row->setSpacing(setWidthPx(11));
    for (const MinePersonFigure& figure : shown) {
        // The same stretch for every tile shares the row evenly, however many figures are given.
        row->addWidget(tile(figure), 1);
    }
    DesktopCard::Options look;
    look.title = title;
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new DesktopCard(look, tiles));
}

// Appends to values_ on each call, so it must run once per tile and in display order.
QWidget* MinePersonInfoCard::tile(const MinePersonFigure& figure) {
    BoxDecoration look;
    look.color = QColor(0xF8FAFB);
    look.borderRadius = BorderRadius::circular(setWidth(6));
    auto* box = new DecoratedBox(look);
    box->setMinimumWidth(0);
    // Ignored makes the row disregard the width the content asks for, so the stretch factors
    // decide alone; otherwise a long title would widen its tile at the cost of the others.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    box->setFixedHeight(setWidthPx(64));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(10), 0, setWidthPx(6), 0);
    row->setSpacing(setWidthPx(8));
    row->addWidget(new ImageItem(figure.icon, setWidth(30), setWidth(30)), 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(4));
    column->addStretch(1);
    column->addWidget(CustomText::styled(figure.title, font_config::kNormalWeight, 10,
                                         KXTheme::ff203d40With50().rgba()));
    auto* valueRow = new QHBoxLayout;
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->setSpacing(setWidthPx(2));
    CustomText::Options valueLook;
    // fromRgba keeps the alpha of the constant, whereas the plain QColor constructor used for the
    // background ignores alpha and makes the colour opaque.
    valueLook.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    if (figure.numberFont) {
        valueLook.fontFamily = QStringLiteral("Din");
    }
    auto* value = new CustomText(
        figure.value, font_config::textStyle(font_config::kBoldWeight, figure.numberFont ? 17 : 13),
        valueLook);
    values_.push_back(value);
    valueRow->addWidget(value, 0, Qt::AlignBottom);
    // Without a unit no view is added, so no spacing is left after the value.
    if (!figure.unit.isEmpty()) {
        valueRow->addWidget(CustomText::styled(figure.unit, font_config::kNormalWeight, 10,
                                               KXTheme::kBaseTextColor),
                            0, Qt::AlignBottom);
    }
    // Takes up the spare width, which keeps the unit next to its value at the left.
    valueRow->addStretch(1);
    column->addLayout(valueRow);
    column->addStretch(1);
    row->addLayout(column, 1);
    return box;
}

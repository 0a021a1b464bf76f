/*
 * Assembles four analysis cards from data the caller has already fetched. Each builder makes its
 * chart, wraps it in a body with margins and passes that to mineAnalysisCard(), which adds the
 * title, the height and an optional control. The tone and task cards also send their body through
 * mineLoadArea() with the load status from the model, while the curve and pronunciation cards have
 * no load state. The cards are snapshots: nothing here updates one after it is built.
 */
#include "page/windows/mine/widget/mine_analysis_cards.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariant>

#include "common/provider/app_providers.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/mine/widget/custom_line_chart.h"
#include "page/windows/mine/widget/custom_radar_chart.h"
#include "page/windows/mine/widget/custom_ring_chart.h"
#include "page/windows/mine/widget/custom_rose_chart.h"
#include "utils/date_time_utils.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/mine_card_parts.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr std::size_t kMineCurvePapers = 10;

// "全部" at the right of a title: switches the main window to the tab that shows them all.
QWidget* mineAllLink(int64_t tabIndex, const char* name) {
    // The tab index is captured by value and the app provider is looked up on each click, so the
    // link holds no reference to the card or its model.
    QWidget* link = mineFramedButton(
        QStringLiteral("全部"), QStringLiteral("assets/image/machine_exam/pctest_ic_fold.png"),
        [tabIndex] { globalProvider().readNotifier(appProvider).jumpToPage(tabIndex); });
    link->setObjectName(QString::fromLatin1(name));
    return mineTitleControl(link);
}

// `height` is in design units and is scaled here, so callers pass plain numbers such as 245;
// mineLoadArea(), in contrast, is given heights already scaled with setWidth().
QWidget* mineAnalysisCard(const QString& title, qreal height, QWidget* body,
                          QWidget* control = nullptr) {
    DesktopCard::Options look;
    look.title = title;
    look.height = setWidth(height);
    look.targetWidget = control;
    return new DesktopCard(look, body);
}

QWidget* mineCentred(QWidget* child) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), setWidthPx(10));
    column->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

}  // namespace

// Takes papers from the front, so the input must be newest first for the result to be the newest.
// With 25 papers it uses indexes 0 to 9, with 4 it uses those 4, and with none it returns an empty
// list. A missing time stamp is formatted as 0.
QList<QVariantMap> mineScoreCurveEntries(const std::vector<AiPaper>& machineResults) {
    QList<QVariantMap> entries;
    const std::size_t shown = std::min(kMineCurvePapers, machineResults.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const AiPaper& paper = machineResults[i];
        entries.push_back({{QStringLiteral("score"), paper.score},
                           {QStringLiteral("timeStamp"),
                            DateTimeUtils::getDateTimeStringFromTimeStamp(
                                QVariant::fromValue<qlonglong>(paper.timeStamp.value_or(0)))}});
    }
    return entries;
}

QWidget* mineScoreCurveCard(const std::vector<AiPaper>& machineResults) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), setWidthPx(14));
    column->addStretch(1);
    column->addWidget(new CustomLineChart(mineScoreCurveEntries(machineResults)));
    column->addStretch(1);
    return mineAnalysisCard(QStringLiteral("成绩曲线"), 245, body,
                            mineAllLink(1, "mineScoreCurveAll"));
}

// The rings are built whatever the load status is; mineLoadArea() receives them as content
// together with that status.
QWidget* mineToneCard(const MineDesktopModel& model, std::function<void()> onRetry,
                      DelayScheduler& delays) {
    auto* rings = new QWidget;
    auto* row = new QHBoxLayout(rings);
    row->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), 0);
    row->addStretch(1);
    // One stretch before the first ring and one after each ring gives five equal gaps around four
    // rings. Adding a ring to the row also gives it a parent, as toneRings() returns them without
    // one.
    for (CustomRingChart* ring : CustomRingChart::toneRings(model.toneAvgScoresEntity)) {
        row->addWidget(ring, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }
    QWidget* body =
        mineLoadArea(model.toneLoadStatus, setWidth(180), std::move(onRetry), rings, delays);
    body->setObjectName(QStringLiteral("mineToneLoad"));
    return mineAnalysisCard(QStringLiteral("声调分析"), 245, body);
}

QWidget* minePronunciationCard(const ExamScoreTotalInfoEntity& totals) {
    // Scores are matched to the radar's axes by position, so reordering these values would put an
    // average under another category's label. A missing average counts as 0. The list is const and
    // shared, so a change means building a new list, which is also what makes the radar repaint.
    auto scores = std::make_shared<const std::vector<double>>(
        std::vector<double>{totals.avgZcsScore.value_or(0), totals.avgNlhfScore.value_or(0),
                            totals.avgOtherScore.value_or(0), totals.avgJqxScore.value_or(0),
                            totals.avgNasalScore.value_or(0)});
    return mineAnalysisCard(QStringLiteral("发音分析"), 288,
                            mineCentred(new CustomRadarChart(std::move(scores))));
}

QWidget* mineTaskCard(const MineDesktopModel& model, std::function<void()> onRetry,
                      DelayScheduler& delays) {
    // countsOf() puts the record's fields into chart order and fills gaps with 0, so a model
    // without counts still yields a valid rose, the grey ring.
    auto* rose = new CustomRoseChart(CustomRoseChart::countsOf(model.countTaskStatusEntity));
    QWidget* body = mineLoadArea(model.taskLoadStatus, setWidth(215), std::move(onRetry),
                                 mineCentred(rose), delays);
    body->setObjectName(QStringLiteral("mineTaskLoad"));
    return mineAnalysisCard(QStringLiteral("任务统计"), 288, body, mineAllLink(2, "mineTaskAll"));
}

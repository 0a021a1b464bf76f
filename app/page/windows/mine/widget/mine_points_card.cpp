/*
 * Builds the points card once from a snapshot of the model: the tabs go in the title, and the
 * ranking or the history rows go in a load area below. Changing the tab, reloading and asking for
 * more only call the provider. Nothing here rebuilds the rows, so changed state needs a card built
 * from the new model. The callbacks hold the provider and not the card, so the provider must
 * outlive them.
 */
#include "page/windows/mine/widget/mine_points_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariant>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/shell_services.h"
#include "theme/kx_theme.h"
#include "utils/date_time_utils.h"
#include "utils/url_utils.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/desktop/mine_card_parts.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// These values are tab positions as well as arguments of the provider's requests, so they must
// keep the order of the labels given to the tab bar.
constexpr int64_t kMinePointTabRanking = 0;
constexpr int64_t kMinePointTabHistory = 1;

// An icon followed by its text, in one cell.
QWidget* minePointsIconText(const QString& icon, const QString& text, qreal side = 16) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(6));
    row->addWidget(new ImageItem(icon, setWidth(side), setWidth(side)), 0, Qt::AlignVCenter);
    row->addWidget(mineTableText(text), 1, Qt::AlignVCenter);
    return cell;
}

// The layout of the returned widget must stay a QVBoxLayout: the list builders fetch it with
// layout() and static_cast it back without a check.
QWidget* minePointsListColumn() {
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return list;
}

}  // namespace

MinePointsCard::MinePointsCard(MineDesktopProvider& provider, const MineDesktopModel& model,
                               QWidget* parent)
    : QWidget(parent), provider_(provider) {
    // A pointer the lambdas can copy; capturing the member provider_ would capture the card itself
    // and tie the callbacks to its lifetime.
    MineDesktopProvider* holder = &provider_;
    tabBar_ = new DesktopTabBar({QStringLiteral("排行榜"), QStringLiteral("积分记录")},
                                static_cast<int>(model.pointTabIndex),
                                [holder](int index) { holder->changePointTabIndex(index); });
    // Copied because the load callback can run after the constructor has returned, when the model
    // reference may no longer be valid. It also ties a reload to the tab this card was built for,
    // even if the provider has moved to another.
    const int64_t builtTab = model.pointTabIndex;
    // Any index other than the history tab falls back to the ranking, and the load callback makes
    // the same choice.
    QWidget* rows = builtTab == kMinePointTabHistory ? historyList(model) : rankingList(model);
    loadView_ = mineLoadArea(
        model.pointLoadStatus, setWidth(270),
        [holder, builtTab] {
            if (builtTab == kMinePointTabHistory) {
                // Starts the history again at page 1, unlike the button under the list, which asks
                // for the following page.
                holder->services().tasks.start(holder->getPointDetail(kMinePointTabHistory, 1));
            } else {
                holder->services().tasks.start(holder->getDuxuePoints(kMinePointTabRanking));
            }
        },
        rows, provider_.services().delays);
    loadView_->setObjectName(QStringLiteral("minePointsLoad"));
    DesktopCard::Options look;
    look.title = QStringLiteral("积分统计");
    look.targetWidget = mineTitleControl(tabBar_);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new DesktopCard(look, loadView_));
}

// 0 gives "0" and -3 gives "-3", since QString::number writes the minus itself and only the plus
// has to be added.
QString MinePointsCard::amountText(int64_t amount) {
    return amount >= 1 ? QStringLiteral("+") + QString::number(amount) : QString::number(amount);
}

// The presence of the academy decides, not its content: one that is present but empty still gets
// the academy label.
QString MinePointsCard::schoolText(const RankStudentEntity& student) {
    return student.academyName ? QStringLiteral("学院：") + *student.academyName
                               : QStringLiteral("学校：") + student.orgName;
}

QWidget* MinePointsCard::rankingList(const MineDesktopModel& model) {
    // With no ranked students the bar with the learner's own rank and points is left out too; only
    // the placeholder shows.
    if (model.rankStudentList.empty()) {
        QWidget* empty = mineEmptyRecords();
        // The same 270 as the height given to the load area in the constructor; change them
        // together so that the placeholder keeps matching. It is rounded because a fixed height
        // takes whole pixels.
        empty->setFixedHeight(qRound(setWidth(270)));
        return empty;
    }
    QWidget* list = minePointsListColumn();
    auto* column = static_cast<QVBoxLayout*>(list->layout());
    BoxDecoration barLook;
    barLook.color = QColor(0xF0FAFB);
    barLook.borderRadius = BorderRadius::circular(setWidth(6));
    auto* bar = new DecoratedBox(barLook);
    bar->setFixedHeight(setWidthPx(40));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), 0);
    barRow->setSpacing(setWidthPx(40));
    QWidget* rank = minePointsIconText(
        QStringLiteral("assets/image/mine/mine_ic_ranking.png"),
        QStringLiteral("我的排名：") + QString::number(model.rank) + QStringLiteral("名"), 20);
    rank->setObjectName(QStringLiteral("mineMyRank"));
    QWidget* point = minePointsIconText(
        QStringLiteral("assets/image/mine/mine_ic_points.png"),
        QStringLiteral("我的积分：") + QString::number(model.point) + QStringLiteral("分"), 20);
    point->setObjectName(QStringLiteral("mineMyPoint"));
    barRow->addWidget(rank);
    barRow->addWidget(point);
    barRow->addStretch(1);
    // The bar's own layout margins lie inside its coloured fill, so the space around the bar needs
    // this outer widget.
    auto* barBox = new QWidget;
    auto* barFrame = new QVBoxLayout(barBox);
    barFrame->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), setWidthPx(8));
    barFrame->addWidget(bar);
    column->addWidget(barBox);
    for (std::size_t i = 0; i < model.rankStudentList.size(); ++i) {
        // The place in the list becomes the printed rank, so the students must already be in
        // ranking order; nothing is sorted here.
        column->addWidget(rankingRow(static_cast<int>(i), model.rankStudentList[i]));
    }
    // Ends the ranking in every case, as this tab has no paging.
    column->addWidget(mineNoMoreLine());
    return list;
}

// `index` counts from 0 and the printed rank from 1, so the first student shows "1". The row
// helper gets the index unchanged.
QWidget* MinePointsCard::rankingRow(int index, const RankStudentEntity& student) {
    auto* who = new QWidget;
    auto* whoRow = new QHBoxLayout(who);
    whoRow->setContentsMargins(0, 0, 0, 0);
    whoRow->setSpacing(setWidthPx(8));
    whoRow->addWidget(mineTableText(QString::number(index + 1), font_config::kBoldWeight), 0,
                      Qt::AlignVCenter);
    // Only a web address is fetched; an empty, packaged or local path shows the default.
    const bool online = student.onlineAvatar && UrlUtils::isWebAddress(*student.onlineAvatar);
    ImageItem::Options avatarLook;
    avatarLook.width = setWidth(24);
    avatarLook.height = setWidth(24);
    // Network pictures scale the radius twice, assets once: either way a circle.
    avatarLook.radius = online ? 10 : 12;
    avatarLook.fit = BoxFit::cover;
    whoRow->addWidget(
        new ImageItem(online ? *student.onlineAvatar
                             : QStringLiteral("assets/image/home/profile_img_default_gray.png"),
                      avatarLook),
        0, Qt::AlignVCenter);
    // The stretch gives the name all the width left by the rank and the picture.
    whoRow->addWidget(mineTableText(student.studentName), 1, Qt::AlignVCenter);
    QWidget* row =
        mineTableRow(index,
                     {who, mineTableText(schoolText(student)),
                      mineTableText(QStringLiteral("班级：") + student.className),
                      mineTableText(QStringLiteral("积分：") + QString::number(student.point) +
                                    QStringLiteral("分"))},
                     setWidth(40));
    row->setObjectName(QStringLiteral("mineRankingRow"));
    return row;
}

QWidget* MinePointsCard::historyList(const MineDesktopModel& model) {
    if (model.pointDetailList.empty()) {
        QWidget* empty = mineEmptyRecords();
        empty->setFixedHeight(qRound(setWidth(270)));
        return empty;
    }
    QWidget* list = minePointsListColumn();
    auto* column = static_cast<QVBoxLayout*>(list->layout());
    for (std::size_t i = 0; i < model.pointDetailList.size(); ++i) {
        column->addWidget(historyRow(static_cast<int>(i), model.pointDetailList[i]));
    }
    // Counts 10 records for each page loaded and compares that with the total, not with the length
    // of the list. For a total of 25, page 2 gives 20 < 25 and shows the button, and page 3 gives
    // 30 and ends the list. A total of exactly 20 ends at page 2.
    if (model.pointDetailPageNum * 10 < model.pointDetailTotal) {
        MineDesktopProvider* holder = &provider_;
        QWidget* more = mineFramedButton(QStringLiteral("查看更多"), QString(), [holder] {
            // The page number is read from the provider at the click, not taken from the model at
            // build time. If the state has moved from page 1 to 2 while this button still stands,
            // the click asks for page 3 and not for 2 again.
            holder->services().tasks.start(holder->getPointDetail(
                kMinePointTabHistory, holder->state().pointDetailPageNum + 1));
        });
        more->setObjectName(QStringLiteral("minePointsMore"));
        auto* moreBox = new QWidget;
        auto* moreRow = new QHBoxLayout(moreBox);
        moreRow->setContentsMargins(0, setWidthPx(10), 0, setWidthPx(10));
        moreRow->addWidget(more, 0, Qt::AlignHCenter);
        column->addWidget(moreBox);
    } else {
        column->addWidget(mineNoMoreLine());
    }
    return list;
}

// The time is wrapped explicitly as qlonglong because int64_t is a different built-in type on
// different platforms; this way the QVariant holds the same type everywhere.
QWidget* MinePointsCard::historyRow(int index, const PointDetailsEntity& detail) {
    QWidget* row =
        mineTableRow(index,
                     {minePointsIconText(QStringLiteral("assets/image/mine/mine_ic_coin.png"),
                                         QStringLiteral("积分：") + amountText(detail.amount)),
                      mineTableText(QStringLiteral("来源") + detail.source),
                      mineTableText(QStringLiteral("时间：") +
                                    DateTimeUtils::getDateTimeStringFromTimeStamp(
                                        QVariant::fromValue<qlonglong>(detail.createTime)))},
                     setWidth(40));
    row->setObjectName(QStringLiteral("mineHistoryRow"));
    return row;
}

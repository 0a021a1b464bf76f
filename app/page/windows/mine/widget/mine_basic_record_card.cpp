/*
 * Shows a short table of training records inside a titled card. The constructor builds the table
 * with recordList() and hands it to mineLoadArea() along with the load status and the retry
 * callback. Taps leave the card through two static functions, openRecord() for one row and
 * openAllRecords() for the button, which navigate by ones().to(). The card reads the model once,
 * during construction, so a changed model needs a new card.
 */
#include "page/windows/mine/widget/mine_basic_record_card.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/test_subject.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "page/windows/mine/basic_exam_all_record_desktop_page.h"
#include "page/windows/mine/basic_exam_all_record_desktop_page_builder.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/mine_card_parts.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Serves both as the limit on rows and as the number of records from which the "查看全部" button
// appears.
constexpr std::size_t kMineShownRecords = 3;

}  // namespace

MineBasicRecordCard::MineBasicRecordCard(const MineDesktopModel& model,
                                         std::function<void()> onRetry, DelayScheduler& delays,
                                         QWidget* parent)
    : QWidget(parent) {
    QWidget* body = mineLoadArea(model.basicRecordLoadStatus, setWidth(208), std::move(onRetry),
                                 recordList(model.basicResultList), delays);
    body->setObjectName(QStringLiteral("mineBasicRecordLoad"));
    DesktopCard::Options look;
    look.title = QStringLiteral("专项训练记录");
    look.height = setWidth(260);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new DesktopCard(look, body));
}

// An empty list gives the empty view without a header. Two records give two rows and the closing
// line; three or eight give three rows and the button.
QWidget* MineBasicRecordCard::recordList(const std::vector<AiPaper>& records) {
    if (records.empty()) {
        return mineEmptyRecords();
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header and the rows share this height: with three records that makes 4 * 36 = 144 of the
    // 208 design units of the load area, which leaves 64 for the button and its gap.
    const qreal rowHeight = setWidth(36);
    column->addWidget(mineTableRow(1,
                                   {mineTableText(QStringLiteral("课程类别"), 600),
                                    mineTableText(QStringLiteral("试卷名称"), 600),
                                    mineTableText(QStringLiteral("考试成绩"), 600),
                                    mineTableText(QStringLiteral("考试日期"), 600)},
                                   rowHeight));
    // The records are taken from the front in the order given; nothing is sorted here.
    const std::size_t shown = std::min(kMineShownRecords, records.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const AiPaper& record = records[i];
        const BasicRecordRowTexts texts = BasicRecordRowTexts::of(record);
        QWidget* row = mineTableRow(static_cast<int>(i),
                                    {mineTableText(texts.category), mineTableText(texts.name),
                                     mineTableText(texts.result), mineTableText(texts.date)},
                                    rowHeight);
        // The lambda captures its own copy of the record, because `record` refers into the
        // caller's model, which may be gone by the time of the tap. openRecord() is static, so no
        // pointer to the card is needed either. The returned widget is the one to place in the
        // column.
        QWidget* tap = onCustomClick(row, [record] { openRecord(record); });
        tap->setObjectName(QStringLiteral("mineBasicRecordRow"));
        column->addWidget(tap);
    }
    // The test uses the full size and not `shown`, though both agree here: fewer than three
    // records means that each one is already on screen.
    if (records.size() < kMineShownRecords) {
        column->addWidget(mineNoMoreLine());
    } else {
        QWidget* all = mineFramedButton(QStringLiteral("查看全部"),
                                        QStringLiteral("assets/image/mine/mine_ic_arrow_right.png"),
                                        [] { openAllRecords(); });
        all->setObjectName(QStringLiteral("mineBasicRecordAll"));
        column->addSpacing(setWidthPx(10));
        column->addWidget(all, 0, Qt::AlignHCenter);
    }
    // Takes up the spare height so the rows stay together at the top.
    column->addStretch(1);
    return list;
}

void MineBasicRecordCard::openRecord(const AiPaper& record) {
    // The page gets a shared copy of the paper, independent of the card and the row. The second
    // argument is a default-constructed TestSubject, as the card has no subject to pass.
    ones().to(NormalExamResultDeskTopPageBuilder::pageOf(
        {std::make_shared<AiPaper>(record), std::make_shared<TestSubject>()},
        QStringLiteral("NormalExamResultDeskTopPage")));
}

void MineBasicRecordCard::openAllRecords() {
    ones().to(BasicExamAllRecordDesktopPageBuilder::pageOf(
        {}, QStringLiteral("BasicExamAllRecordDesktopPage")));
}

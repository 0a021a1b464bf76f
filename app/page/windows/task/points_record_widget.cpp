/*
 * Builds the rows of the points history from the entries that its registered logic has loaded.
 * onItem puts the coin, the source over the time, and the amount side by side, and pointsListRow
 * wraps them by index and number of entries held. A source, time or amount that the reply lacked
 * shows as "-", so a row keeps its shape.
 */
#include "page/windows/task/points_record_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/controller_registry.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "page/windows/task/points_list_row.h"
#include "theme/kx_theme.h"
#include "utils/date_time_utils.h"

namespace {

// The pictures are square and get both sides: a picture given its width alone is laid out
// before it loads, with no height.
constexpr qreal kRecordCoinSide = 28;
constexpr QRgb kRecordAmountColor = 0xFFFFA501;

StringExtension::TextOptions recordText(const QColor& color) {
    StringExtension::TextOptions text;
    text.color = color;
    return text;
}

// Only a missing time gives "-"; a 0 is a value and is formatted as a time.
QString recordTime(const std::optional<int64_t>& createTime) {
    if (!createTime) {
        return QStringLiteral("-");
    }
    return DateTimeUtils::getDateTimeStringFromTimeStamp(QVariant::fromValue(*createTime),
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

PointsRecordWidget::PointsRecordWidget(TaskSet& tasks, QWidget* parent)
    : BaseRefreshLoadLess(parent) {
    registered_ = ControllerRegistry::instance().putOwned(
        std::make_shared<PointsRecordLogic>(tasks, std::make_shared<PointsRecordState>()));
}

PointsRecordWidget::~PointsRecordWidget() {
    ControllerRegistry::instance().removeOwned(registered_);
}

QWidget* PointsRecordWidget::onItem(int index, const PointDetailsDataList& item) {
    const QColor dark(KXTheme::kBaseTextColor);
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ImageUtilOptions coin;
    coin.width = kRecordCoinSide;
    coin.height = kRecordCoinSide;
    row->addWidget(ImageUtil::image(QStringLiteral("task/task_ic_Integralcoin"), coin));
    row->addSpacing(8);

    auto* texts = new QWidget();
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(StringExtension::toText(
        QStringLiteral("来源：") + pointsFieldText(item.source), 14, recordText(dark)));
    column->addWidget(
        StringExtension::toText(QStringLiteral("时间：") + recordTime(item.createTime), 11,
                                recordText(KXTheme::ff203d40With50())));
    // The texts take the spare width, which pushes the amount to the right end of the row.
    row->addWidget(texts, 1);

    row->addWidget(StringExtension::toText(QStringLiteral("积分："), 14, recordText(dark)));
    // An amount of 5 shows as "+5" and 0 as "+0"; a missing amount gets no plus sign, only "-".
    const QString amount =
        item.amount ? QStringLiteral("+") + QString::number(*item.amount) : QStringLiteral("-");
    row->addWidget(StringExtension::toText(amount, 14, recordText(QColor(kRecordAmountColor))));
    // The count covers the entries loaded so far, so the last of those gets the rounded bottom.
    return pointsListRow(content, QMarginsF(12, 14, 12, 14), QColor(Qt::white), index,
                         int(logic().dataList().size()));
}

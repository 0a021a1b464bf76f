/*
 * Builds the card that compares this exam's scores with the previous exam's, and the course entry
 * placed after the analysis. scoreChart puts a legend over a MachineResultScoreChart and feeds it
 * the two lines made by the lineChartBarData functions. Legend marks and lines take their colours
 * from the same two constants, which is what keeps them matching. Whether the completeness
 * category appears is asked of MachineResultDesktopPageState, which also supplies the text of its
 * tip.
 */
#include "page/exam/machine_exam/machine_result/widget/machine_result_score_chart_card.h"

#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/size_config.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/extension/pad_image.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/course_detail_page_builder.h"
#include "new/dialog/dialog_tip.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"
#include "page/exam/machine_exam/machine_result/machine_result_model.h"
#include "widget/chart/custom_fl_dot_circle_painter.h"
#include "widget/machine_result_page_look.h"

namespace look = machine_result_page_look;
namespace mrt = machine_result_text;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Used for both the legend mark and the line of the previous exam; changing it in one place only
// would break the match.
constexpr QRgb kScoreCardPrevious = 0xFFFCD300;
const QString kScoreCardAdvancedCourse = QStringLiteral("KBC0528");

class ScoreCardIndicator : public QWidget {
public:
    explicit ScoreCardIndicator(QColor color) : color_(color) {
        setFixedSize(setWidthPx(24), setWidthPx(6));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Divides by 2.0 because the scaled height may be odd, and integer division would move the
        // line and dot off centre.
        const qreal middle = height() / 2.0;
        const qreal stroke = setWidth(1.5);
        // The line is filled first and the dot drawn over it, so the dot's white centre covers the
        // line.
        painter.fillRect(QRectF(0, middle - stroke / 2, width(), stroke), color_);
        // The white dot of 6 with its ring of 1.5 inside the mark's height.
        CustomFlDotCirclePainter(color_, QString(), color_, setWidth(3) - stroke, stroke, false)
            .draw(painter, QPointF(width() / 2.0, middle));
    }

private:
    QColor color_;
};

}  // namespace

namespace machine_result_score_card {

QWidget* chartIndicator(const QColor& color) {
    return new ScoreCardIndicator(color);
}

LineChartBarData lineChartBarData2_1(const MachineResultModel& model) {
    LineChartBarData line =
        machineResultChartLine(model.currentTestSpots, QColor::fromRgba(look::kAccent), setWidth(3),
                               [](qreal score) { return QString::number(std::lround(score)); });
    // With no points the line is switched off but still returned, so the chart gets two entries in
    // either case. Labels are rounded half away from zero: 86.5 reads 87 and 86.4 reads 86.
    line.show = !model.currentTestSpots.empty();
    line.belowBarColor = look::color(look::kAccent, 0.2);
    return line;
}

LineChartBarData lineChartBarData2_2(const MachineResultModel& model) {
    return machineResultChartLine(model.previousTestSpots, QColor::fromRgba(kScoreCardPrevious), 3);
}

std::vector<LineChartBarData> lineBarsData1(const MachineResultModel& model) {
    return {lineChartBarData2_2(model), lineChartBarData2_1(model)};
}

QWidget* scoreChart(const MachineResultModel& model) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("scoreChart"));
    // The height includes the legend of 32 and the gap of 8, which leaves the chart 260 in
    // wide-screen mode and 204 otherwise.
    card->setFixedHeight(setWidthPx(SizeConfig::instance().isWideScreenMode(true) ? 300 : 244));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* legend = new QWidget;
    legend->setFixedHeight(setWidthPx(32));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(4));
    // The stretches at both ends of the row keep the legend centred at any card width.
    row->addStretch(1);
    row->addWidget(chartIndicator(QColor::fromRgba(kScoreCardPrevious)));
    row->addWidget(mrt::text(QStringLiteral("上次分数"), 12, mrt::dark(0.5)));
    row->addSpacing(setWidthPx(24));
    row->addWidget(chartIndicator(QColor::fromRgba(look::kAccent)));
    row->addWidget(mrt::text(QStringLiteral("本次分数"), 12, mrt::dark(0.5)));
    row->addStretch(1);
    column->addWidget(legend);
    column->addSpacing(setWidthPx(8));
    // Read once and passed for both chart flags, so the category and its icon cannot disagree. The
    // value is fixed for the life of this card.
    const bool completeness = MachineResultDesktopPageState::completenessOpen();
    auto* chart = new MachineResultScoreChart(
        {lineBarsData1(model), &showCompletenessTip, completeness, completeness});
    auto* chartRow = new QHBoxLayout;
    chartRow->setContentsMargins(0, 0, setWidthPx(30), 0);
    chartRow->addWidget(chart);
    // Stretch 1 gives the chart all the height the legend leaves.
    column->addLayout(chartRow, 1);
    return card;
}

void showCompletenessTip() {
    DialogTipOptions options;
    options.image = QStringLiteral("assets/image/mine/popup_img_award.png");
    // Both sides are scaled by 0.9, so the picture keeps its 106 to 80 proportion: 95.4 by 72.
    options.imageWidth = 106 * 0.9;
    options.imageHeight = 80 * 0.9;
    options.title = QStringLiteral("温馨提示");
    // Fetched each time the dialog opens, so a text that changed after the card was built is still
    // picked up.
    options.content = MachineResultDesktopPageState::completenessToast();
    options.contentAlign = Qt::AlignCenter;
    options.confirmText = QStringLiteral("我知道了");
    options.onConfirm = [] { DialogTip::dismiss(); };
    // The result of show is dropped on purpose; nothing here waits for the dialog, and the confirm
    // button closes it.
    static_cast<void>(DialogTip::show(std::move(options)));
}

QWidget* _buildAdvancedPractice() {
    auto* entry = new QWidget;
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, setWidthPx(20), 0, 0);
    column->setSpacing(setWidthPx(12));
    column->addWidget(look::sectionTitle(QStringLiteral("进阶练习")));
    auto* picture = new ImageItem(PadImage::cvtImgByDvcType(QStringLiteral(
                                      "assets/image/machine_exam/result/score_img_kbc.png")),
                                  {.fit = BoxFit::fill});
    // The height is fixed while the width follows the page. With BoxFit::fill the picture
    // stretches to that box instead of being cropped or leaving bars at the sides.
    picture->setFixedHeight(setWidthPx(90));
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QWidget* target = onClick(picture, [] {
        ones().to(CourseDetailPageBuilder::pageOf({kScoreCardAdvancedCourse, false},
                                                  QStringLiteral("CourseDetailPage")));
    });
    target->setObjectName(QStringLiteral("advancedPractice"));
    column->addWidget(target);
    return entry;
}

}  // namespace machine_result_score_card

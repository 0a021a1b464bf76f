/*
 * Assembles the popup from a small triangle above a dark rounded box with two lines of text, then
 * hands it to the shared popup, anchored to the icon. The panel is built and sized first because
 * its offset depends on its final width.
 */
#include "page/windows/practice/page/compare_course/widgets/compare_course_score_info.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "widget/machine_result_problem_summary.h"
#include "widget/text/custom_text.h"
#include "widget/user_info_popup.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kScoreInfoTriangleWidth = 12;
constexpr qreal kScoreInfoTriangleHeight = 6;
constexpr qreal kScoreInfoPadding = 10;
constexpr qreal kScoreInfoRadius = 4;
// Below the icon, the triangle's tip over the icon's centre.
constexpr qreal kScoreInfoIconSide = 16;
// Used twice: between the two lines of text, and between the icon and the triangle's tip.
constexpr qreal kScoreInfoGap = 4;

}  // namespace

void _showScoreChartInfo(QWidget* icon) {
    // Black at 70 percent, alpha 179; triangle and box share it so they read as one shape.
    const QColor shade(0, 0, 0, qRound(255 * 0.7));
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* triangle = new _WeakHintTrianglePainter(shade);
    triangle->setFixedSize(setWidthPx(kScoreInfoTriangleWidth),
                           setWidthPx(kScoreInfoTriangleHeight));
    column->addWidget(triangle, 0, Qt::AlignHCenter);
    BoxDecoration look;
    look.color = shade;
    look.borderRadius = BorderRadius::circular(setWidth(kScoreInfoRadius));
    auto* box = new DecoratedBox(look);
    auto* lines = new QVBoxLayout(box);
    const int padding = setWidthPx(kScoreInfoPadding);
    lines->setContentsMargins(padding, padding, padding, padding);
    lines->setSpacing(setWidthPx(kScoreInfoGap));
    for (const QString& line : {QStringLiteral("测评成绩：近5次本课测评成绩曲线图"),
                                QStringLiteral("单项掌握：近期机考及本课测试综合掌握情况")}) {
        CustomText::Options whole;
        whole.color = Qt::white;
        // Shows the explanation in full instead of shortening it with dots.
        whole.ellipsis = false;
        lines->addWidget(new CustomText(line, font_config::normal12(), whole));
    }
    column->addWidget(box);
    // As wide as its longer line, centred under the icon.
    panel->adjustSize();
    UserInfoPopup::Options options;
    options.layerLink = icon;
    // Half the difference of the widths centres the panel: for an icon of 16 and a panel of 216, x
    // is -100, which puts both centres at 8. Downwards it is 16 + 4 = 20, just below the icon. A
    // change of the icon's size needs kScoreInfoIconSide to follow.
    const QPoint offset((qRound(setWidth(kScoreInfoIconSide)) - panel->width()) / 2,
                        qRound(setWidth(kScoreInfoIconSide + kScoreInfoGap)));
    // The panel covers its own area, so it gets a handler that closes the popup too.
    UserInfoPopup::show(onClick(panel, [] { UserInfoPopup::hide(); }), icon, offset, options);
}

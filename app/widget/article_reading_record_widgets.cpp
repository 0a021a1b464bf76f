/*
 * Builds small unparented widgets from nested layouts, and formats a duration as minutes and
 * seconds. The hint bubble joins a rounded box and a painted triangle in the same grey, so the two
 * read as one shape. The builder functions keep no state and connect no signals: the caller gives
 * a returned widget its parent or layout and attaches the behaviour.
 */
#include "widget/article_reading_record_widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

_DownTrianglePainter::_DownTrianglePainter(QColor color, qreal width, qreal height, QWidget* parent)
    : QWidget(parent), color_(std::move(color)) {
    setFixedSize(qRound(width), qRound(height));
    // Clicks on the triangle go to whatever lies beneath it, as if it were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void _DownTrianglePainter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(width(), 0);
    // Dividing by 2.0 keeps the tip centred for odd widths: 15 gives 7.5, not 7.
    path.lineTo(width() / 2.0, height());
    path.closeSubpath();
    painter.fillPath(path, color_);
}

namespace article_reading_record {

// Negative input counts as zero and part seconds are cut off. Whole hours drop out: 3725000 ms is
// 3725 s, 62 minutes wrap to 2, and the text is "02:05".
QString clockText(qint64 milliseconds) {
    const qint64 seconds = qMax<qint64>(0, milliseconds) / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QWidget* hintBubble(const QString& text, bool triangleAtLeft) {
    auto* bubble = new QWidget;
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BoxDecoration look;
    look.color = QColor::fromRgba(kRecordBubbleGrey);
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* box = new DecoratedBox(look);
    auto* padding = new QHBoxLayout(box);
    padding->setContentsMargins(setWidthPx(10), setWidthPx(5), setWidthPx(10), setWidthPx(5));
    CustomText* label = CustomText::styled(text, font_config::kNormalWeight, 12, 0xFFFFFFFF);
    label->setObjectName(QStringLiteral("hintBubbleText"));
    padding->addWidget(label);
    // The box takes the same alignment as the triangle, so the pointer stays attached to it when
    // the column is wider than the text.
    column->addWidget(box, 0, triangleAtLeft ? Qt::AlignLeft : Qt::AlignHCenter);
    auto* triangle =
        new _DownTrianglePainter(QColor::fromRgba(kRecordBubbleGrey), setWidth(12), setWidth(6));
    if (triangleAtLeft) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        // Under the middle of the play button below.
        row->addSpacing(setWidthPx(8));
        row->addWidget(triangle);
        // The stretch takes up the spare width, which holds the triangle at its fixed indent.
        row->addStretch();
        column->addLayout(row);
    } else {
        column->addWidget(triangle, 0, Qt::AlignHCenter);
    }
    return bubble;
}

QWidget* actionButton(const QString& icon, const QString& label) {
    auto* button = new QWidget;
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(8));
    BoxDecoration look;
    look.color = QColor::fromRgba(kRecordTeal);
    // Half of the 52 side set below, which turns the square box into a disc; change both together.
    look.borderRadius = BorderRadius::circular(setWidth(26));
    auto* disc = new DecoratedBox(look);
    disc->setFixedSize(setWidthPx(52), setWidthPx(52));
    auto* centre = new QHBoxLayout(disc);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new ImageItem(icon, setWidth(26), setWidth(26)), 0, Qt::AlignCenter);
    column->addWidget(disc, 0, Qt::AlignHCenter);
    column->addWidget(CustomText::styled(label, font_config::kNormalWeight, 12, kRecordInk), 0,
                      Qt::AlignHCenter);
    return button;
}

// The range, the value and the reaction to a drag are left to the caller.
QSlider* positionSlider() {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("recordPositionSlider"));
    const int track = setWidthPx(4);
    slider->setFixedHeight(setWidthPx(20));
    slider->setStyleSheet(
        QStringLiteral(
            "QSlider::groove:horizontal { height: %1px; background: #E6E8EA;"
            " border-radius: %2px; }"
            "QSlider::sub-page:horizontal { background: #2BC5D6; border-radius: %2px; }"
            "QSlider::handle:horizontal { background: #FFFFFF; border: 2px solid #2BC5D6;"
            " width: 13px; height: 13px; margin: -%3px 0; border-radius: 8px; }")
            .arg(track)
            .arg(track / 2)
            .arg((17 - track) / 2));
    return slider;
}

}  // namespace article_reading_record

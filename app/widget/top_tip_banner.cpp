#include "widget/top_tip_banner.h"

#include <chrono>

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "utils/highlight_overlay_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

TopTipBanner::TopTipBanner(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("topTipBanner"));
    setFixedHeight(qRound(setWidth(32)));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#topTipBanner{background:#E8F6F8;}"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(8)), 0);
    row->setSpacing(qRound(setWidth(2)));
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptip@2x.png"),
                      setWidth(16), setWidth(16)));
    // The messages stand in a column that slides inside a window one message high.
    window_ = new QWidget();
    window_->setFixedHeight(height());
    track_ = new QWidget(window_);
    auto* column = new QVBoxLayout(track_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const QString& message : messages()) {
        auto* text = new CustomText(message, font_config::textStyle(font_config::kNormalWeight, 12),
                                    QColor::fromRgba(0xBF203D40));
        text->setFixedHeight(height());
        column->addWidget(text);
    }
    row->addWidget(window_, 1);
    auto* close = new TapTarget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptipclose@2x.png"),
                      setWidth(16), setWidth(16)),
        [this] {
            if (onClose_) {
                onClose_();
            }
        });
    close->setObjectName(QStringLiteral("topTipClose"));
    row->addWidget(close);
    slide_ = new QVariantAnimation(this);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(slide_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { placeTrack(value.toReal()); });
    scheduleNext();
}

TopTipBanner::~TopTipBanner() {
    HighlightOverlayUtils::remove();
}

const QStringList& TopTipBanner::messages() {
    static const QStringList all{QStringLiteral("戴上耳机，大声清晰朗读能获得更精准的分数！"),
                                 QStringLiteral("vu官方大纲题库·3000万用户都在用·真实专业！！")};
    return all;
}

void TopTipBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTrack(-index_ * height());
}

void TopTipBanner::scheduleNext() {
    appContext().delayScheduler().schedule(std::chrono::milliseconds(kSlideIntervalMs), this,
                                           [this] {
                                               slideTo((index_ + 1) % messages().size());
                                               scheduleNext();
                                           });
}

void TopTipBanner::slideTo(int index) {
    const qreal from = track_->y();
    index_ = index;
    slide_->stop();
    slide_->setStartValue(from);
    slide_->setEndValue(qreal(-index_ * height()));
    slide_->start();
}

void TopTipBanner::placeTrack(qreal offset) {
    track_->setGeometry(0, qRound(offset), window_->width(), height() * messages().size());
}

/*
 * Draws one toast and works out its own box. placeIn sets the geometry, the resize lays the text
 * inside the insets, and painting fills the rounded background.
 */
#include "lib_base/dialog/toast_view.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

#include "config/size_extension.h"
#include "lib_base/widgets/text_view.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kToastFontSize = 14;

TextSpan toastSpan(const QString& message) {
    TextSpan span;
    span.text = message;
    span.style.color = QColor(Qt::white);
    span.style.fontSize = kToastFontSize;
    return span;
}

}  // namespace

ToastView::ToastView(ToastEntry entry, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    TextViewOptions options;
    options.alignment = Qt::AlignCenter;
    text_ = new TextView(toastSpan(entry_.message), options, this);
    // The widget owns the effect, which fades box and text together. setOpacity casts
    // graphicsEffect() to this type unchecked, so no other effect may replace it.
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
}

QMargins ToastView::insets() const {
    const int across = qRound(setWidth(16));
    const int down = qRound(setWidth(8));
    return {across, down, across, down};
}

QSize ToastView::sizeHint() const {
    const QMargins m = insets();
    return text_->sizeHint() + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ToastView::placeIn(const QSize& area) {
    const QMargins m = insets();
    const int across = m.left() + m.right();
    // With insets of 16 a side, an area 300 wide allows 300 - 32 = 268, so a message wanting 400
    // gets 268 and wraps. The inner max keeps the box at least as wide as its insets, so the text
    // width below can't go negative.
    const int width = std::min(sizeHint().width(), std::max(across, area.width() - across));
    const int height = text_->heightForWidth(width - across) + m.top() + m.bottom();
    const int left = (area.width() - width) / 2;
    const int top = qRound(entry_.boxTop(area.height(), height));
    setGeometry(left, top, width, height);
}

void ToastView::setOpacity(qreal opacity) {
    opacity_ = opacity;
    static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setOpacity(opacity);
}

void ToastView::resizeEvent(QResizeEvent*) {
    text_->setGeometry(rect().marginsRemoved(insets()));
}

void ToastView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    const qreal radius = setWidth(3);
    box.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(box, QColor(0, 0, 0, qRound(0.8 * 255)));
}

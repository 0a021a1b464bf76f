/*
 * Paints the tappable buttons behind a sliding row and turns mouse events into taps. A press arms
 * the button; a release inside it runs the callback first and then, with auto-close on, emits the
 * close request. The labelled variant builds its text view before the base constructor runs, with
 * a colour derived from the background.
 */
#include "lib_base/slidable/slidable_action.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/text_view.h"

namespace {

constexpr qreal kSlidableActionFontSize = 14;

// Undoes the sRGB gamma of one channel in 0 to 1: 0.5 becomes about 0.214.
qreal slidableLinearChannel(qreal channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

TextView* slidableActionLabel(const QString& label, const QColor& color) {
    TextSpan span;
    span.text = label;
    span.style.color = color;
    span.style.fontSize = SizeExtension::setWidth(kSlidableActionFontSize);
    TextViewOptions options;
    options.alignment = Qt::AlignCenter;
    options.maxLines = 1;
    options.overflow = TextOverflow::ellipsis;
    return new TextView(std::move(span), options);
}

}  // namespace

CustomSlidableAction::CustomSlidableAction(QWidget* child, CustomSlidableActionOptions options,
                                           QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(options_.padding);
    layout->addWidget(child, 0, Qt::AlignCenter);
    // Ignored drops the child's width from the layout's reckoning, so a long label cannot claim
    // extra room.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
}

QColor CustomSlidableAction::foregroundFor(const QColor& background) {
    // The relative luminance test the light and dark themes are told apart by.
    const qreal luminance = 0.2126 * slidableLinearChannel(background.redF()) +
                            0.7152 * slidableLinearChannel(background.greenF()) +
                            0.0722 * slidableLinearChannel(background.blueF());
    // True once the luminance exceeds about 0.337. White gives 1.05 squared, so black text; pure
    // blue gives 0.1222 squared, about 0.015, so white text.
    const bool light = (luminance + 0.05) * (luminance + 0.05) > 0.15;
    return light ? Qt::black : Qt::white;
}

void CustomSlidableAction::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), options_.borderRadius, options_.borderRadius);
    painter.fillPath(shape, options_.backgroundColor);
}

void CustomSlidableAction::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    event->accept();
}

void CustomSlidableAction::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The flag is cleared before the callback can run, and a release outside the button cancels
    // the tap.
    if (!std::exchange(pressed_, false) || !rect().contains(event->position().toPoint())) {
        return;
    }
    if (options_.onPressed) {
        // The button must survive this call, since options_ is read again after it.
        options_.onPressed(this);
    }
    if (options_.autoClose) {
        emit closeRequested();
    }
}

SlidableAction::SlidableAction(const QString& label, CustomSlidableActionOptions options,
                               QWidget* parent)
    : CustomSlidableAction(slidableActionLabel(label, foregroundFor(options.backgroundColor)),
                           options, parent) {}

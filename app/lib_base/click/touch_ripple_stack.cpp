/*
 * Lays out a child widget under a see-through layer on which the controller's ripples are painted.
 * When the controller signals a change, the layer schedules a repaint, and each paint event asks
 * for the current ripples and draws them clipped to a rounded rectangle. The stack needs a
 * controller from the start, while the child may be null.
 */
#include "lib_base/click/touch_ripple_stack.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "lib_base/click/touch_ripple_controller.h"
#include "lib_base/click/touch_ripple_state.h"

TouchRipplePainter::TouchRipplePainter(std::vector<const TouchRipplePaintable*> paints,
                                       QColor color, double scale, double blur, double borderRadius)
    : paints_(std::move(paints)),
      color_(color),
      scale_(scale),
      blur_(blur),
      borderRadius_(borderRadius) {}

QRectF TouchRipplePainter::getSizeRect(const QSizeF& size, double scale) {
    // Scales about the centre: 100 x 40 at 1.2 gives 120 x 48 starting at (-10, -4).
    const QSizeF scaled = size * scale;
    return QRectF(
        QPointF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2),
        scaled);
}

void TouchRipplePainter::paint(QPainter& painter, const QSizeF& size) const {
    const QRectF area = getSizeRect(size, scale_);
    QPainterPath clip;
    clip.addRoundedRect(area, borderRadius_, borderRadius_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TouchRipplePaintable* paintable : paints_) {
        // Saving and restoring keeps one ripple's painter changes, the clip included, from
        // reaching the next.
        painter.save();
        painter.setClipPath(clip);
        paintable->paint(painter, color_, size, blur_, scale_);
        painter.restore();
    }
}

class TouchRippleStack::Layer : public QWidget {
public:
    explicit Layer(TouchRippleStack* stack) : QWidget(stack), stack_(stack) {
        // Clicks pass through to the child beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!stack_->controller_) {
            return;
        }
        const TouchRipplePainter painter(stack_->controller_->paints(), stack_->color_, kScale,
                                         kBlur, stack_->borderRadius_);
        QPainter canvas(this);
        painter.paint(canvas, size());
    }

private:
    TouchRippleStack* stack_;
};

TouchRippleStack::TouchRippleStack(QWidget* child, TouchRippleController* controller,
                                   QWidget* parent)
    : QWidget(parent), child_(child), controller_(controller) {
    controller_->bindVsync(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) {
        layout->addWidget(child_);
    }
    // Kept out of the layout so that it overlaps the child instead of taking space beside it;
    // resizeEvent gives it its size.
    layer_ = new Layer(this);
    layer_->raise();
    connect(controller_, &TouchRippleController::changed, layer_, [this] { layer_->update(); });
}

TouchRippleStack::~TouchRippleStack() {
    if (!controller_) {
        return;
    }
    // The layer still exists here, since Qt deletes child widgets later, in the base destructor,
    // so a change signalled during the disposal finds it alive.
    controller_->disposeAll();
    controller_->releaseVsync(this);
}

void TouchRippleStack::setColor(const QColor& color) {
    color_ = color;
    layer_->update();
}

void TouchRippleStack::setBorderRadius(double radius) {
    borderRadius_ = radius;
    layer_->update();
}

void TouchRippleStack::resizeEvent(QResizeEvent* event) {
    layer_->setGeometry(rect());
    layer_->raise();
    QWidget::resizeEvent(event);
}

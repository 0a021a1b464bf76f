/*
 * Switches between two ways of showing the child. While it fits, it is a live widget moved into
 * place; when it does not, it is hidden and paintEvent renders it through a scaled painter. The
 * choice is made again on each resize and layout request.
 */
#include "lib_base/widgets/fit_box.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "lib_base/widgets/box_fit.h"

FitBox::FitBox(QWidget* child, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), child_(child), alignment_(alignment) {
    child_->setParent(this);
    fit();
}

QSize FitBox::sizeHint() const {
    return child_->sizeHint();
}

void FitBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

bool FitBox::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        fit();
    }
    return QWidget::event(event);
}

QRectF FitBox::scaledRect() const {
    return fittedRect(BoxFit::scaleDown, QSizeF(child_->sizeHint()), QRectF(rect()), alignment_);
}

void FitBox::fit() {
    // At least one pixel each way, so the division below never meets a zero width.
    const QSize natural = child_->sizeHint().expandedTo(QSize(1, 1));
    child_->resize(natural);
    const QRectF target = scaledRect();
    // A child 100 wide with a target 50 wide gives 0.5. An empty target counts as 1.
    scale_ = target.isEmpty() ? 1 : std::min(1.0, target.width() / natural.width());
    if (scale_ >= 1) {
        child_->move(target.topLeft().toPoint());
        child_->show();
    } else {
        // Drawn by paintEvent at the smaller size.
        child_->hide();
    }
    update();
}

void FitBox::paintEvent(QPaintEvent*) {
    if (scale_ >= 1) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target = scaledRect();
    // Moved before scaling, so that the offset stays in the box's own pixels.
    painter.translate(target.topLeft());
    painter.scale(scale_, scale_);
    child_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

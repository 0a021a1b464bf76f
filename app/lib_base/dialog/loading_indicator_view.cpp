/*
 * Paints a rounded dark box with the status centred across it and holds a ring as a child above
 * the text. The ring is placed on each resize, and painting reads its place back to find where the
 * text starts.
 */
#include "lib_base/dialog/loading_indicator_view.h"

#include <QPainter>
#include <QPainterPath>

#include "lib_base/widgets/progress_ring.h"

namespace {

constexpr int kLoadingBoxSide = 100;
constexpr int kLoadingCircle = 36;
constexpr int kLoadingCircleStroke = 3;
constexpr int kLoadingTextSize = 12;
constexpr int kLoadingTextGap = 8;

}  // namespace

LoadingIndicatorView::LoadingIndicatorView(QString status, QWidget* parent)
    : QWidget(parent),
      status_(std::move(status)),
      ring_(new ProgressRing(kLoadingCircle, kLoadingCircleStroke, Qt::white, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize LoadingIndicatorView::sizeHint() const {
    return {kLoadingBoxSide, kLoadingBoxSide};
}

void LoadingIndicatorView::resizeEvent(QResizeEvent*) {
    ring_->move((width() - kLoadingCircle) / 2, qRound(height() * 0.2));
}

void LoadingIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(box, QColor(0, 0, 0, qRound(0.8 * 255)));

    QFont font = painter.font();
    font.setPixelSize(kLoadingTextSize);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // QRect's bottom() is top + height - 1, hence the + 1. In a box 100 high the ring's top is 20,
    // so a ring 36 tall ends at 56 and the text starts at 64.
    const int textTop = ring_->geometry().bottom() + 1 + kLoadingTextGap;
    painter.drawText(QRect(0, textTop, width(), height() - textTop),
                     Qt::AlignHCenter | Qt::AlignTop, status_);
}

/*
 * Shows one card at a time and slides between neighbours when dragged or told to by a controller.
 * Page changes pass through moveTo(), which updates the index, reports it, and builds the incoming
 * card while the old one becomes leaving_. One animated offset places both cards, so they travel
 * edge to edge.
 */
#include "lib_base/swiper/card_swiper.h"

#include <algorithm>
#include <cstdlib>

#include <QEasingCurve>
#include <QMouseEvent>
#include <QVariantAnimation>

namespace {

// A drag this far turns the page.
constexpr int kCardSwipeDistance = 40;

}  // namespace

CardSwiper::CardSwiper(Options options, CardSwiperController* controller, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), slide_(new QVariantAnimation(this)) {
    // The empty case is split off because std::clamp needs a lower bound no greater than the
    // upper. Index 9 of 5 items becomes 4.
    index_ = options_.itemCount > 0 ? std::clamp(options_.index, 0, options_.itemCount - 1) : 0;
    slide_->setDuration(options_.durationMs);
    slide_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const int offset = value.toInt();
        if (current_) {
            place(current_, offset);
        }
        if (leaving_) {
            // With an extent of 300, a forward slide at offset 120 puts the old card at -180; a
            // backward one at -120 puts it at 180. At 0 it lands at 300, out of view.
            place(leaving_, offset + (offset > 0 ? -extent() : extent()));
        }
    });
    connect(slide_, &QVariantAnimation::finished, this, [this] {
        if (leaving_) {
            leaving_->deleteLater();
        }
        if (current_) {
            current_->move(0, 0);
        }
    });
    if (controller) {
        connect(controller, &CardSwiperController::moveRequested, this,
                [this](int index) { moveTo(index); });
        connect(controller, &CardSwiperController::jumpRequested, this,
                [this](int index) { moveTo(index, false); });
    }
    if (options_.itemCount > 0) {
        current_ = buildCard(index_);
    }
}

QWidget* CardSwiper::buildCard(int index) {
    QWidget* card = options_.itemBuilder ? options_.itemBuilder(index) : new QWidget;
    card->setParent(this);
    card->setGeometry(0, 0, width(), height());
    // setParent() hides a widget, so it must be shown again.
    card->show();
    return card;
}

void CardSwiper::place(QWidget* card, int offset) {
    card->move(options_.orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset));
}

int CardSwiper::extent() const {
    return options_.orientation == Qt::Horizontal ? width() : height();
}

int CardSwiper::along(const QPointF& point) const {
    return qRound(options_.orientation == Qt::Horizontal ? point.x() : point.y());
}

void CardSwiper::moveTo(int index, bool animate) {
    // There is no wrap-around: a swipe past the first or last card ends here.
    if (index < 0 || index >= options_.itemCount || index == index_) {
        return;
    }
    const bool forward = index > index_;
    index_ = index;
    if (options_.onIndexChanged) {
        options_.onIndexChanged(index_);
    }
    if (leaving_) {
        // An interrupted slide does not emit finished, so its old card is removed here.
        delete leaving_.data();
    }
    slide_->stop();
    leaving_ = current_;
    current_ = buildCard(index_);
    if (!animate) {
        delete leaving_.data();
        return;
    }
    const int start = forward ? extent() : -extent();
    // The new card was shown at the origin, so it is moved out before the slide starts.
    place(current_, start);
    slide_->setStartValue(start);
    slide_->setEndValue(0);
    slide_->start();
}

void CardSwiper::resizeEvent(QResizeEvent*) {
    if (current_) {
        current_->setGeometry(0, 0, width(), height());
    }
}

void CardSwiper::mousePressEvent(QMouseEvent* event) {
    pressAt_ = along(event->position());
}

void CardSwiper::mouseReleaseEvent(QMouseEvent* event) {
    const int moved = along(event->position()) - pressAt_;
    if (swipeEnabled_ && moved <= -kCardSwipeDistance) {
        moveTo(index_ + 1);
    } else if (swipeEnabled_ && moved >= kCardSwipeDistance) {
        // With swiping off, a drag of 40 or more does nothing at all; shorter movements still
        // count as taps.
        moveTo(index_ - 1);
    } else if (std::abs(moved) < kCardSwipeDistance && options_.onTap) {
        options_.onTap(index_);
    }
}

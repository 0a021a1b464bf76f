#include "lib_base/swiper/card_swiper.h"

#include <algorithm>

#include <QEasingCurve>
#include <QMouseEvent>
#include <QVariantAnimation>

namespace {

// A drag this far to the side turns the page.
constexpr int kCardSwipeDistance = 40;

}  // namespace

CardSwiper::CardSwiper(Options options, CardSwiperController* controller, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), slide_(new QVariantAnimation(this)) {
    index_ = options_.itemCount > 0 ? std::clamp(options_.index, 0, options_.itemCount - 1) : 0;
    slide_->setDuration(options_.durationMs);
    slide_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const int offset = value.toInt();
        if (current_) {
            current_->move(offset, 0);
        }
        if (leaving_) {
            leaving_->move(offset + (offset > 0 ? -width() : width()), 0);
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
        connect(controller, &CardSwiperController::moveRequested, this, &CardSwiper::moveTo);
    }
    if (options_.itemCount > 0) {
        current_ = buildCard(index_);
    }
}

QWidget* CardSwiper::buildCard(int index) {
    QWidget* card = options_.itemBuilder ? options_.itemBuilder(index) : new QWidget;
    card->setParent(this);
    card->setGeometry(0, 0, width(), height());
    card->show();
    return card;
}

void CardSwiper::moveTo(int index) {
    if (index < 0 || index >= options_.itemCount || index == index_) {
        return;
    }
    const bool forward = index > index_;
    index_ = index;
    if (options_.onIndexChanged) {
        options_.onIndexChanged(index_);
    }
    if (leaving_) {
        delete leaving_.data();
    }
    slide_->stop();
    leaving_ = current_;
    current_ = buildCard(index_);
    const int start = forward ? width() : -width();
    current_->move(start, 0);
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
    pressX_ = qRound(event->position().x());
}

void CardSwiper::mouseReleaseEvent(QMouseEvent* event) {
    if (!swipeEnabled_) {
        return;
    }
    const int moved = qRound(event->position().x()) - pressX_;
    if (moved <= -kCardSwipeDistance) {
        moveTo(index_ + 1);
    } else if (moved >= kCardSwipeDistance) {
        moveTo(index_ - 1);
    }
}

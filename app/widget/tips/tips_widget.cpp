/*
 * Shows a fading bubble below an anchor. The bubble is a child of the anchor's window and lives
 * from an opening to the end of the fade-out; the content widget moves into it on opening and back
 * into TipsWidget before the bubble is deleted. Controller signals, anchor taps and an
 * application-wide event filter lead to open() or close(), and the controller's shown flag decides
 * whether such a call takes effect. Closing merely starts the fade-out, and finishFade() does the
 * teardown.
 */
#include "widget/tips/tips_widget.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "lib_base/click/custom_click.h"
#include "lib_base/click/touch_ripple_behavior.h"
#include "utils/clog.h"

// The bubble, with its soft shadow when opaque and its tail when asked, laid over the anchor's
// window.
class TipBubble : public QWidget {
public:
    TipBubble(QWidget* content, const TipsOptions& options, QWidget* window)
        : QWidget(window), color_(options.color), tail_(options.tail) {
        auto* layout = new QVBoxLayout(this);
        // The margins reserve room inside the widget for what is painted around the card: 6 for
        // the shadow on all sides and 6 more on top for a tail. A content margin of 10 with a tail
        // thus becomes 22 on top and 16 elsewhere.
        const int shadow = shadowWidth();
        const QMargins inner = options.contentMargin.toMargins();
        layout->setContentsMargins(inner.left() + shadow, inner.top() + shadow + tailHeight(),
                                   inner.right() + shadow, inner.bottom() + shadow);
        layout->addWidget(content);
        opacity_ = new QGraphicsOpacityEffect(this);
        // Starts invisible, so nothing flashes up before the fade runs.
        opacity_->setOpacity(0);
        setGraphicsEffect(opacity_);
    }

    static int shadowWidth() { return qCeil(TipsWidget::kElevation * 2); }
    int tailHeight() const { return tail_ ? qCeil(TipsWidget::kTailHeight) : 0; }
    void setOpacity(qreal value) { opacity_->setOpacity(value); }
    qreal opacity() const { return opacity_->opacity(); }
    // Where the tail points, in the bubble's coordinates.
    void setTailX(int x) { tailX_ = x; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).adjusted(shadowWidth(), shadowWidth() + tailHeight(),
                                                    -shadowWidth(), -shadowWidth());
        painter.setPen(Qt::NoPen);
        // The passes run from widest to narrowest and overlap, so the tint adds up towards the
        // card. A translucent fill would let these layers show through.
        if (color_.alpha() == 255) {
            // Elevation: a few widening translucent outlines, darker below.
            for (int i = shadowWidth(); i > 0; --i) {
                painter.setBrush(QColor(0, 0, 0, 6));
                painter.drawRoundedRect(card.adjusted(-i, -i + 1, i, i + 1),
                                        TipsWidget::kCornerRadius + i,
                                        TipsWidget::kCornerRadius + i);
            }
        }
        QPainterPath shape;
        shape.addRoundedRect(card, TipsWidget::kCornerRadius, TipsWidget::kCornerRadius);
        if (tail_) {
            // The tail is 12 wide at its base; keeping its centre 9 from the card's sides holds it
            // clear of the rounded corners when the anchor sits near the window's edge.
            const qreal half = TipsWidget::kTailHeight;
            const qreal x =
                std::clamp<qreal>(tailX_, card.left() + half + TipsWidget::kCornerRadius,
                                  card.right() - half - TipsWidget::kCornerRadius);
            QPainterPath tail;
            tail.moveTo(x - half, card.top());
            tail.lineTo(x, card.top() - tailHeight());
            tail.lineTo(x + half, card.top());
            tail.closeSubpath();
            // One shape, so that a translucent fill is not laid twice where they meet.
            shape = shape.united(tail);
        }
        painter.setBrush(color_);
        painter.drawPath(shape);
    }

private:
    QGraphicsOpacityEffect* opacity_;
    QColor color_;
    bool tail_;
    int tailX_ = 0;
};

TipsWidget::TipsWidget(QWidget* anchor, QWidget* content, TipController& controller,
                       TipsOptions options, QWidget* parent)
    : QWidget(parent),
      anchor_(anchor),
      content_(content),
      controller_(&controller),
      options_(std::move(options)),
      fade_(this) {
    clog(QStringLiteral("tipssss : ") +
         QString::fromLatin1(content ? content->metaObject()->className() : "null"));
    clog(QStringLiteral("barrierInteractive: false"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(options_.opensOnAnchorTap ? onClick(anchor, [this] { open(); }) : anchor);
    // The content waits hidden in this widget until the bubble takes it.
    content->setParent(this);
    // Hidden explicitly, so open() has to show it again after handing it to the bubble.
    content->hide();
    fade_.setEasingCurve(TouchRippleCurves::easeInOut());
    // Both fades use this one range; closing plays it backwards.
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (bubble_) {
            bubble_->setOpacity(value.toReal());
        }
    });
    connect(&fade_, &QVariantAnimation::finished, this, &TipsWidget::finishFade);
    connect(&controller, &TipController::showRequested, this, &TipsWidget::open);
    connect(&controller, &TipController::hideRequested, this, &TipsWidget::close);
}

// The bubble belongs to the window, not to this widget, so it is deleted here along with the
// content inside it. Clearing the flag lets the same controller open another tip later; left set,
// open() would refuse.
TipsWidget::~TipsWidget() {
    if (bubble_) {
        qApp->removeEventFilter(this);
        delete bubble_;
    }
    if (controller_) {
        controller_->shown_ = false;
    }
}

QWidget* TipsWidget::bubble() const {
    return bubble_;
}

void TipsWidget::open() {
    if (controller_ && controller_->shown_) {
        return;
    }
    // A bubble still fading out is reused. Otherwise a new one takes the content, which must be
    // shown before place(), as a hidden widget adds nothing to the size the bubble adjusts to.
    if (!bubble_) {
        bubble_ = new TipBubble(content_, options_, window());
        content_->show();
        // Presses anywhere in the application are watched while the bubble is open.
        qApp->installEventFilter(this);
    }
    place();
    bubble_->show();
    bubble_->raise();
    if (controller_) {
        controller_->shown_ = true;
    }
    // Stopping a fade-out midway does not emit finished, so finishFade() leaves the reused bubble
    // alone; the fade-in then starts again from 0.
    fade_.stop();
    fade_.setDuration(kFadeInMs);
    fade_.setDirection(QAbstractAnimation::Forward);
    fade_.start();
    if (options_.onShow) {
        options_.onShow();
    }
}

void TipsWidget::close() {
    if (!bubble_ || !controller_ || !controller_->shown_) {
        return;
    }
    // The flag falls at once and not when the fade ends, so a request during the fade-out can open
    // the tip again and repeated closes are ignored.
    controller_->shown_ = false;
    fade_.stop();
    fade_.setDuration(kFadeOutMs);
    fade_.setDirection(QAbstractAnimation::Backward);
    // Backward play starts at the end of the range, so the fade-out begins at full opacity even if
    // the fade-in was cut short.
    fade_.setCurrentTime(kFadeOutMs);
    fade_.start();
}

void TipsWidget::finishFade() {
    // Both fades end here, but a finished fade-in has nothing to clean up.
    if (fade_.direction() != QAbstractAnimation::Backward || !bubble_) {
        return;
    }
    // The content goes back to wait in the anchor's widget for the next opening.
    content_->hide();
    content_->setParent(this);
    qApp->removeEventFilter(this);
    // Deleted after the content has left, which would otherwise go with it as its child. The
    // pointer is null by the time onDismiss runs, so that callback may open the tip again.
    delete bubble_;
    if (options_.onDismiss) {
        options_.onDismiss();
    }
}

// Centres the bubble under the anchor, but keeps the visible card 8 from the window's sides. In a
// window 400 wide, a bubble of 200 under a centre at 350 would start at 250; it is held at 400 - 8
// + 6 - 200 = 198, which puts the card's right edge at 392 and the tail at 152.
void TipsWidget::place() {
    QWidget* host = window();
    bubble_->adjustSize();
    const int shadow = TipBubble::shadowWidth();
    const QPoint below = anchor_->mapTo(host, QPoint(0, anchor_->height()));
    const int margin = qRound(kScreenMargin);
    const QSize size = bubble_->size();
    const int centredLeft = below.x() + anchor_->width() / 2 - size.width() / 2;
    // The inner max keeps the upper bound from dropping below the lower one when the bubble is too
    // wide for the window; the left margin then wins.
    const int left =
        std::clamp(centredLeft, margin - shadow,
                   std::max(margin - shadow, host->width() - margin + shadow - size.width()));
    // Lifting by the shadow makes the offset count from the anchor to the card, or to the tail's
    // tip.
    bubble_->move(left, below.y() + qRound(options_.offset) - shadow);
    bubble_->setTailX(below.x() + anchor_->width() / 2 - left);
}

bool TipsWidget::eventFilter(QObject* watched, QEvent* event) {
    // Esc counts for widgets of this window alone and is swallowed, so the focused widget does not
    // act on it too.
    if (event->type() == QEvent::KeyPress && bubble_ && controller_ && controller_->shown_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        close();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && bubble_ && controller_ &&
        controller_->shown_) {
        // A press travels up through the widgets under it: where it lands decides, by its
        // position on the screen.
        auto* widget = qobject_cast<QWidget*>(watched);
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const auto covers = [&at](const QWidget* view) {
            return QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(at);
        };
        // Presses over this widget are left out, so a tap on the anchor does not close the tip;
        // the bubble's area includes its shadow margin. The press is passed on and still acts on
        // what lies under it.
        if (widget && !covers(bubble_) && !covers(this)) {
            close();
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* tipsWidget(QWidget* anchor, QWidget* content, TipController& controller,
                    TipsOptions options) {
    return new TipsWidget(anchor, content, controller, std::move(options));
}

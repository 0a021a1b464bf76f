#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <chrono>
#include <functional>

#include "lib_base/click/touch_ripple_animation.h"
#include "lib_base/click/touch_ripple_behavior.h"

class QPainter;

// A layer the ripple painter draws, clipped to the control's rounded area.
class TouchRipplePaintable {
public:
    virtual ~TouchRipplePaintable() = default;
    virtual void paint(QPainter& painter, const QColor& color, const QSizeF& size, double blur,
                       double scale) const = 0;
};

// One ripple: a soft circle spreading from `origin` while it fades in, fading out once spread.
// A rejectable ripple is provisional: it holds back its action and does not fade out by itself
// until it is accepted. `changed` is every frame of either animation.
class TouchRippleState : public QObject, public TouchRipplePaintable {
    Q_OBJECT
public:
    // `behavior` must be complete.
    TouchRippleState(const TouchRippleBehavior& behavior, std::function<void()> eventCallBack,
                     QPointF origin, bool rejectable,
                     std::function<void(TouchRippleState*)> onDismissed, QObject* parent = nullptr);

    QPointF origin() const { return origin_; }
    bool isRejectable() const { return rejectable_; }
    const TouchRippleBehavior& behavior() const { return behavior_; }
    double spreadPercent() const;
    double fadePercent() const;
    // The radius at full spread: half the diagonal, the origin's distance to the centre and 40.
    static double fullRadius(const QSizeF& size, const QPointF& origin);

    void start();
    void fadeIn();
    void fadeOut();
    // A held ripple becomes final: its action comes due and it fades out once spread.
    void onAccepted();

    void paint(QPainter& painter, const QColor& color, const QSizeF& size, double blur,
               double scale) const override;

signals:
    void changed();
    // The ripple's action came due: its first frame, or its acceptance when it was held.
    void eventDue(const std::function<void()>& eventCallBack);

private:
    void checkEvent();
    void spreadStatusChanged(TouchRippleAnimationStatus status);

    TouchRippleBehavior behavior_;
    std::function<void()> eventCallBack_;
    QPointF origin_;
    bool rejectable_;
    bool eventDone_ = false;
    std::function<void(TouchRippleState*)> onDismissed_;
    // Children, like fade_ below, so what looks for motion under the window finds them.
    TouchRippleAnimation spread_;
    TouchRippleAnimation fade_;
};

// One layer filling the control (the hover highlight), fading in and out over one duration.
class TouchRippleBackgroundState : public QObject, public TouchRipplePaintable {
    Q_OBJECT
public:
    TouchRippleBackgroundState(QColor color, std::chrono::milliseconds duration,
                               std::function<void()> onDismissed, QObject* parent = nullptr);

    QColor color() const { return color_; }
    double fadePercent() const { return fade_.curvedValue(); }
    void fadeIn() { fade_.forward(); }
    void fadeOut() { fade_.reverse(); }

    void paint(QPainter& painter, const QColor& color, const QSizeF& size, double blur,
               double scale) const override;

signals:
    void changed();

private:
    QColor color_;
    std::function<void()> onDismissed_;
    TouchRippleAnimation fade_;
};

// The colour with its alpha multiplied by `factor` and truncated.
QColor touchRippleAlphaTimes(QColor color, double factor);

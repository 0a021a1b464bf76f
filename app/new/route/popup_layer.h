#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

class PopupRoute;
class QVariantAnimation;

// The barrier and page of one pop-up route on its navigator: covers the navigator, paints the
// barrier colour and places the route's page; a tap on the barrier outside the page is reported.
class PopupLayer : public QWidget {
    Q_OBJECT

public:
    PopupLayer(PopupRoute* route, QWidget* navigator);

    PopupRoute* route() const { return route_; }
    // Runs the entry transition.
    void enter();
    // Runs the exit transition, then `done`.
    void leave(std::function<void()> done);
    // Follows the navigator's size and places the page in it.
    void place();
    qreal progress() const { return progress_; }

signals:
    void barrierTapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void animateTo(qreal end, int durationMs, std::function<void()> done);
    void setProgress(qreal progress);
    bool onBarrier(const QPointF& position) const;

    PopupRoute* route_;
    QPointer<QWidget> page_;
    QPointer<QVariantAnimation> animation_;
    qreal progress_ = 0;
    bool pressedOnBarrier_ = false;
};

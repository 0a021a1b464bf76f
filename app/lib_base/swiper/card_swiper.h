#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// Asks the swiper it is given to move to a card.
class CardSwiperController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void move(int index) { emit moveRequested(index); }
    // Shows the card at once, without the slide.
    void jump(int index) { emit jumpRequested(index); }

signals:
    void moveRequested(int index);
    void jumpRequested(int index);
};

// A pager of full-size cards built on demand: only the card shown exists, and a move slides the
// next one in. A drag along the pager's direction turns the page while swiping is enabled; a
// press and release that does not turn it is a tap on the card.
class CardSwiper : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int itemCount = 0;
        int index = 0;
        int durationMs = 300;
        // Builds the card of a position, after `onIndexChanged` reported it.
        std::function<QWidget*(int index)> itemBuilder;
        std::function<void(int index)> onIndexChanged;
        Qt::Orientation orientation = Qt::Horizontal;
        // A tap on the card that no view in it took.
        std::function<void(int index)> onTap;
    };

    CardSwiper(Options options, CardSwiperController* controller, QWidget* parent = nullptr);

    int index() const { return index_; }
    int itemCount() const { return options_.itemCount; }
    QWidget* currentCard() const { return current_; }
    void setSwipeEnabled(bool enabled) { swipeEnabled_ = enabled; }
    bool swipeEnabled() const { return swipeEnabled_; }
    // Moves to `index` when it is another card in range, sliding unless `animate` is false.
    void moveTo(int index, bool animate = true);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildCard(int index);
    void place(QWidget* card, int offset);
    int extent() const;
    int along(const QPointF& point) const;

    Options options_;
    int index_ = 0;
    bool swipeEnabled_ = true;
    // Where the drag began along the pager's direction.
    int pressAt_ = 0;
    QPointer<QWidget> current_;
    QPointer<QWidget> leaving_;
    QVariantAnimation* slide_;
};

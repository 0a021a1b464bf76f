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

signals:
    void moveRequested(int index);
};

// A horizontal pager of full-width cards built on demand: only the card shown exists, and a move
// slides the next one in. A drag sideways turns the page while swiping is enabled.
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
    };

    CardSwiper(Options options, CardSwiperController* controller, QWidget* parent = nullptr);

    int index() const { return index_; }
    int itemCount() const { return options_.itemCount; }
    QWidget* currentCard() const { return current_; }
    void setSwipeEnabled(bool enabled) { swipeEnabled_ = enabled; }
    bool swipeEnabled() const { return swipeEnabled_; }
    // Moves to `index` when it is another card in range.
    void moveTo(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildCard(int index);

    Options options_;
    int index_ = 0;
    bool swipeEnabled_ = true;
    int pressX_ = 0;
    QPointer<QWidget> current_;
    QPointer<QWidget> leaving_;
    QVariantAnimation* slide_;
};

#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QFuture>
#include <QObject>

// What the controller asks of the action pane registered with it.
class SlidableActionPane {
public:
    virtual qreal extentRatio() const = 0;
    // Opens or closes the row after the end gesture it currently holds.
    virtual void answerEndGesture() = 0;

protected:
    ~SlidableActionPane() = default;
};
class QVariantAnimation;
template <typename T>
class QPromise;

// Which pane lies uncovered behind a row.
enum class ActionPaneType { end, none, start };
// The sense of the finger's movement during a drag (not of the pane).
enum class GestureDirection { opening, closing };

// How the last drag of a row ended: fast towards the open side, fast back, or released still.
struct EndGesture {
    enum class Kind { opening, closing, still };
    Kind kind = Kind::still;
    GestureDirection direction = GestureDirection::opening;  // of a still gesture
};

// The slide state of one row: how far it is open (0 to 1 of its width, animated), the sign of
// the slide and the pane it uncovers, and how the last drag ended.
class SlidableController : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    explicit SlidableController(QObject* parent = nullptr);
    ~SlidableController() override;

    qreal animationValue() const { return value_; }
    int direction() const { return direction_; }
    ActionPaneType actionPaneType() const { return paneType_; }
    const std::optional<EndGesture>& endGesture() const { return endGesture_; }
    bool isClosing() const { return closing_; }
    bool hasPendingEndGesture() const { return pendingEndGesture_; }

    // Animation value times direction: negative while the end pane is open in left-to-right text.
    qreal ratio() const { return value_ * direction_; }
    // Refused while closing and towards a side without a pane; limited to the registered pane.
    void setRatio(qreal ratio);

    // Each completes when its animation ends (or gives way to another).
    QFuture<void> openTo(qreal target);
    QFuture<void> openCurrentActionPane();
    QFuture<void> openEndActionPane();
    QFuture<void> close();

    // Records how a drag ended; a registered pane answers it, else it waits for the next pane.
    void dispatchEndGesture(std::optional<qreal> velocity, GestureDirection direction);

    // Set by the row from its surroundings.
    void setStartActionPaneEnabled(bool enabled) { startActionPaneEnabled_ = enabled; }
    void setIsLeftToRight(bool leftToRight) { isLeftToRight_ = leftToRight; }
    bool isLeftToRight() const { return isLeftToRight_; }
    // Taken only within 0 and 1.
    void setEndActionPaneExtentRatio(qreal extentRatio);
    qreal endActionPaneExtentRatio() const { return endActionPaneExtentRatio_; }

    // The pane built behind the row, which answers the end gestures.
    SlidableActionPane* actionPaneConfigurator() const { return pane_; }
    void registerActionPane(SlidableActionPane* pane);
    void unregisterActionPane(const SlidableActionPane* pane);

signals:
    void animationValueChanged();
    void directionChanged();
    void actionPaneTypeChanged();
    void endGestureChanged();

private:
    QFuture<void> animateTo(qreal value, std::function<void()> onCompleted = {});
    // Completes the run's future; its follow-up only when it reached its end.
    void animationStopped(bool completed);
    void setAnimationValue(qreal value);
    void setDirection(int direction);

    QVariantAnimation* animation_;
    std::shared_ptr<QPromise<void>> running_;
    std::function<void()> onCompleted_;
    qreal value_ = 0;
    int direction_ = 0;
    ActionPaneType paneType_ = ActionPaneType::none;
    std::optional<EndGesture> endGesture_;
    bool startActionPaneEnabled_ = false;
    bool isLeftToRight_ = true;
    qreal endActionPaneExtentRatio_ = 0;
    SlidableActionPane* pane_ = nullptr;
    bool pendingEndGesture_ = false;
    bool closing_ = false;
};

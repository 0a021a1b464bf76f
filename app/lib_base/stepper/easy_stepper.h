#pragma once

#include <functional>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QScrollArea;

// What the owner supplies for one step: the view drawn in its circle and its title view.
struct EasyStep {
    QWidget* icon = nullptr;   // taken over by the stepper
    QWidget* title = nullptr;  // taken over by the stepper
};

// A connecting line with fully rounded ends.
class EasyLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 3;

    EasyLine(qreal length, QColor color, Qt::Orientation axis = Qt::Horizontal,
             QWidget* parent = nullptr);

    const QColor& color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// One drawn step: the circle with the step's view, and the title centred under it, wide enough
// to reach over the neighbouring lines. Only the step's own box takes taps.
class BaseStep : public QWidget {
    Q_OBJECT
public:
    BaseStep(EasyStep step, std::function<void()> onStepSelected, qreal radius, qreal lineLength,
             qreal padding = 0, QWidget* parent = nullptr);

    void setState(bool isActive, bool isFinished);
    bool isActive() const { return active_; }
    bool isFinished() const { return finished_; }
    // The fill behind the step's view: the primary colour once finished and not active.
    QColor circleColor() const;
    // The box that takes taps, in this widget's coordinates.
    QRect stepBox() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onStepSelected_;
    qreal radius_;
    qreal lineLength_;
    qreal padding_;
    bool active_ = false;
    bool finished_ = false;
    bool pressed_ = false;
};

// A horizontal stepper: step circles joined by lines, each with a title, in a strip that
// scrolls the selected step into view after every rebuild.
class EasyStepper : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 10;
    static constexpr int kScrollDurationMs = 1000;
    static constexpr QRgb kFinishedLineColor = 0xFF2BC5D6;
    static constexpr QRgb kLineColor = 0xFFE4E5E6;

    EasyStepper(QList<EasyStep> steps, int activeStep, std::function<void(int)> onStepReached,
                qreal stepRadius, qreal lineLength, QWidget* parent = nullptr);

    // The owner's new active step; the selection follows it only when it is one of the steps.
    void setActiveStep(int activeStep);
    int activeStep() const { return activeStep_; }
    int selectedIndex() const { return selectedIndex_; }
    // What a tap on step `index` does.
    void selectStep(int index);

    const QList<BaseStep*>& steps() const { return steps_; }
    const QList<EasyLine*>& lines() const { return lines_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    // Where the strip scrolls to for the selected step, before its scroll range limits it.
    qreal selectedOffset() const;

private:
    void rebuild();
    void afterLayout();

    QList<BaseStep*> steps_;
    QList<EasyLine*> lines_;
    std::function<void(int)> onStepReached_;
    qreal radius_;
    qreal lineLength_;
    int activeStep_;
    int selectedIndex_;
    QScrollArea* scrollArea_;
    QPointer<QPropertyAnimation> scrolling_;
};

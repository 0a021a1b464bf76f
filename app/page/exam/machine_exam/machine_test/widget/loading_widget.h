#pragma once

#include <QVariantAnimation>
#include <QWidget>

// Three small squares lit in turn, first, second, third, while a part is scored; the middle one
// stays lit twice as long as each outer one.
class ThreeDotsLoading : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStepMs = 200;
    static constexpr qreal kDotSize = 10;

    explicit ThreeDotsLoading(QWidget* parent = nullptr);

    // The lit square, 0 to 2.
    int litDot() const;
    QVariantAnimation& animation() { return animation_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation animation_;
};

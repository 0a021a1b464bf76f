#pragma once

#include <QVariantAnimation>
#include <QVariantMap>
#include <QWidget>

class CustomText;
class QGraphicsOpacityEffect;

// A white text that rises 50 pixels into place and fades in from half opacity, once, over a
// second on the ease-out-back curve (so it passes a little above its place before settling).
class AnimatedCustomText : public QWidget {
    Q_OBJECT
public:
    AnimatedCustomText(const QString& text, const QVariantMap& style, QWidget* parent = nullptr);

    static constexpr int kDurationMs = 1000;
    static constexpr qreal kRise = 50;

    QVariantAnimation& animation() { return animation_; }
    CustomText* text() const { return text_; }
    qreal textOpacity() const;
    // How far below its place the text is drawn now.
    qreal textOffset() const { return kRise * (1 - value_); }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(qreal value);

    CustomText* text_;
    QGraphicsOpacityEffect* opacity_;
    QVariantAnimation animation_;
    qreal value_ = 0;
};

#pragma once

#include <QColor>
#include <QPen>
#include <QWidget>
#include <optional>

// A pill-shaped button face: `width` by `height`, corner radius half the height, filled with
// `color` (the accent when absent), an optional border, the child centred without inner
// margin. It takes no taps itself: screens wrap it in a guarded click.
class CustomButton : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kDefaultColor = 0xFF2BC5D6;

    CustomButton(QWidget* child, qreal width, qreal height,
                 std::optional<QColor> color = std::nullopt,
                 std::optional<QPen> border = std::nullopt, QWidget* parent = nullptr);

    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    std::optional<QPen> border_;
};

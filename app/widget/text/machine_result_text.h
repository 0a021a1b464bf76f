#pragma once

#include <optional>

#include <QColor>
#include <QString>

class CustomText;
class QWidget;

// The look the result views share: text at a design size and weight, the base text colour at
// an opacity, the red and orange of wrong and inexact marks.
namespace machine_result_text {

inline constexpr QRgb kWrongRed = 0xFFFF5259;
inline constexpr QRgb kInexactOrange = 0xFFFFA501;

struct Look {
    int weight = 400;
    bool wrap = false;
    std::optional<int> maxLines{};
    QString family{};
};

CustomText* text(const QString& text, qreal designSize, const QColor& color, const Look& look = {});
QColor dark(qreal opacity = 1);

}  // namespace machine_result_text

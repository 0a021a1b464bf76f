/*
 * Wraps a row's content in a box rounded by its position in the list, and turns optional reply
 * fields into text.
 */
#include "page/windows/task/points_list_row.h"

#include "lib_base/extension/container_box.h"

namespace {

constexpr qreal kPointsRowMargin = 18;
constexpr qreal kPointsRowRadius = 12;

}  // namespace

QWidget* pointsListRow(QWidget* content, const QMarginsF& padding, const QColor& background,
                       int index, int count) {
    ContainerBox::Options box;
    box.margin = QMarginsF(kPointsRowMargin, 0, kPointsRowMargin, 0);
    box.padding = padding;
    box.decoration.color = background;
    if (index == 0) {
        box.decoration.borderRadius.topLeft = kPointsRowRadius;
        box.decoration.borderRadius.topRight = kPointsRowRadius;
    }
    // A separate test and not an else, since one row can be both first and last. With count 3,
    // index 0 rounds the top, 1 nothing and 2 the bottom.
    if (index == count - 1) {
        box.decoration.borderRadius.bottomLeft = kPointsRowRadius;
        box.decoration.borderRadius.bottomRight = kPointsRowRadius;
    }
    return new ContainerBox(content, box);
}

QString pointsFieldText(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? *text : QStringLiteral("-");
}

// A zero is a value and shows as "0".
QString pointsFieldText(const std::optional<int64_t>& number) {
    return number ? QString::number(*number) : QStringLiteral("-");
}

#pragma once

#include <QMarginsF>
#include <QWidget>
#include <limits>
#include <optional>

#include "lib_base/widgets/decorated_box.h"

// Lower and upper limits of a box's size in logical pixels.
struct BoxSizeConstraints {
    qreal minWidth = 0;
    qreal maxWidth = std::numeric_limits<qreal>::infinity();
    qreal minHeight = 0;
    qreal maxHeight = std::numeric_limits<qreal>::infinity();
};

// One child in a decorated box: an outer margin, the decoration painted inside it, an inner
// padding, an optional size, size limits and alignment. All numbers are logical pixels; widget
// geometry takes them rounded to whole pixels.
class ContainerBox : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QMarginsF margin;
        QMarginsF padding;
        BoxDecoration decoration;
        // Of the decorated box, the margin excluded; infinity fills the space given.
        std::optional<qreal> width;
        std::optional<qreal> height;
        // Unset: the child fills the box; set: the child keeps its own size, placed so.
        std::optional<Qt::Alignment> alignment;
        std::optional<BoxSizeConstraints> constraints;
    };

    // `child` may be null: an empty box.
    ContainerBox(QWidget* child, Options options, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    const Options& options() const { return options_; }
    // The decorated box: the widget without its margin.
    QRectF decoratedRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySize();

    QWidget* child_;
    Options options_;
};

#pragma once

#include <QColor>
#include <QGraphicsColorizeEffect>
#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

// The action button's ring: an arc from the top, clockwise over `progress` of the circle, with
// flat ends, around a filled centre.
class _CircleProgressPainter {
public:
    _CircleProgressPainter(double progress, double strokeWidth, QColor color,
                           QColor backgroundColor);

    // The radius of the arc's centre line on a canvas of `size`.
    double radius(QSizeF size) const;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const _CircleProgressPainter& oldDelegate) const;

    double progress() const { return progress_; }
    QColor color() const { return color_; }

private:
    double progress_;
    double strokeWidth_;
    QColor color_;
    QColor backgroundColor_;
};

// The ring as a view; `opacity` fades the arc's colour (the recording pulse).
class BasicTrainTestRing : public QWidget {
    Q_OBJECT
public:
    BasicTrainTestRing(QColor color, double strokeWidth, QWidget* parent = nullptr);

    void setProgress(double progress);
    void setOpacity(double opacity);
    // The painter of the next paint.
    _CircleProgressPainter painter() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    double strokeWidth_;
    double progress_ = 0;
    double opacity_ = 1;
};

// The warning bubble's outline: a body with rounded corners above a tail that points down at
// the middle.
class _TopDescriptionWarningPainter {
public:
    static QPainterPath path(QSizeF size);
    static void paint(QPainter& painter, QSizeF size);
};

// The warning above the action button: the remind icon and the text in the painted bubble.
class _TopDescriptionWarningBubble : public QWidget {
    Q_OBJECT
public:
    explicit _TopDescriptionWarningBubble(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// How a disabled player is drawn: its colours without saturation, at half opacity on white.
class BasicTrainTestDisabledEffect : public QGraphicsColorizeEffect {
    Q_OBJECT
public:
    explicit BasicTrainTestDisabledEffect(QObject* parent = nullptr);

protected:
    void draw(QPainter* painter) override;
};

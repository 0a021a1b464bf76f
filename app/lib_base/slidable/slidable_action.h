#pragma once

#include <functional>

#include <QColor>
#include <QMargins>
#include <QWidget>

struct CustomSlidableActionOptions {
    int flex = 1;
    QColor backgroundColor = Qt::white;
    bool autoClose = true;
    // Gets the button itself.
    std::function<void(QWidget* context)> onPressed;
    qreal borderRadius = 0;
    QMargins padding;
};

// A button of an action pane filling its share of the pane: its child on a rounded box of the
// background colour. A tap calls `onPressed`, then asks to close the row when `autoClose` is on.
class CustomSlidableAction : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `child`.
    CustomSlidableAction(QWidget* child, CustomSlidableActionOptions options,
                         QWidget* parent = nullptr);

    int flex() const { return options_.flex; }
    const QColor& backgroundColor() const { return options_.backgroundColor; }
    // Black on a light background, white on a dark one.
    static QColor foregroundFor(const QColor& background);

signals:
    // A tap with `autoClose` on: the row holding the button is to close.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CustomSlidableActionOptions options_;
    bool pressed_ = false;
};

// The labelled action of the record lists: the label on one line, cut with an ellipsis.
class SlidableAction : public CustomSlidableAction {
    Q_OBJECT
public:
    SlidableAction(const QString& label, CustomSlidableActionOptions options,
                   QWidget* parent = nullptr);
};

#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

struct BottomWidgetOptions {
    // Distance of the bar's bottom edge above the parent's; -2 (2 below it) when absent.
    std::optional<qreal> bottom{};
    std::optional<QColor> color{};  // white when absent
    bool isShowTopBorder = false;
};

// A bar pinned across the bottom of its parent: a filled box with a bottom inner margin of 2
// (scaled) holding an optional top line and the child at full width. It follows the parent's
// size by itself.
class BottomWidget : public QWidget {
    Q_OBJECT
public:
    BottomWidget(QWidget* child, BottomWidgetOptions options, QWidget* parent);

    qreal bottomOffset() const;
    // Places the bar in its parent: full width, its bottom edge `bottomOffset` above the parent's.
    void pin();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BottomWidgetOptions options_;
};

BottomWidget* bottomWidget(QWidget* child, QWidget* parent, BottomWidgetOptions options = {});

#pragma once

#include <optional>

#include <QColor>
#include <QFuture>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include "utils/shared_enums.h"

class DelayScheduler;

enum class GuideVerticalPosition { top, bottom };

// Where the guide view stands in the window: each edge set is a distance from that window edge.
struct GuidePlacement {
    std::optional<qreal> left;
    std::optional<qreal> top;
    std::optional<qreal> right;
    std::optional<qreal> bottom;
};

// The target's rectangle grown by `margin` on all sides.
QRectF highlightHole(const QRectF& target, qreal margin);
// `top`: `spacing` above the hole; `bottom`: `spacing` below it. `left` and `right` line the
// guide up with the hole's edge; `center` starts it 100 pixels left of the hole's centre.
GuidePlacement guidePlacement(const QRectF& hole, const QSizeF& window,
                              GuideVerticalPosition position, GuideHorizontalAlign align,
                              qreal spacing);
// The guide's rectangle in the window for a guide of `size`.
QRectF guideRect(const GuidePlacement& placement, const QSizeF& window, const QSizeF& size);
// What the overlay prints when it shows.
QStringList guidePlacementLines(const QRectF& hole, GuideVerticalPosition position,
                                GuideHorizontalAlign align, const GuidePlacement& placement);

// The dimmed mask over the whole window with a rounded hole and the guide beside it; a tap
// anywhere removes it.
class HighlightOverlayWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QRectF hole;
        QColor maskColor;
        qreal radius = 0;
        QWidget* guide = nullptr;  // taken over
        GuideVerticalPosition position = GuideVerticalPosition::bottom;
        GuideHorizontalAlign align = GuideHorizontalAlign::center;
        qreal guideSpacing = 0;
    };

    HighlightOverlayWidget(Options options, QWidget* window);

    QRectF hole() const { return options_.hole; }
    QWidget* guide() const { return options_.guide; }

signals:
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeGuide();

    Options options_;
};

// The first-visit guide over a window: one overlay at a time.
class HighlightOverlayUtils {
public:
    // Replaces the overlay shown by one over `context`'s window around `target`. Shows nothing
    // when the target is gone or not laid out. Takes over `guide`.
    static void show(QWidget* context, GuideHorizontalAlign align, GuideVerticalPosition position,
                     QWidget* guide, QWidget* target, qreal radius, qreal margin,
                     qreal guideSpacing = 0, QColor maskColor = QColor(0, 0, 0, 128));
    // 500 ms later, while `context` lives: a centred guide 10 below the target, margin 6, 60 %
    // black mask. Finishes after showing or skipping.
    static QFuture<void> showDelayed(QWidget* context, QWidget* guide, QWidget* target,
                                     qreal radius, DelayScheduler* scheduler = nullptr);
    static void remove();

    // The overlay shown, if any.
    static HighlightOverlayWidget* shown() { return _overlayEntry; }

private:
    static inline QPointer<HighlightOverlayWidget> _overlayEntry;
};

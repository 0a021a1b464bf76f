#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include "lib_base/widgets/decorated_box.h"

// A segmented control: a white bordered box split into equal segments, the selected one under a
// teal highlight that slides to a new selection (180 ms, ease-out cubic). Its labels turn white
// and semi-bold when selected, over 160 ms. A tap on a segment reports its index; the owner
// decides the selection.
class _SegmentedTabs : public QWidget {
    Q_OBJECT
public:
    // `width`, `height` and `radius` are design units.
    _SegmentedTabs(QStringList labels, int selectedIndex, qreal width, qreal height, qreal radius,
                   std::function<void(int)> onTap, QWidget* parent = nullptr);

    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    // A new total width in design units; the segments share it and the highlight jumps to its
    // place.
    void setTabsWidth(qreal width);

    // Logical pixels, in widget coordinates.
    QList<qreal> separatorPositions() const;
    // Where the highlight is drawn now (mid-slide while it moves).
    QRectF highlightRect() const;
    BorderRadius highlightCorners() const;
    // The tap area over segment `index`.
    QWidget* segment(int index) const { return segments_.at(index); }
    // 0 for an unselected label's look, 1 for the selected one's, in between while it changes.
    qreal labelEmphasis(int index) const { return emphasis_.at(index); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal segmentWidth() const;

    QStringList labels_;
    int selected_;
    qreal radius_;
    std::function<void(int)> onTap_;
    std::vector<QWidget*> segments_;
    qreal highlightLeft_;
    QVariantAnimation slide_;
    // The labels' looks as the last change began, and now.
    std::vector<qreal> emphasisFrom_;
    std::vector<qreal> emphasis_;
    QVariantAnimation restyle_;
};

/*
 * Moves the handle under a left press on the groove, then lets QSlider handle the press as a grab
 * of that handle.
 */
#include "widget/progress_bar/seek_slider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

SeekSlider::SeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void SeekSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const QPoint at = event->position().toPoint();
        if (!handle.contains(at)) {
            setSliderPosition(valueAt(at.x()));
        }
    }
    // Must come after the move, since QSlider decides from the handle's position whether to drag
    // or to page.
    QSlider::mousePressEvent(event);
}

int SeekSlider::valueAt(int x) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's left edge travels from first to last. With a groove of 0 to 99 and a handle of
    // 10, last is 90; x 50 gives 45, the middle of the range.
    const int first = groove.x();
    const int last = groove.right() - handle.width() + 1;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - handle.width() / 2 - first,
                                           last - first, option.upsideDown);
}

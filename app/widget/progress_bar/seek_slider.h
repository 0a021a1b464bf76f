#pragma once

#include <QSlider>

// A horizontal seek bar: a press on the groove puts the handle under the pointer and goes on as
// a drag of it, so that a click seeks there as a release of the dragged handle does. A plain
// slider pages towards the pointer instead and reports no release.
class SeekSlider : public QSlider {
    Q_OBJECT
public:
    explicit SeekSlider(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The value whose handle is centred at `x`.
    int valueAt(int x) const;
};

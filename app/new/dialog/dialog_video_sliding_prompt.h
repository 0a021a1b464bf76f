#pragma once

#include <QWidget>

class SpUtil;

// The one-time hint that videos change by sliding: a picture over the whole screen that a tap
// or the end of a vertical drag closes.
class DialogVideoSlidingPrompt : public QWidget {
    Q_OBJECT
public:
    explicit DialogVideoSlidingPrompt(QWidget* parent = nullptr);

    // Shows the prompt unless "videoSlidingPrompt" holds true, and stores true; whether shown.
    static bool showOnce(SpUtil& preferences);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

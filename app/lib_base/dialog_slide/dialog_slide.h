#pragma once

#include <QColor>
#include <QFuture>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

// The edge the panel comes in from, and the way it is swiped off.
enum class SlideDirection { rightToLeft };

struct DialogSlideOptions {
    qreal width = 250;
    QColor backgroundColor = Qt::transparent;
    bool barrierDismissible = true;  // a tap outside the panel closes it
    SlideDirection direction = SlideDirection::rightToLeft;
};

// A side panel that slides in from the right edge over a backdrop. A tap outside closes it
// once (sliding out first); swiping the panel towards the start closes it at once.
class DialogSlide : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideDurationMs = 300;

    // Takes ownership of `panel`; the slide-in starts at once.
    explicit DialogSlide(QWidget* panel, DialogSlideOptions options = {},
                         QWidget* parent = nullptr);
    ~DialogSlide() override;

    // Shows the slide as a centred dialog that fills the screen.
    static QFuture<QVariant> show(QWidget* panel, DialogSlideOptions options = {});

    QWidget* panelHolder() const { return holder_; }
    bool isClosing() const { return closing_; }
    // How far the panel lies out to the right, in panel widths (1 off screen, 0 in place).
    qreal offset() const { return offset_; }

    // Fills whatever area it is shown in.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class DialogSlidePanelHolder;
    void dismiss();
    void closeRoute();
    void setOffset(qreal offset);
    void setSwipe(qreal swipe);
    void place();

    DialogSlideOptions options_;
    QWidget* holder_;
    QPointer<QVariantAnimation> animation_;
    qreal offset_ = 1;
    qreal swipe_ = 0;
    bool closing_ = false;
    bool pressed_ = false;
};

#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

// The colours of a title-bar button: its icon and background at rest, under the pointer and
// pressed.
struct WindowButtonColors {
    QColor iconNormal;
    QColor iconMouseOver;
    QColor iconMouseDown;
    QColor mouseOver = Qt::transparent;
    QColor mouseDown = Qt::transparent;
};

// One icon colour in every state over the two backgrounds.
inline WindowButtonColors captionColors(const QColor& icon, const QColor& mouseOver,
                                        const QColor& mouseDown) {
    return {icon, icon, icon, mouseOver, mouseDown};
}

// A title-bar button drawn by the application (the window has no system title bar): the
// minimise bar or the close cross, 16 pixels, in the colours of its hover state.
class WindowCaptionButton : public QWidget {
    Q_OBJECT

public:
    enum class Icon { minimize, close };

    WindowCaptionButton(Icon icon, WindowButtonColors colors, std::function<void()> onPressed,
                        QWidget* parent = nullptr);

    Icon icon() const { return icon_; }
    const WindowButtonColors& colors() const { return colors_; }
    // The icon colour of the current state.
    QColor iconColor() const;
    void press() { onPressed_(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Icon icon_;
    WindowButtonColors colors_;
    std::function<void()> onPressed_;
    bool hovered_ = false;
    bool pressed_ = false;
};

// The free width of a title bar: dragging there moves the window. The move starts once the
// pointer has moved with the button held, so that the window manager sees the release that
// ends it; a move started by a press that is released at once leaves the window on the pointer.
class WindowDragArea : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QPointF> pressedAt_;
};

// The window operations of the title-bar buttons, on the top-level window of `widget`.
namespace WindowCaption {
void minimize(QWidget* widget);
void close(QWidget* widget);
}  // namespace WindowCaption

#pragma once

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QWidget;

namespace runtime {

// Window-management service of one engine: acts on the top-level window holding its view.
// Sizes are logical pixels and may be fractional; they are rounded only when applied.
// A window is never made larger than the available area of its screen (task bars left out),
// so that centring keeps its title bar and buttons on the screen.
class WindowManager {
public:
    // Where the window may lie: by default the available geometry of the screen holding it.
    using AvailableArea = std::function<QRect(const QWidget& window)>;

    explicit WindowManager(QWidget* view, AvailableArea availableArea = screenAvailableArea);

    static QRect screenAvailableArea(const QWidget& window);

    // Both keep within the available area: a larger size asked for gives the area's size.
    void setSize(QSizeF size);
    void setMinimumSize(QSizeF size);
    // Within the available area of the window's screen; the frame's top-left stays inside it.
    void center();
    void setTitle(const QString& title);
    // A window that is not resizable keeps its current size; making it resizable again
    // restores the minimum size set before.
    void setResizable(bool resizable);
    void setMaximizable(bool maximizable);
    // No title bar of the window system; the app draws its own window buttons.
    void hideTitleBar();
    void show();  // restores a minimised window, raises and activates it
    void hide();
    void minimize();
    void close();

    bool isFullScreen() const;
    void setFullScreen(bool fullScreen);
    bool isMaximized() const;
    void unmaximize();
    QRectF bounds() const;               // the frame, title bar included; empty without a window
    void setPosition(QPointF position);  // of the frame's top-left corner
    void setAlwaysOnTop(bool alwaysOnTop);
    void focus();

    QWidget* window() const;

private:
    // `size` rounded, cut down to what lets the frame fit the available area.
    QSize fitted(const QWidget& target, QSizeF size) const;

    QPointer<QWidget> view_;
    AvailableArea availableArea_;
    QSizeF minimumSize_;
    bool resizable_ = true;
};

}  // namespace runtime

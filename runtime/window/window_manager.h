#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QWidget;

namespace runtime {

// Window-management service of one engine: acts on the top-level window holding its view.
// Sizes are logical pixels and may be fractional; they are rounded only when applied.
class WindowManager {
public:
    explicit WindowManager(QWidget* view);

    void setSize(QSizeF size);
    void setMinimumSize(QSizeF size);
    void center();  // on the screen that holds the window, within its available area
    void setTitle(const QString& title);
    // A window that is not resizable keeps its current size; making it resizable again
    // restores the minimum size set before.
    void setResizable(bool resizable);
    void setMaximizable(bool maximizable);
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
    QPointer<QWidget> view_;
    QSizeF minimumSize_;
    bool resizable_ = true;
};

}  // namespace runtime

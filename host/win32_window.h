#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "host_platform.h"
#include "window/window_message.h"

class QScreen;

namespace host {

// The top-level window base. Qt's window events are translated into window messages, so the
// window's reactions are plain code in HandleMessage.
class Win32Window : public QWidget {
public:
    explicit Win32Window(HostPlatform platform);

    // Origin and size at 96 DPI; both are scaled to the DPI of the screen nearest the origin.
    // False, with no window left, when OnCreate fails.
    bool CreateTopLevel(const QString& title, QPoint origin, QSize size);
    void DestroyTopLevel();
    bool hasTopLevel() const { return hasTopLevel_; }

    // Closing the window then ends the event loop.
    void SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }

    // Makes `child` the window's content, filling it.
    void EmbedChildView(QWidget* child);

    // nullopt when the message was not handled.
    virtual runtime::WindowMessageResult HandleMessage(const runtime::WindowMessage& message);

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnDestroyTopLevel() {}

    void ApplyTitleBarTheme();

    bool event(QEvent* event) override;

private:
    void watchScreenDpi(QScreen* screen);
    void deliverMessage(runtime::WindowMessageType type);

    HostPlatform platform_;
    bool hasTopLevel_ = false;
    bool quitWhenClosed_ = false;
    QPointer<QWidget> childContent_;
    QMetaObject::Connection screenDpiConnection_;
};

}  // namespace host

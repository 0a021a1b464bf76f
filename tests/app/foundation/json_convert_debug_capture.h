/*
 * Swaps in a Qt message handler for the object's lifetime, stores debug messages in order and puts
 * the previous handler back at the end. Only one capture may live at a time, because the handler
 * finds its target through a single static pointer.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the debug-console lines written while it lives.
class JsonConvertDebugCapture {
public:
    JsonConvertDebugCapture() : previous_(qInstallMessageHandler(&collect)) { current() = this; }
    ~JsonConvertDebugCapture() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    JsonConvertDebugCapture(const JsonConvertDebugCapture&) = delete;
    JsonConvertDebugCapture& operator=(const JsonConvertDebugCapture&) = delete;

    const QStringList& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    // Qt's handler is a plain function without a user argument, so the active object is reached
    // through this pointer.
    static JsonConvertDebugCapture*& current() {
        static JsonConvertDebugCapture* capture = nullptr;
        return capture;
    }
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Other message types are dropped while capturing, not passed on to the previous handler.
        // The null check covers the moment between installing the handler and setting the pointer.
        if (type == QtDebugMsg && current()) {
            current()->lines_ << message;
        }
    }

    QtMessageHandler previous_;
    QStringList lines_;
};

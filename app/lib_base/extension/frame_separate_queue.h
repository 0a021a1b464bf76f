#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>

// The views of one window waiting to be built, one queue for the window so that several heavy
// views share out the turns. The window owns it: a turn still scheduled goes with the window.
class FrameSeparateQueue : public QObject {
    Q_OBJECT
public:
    explicit FrameSeparateQueue(QObject* window);

    // `build` runs in a later turn than the ones waiting before it, unless `view` is gone by then.
    void enqueue(QObject* view, std::function<void()> build);

private:
    struct Waiting {
        QPointer<QObject> view;
        std::function<void()> build;
    };

    void scheduleNext();
    void buildNext();

    std::deque<Waiting> waiting_;
    bool scheduled_ = false;
};

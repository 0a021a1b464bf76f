#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "framework/rx.h"

class QVBoxLayout;

// A part of a panel made by its builder and made again, once, on the turn of the event loop
// after any of its watched values changed.
class TrainSetupSection : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;

    explicit TrainSetupSection(Builder build, QWidget* parent = nullptr);

    template <class T>
    TrainSetupSection* watch(Rx<T>& value) {
        value.ever(this, [this](const T&) { scheduleRebuild(); });
        return this;
    }
    QWidget* child() const { return child_; }

signals:
    // After each rebuild.
    void rebuilt();

private:
    void scheduleRebuild();
    void rebuild();

    Builder build_;
    QVBoxLayout* layout_;
    QPointer<QWidget> child_;
    bool rebuildPending_ = false;
};

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QObject>

// The change signal of one observable value.
class RxNotifier : public QObject {
    Q_OBJECT
signals:
    void changed();
};

// An observable value of a controller's state: setting a different value notifies its
// watchers; setting the same value does nothing.
template <class T>
class Rx {
public:
    explicit Rx(T initial = T{}) : value_(std::move(initial)) {}

    const T& value() const { return value_; }

    void set(T next) {
        if (next == value_) {
            return;
        }
        value_ = std::move(next);
        emit notifier_.changed();
    }

    // `listener` hears the new value on every change while `context` lives.
    QMetaObject::Connection ever(QObject* context, std::function<void(const T&)> listener) {
        return QObject::connect(&notifier_, &RxNotifier::changed, context,
                                [this, listener = std::move(listener)] { listener(value_); });
    }

    // `listener` hears the next change only, then is detached.
    void once(QObject* context, std::function<void(const T&)> listener) {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(&notifier_, &RxNotifier::changed, context,
                                       [this, connection, listener = std::move(listener)] {
                                           QObject::disconnect(*connection);
                                           listener(value_);
                                       });
    }

private:
    T value_;
    RxNotifier notifier_;
};

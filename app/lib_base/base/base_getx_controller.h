#pragma once

#include <QObject>
#include <QVariant>

#include "lib_base/base/mixin_event_bus.h"

// The base of the controllers that hold a screen's logic. Whoever puts a controller in use (the
// page bound to it) runs its steps in order: start once with the arguments of the page's route,
// ready after the page's first frame, close when the page ends. Each step runs once; a step out
// of order is ignored.
class BaseGetXController : public QObject, public MixinEventBus {
    Q_OBJECT
public:
    explicit BaseGetXController(QObject* parent = nullptr) : QObject(parent) {}

    // onArguments with the route's arguments when there are any, then onInit.
    void start(const QVariant& routeArguments = {});
    void ready();
    void close();

    bool isInitialised() const { return stage_ >= Stage::initialised; }
    bool isClosed() const { return stage_ == Stage::closed; }

protected:
    virtual void onArguments(const QVariant&) {}
    virtual void onInit() {}
    virtual void onReady() {}
    // Default: ends the event-bus subscriptions. Overrides call it last.
    virtual void onClose() { disposeEventBus(); }

private:
    enum class Stage { created, initialised, ready, closed };
    Stage stage_ = Stage::created;
};

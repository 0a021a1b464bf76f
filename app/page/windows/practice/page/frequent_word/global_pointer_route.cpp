#include "page/windows/practice/page/frequent_word/global_pointer_route.h"

#include <QCoreApplication>
#include <QEvent>

GlobalPointerRoute::GlobalPointerRoute(std::function<void()> onPointerDown, QObject* parent)
    : QObject(parent), onPointerDown_(std::move(onPointerDown)) {
    QCoreApplication::instance()->installEventFilter(this);
}

GlobalPointerRoute::~GlobalPointerRoute() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool GlobalPointerRoute::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches its window first, then the widgets under it: the handler hears each.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        onPointerDown_();
    }
    return QObject::eventFilter(watched, event);
}

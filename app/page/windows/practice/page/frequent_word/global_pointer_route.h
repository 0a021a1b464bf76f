#pragma once

#include <functional>

#include <QObject>

// Hears every press of a mouse button or a touch anywhere in the application while it lives;
// the events go on to their targets unchanged.
class GlobalPointerRoute : public QObject {
    Q_OBJECT
public:
    explicit GlobalPointerRoute(std::function<void()> onPointerDown, QObject* parent = nullptr);
    ~GlobalPointerRoute() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onPointerDown_;
};

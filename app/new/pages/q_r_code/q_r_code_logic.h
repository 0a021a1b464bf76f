#pragma once

#include <memory>

#include <QObject>

// The QR-code page holds no state of its own.
struct QRCodeState {};

// The controller of the QR-code page; registered for the page's route while the page exists.
class QRCodeLogic : public QObject {
    Q_OBJECT

public:
    explicit QRCodeLogic(std::shared_ptr<QRCodeState> state) : state_(std::move(state)) {}

    const QRCodeState& state() const { return *state_; }

private:
    std::shared_ptr<QRCodeState> state_;
};

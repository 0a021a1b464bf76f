#pragma once

#include <functional>

#include <QWidget>

// The top bar of the learning page: a full-width white bar with the back chip ("返回") at its
// left. Only the chip takes taps.
class PracticeHeader : public QWidget {
    Q_OBJECT
public:
    explicit PracticeHeader(std::function<void()> onBack, QWidget* parent = nullptr);

    QWidget* backChip() const { return backChip_; }

private:
    QWidget* backChip_;
};

#pragma once

#include <functional>

#include <QWidget>

// The teal square of the result players: a white pause sign while its audio plays and a play
// arrow otherwise.
class TealPlayFace : public QWidget {
public:
    TealPlayFace(qreal designSide, std::function<bool()> isPlaying, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<bool()> isPlaying_;
};

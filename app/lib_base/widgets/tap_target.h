#pragma once

#include <QWidget>
#include <functional>

// A plain tap target around one child: a press and release inside the area runs the handler.
// The whole area takes the pointer, its transparent parts included. Tab reaches it, a click does
// not move the focus, and Enter or Space taps it while it holds the focus.
class TapTarget : public QWidget {
    Q_OBJECT
public:
    explicit TapTarget(QWidget* child, std::function<void()> onTap = {}, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
    // Simulates a tap (keyboard activation and tests).
    void tap();

signals:
    void tapped();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* child_;
    std::function<void()> onTap_;
    bool pressed_ = false;
};

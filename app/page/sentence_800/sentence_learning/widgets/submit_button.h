#pragma once

#include <functional>

#include <QColor>
#include <QString>
#include <QWidget>

#include "framework/rx.h"

class CustomText;
class DecoratedBox;

// The submit button of a daily round: "提交" in full teal when the round is complete and in faded
// teal when not (a tap still runs the action, which then says why it cannot submit yet);
// "提交中..." on grey while the round is submitted, when taps do nothing.
class _SubmitButton : public QWidget {
    Q_OBJECT
public:
    _SubmitButton(bool submitting, bool enabled, std::function<void()> onTap,
                  QWidget* parent = nullptr);

    void setState(bool submitting, bool enabled);

    QString text() const;
    QColor background() const;
    // The guarded tap area.
    QWidget* tapArea() const { return tapArea_; }

private:
    // Disables the tap area.
    Rx<bool> submitting_{false};
    DecoratedBox* face_;
    CustomText* label_;
    QWidget* tapArea_;
};

#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "widget/bottom_sheet/train_setup_look.h"

class CustomText;
class TrainSetupState;

// The estimated minutes and the start button; a range without words greys the button, which
// then only says so.
class TrainSetupBottomBar : public QWidget {
    Q_OBJECT
public:
    TrainSetupBottomBar(TrainSetupState& state, TrainSetupTwin twin, bool noWords,
                        std::function<void()> onStart, QWidget* parent = nullptr);

    int minutes() const;
    QString buttonText() const;
    bool isStartEnabled() const { return !noWords_; }
    QWidget* startButton() const { return button_; }

private:
    bool noWords_;
    CustomText* minutes_ = nullptr;
    CustomText* label_ = nullptr;
    QWidget* button_ = nullptr;
};

#pragma once

#include <cstdint>

#include <QWidget>

#include "widget/bottom_sheet/train_setup_look.h"
#include "widget/bottom_sheet/train_setup_state.h"

class QHBoxLayout;

// One word-count preset: its count large with its caption under it (the `all` preset in one
// line), the "推荐" badge, and for `custom` the minus and plus arrows. It follows the chosen
// preset of the training kind.
class TrainPresetTile : public QWidget {
    Q_OBJECT
public:
    struct Choice {
        TrainIntensity preset = TrainIntensity::basic;
        bool isRecommend = false;
        bool showSelector = false;
    };

    // `wordTotal`: the intensive list's words, which the `custom` count never passes (nor 100).
    TrainPresetTile(TrainSetupState& state, TrainSetupTwin twin, Choice choice,
                    int64_t wordTotal = 0, QWidget* parent = nullptr);

    TrainIntensity preset() const { return choice_.preset; }
    int value() const { return value_; }
    bool isRecommend() const { return choice_.isRecommend; }
    bool isSelected() const;
    // The tap area choosing the preset; the arrows of `custom` (null elsewhere).
    QWidget* chooser() const { return chooser_; }
    QWidget* minusArrow() const { return minus_; }
    QWidget* plusArrow() const { return plus_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();
    void step(bool up);

    TrainSetupState& state_;
    Choice choice_;
    int64_t wordTotal_;
    int value_ = 0;
    QWidget* chooser_ = nullptr;
    QWidget* minus_ = nullptr;
    QWidget* plus_ = nullptr;
    QWidget* check_ = nullptr;
};

// The one line of all the words, laid out in `host`: their caption on the left and `count` on
// the right.
QHBoxLayout* trainAllWordsLine(QWidget* host, TrainSetupTwin twin, int count);

#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "widget/bottom_sheet/train_setup_look.h"

class CustomText;
class QVBoxLayout;
class TrainSetupState;

// The switches' handlers: each flips its switch, stores the new value where the panel
// remembers it, and recomputes the estimate.
void changeShowPy(TrainSetupState& state);
void changeAutoPlay(TrainSetupState& state);
// `remember`: the sheet stores the comparison; the dialog only flips it.
void changeVsResult(TrainSetupState& state, bool remember);
// The result display time stepped by one second between 1 and 10; "超限" beyond.
void stepResultShowTime(TrainSetupState& state, bool up);

// The switch box: pinyin and model audio, and in an intensive training the comparison and
// the result display time.
class TrainSwitchBox : public QWidget {
    Q_OBJECT
public:
    TrainSwitchBox(TrainSetupState& state, TrainSetupTwin twin, QWidget* parent = nullptr);

    QStringList labels() const;
    // The switch picture of the row labelled `label`; null when there is none.
    QWidget* switchOf(const QString& label) const;
    bool isOn(const QString& label) const;
    QWidget* timeMinus() const { return timeMinus_; }
    QWidget* timePlus() const { return timePlus_; }
    QString timeText() const;

private:
    struct Row {
        QString label;
        QWidget* toggle;
        bool on;
    };
    void addSwitchRow(QVBoxLayout* frame, const QString& label, bool on,
                      std::function<void()> onTap);
    void addSeparator(QVBoxLayout* frame);

    std::vector<Row> rows_;
    QWidget* timeMinus_ = nullptr;
    QWidget* timePlus_ = nullptr;
    CustomText* time_ = nullptr;
};

#pragma once

#include <array>
#include <functional>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "new/enums/change_text_size.h"
#include "page/exam/machine_exam/machine_test/widget/count_down_widget.h"

class DelayScheduler;
class MachineTestProvider;
class QVBoxLayout;

// The topic part in three steps: choose one of the topics ("选题"), prepare ("准备") and
// answer ("答题"). Each of the first two steps is limited by a count-down; the view only moves
// forward, and starts over only when replaced.
class SpeechWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChooseSeconds = 15;
    static constexpr int kPrepareSeconds = 30;

    struct Options {
        QStringList topics;
        std::function<void()> onSpeech;
        std::function<void()> onPrepare;
        ChangeTextSize selectedTextSize = ChangeTextSize::normal;
        // Seconds before the count-down of step 0 and of step 1 starts.
        std::array<int, 2> countDownDelays{5, 6};
        bool isInterrupt = false;
    };

    SpeechWidget(Options options, DelayScheduler& scheduler, QWidget* parent = nullptr);

    int currentStep() const { return currentStep_; }
    int selectedIndex() const { return selectedIndex_; }
    // The count-down of the step, none in the answer step.
    CountDownWidget* countDown() const { return countDown_; }
    // A tap on the card of `index`; ignored once a topic is chosen.
    void tapTopic(int index);
    // The cards shown, in order.
    const QList<QWidget*>& cards() const { return cards_; }

    // The view is being replaced: its count-down stops and taps change nothing.
    void retire();

    // Restyles the texts without leaving the step.
    void setSelectedTextSize(ChangeTextSize size);

private:
    void goPrepare();
    void goSpeech();
    void rebuild();
    QWidget* buildInstruction();
    QWidget* buildCard(int index);
    void renewCountDown();

    Options options_;
    DelayScheduler& scheduler_;
    MachineTestProvider& provider_;
    int currentStep_ = 0;
    int selectedIndex_ = -1;
    bool retired_ = false;
    QWidget* indicator_ = nullptr;
    QWidget* decoration_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QList<QWidget*> cards_;
    QPointer<CountDownWidget> countDown_;
};

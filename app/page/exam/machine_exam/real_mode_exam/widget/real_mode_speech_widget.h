#pragma once

#include <cstdint>
#include <functional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "lib_base/widgets/tap_target.h"
#include "widget/text/count_down_text.h"

class MachineTestProvider;
struct MockExamServices;
class QHBoxLayout;
class QVBoxLayout;
class RealModeExamProvider;
class RealModeTopicSteps;

// The exam room's topic part as the official test shows it: the count-down row, the prompt of
// the sub-step and the topics. The sub-step lives in the exam room's state, which the view
// follows; the timers, taps and count-down ends are handled by the RealModeTopicSteps it owns.
class RealModeSpeechWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr char kChosenIcon[] = "assets/image/simulate/realtest_ic_choose.png";
    // Shares of the window the view sits in.
    static constexpr qreal kHeightShare = 0.8;
    static constexpr qreal kOptionWidthShare = 0.4;
    // How much lower the speaking prompt sits.
    static constexpr int kSpeakingPromptDrop = 80;

    // `onSpeech` starts the speaking phase of the test page.
    RealModeSpeechWidget(QStringList topics, std::function<void()> onSpeech,
                         const MockExamServices& services, QWidget* parent = nullptr);
    ~RealModeSpeechWidget() override;

    // The sub-step the view shows.
    int builtStep() const { return builtStep_; }
    // The count-down of the sub-step; none while speaking.
    CountDownText* countDown() const { return countDown_; }
    // The prompt shown.
    QString promptText() const;
    // The topics shown, in order, each with the index it stands for.
    const QList<QPointer<TapTarget>>& options() const { return options_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onRoomChanged();
    void build();
    QWidget* buildCountDownRow();
    void renewCountDown();
    QString countDownKey() const;
    QWidget* buildPrompt(int step);
    QWidget* buildOptions(int step);
    QWidget* optionItem(int index, int step);
    void fitToWindow();

    MachineTestProvider& test_;
    RealModeExamProvider& room_;
    QStringList topics_;
    RealModeTopicSteps* steps_;
    int64_t roomListener_ = 0;
    int builtStep_ = -1;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> content_;
    QHBoxLayout* countDownSlot_ = nullptr;
    QPointer<CountDownText> countDown_;
    QString countDownKey_;
    QPointer<QWidget> prompt_;
    QList<QPointer<TapTarget>> options_;
    QPointer<QWidget> watchedWindow_;
};

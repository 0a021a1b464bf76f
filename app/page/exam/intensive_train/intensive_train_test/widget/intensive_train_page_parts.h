#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "base/train_status.h"
#include "config/font_config.h"
#include "entity/test_word.h"
#include "lib_audio_record/media_scheduler.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_players.h"

class CircularProgressBar;
class CustomText;
class DecoratedBox;
class DelayScheduler;
class IntensiveTrainTestProvider;
class MicAudioPlayer;
class QBoxLayout;
class QObject;
class QWidget;
struct IntensiveTrainTestModel;

// What both intensive pages build alike around the run: the small layout pieces, the players
// and the comparison step, the word sheet and the collect toggle.
namespace intensive_train_parts {

CustomText* pageText(const QString& text, qreal size, QRgb color,
                     int weight = font_config::kNormalWeight);
// `children` centred, one under the other or side by side.
QWidget* column(std::initializer_list<QWidget*> children, qreal spacing);
QWidget* row(std::initializer_list<QWidget*> children, qreal spacing);
DecoratedBox* circle(QRgb color, qreal side);
// The accent circle turning through the loading frames.
QWidget* loadingCircle(DelayScheduler* scheduler);
// A small red dot before `text` in the poor colour.
QWidget* redDotLine(const QString& text);
// Puts `next` in `current`'s place in `holder`; the old view goes later, since it may be the one
// whose callback runs now.
void replaceIn(QBoxLayout* holder, QPointer<QWidget>& current, QWidget* next);

// The word's model reading on the content host; empty for the empty word.
QString modelAudioUrl(const TestWord& word);

// A player of an intensive page under `key`, its end reports at least 100 ms apart.
MicAudioPlayer* makePlayer(IntensiveTrainPlayerKey key, const QString& url, bool autoPlay,
                           bool fromDevice, bool tappable, std::function<void()> onEnd,
                           std::function<void()> onError, const MediaEnvironment& media);

// The comparison: "标准读音" with the model reading, which starts by itself and hands over to
// the own recording at its end, and "我的音频" with the own recording, which plays while the run
// says so; a tap on either pill plays its audio again. `stacked` puts the pills one under the
// other, for a narrow screen.
struct CompareStep {
    QWidget* view = nullptr;
    MicAudioPlayer* model = nullptr;
    MicAudioPlayer* mine = nullptr;
};
CompareStep compareStep(const IntensiveTrainTestModel& state, IntensiveTrainTestProvider& run,
                        const MediaEnvironment& media, bool stacked = false);
// The own recording of a shown comparison takes the run's `playMyAudio`.
void followMineAudio(MicAudioPlayer* mine, const IntensiveTrainTestModel& state,
                     IntensiveTrainTestProvider& run);

// What an intensive page gives to the action area of the run's step; the rest is built alike.
struct StepActionParts {
    // The page whose taps reach the run: a tap after it went does nothing.
    QObject* page = nullptr;
    IntensiveTrainTestProvider* run = nullptr;
    MediaEnvironment media;
    // Whether the model audio plays before the reading; else that step shows nothing.
    bool playsSample = true;
    bool stackedCompare = false;
    int ringSeconds = 0;
    // The view of the count-in and of the recording; a null one leaves the step empty.
    std::function<QWidget*(TrainStatus)> recordingStep;
    // The tip over "再测一次" and "下一个" after a poor reading.
    std::function<QWidget*()> errorTip;
    // "完成训练" tapped or its ring run out.
    std::function<void()> finish;
};

// The action area as built, with the players by key and the result ring it holds.
struct StepAction {
    QWidget* view = nullptr;
    std::array<MicAudioPlayer*, 3> players{};
    CircularProgressBar* resultRing = nullptr;
};

// The action area of the state's step, at least 150 high.
StepAction stepAction(const IntensiveTrainTestModel& state, const StepActionParts& parts);

// The colours of the word sheet, one per code: poor with a "2", fair with a "1", else the text
// colour; none without codes.
std::optional<std::vector<QColor>> sheetColors(const QStringList& codes);
// The sheet of the current word's readings, refused during the count-in, the recording and the
// evaluation; the run pauses while it is open and goes on when it closes (while `page` lives).
void openWordSheet(IntensiveTrainTestProvider& run, QObject* page);

// The collect toggle of the run's current word; every entry of the word in the queue takes the
// new flag. False when there was no word or the toggle failed (it is logged).
QCoro::Task<bool> collectCurrentWord(IntensiveTrainTestProvider& run);

}  // namespace intensive_train_parts

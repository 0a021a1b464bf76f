#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "page/exam/intensive_train/intensive_train_test/intensive_train_players.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_page_parts.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "widget/audio_player/mic_audio_player.h"

class DecoratedBox;
class IntensiveTrainTestProvider;
class QHBoxLayout;
class QObject;
class QVBoxLayout;
class QWidget;

// The views both intensive pages keep of their current build, and the parts of it they rebuild
// alike: the collect toggle, the pause control and the action area. Null while not shown.
class IntensiveTrainPageViews {
public:
    QWidget* card() const { return card_; }
    QWidget* actionArea() const { return action_; }
    IntensiveTrainWordView* wordView() const { return wordView_; }
    QWidget* collectControl() const { return collect_; }
    QWidget* polyphoneBadge() const { return polyphone_; }
    QWidget* pauseControl() const { return pause_; }
    CircularProgressBar* resultRing() const { return resultRing_; }
    MicAudioPlayer* player(IntensiveTrainPlayerKey key) const;
    QString progressText() const { return progressText_; }
    // The buttons of the action area by label ("下一个", "再测一次", "完成训练", the recording
    // control "recording", the compare pills "标准读音" and "我的音频").
    QWidget* actionButton(const QString& label) const;

protected:
    // `page` is the page these views are part of: the taps do nothing once it went.
    IntensiveTrainPageViews(QObject* page, IntensiveTrainTestProvider& run);
    virtual ~IntensiveTrainPageViews() = default;
    IntensiveTrainPageViews(const IntensiveTrainPageViews&) = delete;
    IntensiveTrainPageViews& operator=(const IntensiveTrainPageViews&) = delete;

    // The white card that holds the word and the action area.
    DecoratedBox* makeCard();
    void rebuildCollect();
    void rebuildPause();
    // The badge with `icon` over a word with other readings, which opens the word sheet; none
    // for a word with one. With the badge the word's display pinyin follows the run's reading.
    void rebuildPolyphoneBadge(TestWord& word, const QString& icon);
    // Puts `step` in the action area's place, with its players and its result ring.
    void showAction(const intensive_train_parts::StepAction& step);
    virtual void rebuildAction() = 0;
    // Finishes the run; the action area is drawn anew a moment later on `scheduler`'s clock.
    void finishFromAction(MediaScheduler* scheduler);

    IntensiveTrainTestProvider& provider_;
    QWidget* card_ = nullptr;
    // Each holder with the view it holds now.
    QHBoxLayout* collectHolder_ = nullptr;
    QPointer<QWidget> collect_;
    QVBoxLayout* polyphoneHolder_ = nullptr;
    QPointer<QWidget> polyphone_;
    QVBoxLayout* wordHolder_ = nullptr;
    QPointer<IntensiveTrainWordView> wordView_;
    QVBoxLayout* actionHolder_ = nullptr;
    QPointer<QWidget> action_;
    QPointer<CircularProgressBar> resultRing_;
    QPointer<MicAudioPlayer> players_[3];
    QVBoxLayout* pauseHolder_ = nullptr;
    QPointer<QWidget> pause_;
    QString progressText_;

private:
    QCoro::Task<void> collectCurrentWord();

    QObject* page_;
};

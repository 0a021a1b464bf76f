#pragma once

#include "widget/audio_player/looping_reference_audio_player.h"

class CustomProgressBar;
class QVariantAnimation;
class TapTarget;

// The model reading of a paper's chapter: a control and the custom seek bar. The audio is
// prepared when the view appears and loaded and played on the first tap, with a turning
// loading picture meanwhile; it then repeats like the basic-training reference.
class ExamPractiseAudioPlayer : public LoopingReferenceAudioPlayer {
    Q_OBJECT
public:
    explicit ExamPractiseAudioPlayer(QString url, QWidget* parent = nullptr,
                                     MediaEnvironment environment = MediaEnvironment::system());
    ~ExamPractiseAudioPlayer() override;

    QCoro::Task<> tap();
    bool loading() const { return loading_; }
    bool loaded() const { return loaded_; }
    TapTarget* playButton() const { return playButton_; }
    CustomProgressBar* progressBar() const { return progressBar_; }
    // The picture the control shows now.
    QString controlImage() const;
    qreal loadingAngle() const;

protected:
    void rebuild() override;

private:
    QVariantAnimation* turning_;
    TapTarget* playButton_;
    CustomProgressBar* progressBar_;
    bool loading_ = false;
    bool loaded_ = false;
};

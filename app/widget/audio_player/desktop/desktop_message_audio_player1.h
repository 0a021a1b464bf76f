#pragma once

#include "widget/audio_player/desktop/shared_engine_audio_view.h"

class ImageItem;
class QLabel;
class QStackedWidget;

// The audio of a teacher's comment on a comment card, white on the card's colour: a play button,
// a thin bar and the total time, on the shared engine. Closing the card stops the engine only
// while it plays this comment.
class DesktopMessageAudioPlayer1 : public SharedEngineAudioView {
    Q_OBJECT
public:
    DesktopMessageAudioPlayer1(TaskSet& tasks, QString url, std::function<void()> onPlay = {},
                               QWidget* parent = nullptr,
                               GlobalAudioDesktopManager* engine = nullptr);
    ~DesktopMessageAudioPlayer1() override;

    void setUrl(QString url);
    QCoro::Task<> togglePlay();

    SharedEngineProgressBar* progressBar() const { return bar_; }
    QLabel* durationLabel() const { return durationLabel_; }
    // The picture the button shows now.
    QString buttonImage() const;

protected:
    void onAudioStateChanged(const AudioDesktopPlayRequest* request, bool playing) override;
    void onOwnAudioCompleted() override;
    void refresh() override;

private:
    void seekAt(qreal x, qreal width);

    QWidget* button_;
    ImageItem* icon_;
    QStackedWidget* middle_;
    SharedEngineProgressBar* bar_;
    QLabel* durationLabel_;
};

#pragma once

#include "widget/audio_player/desktop/shared_engine_audio_view.h"

class ImageItem;
class QLabel;

// The improvement-tips audio of the pronunciation training page: a teal play button, the
// elapsed time, a draggable bar and the total, on the shared engine. Pausing and seeking act
// only on this view's own request.
class DesktopProgressAudioPlayer : public SharedEngineAudioView {
    Q_OBJECT
public:
    DesktopProgressAudioPlayer(TaskSet& tasks, QString url, std::function<void()> onPlay = {},
                               QWidget* parent = nullptr,
                               GlobalAudioDesktopManager* engine = nullptr);
    ~DesktopProgressAudioPlayer() override;

    void setUrl(QString url);
    // The button: a tap while idle runs the page's callback first.
    QCoro::Task<> tap();
    void seekByDx(qreal x, qreal width);

    SharedEngineProgressBar* progressBar() const { return bar_; }
    QLabel* positionLabel() const { return positionLabel_; }
    QLabel* durationLabel() const { return durationLabel_; }
    QString buttonImage() const;

protected:
    void onAudioStateChanged(const AudioDesktopPlayRequest* request, bool playing) override;
    void onOwnAudioCompleted() override;
    void onPreloadStarted() override;
    void onPreloadFinished(qint64 durationMs) override;
    void refresh() override;

private:
    ImageItem* icon_;
    QLabel* positionLabel_;
    SharedEngineProgressBar* bar_;
    QLabel* durationLabel_;
};

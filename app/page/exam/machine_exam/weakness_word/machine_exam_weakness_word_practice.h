#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QStringList>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/widgets/image_item.h"
#include "widget/audio_player/compare/compare_audio_player.h"
#include "widget/video_player/weakness_word_practice_video_player.h"

class QLabel;
class QSlider;
class RepeatingTimer;

// "薄弱发音": the weak initials and finals of an exam, one tab each. The item's portrait teaching
// video plays full height behind the controls; under the tabs the compare player plays the model
// pronunciation and records the learner's own. The controls hide 5 s after they show while the
// video plays; a tap on the page shows or hides them.
class MachineExamWeaknessWordPractice : public BasePageStateFit {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;
    static constexpr int kControlsHideMs = 5000;

    explicit MachineExamWeaknessWordPractice(QStringList letters, MediaEnvironment media,
                                             CompareAudioServices services,
                                             QWidget* parent = nullptr);
    ~MachineExamWeaknessWordPractice() override;

    // The teaching video of an item on the content host, "ü" asked for as "v"; empty for an
    // item that cannot stand as a file name.
    static QString videoPathOf(const QString& item);
    // The packaged model pronunciation of an item; "ü", also when written as u and a combining
    // diaeresis, becomes "v". Empty for an item that cannot stand as a file name.
    static QString audioPathOf(const QString& item);

    const QStringList& letters() const { return letters_; }
    int currentIndex() const { return currentIndex_; }
    bool controlsShown() const { return showControls_; }
    WeaknessWordPracticeVideoPlayer* videoPlayer() const { return videoPlayer_; }
    CompareAudioPlayer* compareAudioPlayer() const { return compareAudioPlayer_; }

    // A tap on tab `index`: the players stop and switch to that item.
    void selectTab(int index);
    void pauseVideoIfPlaying();
    void changeControlsVisibility();

protected:
    bool isShowAppBar() const override { return false; }
    bool isFullScreenBody() const override { return true; }
    QColor backgroundColor() const override { return Qt::black; }
    QWidget* buildUI() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString currentWord() const;
    bool videoPlaying() const;
    bool videoInitialized() const;
    void startTimer();
    void startControlsHideTimer();
    void cancelControlsHideTimer();
    void togglePlay();
    void rebuild();
    void layoutStage();
    QWidget* videoPlayerController();
    QWidget* fullScreenBottomCourse();
    QWidget* seekBar();

    QStringList letters_;
    MediaEnvironment media_;
    CompareAudioServices services_;
    bool showControls_ = true;
    int currentIndex_ = 0;
    std::unique_ptr<RepeatingTimer> timer_;
    std::unique_ptr<RepeatingTimer> controlsHideTimer_;

    QPointer<QWidget> stage_;
    QPointer<WeaknessWordPracticeVideoPlayer> videoPlayer_;
    QPointer<QWidget> topBand_;
    QPointer<QWidget> playButton_;
    QPointer<ImageItem> playPicture_;
    QPointer<QWidget> bottomPanel_;
    QPointer<QWidget> seekRow_;
    QPointer<QSlider> seekSlider_;
    QPointer<QLabel> positionLabel_;
    QPointer<QLabel> lengthLabel_;
    QPointer<CompareAudioPlayer> compareAudioPlayer_;
    std::vector<QPointer<QWidget>> tabs_;
};

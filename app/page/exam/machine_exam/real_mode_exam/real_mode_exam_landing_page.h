#pragma once

#include <cstdint>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/real_mode_exam/widget/intro_audio_progress_bar.h"
#include "widget/audio_player/mic_audio_player.h"

class BottomWidget;
class KXScrollView;
struct MockExamServices;

// The exam room's instruction screen: the four parts of the test on a scrolling card, and pinned
// to the bottom the introductory recording (its seek bar and round player) beside the start
// button. The recording pauses whenever the exam-room page sees the application paused.
class RealModeExamLandingPage : public BasePageStateFit {
    Q_OBJECT
public:
    // `media` plays the introductory recording.
    explicit RealModeExamLandingPage(const MockExamServices& services,
                                     MediaEnvironment media = MediaEnvironment::system(),
                                     QWidget* parent = nullptr);
    ~RealModeExamLandingPage() override;

    // The recording's address in the remote "test_room_explain_params": its text member "url"
    // when that is an https address, else empty (logged).
    static QString explainAudioUrl(const QString& params);

    const QString& audioUrl() const { return audioUrl_; }
    MicAudioPlayer* audioPlayer() const { return audio_; }
    IntroAudioProgressBar* progressBar() const { return progressBar_; }
    QWidget* startButton() const { return startButton_; }
    QWidget* closeButton() const { return closeButton_; }
    KXScrollView* scroller() const { return scroller_; }
    // The advertisement picture, when the region parameters name one.
    ImageItem* advertisement() const { return advertisement_; }

protected:
    bool isShowAppBar() const override { return false; }
    bool isFullScreenBody() const override { return true; }
    qreal bottomSafeAreaHeight() const override { return 0; }
    bool isShowBackgroundImage() const override { return true; }
    QString backgroundImage() const override;
    BoxFit backgroundImageFit() const override { return BoxFit::fill; }
    QWidget* buildUI() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildColumn();
    QWidget* buildHeader();
    QWidget* buildIntroCard();
    QWidget* _buildTestWidget(const QString& picture, const QString& description,
                              const QString& title);
    QWidget* buildBottom();
    QWidget* buildStartButton();
    void layoutBody();
    void pauseForLifecycle();
    QCoro::Task<void> startTest();

    const MockExamServices& services_;
    MediaEnvironment media_;
    QString audioUrl_;
    int64_t pauseListener_ = 0;

    QWidget* body_ = nullptr;
    KXScrollView* scroller_ = nullptr;
    QWidget* closeButton_ = nullptr;
    BottomWidget* bottom_ = nullptr;
    QWidget* startButton_ = nullptr;
    QWidget* startHolder_ = nullptr;
    QWidget* tapHint_ = nullptr;
    ImageItem* advertisement_ = nullptr;
    std::vector<QPointer<ImageItem>> partPictures_;
    QPointer<MicAudioPlayer> audio_;
    QPointer<IntroAudioProgressBar> progressBar_;
};

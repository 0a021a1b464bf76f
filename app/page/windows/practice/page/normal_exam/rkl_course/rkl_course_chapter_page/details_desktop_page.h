#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QFuture>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>

#include "base/base_audio_player_state.h"
#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_audio_record/mixin_audio_player.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/image_item.h"
#include "new/model/rklmodel.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_setting.h"
#include "widget/text/custom_text.h"
#include "widget/tips/tips_widget.h"

class DetailsLineItem;
class QVBoxLayout;

// The study page of one tongue twister: the model reading plays while the line being spoken is
// lit and kept in view; the learner jumps to a line, seeks, pauses, changes loop, speed and font
// size, switches to another content of the chapter, and goes on to the timed test or the list of
// past tests. Its own player plays the content's audio and is stopped when the page goes.
class _DetailsDesktopPage : public DeskTopBasePageStateFit, private MixinAudioPlayer {
    Q_OBJECT
public:
    static inline const QString kNetworkFailure = QStringLiteral("请检查网络连接!");
    static inline const QString kLastContent = QStringLiteral("已经是最后一篇啦!");
    static constexpr int kScrollDurationMs = 300;
    static constexpr int kAfterTestDelayMs = 100;

    _DetailsDesktopPage(DetailsDesktopPageArgs args, const CoursesServices& services,
                        MediaEnvironment media, QWidget* parent = nullptr);
    ~_DetailsDesktopPage() override;

    // The play button: pauses while playing, resumes while paused, else plays from the start.
    QCoro::Task<> playPauseAudio();
    // Steps the speed, stores it and applies it to the player.
    void changeSpeed();
    // Plays from line `index`.
    void playFromLine(int64_t index);
    // The slider dragged to `seconds`.
    void seekToSecond(int seconds);
    // After a completed playback in the list loop: the next content, or the toast at the end.
    void next();
    void changeContent(int64_t index);

    bool settingOpen() const { return settingOpen_; }
    bool showPinyin() const { return showPinyin_; }
    const rkl::LineContentList& lines() const { return lines_; }
    const RklContentList& contents() const { return contents_; }
    const std::shared_ptr<RklContent>& content() const { return content_; }
    const QString& contentId() const { return contentId_; }
    int64_t contentIndex() const { return contentIndex_; }
    int64_t sectionIndex() const { return sectionIndex_; }
    int64_t rowIndex() const { return rowIndex_; }
    int64_t lightIndex() const { return lightIndex_; }
    AudioPlayerState playerState() const { return playerState_; }
    qint64 totalDurationMs() const { return totalDurationMs_; }
    qint64 positionMs() const { return positionMs_; }
    double speed() const { return speed_; }
    int64_t repeatMode() const { return repeatMode_; }
    int64_t fontMode() const { return fontMode_; }
    MediaEngine& player() { return audioPlayerController().player(); }

    TipController& settingController() { return settingController_; }
    TipController& contentSwitchController() { return contentSwitchController_; }
    // The views of the current build, for tests; null while not shown.
    QWidget* contentSwitchAnchor() const { return contentSwitchAnchor_; }
    QWidget* pinyinSwitch() const { return pinyinSwitch_; }
    QWidget* settingsAction() const { return settingsAction_; }
    DetailsStudySetting* studySetting() const { return studySetting_; }
    KXScrollView* lineList() const { return lineList_; }
    const std::vector<DetailsLineItem*>& lineItems() const { return lineItems_; }
    ImageItem* playButton() const { return playButton_; }
    CustomText* positionText() const { return positionText_; }
    CustomText* totalText() const { return totalText_; }
    QSlider* slider() const { return slider_; }
    QWidget* testButton() const { return testButton_; }
    QWidget* recordsLink() const { return recordsLink_; }
    // The animated scroll of the line list; tests read where it goes.
    QVariantAnimation& scrollController() { return scroll_; }

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    bool isHandleLifecycle() const override { return true; }
    void didPageLifecycleChanged(AppLifecycleState state) override;

    void onAudioPlayerState(AudioPlayerState state) override;
    void onAudioPlayerPosition(qint64 positionMs, qint64 durationMs) override;
    void onAudioPlayerDuration(qint64 durationMs) override;

private:
    void initView(const DetailsDesktopPageArgs& args);
    void initSetting();
    void initLastTest();
    QCoro::Task<> getTextContent();
    QCoro::Task<> _play();
    QCoro::Task<> _pause();
    QCoro::Task<> _resume();
    QCoro::Task<> _stop();
    QCoro::Task<> playLineFrom(qint64 timeMs);
    void setCurrentSectionAndRowIndex(int64_t index);
    void _scrollToMakeItemVisible(int64_t index);
    void _showSetting();
    void toggleLoop();
    void chooseFont(int64_t fontMode);
    void resetSetting();
    void onItemTap(int64_t section, int64_t row, int64_t index);
    void openTest();
    void openRecords();
    QCoro::Task<> initLastTestAfter(QFuture<QVariant> closed, qint64 delayMs);
    bool isOnCurrentRoute() const;

    QWidget* header();
    QWidget* headerActions();
    QWidget* playerBar();
    QWidget* footer();
    void rebuildBody();
    void refreshHeader();
    void refreshPlayerBar();
    void refreshSetting();

    RklCategoriesList rklCategories_;
    CoursesServices services_;
    MediaEnvironment media_;
    bool settingOpen_ = false;
    bool showPinyin_ = true;
    rkl::LineContentList lines_;
    RklContentList contents_;
    qint64 totalDurationMs_ = 1000;
    qint64 positionMs_ = 0;
    AudioPlayerState playerState_ = AudioPlayerState::stopped;
    TipController settingController_;
    TipController contentSwitchController_;
    int64_t lightIndex_ = -1;
    QString contentId_;
    int64_t contentIndex_ = 0;
    std::shared_ptr<RklContent> content_;
    int64_t sectionIndex_ = 0;
    int64_t rowIndex_ = 0;
    double speed_ = 1.0;
    int64_t repeatMode_ = 0;
    int64_t fontMode_ = 0;
    QVariantAnimation scroll_;
    // Counts the text loads; a load overtaken by a content switch is dropped.
    int64_t textLoad_ = 0;
    bool followsNavigator_ = false;
    bool disposed_ = false;

    QVBoxLayout* bodyHolder_ = nullptr;
    QPointer<QWidget> contentSwitchAnchor_;
    QPointer<QWidget> pinyinSwitch_;
    QPointer<ImageItem> pinyinIcon_;
    QPointer<QWidget> settingsAction_;
    QPointer<ImageItem> settingsIcon_;
    QPointer<DetailsStudySetting> studySetting_;
    QPointer<KXScrollView> lineList_;
    std::vector<DetailsLineItem*> lineItems_;
    QPointer<ImageItem> playButton_;
    QPointer<CustomText> positionText_;
    QPointer<CustomText> totalText_;
    QPointer<QSlider> slider_;
    QPointer<QWidget> testButton_;
    QPointer<QWidget> recordsLink_;
};

// The page the catalogue opens for the content the learner picked.
class DetailsDesktopPage : public QWidget {
    Q_OBJECT
public:
    DetailsDesktopPage(DetailsDesktopPageArgs args, const CoursesServices& services,
                       MediaEnvironment media = MediaEnvironment::system(),
                       QWidget* parent = nullptr);

    _DetailsDesktopPage* state() const { return state_; }

private:
    _DetailsDesktopPage* state_;
};

// Registers the page's builder over the given services.
void registerDetailsDesktopPage(const CoursesServices& services);

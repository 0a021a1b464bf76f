#pragma once

#include <cstdint>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/base/page_builders/pronunciation_train_desktop_page_builder.h"
#include "widget/video_player/video_switch_debounce.h"

class CompareVideoDesktopPlayer;
class DesktopLoadStateView;
class DesktopProgressAudioPlayer;
class GlobalAudioDesktopManager;
class IdleTimeoutManager;
class PronunciationTrainStore;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class SpUtil;
class TaskSet;
struct NormalExamServices;
class UnifiedAudioDesktopPlayer;
struct PronunciationTrainModel;

// The desktop trainer of one sound ("零基础教学"), opened on a group (0 initials, 1 finals,
// 2 tones) and an item of it: the sound's video, how the mouth makes it, its standard reading
// and spoken tips, and the ways to its word practice and test. One player plays at a time; the
// idle logout waits while the page is open.
class PronunciationTrainDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    using Arguments = PronunciationTrainDesktopPageArgs;
    // What the page plays on and pauses; each left empty is the application's own, as with the
    // plain constructor.
    struct Services {
        MediaEnvironment media;
        GlobalAudioDesktopManager* audio = nullptr;
        IdleTimeoutManager* idle = nullptr;
    };

    static constexpr qint64 kSwitchGuardMs = 1500;
    static constexpr qint64 kContentDelayMs = 1000;

    PronunciationTrainDesktopPage(Arguments arguments, const NormalExamServices& normalExam,
                                  QWidget* parent = nullptr);
    PronunciationTrainDesktopPage(Arguments arguments, const NormalExamServices& normalExam,
                                  Services services, QWidget* parent = nullptr);
    ~PronunciationTrainDesktopPage() override;

    // Where a sound's media are filed, by its media word or its display name.
    static QString videoUrlOf(const QString& mediaWord);
    static QString tipsUrlOf(const QString& mediaWord);
    static QString standardAudioOf(const QString& mediaWord);
    static QString picturePathOf(const QString& displayName);

    const Arguments& arguments() const { return arguments_; }
    bool isLoading() const { return isLoading_; }
    bool loadFailed() const { return loadFailed_; }
    // The sound tab drawn as selected.
    int shownSoundIndex() const { return shownSound_; }

    // The type and sound changes, as a click starts them; each tells whether it was accepted.
    QCoro::Task<bool> changeType(int type);
    QCoro::Task<bool> changeSound(int index);

    // The views of the current build, for tests.
    std::vector<QWidget*> typeTabs() const;
    QWidget* soundTab(int index) const;
    DesktopLoadStateView* loadState() const;
    CompareVideoDesktopPlayer* videoPlayer() const;
    UnifiedAudioDesktopPlayer* standardPlayer() const;
    DesktopProgressAudioPlayer* tipsPlayer() const;
    QWidget* tableButton() const { return tableButton_; }
    QWidget* practiceButton() const { return practiceButton_; }
    QWidget* testButton() const { return testButton_; }
    QString shownTip() const;
    QString shownPicture() const { return shownPicture_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }
    qreal wrapBottom() const override { return 0; }

private:
    QCoro::Task<> initContent();
    void showLoadState();
    void onStateChanged(const PronunciationTrainModel& previous,
                        const PronunciationTrainModel& next);
    void rebuildTypeTabs();
    void _buildTabbar();
    void showSoundSelected(int index);
    QWidget* _buildContent();
    QWidget* _buildVideo();
    void rebuildSoundDetails();
    QWidget* myButton(const QString& label, const QString& iconWord, std::function<void()> onTap);
    void _prepareCurrentTestData();
    void storeCurrentLearn();
    void pauseDeskProgressAudio();
    void pauseVideo();
    QString _currentVideoUrl() const;
    QCoro::Task<> openTable();
    QCoro::Task<> openPractice();
    QCoro::Task<> openTest();
    // The selected sound's words in the reading state; false after a failure, then shown.
    QCoro::Task<bool> prepareBeforeLeaving();

    Arguments arguments_;
    TaskSet& tasks_;
    SpUtil& preferences_;
    Services services_;
    PronunciationTrainStore& provider_;
    VideoSwitchDebounce videoSwitch_;
    int64_t listener_ = 0;
    bool isLoading_ = true;
    bool loadFailed_ = false;
    bool idlePaused_ = false;
    int shownSound_ = 0;
    QString shownPicture_;

    QHBoxLayout* typeTabsHolder_ = nullptr;
    QPointer<QWidget> typeTabs_;
    QVBoxLayout* soundRowHolder_ = nullptr;
    QPointer<QWidget> soundRow_;
    std::vector<QWidget*> soundTabs_;
    QVBoxLayout* bodyHolder_ = nullptr;
    QPointer<DesktopLoadStateView> loadState_;
    QPointer<QWidget> content_;
    QPointer<CompareVideoDesktopPlayer> videoPlayer_;
    QVBoxLayout* detailsHolder_ = nullptr;
    QPointer<QWidget> details_;
    QPointer<UnifiedAudioDesktopPlayer> standardPlayer_;
    QPointer<DesktopProgressAudioPlayer> tipsPlayer_;
    QPointer<QWidget> tipText_;
    QPointer<QWidget> tableButton_;
    QPointer<QWidget> practiceButton_;
    QPointer<QWidget> testButton_;
};

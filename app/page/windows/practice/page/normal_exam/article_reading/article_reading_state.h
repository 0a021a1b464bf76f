#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "page/windows/practice/article_reading_desk_top_page_builder.h"
#include "widget/audio_player/desktop/article_audio_desktop_player.h"
#include "widget/text/font_style.h"
#include "widget/tips/tips_widget.h"

class ArticleReadingProvider;
class DesktopLoadStateView;
class ImageItem;
class QVBoxLayout;
struct ArticleReadingModel;
struct NormalExamServices;

// The desktop state lives in its own namespace: the mobile reading page has a state of the same
// name.
namespace article_reading_desk_top {

// The reading page's screen in a white panel: the passage pill and the pinyin and settings
// actions on top, the loading view with the passage or word list in the middle, and the model
// reading with the buttons the course's learn type offers at the bottom. All data lives in the
// reading provider; the page rebuilds the part a change of its watched fields concerns.
class ArticleReadingState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    ArticleReadingState(const ArticleReadingDeskTopPageArgs& args,
                        const NormalExamServices& services, MediaEnvironment media,
                        QWidget* parent = nullptr);
    ~ArticleReadingState() override;

    TipController& chapterTooltipController() { return chapterTooltipController_; }
    TipController& settingTooltipController() { return settingTooltipController_; }
    bool audioInitFinished() const { return audioInitFinished_; }
    bool needPauseAudio() const { return needPauseAudio_; }

    // The pinyin flag and font style of this page's text type.
    bool getShowPy() const;
    FontStyleType getFontStyle() const;

    // The views of the current build, for tests; null while not shown.
    QWidget* catalogueAnchor() const { return catalogueAnchor_; }
    QWidget* pinyinSwitch() const { return pinyinSwitch_; }
    QWidget* settingsAction() const { return settingsAction_; }
    DesktopLoadStateView* loadStateView() const { return loadStateView_; }
    ArticleAudioDesktopPlayer* audioBar() const { return audioBar_; }
    QWidget* recordingButton() const { return recordingButton_; }
    QWidget* testButton() const { return testButton_; }
    QWidget* recordsLink() const { return recordsLink_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    QWidget* header();
    QWidget* action();
    QWidget* footer();
    void onStateChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next);
    void refreshHeader();
    void rebuildBody();
    QWidget* passageList();
    void rebuildAudioBar();
    void setDuration(bool is400More);
    void onAudioInitFinished();
    void loadContent();
    QString _getPyImage() const;
    void _switchShowPy();
    void openRecording();
    void openTest();
    void openRecords();
    bool isPassage() const;

    // The page's arguments; the page outlives its state.
    const NormalExamServices& services_;
    const ArticleReadingDeskTopPageArgs& args_;
    MediaEnvironment media_;
    ArticleReadingProvider& provider_;
    int64_t listener_ = 0;
    TipController chapterTooltipController_;
    TipController settingTooltipController_;
    bool audioInitFinished_ = false;
    bool needPauseAudio_ = false;

    QVBoxLayout* bodyHolder_ = nullptr;
    QVBoxLayout* audioHolder_ = nullptr;
    QPointer<QWidget> catalogueAnchor_;
    QPointer<QWidget> pinyinSwitch_;
    QPointer<ImageItem> pinyinIcon_;
    QPointer<QWidget> settingsAction_;
    QPointer<ImageItem> settingsIcon_;
    QPointer<DesktopLoadStateView> loadStateView_;
    QPointer<ArticleAudioDesktopPlayer> audioBar_;
    QPointer<QWidget> recordingButton_;
    QPointer<QWidget> testButton_;
    QPointer<QWidget> recordsLink_;
};

}  // namespace article_reading_desk_top

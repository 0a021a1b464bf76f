#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "generated/json/base/json_value.h"
#include "lib_audio_record/media_scheduler.h"
#include "page/windows/practice/article_reading_record_desktop_page_builder.h"
#include "widget/tips/tips_widget.h"

class ArticleReadingTestProvider;
class BasicTrainTestRing;
class KXScrollView;
class MediaEngine;
struct NormalExamServices;
class QHBoxLayout;
class QLabel;
class QSlider;
class QVBoxLayout;
class RepeatingTimer;

// One background music entry; the no-music entry has no address.
struct _Bgm {
    QString musicName;
    QString audioUrl;

    static _Bgm none() { return {QStringLiteral("无背景音乐"), QString()}; }
};

// The entries of the music list answer that can be played: maps with a name and a web address,
// in the server's order.
std::vector<_Bgm> bgmEntriesOf(const std::optional<JsonValue>& answer);

// A free reading of the passage of the reading page, recorded through the test engine's
// recorder over a looping background track the learner may choose, played back, recorded again
// and saved as a reading record, after which the record's detail page opens.
class _ArticleReadingRecordDesktopPageState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    static constexpr int kPrepareMs = 1500;
    static constexpr double kBgmVolume = 0.25;
    // The length shown until the player knows the real one.
    static constexpr qint64 kUnknownLengthMs = 30000;

    _ArticleReadingRecordDesktopPageState(ArticleReadingRecordDesktopPageArgs args,
                                          const NormalExamServices& services,
                                          MediaEnvironment media, QWidget* parent = nullptr);
    ~_ArticleReadingRecordDesktopPageState() override;

    // The record button's tap: nothing during the count-in or while generating, a stop while
    // recording, else the count-in.
    void tapRecordButton();
    void tapBgmControl();
    void _selectBgm(int index);
    void _toggleRecordPlayback();
    void _restartRecording();
    void _saveRecording();

    bool isPreparing() const { return isPreparing_; }
    bool isRecording() const { return isRecording_; }
    bool isGenerating() const { return isGenerating_; }
    bool isPlaying() const { return isPlaying_; }
    bool isSaving() const { return isSaving_; }
    bool isBusy() const;
    const std::optional<QString>& recordPath() const { return recordPath_; }
    const std::vector<_Bgm>& bgmList() const { return bgmList_; }
    int selectedBgmIndex() const { return selectedBgmIndex_; }
    int previewBgmIndex() const { return previewBgmIndex_; }
    TipController& bgmTooltipController() { return bgmTooltipController_; }
    MediaEngine& bgmPlayer() { return *bgmPlayer_; }
    MediaEngine& previewPlayer() { return *previewPlayer_; }
    MediaEngine& recordPlayer() { return *recordPlayer_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }
    void layoutFrame() override;

private:
    QCoro::Task<void> _loadBackgroundMusic();
    QCoro::Task<void> _prepareRecording();
    QCoro::Task<void> _startRecording();
    QCoro::Task<void> _playBgm();
    QCoro::Task<void> _stopRecording();
    QCoro::Task<void> togglePlayback();
    QCoro::Task<void> saveRecording();
    QCoro::Task<void> _playBgmPreview(int index);
    void _stopBgmPreview();
    void setUpTest();
    void onRecordPlayerState();
    void startPrepareRing();
    void stopPrepareRing();
    // Replaces the recording by its mix; the recording stays when the swap fails.
    static bool replaceWithMix(const QString& mixed, const QString& recording);

    // Screen parts.
    QWidget* panel();
    QWidget* titleRow();
    void fillBgmWidget();
    QWidget* _readingTips();
    QWidget* _articleWidget();
    QWidget* _recordWidget();
    QWidget* _recordResultWidget();
    QWidget* _playRecordWidget();
    QWidget* _bgmTooltipContent();
    void fillBgmRows();
    void refresh();
    void showPosition();

    const NormalExamServices& services_;
    ArticleReadingRecordDesktopPageArgs args_;
    MediaEnvironment media_;
    ArticleReadingTestProvider& provider_;
    std::unique_ptr<MediaEngine> bgmPlayer_;
    std::unique_ptr<MediaEngine> previewPlayer_;
    std::unique_ptr<MediaEngine> recordPlayer_;
    TipController bgmTooltipController_;
    std::unique_ptr<RepeatingTimer> prepareTicker_;
    qint64 prepareStartMs_ = 0;
    int selectedBgmIndex_ = 0;
    int previewBgmIndex_ = -1;
    bool isPreparing_ = false;
    bool isRecording_ = false;
    bool isGenerating_ = false;
    bool isPlaying_ = false;
    bool isSaving_ = false;
    std::optional<QString> recordPath_;
    std::optional<QString> loadedPath_;
    std::vector<_Bgm> bgmList_{_Bgm::none()};

    qreal builtHeight_ = -1;
    QPointer<QVBoxLayout> host_;
    QPointer<QWidget> panel_;
    QPointer<QHBoxLayout> bgmWidget_;
    QPointer<QVBoxLayout> bottom_;
    QPointer<QWidget> bottomContent_;
    QPointer<QVBoxLayout> bgmRows_;
    QPointer<BasicTrainTestRing> ring_;
    QPointer<QLabel> positionText_;
    QPointer<QLabel> totalText_;
    QPointer<QSlider> slider_;
};

// The page the reading page's "朗读录音" opens.
class ArticleReadingRecordDesktopPage : public QWidget {
    Q_OBJECT
public:
    ArticleReadingRecordDesktopPage(ArticleReadingRecordDesktopPageArgs args,
                                    const NormalExamServices& services,
                                    MediaEnvironment media = MediaEnvironment::system(),
                                    QWidget* parent = nullptr);

    _ArticleReadingRecordDesktopPageState* state() const { return state_; }

private:
    _ArticleReadingRecordDesktopPageState* state_;
};

// Registers the page's builder.
void registerArticleReadingRecordDesktopPage(std::shared_ptr<const NormalExamServices> services);

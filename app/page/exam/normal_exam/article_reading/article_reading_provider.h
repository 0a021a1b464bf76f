#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "entity/line_content_entity.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "framework/global_providers.h"
#include "new/base/article_audio_key.h"
#include "new/base/article_reading_store.h"
#include "page/exam/normal_exam/article_reading/article_sentence_scroller.h"

class ArticleReadingTestProvider;
class ArticleVideoDraggablePanelWidget;
class ArticleVideoPlayer;
class MiniController;
class QScrollArea;
class QWidget;
class RandomSource;
struct NormalExamServices;
struct TestChar;

// The process-wide notifier of the study of one course content: its records, display settings,
// loading, the hand-off to the test and the sentence sync with the article audio. Every change
// by `copyWith` tells the listeners; the writes said to be in place do not.
class ArticleReadingProvider : public ArticleReadingStore {
public:
    // `testProvider`, when none, is the process's article test notifier.
    explicit ArticleReadingProvider(const NormalExamServices& services,
                                    ArticleReadingModel initial = {},
                                    ArticleReadingTestProvider* testProvider = nullptr);
    ~ArticleReadingProvider() override;

    // The page's article audio player; none while no page shows one, and every audio step is
    // then skipped.
    std::optional<ArticleAudioState> getAudioKey() const;
    void pauseAudio();

    // Resets the content in place: paragraphs, audio, text, position, the teacher's video and the
    // article test. The settings, teachers, timestamps and indexes stay.
    void clear();

    // --- display settings and preferences
    void toggleShowPyArticle(bool value);
    void toggleShowPyWordWord(bool value);
    void toggleShowSub(bool value) override;
    void toggleShowModulation(bool value) override;
    void toggleShowAccent(bool value) override;
    void toggleShowWrong(bool value) override;
    void toggleLoopSingleArticle(bool value) override;
    void toggleLoopSingleWordWord(bool value) override;
    void setSettingStatus(bool value) override;
    void setAudioSpeed(double speed) override;
    void setWordsSpeed(double speed) override;
    void toggleEndMark(bool show) override;
    void resetSettingsArticle() override;
    void resetSettingsWordWord() override;
    void setCurrentStudyMode(ArticleStudyMode mode);
    // Every setting from the preferences; the follow reading starts again.
    void initArticleSettings();
    // The paragraphs cut at the 400-character mark when `cut` (and there are any), else the list
    // itself.
    std::shared_ptr<ArticleParagraphs> getArticleParagraph(
        bool cut, const std::shared_ptr<ArticleParagraphs>& paragraphs) const;
    // Limits the desktop article player's playable length, or with none gives it back whole; a
    // compact player keeps its length.
    void resetDuration(std::optional<std::chrono::milliseconds> limit);

    // --- loading and the test hand-off
    // Sets, in place, what the next load and test refer to.
    void initData(int64_t chapterIndex, int64_t sectionIndex, std::optional<int64_t> textType,
                  std::optional<int64_t> taskChapterIndex = std::nullopt,
                  std::optional<int64_t> taskId = std::nullopt);
    void initArticleState();
    // Loads the content's text, audio address and (for a short article) teacher: its inline text,
    // or one fetch from under `fileUrlPath2` (the stored prefix when none). Completes with the
    // content or `loadError` in the state; a load overtaken by a newer one leaves nothing.
    QCoro::Task<void> loadContent(NormalExamCourseContentEntity content,
                                  std::optional<QString> fileUrlPath2 = std::nullopt,
                                  bool isVideo = false, bool sortByTextLength = false);
    // Prepares the reference text and the paragraphs and opens the desktop test page.
    QCoro::Task<void> goTest(int64_t textType, QString learnType = QString(),
                             std::optional<int64_t> taskId = std::nullopt);
    // Switch a short article between its text page and its video page.
    void toVideoReadingPage(int64_t chapterIndex, const NormalExamCourseContentEntity& content,
                            const QString& fileUrlPath2, int64_t sectionIndex, int64_t textType);
    void toTextReadingPage(int64_t chapterIndex, const NormalExamCourseContentEntity& content,
                           const QString& fileUrlPath2, int64_t sectionIndex, int64_t textType);
    // Loads another content of the course, the position back at its start.
    QCoro::Task<void> changeContent(NormalExamCourseContentEntity content, int64_t sectionIndex,
                                    bool isVideo = false);

    // --- sentence lookup and audio sync
    // The whole-content sentence index at a playback position; none before the first.
    std::optional<int64_t> getSentenceIndexByTime(std::chrono::milliseconds position) const;
    // Throws std::out_of_range "Sentence index out of range" past the last sentence.
    ArticleSentenceModel getParagraphAndSentenceIndex(int64_t index) const;
    int64_t getSentenceIndexInArticle(int64_t paragraphIndex, int64_t sentenceIndex) const;
    // The article audio reached `position`.
    void changedWithTime(std::chrono::milliseconds position) override;
    // A tap on a sentence: the highlight moves there and the audio follows.
    void changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time) override;
    void autoScrollSentence();
    // The article audio ended without a loop: on to the next content of the course.
    QCoro::Task<void> nextChapter() override;

    // The reading list the position scrolls, and its paragraph views in order; a view that is a
    // SentenceKeyView is scrolled to by its sentences.
    void setScrollController(QScrollArea* list);
    QList<QPointer<QWidget>>& articleDarkWidgetKeyList() { return scroller_.paragraphViews(); }
    void clearArticleDarkWidgetKeyList() { scroller_.paragraphViews().clear(); }

    // --- video follow reading: playback, loops and the panel
    // (article_reading_provider_video.cpp)
    // The video page's teacher's video player and sentence panel hold these keys while they are
    // mounted; null lets go. Every video step is skipped without a player or its controller,
    // and the panel moves only in the state without a panel.
    void setVideoKey(ArticleVideoPlayer* player) override;
    void setPanelKey(ArticleVideoDraggablePanelWidget* panel);
    ArticleVideoPlayer* videoKey() const override;
    ArticleVideoDraggablePanelWidget* panelKey() const;
    QScrollArea* scrollController() const;
    // The controller of the mounted video player; null without one.
    MiniController* videoPlayerController() const;
    // A reading page goes: the controls' timer stops and the keys its views hold (player, panel,
    // list and paragraph keys) are forgotten. A page replacing another is built before the old
    // one goes, so the keys of the new page stay.
    void disposeGlobKey(const QWidget* page);

    // The video's position tick, about every 50 ms: loop and follow checks, then the sentence.
    QCoro::Task<void> changedWithTime2Video(std::chrono::milliseconds position) override;
    // A tap on a sentence of the article shown over the video.
    void changedWithTap2Video(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time) override;
    void toggleLoopSingleSentence();
    // The loop window of the looped or followed sentence; a zero end means there is none.
    std::chrono::milliseconds loopStartTime() const { return loopStartTime_; }
    std::chrono::milliseconds loopEndTime() const { return loopEndTime_; }
    // Each asks the controller after the next frame; they return at once.
    void pauseVideo();
    bool isPlaying() const;
    // The controls' play button and a tap on the video area.
    void toggleVideoPlay();
    void toggleControls();
    void setVideoSpeed(double speed) override;
    // Published on the next turn of the event loop.
    void setVideoInitialized(bool value) override;
    // Publishes once, after the next frame.
    void setVideoCompleted();
    void rePlayVideo();
    // A drag of the panel ended at `position`.
    void setPanelPosition(PanelPosition position);
    // The full-text button: the panel rises to the top and the video pauses.
    void readMore2PanelTop();
    void toggleShowFollowButton(bool value);
    void toggleShowPyArticle2Video();
    void setSentenceHeight(double height);
    // The next content of the course in video mode; "已经是最后一篇了" after the last one.
    QCoro::Task<void> nextChapter2Video();
    int64_t getChapterContentsLength() const;
    bool isShowEndMark() const { return state().isShowEndMark; }
    std::chrono::milliseconds word400Timestamp() const { return state().word400Timestamp; }

    // --- follow reading: recording, scoring and feedback (article_reading_provider_follow.cpp)
    // Starts the teacher's demo of the current sentence once the microphone may be used.
    void setPlayReadingState();
    bool checkRecordPermission();
    // The learner's turn: the video holds and the recording of the current line starts.
    void setFollowReadingState();
    // The recording time limit of the current line.
    std::chrono::seconds testDuration();
    // Ends the recording and scores it; true when the line was scored. Otherwise the cycle
    // goes back to the follow button, from which the learner tries the sentence again.
    QCoro::Task<bool> stopRecord();
    void setTestVoiceOnlineUrl(QString url);
    void setFollowDoneState();
    // A short phrase on a sentence score.
    QString generateFeedback(int score) const;
    // The teacher's demo after an evaluation: starts it, or stops it while it plays.
    void playStandard();
    void cancelPlayingStandard();
    void setPlayingStandard(bool value);
    bool isFollowReadingStateDone() const;
    void readingNextSentence();
    bool isLastSentence() const;
    void close2PanelBottom();
    void exitFollowReading();
    // The chance behind the feedback phrases; null gives the machine's generator back.
    void setFeedbackRandom(const RandomSource* random);

private:
    class FollowReadingSteps;

    // Every copy passes here; see followReadingStateChanged.
    void publish(const ArticleReadingModelChanges& changes);
    void publishFlag(std::optional<bool> ArticleReadingModelChanges::*field, bool value);
    // The speed in the state and on the article player.
    void applySpeed(std::optional<double> ArticleReadingModelChanges::*field, double speed);
    void toggleStored(std::optional<bool> ArticleReadingModelChanges::*field, QLatin1String key,
                      bool value);
    // The follow-reading cycle starts again with the settings a load publishes.
    void initFollowReadingState(ArticleReadingModelChanges& changes);
    // The content after the current one in `chapters` (read before the load starts), loaded;
    // without one `noneLeft` is told.
    QCoro::Task<void> loadNextContent(const std::vector<NormalExamCourseChapterEntity>& chapters,
                                      bool wrapAround, QString noneLeft, bool isVideo);
    ArticleReadingTestProvider& testProvider();
    QCoro::Task<void> seekThenScroll(ArticleAudioState audio, std::chrono::milliseconds position);
    // Makes the sentence playing at `position` current and scrolls to it; `withPlace` publishes
    // its paragraph and sentence indexes too. An error is logged after `errorPrefix`.
    void followSentenceAt(std::chrono::milliseconds position, bool withPlace,
                          const QString& errorPrefix);

    const NormalExamServices& services_;
    ArticleReadingTestProvider* testProvider_;
    // Ends the waits of this provider when it goes.
    std::unique_ptr<QObject> lifetime_ = std::make_unique<QObject>();
    uint64_t loadGeneration_ = 0;
    ArticleSentenceScroller scroller_;
    // --- video follow reading
    // Whether the tick is taken by the panel, the recording, or the loop window's end.
    bool checkLoopSingleSentence(std::chrono::milliseconds position);
    void setLoopTime(int64_t sentenceIndex);
    void resetLoopTime();
    void playVideo();
    void seekVideoPositionTo(std::chrono::milliseconds position);
    void movePanelView(PanelPosition position);
    // The panel view moves and the state tells of it.
    void movePanelTo(PanelPosition position);
    // The current sentence's demo plays from its window's start.
    void playDemo();
    void startHideControlsTimer();
    void hideControls();
    bool checkIsPlayingStandard();
    int calTestDuration();
    // --- follow reading
    // followReading begins with the recording of the current line, whoever switched to it;
    // leaving it by any way but an evaluation drops a recording still running.
    void followReadingStateChanged(FollowReadingState before, FollowReadingState after);
    void startRecord();
    QCoro::Task<void> dropRecording();
    // The line being followed; null when the indexes point at none.
    LineContentEntity* currentLine();
    // Colours the current line's marks by `chars` and stores the item's score.
    void scoreCurrentLine(std::vector<TestChar> chars);
    void setWordList(std::shared_ptr<ArticleParagraphs> paragraphs);
    // The state the learner retries a sentence from after a failed evaluation.
    void offerFollowReadingAgain();
    // The learner's own recording: the engine's web address, else the file recorded into.
    QString testVoiceAddress();

    QPointer<ArticleVideoPlayer> videoKey_;
    QPointer<ArticleVideoDraggablePanelWidget> panelKey_;
    std::chrono::milliseconds loopStartTime_{0};
    std::chrono::milliseconds loopEndTime_{0};
    // The pending hide of the controls; dropping it cancels the timer.
    std::unique_ptr<QObject> hideControlsTimer_;
    // The end of the video is published after the next frame unless a replay or a load comes
    // first.
    bool completionPending_ = false;
    // Raised by every start of followReading: a stop that outlived its recording's cycle
    // scores nothing.
    uint64_t followReadingRun_ = 0;
    bool recordStopping_ = false;
    const RandomSource* feedbackRandom_;
};

extern const Provider<ArticleReadingProvider> articleReadingProvider;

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

#include "common/provider/article_audio_key.h"
#include "common/provider/article_sentence_model.h"
#include "common/provider/article_sentence_scroller.h"
#include "entity/line_content_entity.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "utils/article_paragraphs.h"
#include "widget/text/font_style.h"

class ArticleReadingTestProvider;
class ArticleVideoDraggablePanelWidget;
class ArticleVideoPlayer;
class MiniController;
class QScrollArea;
class QWidget;
class RandomSource;
struct TestChar;

// How a passage is studied: the values of the preference "articleReadingStudyModeIndex".
enum class ArticleStudyMode { textMode, videoMode };

// Where the sentence panel stands over the video.
enum class PanelPosition { top, middle, bottom };

// The share of the screen height the panel covers at `position`, measured up from the bottom
// edge: 0.85, 0.6 and 0.55.
double panelHeightFraction(PanelPosition position);
// "PanelPosition.middle"
QString toString(PanelPosition position);

// The follow-reading cycle of one sentence on the video page.
enum class FollowReadingState { none, playReading, followReading, followDone };

// "FollowReadingState.playReading"
QString toString(FollowReadingState state);

// Start times of the sentences of a content, in reading order.
using SentenceTimestamps = std::vector<std::chrono::milliseconds>;

// The study of one course content (a character list, a word list or a short article), read as
// text with its audio or followed over a teacher's video. Consecutive copies share the sentence
// position and the paragraph lists, which some operations change in place.
struct ArticleReadingModel {
    bool isLoading = false;
    bool loadError = false;
    // 0 characters, 1 words, 2 a short article.
    int64_t textType = 0;
    // Address prefix of the content files, kept from the last load that gave one.
    QString fileUrlPath2;
    // The content text as loaded, with all its marks.
    QString rawString;
    QString mp3;
    // The reference text the test starts from.
    QString testString;
    std::shared_ptr<ArticleSentenceModel> articleSentenceModel =
        std::make_shared<ArticleSentenceModel>();
    // A setting sheet is open.
    bool isExpandedSetting = false;
    // Shown, possibly cut at the 400-character mark.
    std::shared_ptr<ArticleParagraphs> paragraph = std::make_shared<ArticleParagraphs>();
    // All parsed paragraphs of the content.
    std::shared_ptr<ArticleParagraphs> originalParagraphs = std::make_shared<ArticleParagraphs>();
    // Of the content in the course's chapter list, and within its chapter.
    int64_t chapterIndex = 0;
    int64_t sectionIndex = 0;
    // The current sentence counted over the whole content: an index into `timeStamps`.
    int64_t sentenceIndexInArticle = 0;
    bool isShowModulation = false;
    bool isShowAccent = false;
    bool isShowSub = false;
    bool isShowWrong = false;
    // The learner's choice to see only the first 400 characters of a short article.
    bool isShowEndMark = false;
    // The remote switch that offers that choice.
    bool isShow400Switch = true;
    // The short article is cut at its 400-character mark now.
    bool is400More = false;
    SentenceTimestamps timeStamps;
    std::optional<NormalExamCourseContentEntity> currentContent;
    bool isShowPyArticle = true;
    FontStyleType fontStyleTypeArticle = FontStyleType::normal;
    bool loopSingleArticle = false;
    // Read from the preferences.
    ArticleStudyMode studyMode = ArticleStudyMode::textMode;
    // Of the page now showing the content.
    ArticleStudyMode currentStudyMode = ArticleStudyMode::textMode;
    bool isShowPyWordWord = true;
    FontStyleType fontStyleTypeWordWord = FontStyleType::normal;
    bool loopSingleWordWord = false;
    double speedValueWithWords = 1.0;
    bool isShowFollowButton = true;
    // The learner's last follow-reading recording.
    QString testVoiceOnlineUrl;
    PanelPosition panelPosition = PanelPosition::middle;
    FollowReadingState followReadingState = FollowReadingState::none;
    bool isVideoInitialized = false;
    bool showVideoController = false;
    bool loopSingleSentence = false;
    double sentenceHeight = 0.0;
    bool isPlayingStandard = false;
    // The current sentence, kept for the video page.
    int64_t paragraphIndex = 0;
    int64_t sentenceIndex = 0;
    // The selected teacher's video.
    QString videoUrl;
    // Where the 400-character mark lies in the content audio.
    std::chrono::milliseconds word400Timestamp{0};
    bool videoCompleted = false;
    // For articles and the video; 0 until a load has read the preference.
    double speedValue = 0.0;
    // Offered for the short article: audio teachers, or video teachers in video mode.
    std::vector<NormalExamCourseTeacherEntity> teacherList;
    std::optional<NormalExamCourseTeacherEntity> currentTeacher;
    // The supervised-study task item the content was opened for, and the content index it
    // refers to.
    std::optional<int64_t> taskId;
    std::optional<int64_t> taskChapterIndex;

    // Of the current content; empty without one.
    QString currentContentName() const {
        return currentContent ? currentContent->contentName.value_or(QString()) : QString();
    }
    QString currentCourseId() const {
        return currentContent ? currentContent->courseId.value_or(QString()) : QString();
    }

    // Whether the audio of a text of `textType` (1 a word list, 2 a short passage) starts again
    // at its end instead of moving on.
    bool loopsText(int textType) const {
        return (textType == 1 && loopSingleWordWord) || (textType == 2 && loopSingleArticle);
    }
};

// The fields a copy may change. An absent value keeps the old one, so a copy never clears a
// field; `textType`, `fileUrlPath2`, `chapterIndex`, `isShow400Switch`, `currentStudyMode`,
// `videoUrl`, `word400Timestamp`, `taskId` and `taskChapterIndex` are always kept.
struct ArticleReadingModelChanges {
    std::shared_ptr<ArticleSentenceModel> articleSentenceModel;
    std::optional<NormalExamCourseContentEntity> currentContent;
    std::optional<NormalExamCourseTeacherEntity> currentTeacher;
    std::optional<FollowReadingState> followReadingState;
    std::optional<FontStyleType> fontStyleTypeArticle;
    std::optional<FontStyleType> fontStyleTypeWordWord;
    std::optional<bool> is400More;
    std::optional<bool> isExpandedSetting;
    std::optional<bool> isLoading;
    std::optional<bool> isPlayingStandard;
    std::optional<bool> isShowAccent;
    std::optional<bool> isShowEndMark;
    std::optional<bool> isShowFollowButton;
    std::optional<bool> isShowModulation;
    std::optional<bool> isShowPyArticle;
    std::optional<bool> isShowPyWordWord;
    std::optional<bool> isShowSub;
    std::optional<bool> isShowWrong;
    std::optional<bool> isVideoInitialized;
    std::optional<bool> loadError;
    std::optional<bool> loopSingleArticle;
    std::optional<bool> loopSingleSentence;
    std::optional<bool> loopSingleWordWord;
    std::optional<QString> mp3;
    std::shared_ptr<ArticleParagraphs> originalParagraphs;
    std::optional<PanelPosition> panelPosition;
    std::shared_ptr<ArticleParagraphs> paragraph;
    std::optional<int64_t> paragraphIndex;
    std::optional<QString> rawString;
    std::optional<int64_t> sectionIndex;
    std::optional<double> sentenceHeight;
    std::optional<int64_t> sentenceIndex;
    std::optional<int64_t> sentenceIndexInArticle;
    std::optional<bool> showVideoController;
    std::optional<double> speedValue;
    std::optional<double> speedValueWithWords;
    std::optional<ArticleStudyMode> studyMode;
    std::optional<std::vector<NormalExamCourseTeacherEntity>> teacherList;
    std::optional<QString> testString;
    std::optional<QString> testVoiceOnlineUrl;
    std::optional<SentenceTimestamps> timeStamps;
    std::optional<bool> videoCompleted;
};

ArticleReadingModel copyWith(const ArticleReadingModel& model,
                             const ArticleReadingModelChanges& changes);

// The process-wide notifier of the study of one course content: its records, display settings,
// loading, the hand-off to the test and the sentence sync with the article audio. Every change
// by `copyWith` tells the listeners; the writes said to be in place do not.
class ArticleReadingProvider : public StateNotifier<ArticleReadingModel> {
public:
    // `testProvider`, when none, is the process's article test notifier.
    explicit ArticleReadingProvider(ArticleReadingModel initial = {},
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
    void toggleShowSub(bool value);
    void toggleShowModulation(bool value);
    void toggleShowAccent(bool value);
    void toggleShowWrong(bool value);
    void toggleLoopSingleArticle(bool value);
    void toggleLoopSingleWordWord(bool value);
    void setSettingStatus(bool value);
    void setAudioSpeed(double speed);
    void setWordsSpeed(double speed);
    void toggleEndMark(bool show);
    void resetSettingsArticle();
    void resetSettingsWordWord();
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
    virtual void changedWithTime(std::chrono::milliseconds position);
    // A tap on a sentence: the highlight moves there and the audio follows.
    virtual void changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time);
    void autoScrollSentence();
    // The article audio ended without a loop: on to the next content of the course.
    virtual QCoro::Task<void> nextChapter();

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
    void setVideoKey(ArticleVideoPlayer* player);
    void setPanelKey(ArticleVideoDraggablePanelWidget* panel);
    ArticleVideoPlayer* videoKey() const;
    ArticleVideoDraggablePanelWidget* panelKey() const;
    QScrollArea* scrollController() const;
    // The controller of the mounted video player; null without one.
    MiniController* videoPlayerController() const;
    // A reading page goes: the controls' timer stops and the keys its views hold (player, panel,
    // list and paragraph keys) are forgotten. A page replacing another is built before the old
    // one goes, so the keys of the new page stay.
    void disposeGlobKey(const QWidget* page);

    // The video's position tick, about every 50 ms: loop and follow checks, then the sentence.
    QCoro::Task<void> changedWithTime2Video(std::chrono::milliseconds position);
    // A tap on a sentence of the article shown over the video.
    void changedWithTap2Video(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time);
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
    void setVideoSpeed(double speed);
    // Published on the next turn of the event loop.
    void setVideoInitialized(bool value);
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
    // Ends the recording and reads the engine's characters; none for an empty result.
    QCoro::Task<std::vector<TestChar>> stopRecording();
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

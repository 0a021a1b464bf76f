#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QLatin1String>
#include <QString>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/line_content_entity.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "utils/article_paragraphs.h"

// How a passage is studied: the values of the preference "articleReadingStudyModeIndex".
enum class ArticleStudyMode { textMode, videoMode };

// The sentence the reader is at.
struct ArticleSentenceModel {
    int64_t paragraphIndex = 0;
    int64_t sentenceIndex = 0;

    bool operator==(const ArticleSentenceModel&) const = default;
};

// The passage-reading pages' state, as far as the catalogues and the text views read it: the
// lesson, the current sentence and the display switches of the reading marks.
struct ArticleReadingModel {
    std::optional<NormalExamCourseContentEntity> currentContent;
    int64_t contentIndex = 0;
    bool isVideo = false;
    // The two reading positions a lesson change starts again from.
    int64_t readingPosition = 0;
    int64_t scrollPosition = 0;
    ArticleSentenceModel sentence;
    bool isShowModulation = false;
    bool isShowWrong = false;
    bool isShowSub = false;
    bool isShowAccent = false;
    bool isShowEndMark = false;
    bool loopSingleArticle = false;
    bool loopSingleWordWord = false;
    bool isVideoInitialized = false;
    // The passage speed; 0 until a speed has been applied.
    double speedValue = 0;
    double speedValueWithWords = 1;
    // Whether the 400-character limit may be switched; set from the remote parameters when a
    // lesson opens.
    bool isShow400Switch = true;
    // A reading-settings panel is open.
    bool isExpandedSetting = false;

    // What the next load and test refer to (`initData`).
    int64_t chapterIndex = 0;
    int64_t sectionIndex = 0;
    // 0 characters, 1 words, 2 a passage, 3 a topic.
    int64_t textType = 0;
    std::optional<int64_t> taskId;
    // The content index of the task's own content; a test of another runs without the task.
    std::optional<int64_t> taskChapterIndex;

    // The loaded content's text (`loadContent`).
    QString fileUrlPath2;
    bool isLoading = false;
    bool loadError = false;
    QString rawString;
    // The reference text the test starts from.
    QString testString;
    QString mp3;
    ArticleParagraphs paragraph;

    // Whether the audio of a text of `textType` (1 a word list, 2 a short passage) starts again
    // at its end instead of moving on.
    bool loopsText(int textType) const {
        return (textType == 1 && loopSingleWordWord) || (textType == 2 && loopSingleArticle);
    }
};

// The article-reading notifier the catalogues and the text views follow and move. The reading
// pages add the audio and video seeking and the scrolling on top of the position change kept
// here, and install what `goTest` starts.
class ArticleReadingProvider : public StateNotifier<ArticleReadingModel> {
public:
    ArticleReadingProvider() : StateNotifier(ArticleReadingModel{}) {}
    using StateNotifier::StateNotifier;

    // Switches the page to the lesson at `index` for the text or the video page.
    void changeContent(const NormalExamCourseContentEntity& content, int64_t index,
                       bool isVideo = false);
    // Starts the page's test through the starter its page installs; nothing without one.
    void goTest();
    void setTestStarter(std::function<void()> starter) { testStarter_ = std::move(starter); }

    // Sets, without telling the listeners, what the next load and test refer to.
    void initData(int64_t chapterIndex, int64_t sectionIndex, std::optional<int64_t> textType,
                  std::optional<int64_t> taskChapterIndex = std::nullopt,
                  std::optional<int64_t> taskId = std::nullopt);
    // Fetches the content's text from under `fileUrlPath2` (the stored prefix when none) and
    // parses it; completes with the content or `loadError` in the state.
    QCoro::Task<void> loadContent(NormalExamCourseContentEntity content,
                                  std::optional<QString> fileUrlPath2 = std::nullopt);
    // Opens the desktop reading test over the loaded text. The task id goes with it only when
    // the loaded content is the task's.
    void goTest(int64_t textType, std::optional<int64_t> taskId = std::nullopt);

    // Moves the reading position to a tapped sentence.
    virtual void changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time);
    // The same move in video follow-reading.
    virtual void changedWithTap2Video(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time);

    // The article audio reached `positionMs`; the reading page moves the sentence.
    virtual void changedWithTime(int64_t positionMs) { lastAudioPositionMs_ = positionMs; }
    std::optional<int64_t> lastAudioPositionMs() const { return lastAudioPositionMs_; }
    // Moves on to the next section; the reading page with its chapter list does the move.
    virtual void nextChapter();
    // The teacher's video reached `positionMs`; the video reading page moves the sentence.
    virtual void changedWithTime2Video(int64_t positionMs) { lastVideoPositionMs_ = positionMs; }
    std::optional<int64_t> lastVideoPositionMs() const { return lastVideoPositionMs_; }
    void setVideoInitialized(bool value);

    // The reading-settings panels: each change is applied and stored at once.
    void setSettingStatus(bool value);
    void setAudioSpeed(double speed);
    void setVideoSpeed(double speed);
    void setWordsSpeed(double speed);
    void toggleLoopSingleArticle(bool value);
    void toggleLoopSingleWordWord(bool value);
    void toggleShowSub(bool value);
    void toggleShowModulation(bool value);
    void toggleShowAccent(bool value);
    void toggleShowWrong(bool value);
    void toggleEndMark(bool value);
    void resetSettingsArticle();
    void resetSettingsWordWord();
    // The page's attached audio player and video controller take the speeds applied here.
    void setAudioSpeedTarget(std::function<void(double)> target) {
        audioSpeedTarget_ = std::move(target);
    }
    void setVideoSpeedTarget(std::function<void(double)> target) {
        videoSpeedTarget_ = std::move(target);
    }

protected:
    void moveTo(int64_t paragraphIndex, int64_t sentenceIndex);

private:
    void toggleStored(bool ArticleReadingModel::*flag, QLatin1String key, bool value);

    std::function<void()> testStarter_;
    std::optional<int64_t> lastAudioPositionMs_;
    std::function<void(double)> audioSpeedTarget_;
    std::function<void(double)> videoSpeedTarget_;
    std::optional<int64_t> lastVideoPositionMs_;
};

extern const Provider<ArticleReadingProvider> articleReadingProvider;

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "entity/line_content_entity.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "new/base/article_sentence_model.h"
#include "utils/article_paragraphs.h"
#include "widget/text/font_style.h"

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

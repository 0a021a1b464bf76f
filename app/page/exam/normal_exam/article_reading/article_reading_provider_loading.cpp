/*
 * Turns a content into paragraphs, timestamps, a test string and media addresses, and publishes
 * them together in one change. Going on in the course is a chain: loadNextContent finds the place,
 * changeContent resets the position and loadContent does the work. Loads may overlap, so each
 * takes a number from loadGeneration_, and one that finds a newer number after a wait ends without
 * writing to the state. goTest works on the paragraphs and the test string that the last load left
 * in the state.
 */
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include <QDateTime>
#include <QRegularExpression>

#include "entity/dye_word_pin.h"
#include "entity/online_param_model.h"
#include "framework/global_providers.h"
#include "framework/machine_test_delay.h"
#include "framework/vodu_vodez.h"
#include "lib_webview/web_engine_controller.h"
#include "new/base/page_builders/article_reading_page_builder.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "page/exam/normal_exam/article_reading/article_reading_log_text.h"
#include "page/exam/normal_exam/article_reading/course_content_place.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "service/online_args/online_param_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/essay_utils.h"
#include "utils/permission_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/stack_trace.h"
#include "utils/string_utils.h"
#include "utils/toast_utils.h"

// Loading a content's text, audio and teachers, moving to the next one, and handing the
// reading over to its test.

namespace {

using std::chrono::milliseconds;

constexpr int64_t kWordsTextType = 1;
constexpr int64_t kPassageTextType = 2;
constexpr milliseconds kLoadSettle{50};
constexpr milliseconds kTestSettle{10};

// A short article's text page and video page replace each other at the same place of the
// course; `Args` picks the page. Nothing happens without a current content, with a negative
// index, or for anything but a short article.
template <class Args>
void replaceWithArticleReadingPage(bool hasContent, ArticleReadingPageArgs place,
                                   const QString& pageName) {
    if (!hasContent || place.chapterIndex < 0 || place.sectionIndex < 0 ||
        place.textType != kPassageTextType) {
        return;
    }
    ones().replace(RegisteredPageBuilder<Args>::pageOf(Args{std::move(place)}, pageName));
}

// Line breaks and tabs go as well as spaces, so the text becomes one unbroken run.
QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

QString nowText() {
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}
// Server addresses are used only when they are http(s); anything else is no address.
QString httpAddressOrNone(const QString& address) {
    return isHttpWebAddress(address) ? address : QString();
}

// Keeps the order in which the stamps are found, since a stamp's index serves as the whole-content
// sentence index elsewhere in this class.
SentenceTimestamps timestampsOf(const QString& rawText) {
    SentenceTimestamps stamps;
    for (const int64_t ms : essay_utils::getTimestampFromRawString(rawText)) {
        stamps.emplace_back(ms);
    }
    return stamps;
}

bool hasNoPunctuation(const DyeWordPin& mark) {
    return !PhonemeUtils::containsPunctuations(mark.word.value_or(QString()));
}

// Every word of a character or word list on a line of its own, shortest first.
ArticleParagraphs sortParagraphsByTextLength(const ArticleParagraphs& paragraphs) {
    DyeWordPinList marks;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            for (const auto& mark : line.wordList) {
                if (hasNoPunctuation(*mark)) {
                    // The marks are copied because their indexes are rewritten below, and the list
                    // passed in has to keep its own.
                    marks.push_back(std::make_shared<DyeWordPin>(mark->deepCopy()));
                }
            }
        }
    }
    // With nothing but punctuation the paragraphs come back as they were, rather than as one empty
    // paragraph.
    if (marks.empty()) {
        return paragraphs;
    }
    // Words of equal length are ordered by their text, so the outcome does not depend on where
    // they stood: "bb", "a", "ab" becomes "a", "ab", "bb".
    std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) {
        const QString left = a->word.value_or(QString());
        const QString right = b->word.value_or(QString());
        return left.size() != right.size() ? left.size() < right.size() : left < right;
    });
    ArticleParagraph sorted;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // Each word becomes a sentence of its own in paragraph 0, and the mark and its line carry
        // the same numbers: the third word has sentenceIndex 2 and lineIndex 2.
        marks[i]->paragraphIndex = 0;
        marks[i]->sentenceIndex = static_cast<int64_t>(i);
        LineContentEntity line = LineContentEntity::wordPins({marks[i]});
        line.lineIndex = static_cast<int64_t>(i);
        line.paragraphIndex = 0;
        sorted.push_back(std::move(line));
    }
    return {std::move(sorted)};
}

// Reads the marks in the order of the paragraphs, so for a sorted list the test string follows the
// sorted order and not that of the raw text. The marks are shared, not copied, as they are merely
// collected here.
QString testStringFromParagraphs(const ArticleParagraphs& paragraphs) {
    DyeWordPinList marks;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            for (const auto& mark : line.wordList) {
                if (hasNoPunctuation(*mark)) {
                    marks.push_back(mark);
                }
            }
        }
    }
    return StringUtils::processSubtitleByDwpList(marks);
}

// The marks a test scores: those with a word; in a word list's first paragraph a word once. A
// passage is cut at its 400-character mark.
ArticleParagraphs testParagraphs(const ArticleParagraphs& shown, int64_t textType) {
    ArticleParagraphs paragraphs;
    if (textType == kPassageTextType) {
        paragraphs = AiPaperUtils::copyParagraphsWith400MoreWords(shown);
    } else {
        for (const ArticleParagraph& paragraph : shown) {
            ArticleParagraph copied;
            for (const LineContentEntity& line : paragraph) {
                // Lines are copied so that the filtering below takes nothing away from the article
                // on the reading page.
                copied.push_back(line.deepCopy());
            }
            paragraphs.push_back(std::move(copied));
        }
    }
    for (std::size_t at = 0; at < paragraphs.size(); ++at) {
        std::set<QString> seen;
        // In a word list's first paragraph the words 你好, 再见, 你好 are reduced to 你好, 再见. Later
        // paragraphs and the other text types keep their repeats.
        const bool once = textType == kWordsTextType && at == 0;
        for (LineContentEntity& line : paragraphs[at]) {
            DyeWordPinList kept;
            for (const auto& mark : line.wordList) {
                if (!mark->word) {
                    continue;
                }
                if (once && !seen.insert(*mark->word).second) {
                    continue;
                }
                kept.push_back(mark);
            }
            // A line that loses all its marks stays in place as an empty line, so the lines after
            // it keep their indexes.
            line.wordList = std::move(kept);
        }
    }
    return paragraphs;
}

QString numbersText(const std::vector<int64_t>& numbers) {
    QStringList texts;
    for (const int64_t number : numbers) {
        texts << QString::number(number);
    }
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

}  // namespace

void ArticleReadingProvider::initData(int64_t chapterIndex, int64_t sectionIndex,
                                      std::optional<int64_t> textType,
                                      std::optional<int64_t> taskChapterIndex,
                                      std::optional<int64_t> taskId) {
    ArticleReadingModel& current = mutableState();
    current.chapterIndex = chapterIndex;
    current.sectionIndex = sectionIndex;
    // A missing type becomes 0, which is neither the word list nor the passage type, so the steps
    // meant for those two are passed over.
    current.textType = textType.value_or(0);
    // Both task values are overwritten even when none is given, so an earlier task does not cling
    // to a content opened without one.
    current.taskId = taskId;
    current.taskChapterIndex = taskChapterIndex;
    current.isShow400Switch =
        globalProvider().read(onlineParamProvider).switch_400_word == QStringLiteral("on");
    clog(QStringLiteral("initData isShow400Switch ") +
         article_reading_log::boolText(current.isShow400Switch));
}

void ArticleReadingProvider::initArticleState() {
    clear();
    initArticleSettings();
}

QCoro::Task<void> ArticleReadingProvider::loadContent(NormalExamCourseContentEntity content,
                                                      std::optional<QString> fileUrlPath2,
                                                      bool isVideo, bool sortByTextLength) {
    // A newer load takes over: this one then leaves the state alone.
    const QPointer<QObject> alive(lifetime_.get());
    // Taking a number is what overtakes the loads still waiting: if load 4 is in its fetch and
    // this one becomes 5, load 4 sees the difference when it resumes and ends.
    const uint64_t generation = ++loadGeneration_;
    clog(QStringLiteral("[loadContent] START ") + nowText());
    {
        ArticleReadingModelChanges loading;
        loading.isLoading = true;
        loading.loadError = false;
        publish(loading);
    }
    // The old content is cleared before the new one is known, so a failed load leaves an empty
    // article and not the previous one.
    initArticleState();
    if (fileUrlPath2) {
        // The prefix stays in the state and clear() does not touch it, which is why changeContent
        // can load without passing one.
        mutableState().fileUrlPath2 = *fileUrlPath2;
    }
    const QString prefix = state().fileUrlPath2;
    // Kept by value for the whole load, because initData may write another type into the state
    // while the fetch is waiting.
    const int64_t textType = state().textType;
    // These two addresses are the defaults; for a passage the chosen teacher's own may replace
    // them further down.
    QString textUrl = AiPaperUtils::getArticleUrl(content, prefix, ArticleUrlType::txt);
    QString audioUrl = AiPaperUtils::getArticleUrl(content, prefix, ArticleUrlType::mp3);

    // Inline text needs no fetch, so there is no wait on this path and no check for a newer load.
    // The isVideo and sortByTextLength arguments play no part in it, and the teacher list is
    // published empty.
    if (!content.contentText.isEmpty()) {
        ArticleReadingModelChanges loaded;
        try {
            const QString& text = content.contentText;
            auto paragraphs = std::make_shared<ArticleParagraphs>(
                AiPaperUtils::getArticleParagraphsByLineBreak(text));
            loaded.rawString = text;
            loaded.testString = withoutBlanks(StringUtils::processSubtitle(text));
            loaded.mp3 = httpAddressOrNone(content.audioUrl);
            loaded.originalParagraphs = paragraphs;
            loaded.paragraph = paragraphs;
            loaded.timeStamps = timestampsOf(text);
            loaded.currentContent = content;
            loaded.videoCompleted = false;
            loaded.teacherList = std::vector<NormalExamCourseTeacherEntity>{};
        } catch (const std::exception& error) {
            clog(QStringLiteral("[loadContent] ERROR: ") + QString::fromUtf8(error.what()));
            // Fields filled in before the exception are thrown away, so the error goes out without
            // half a content beside it.
            loaded = {};
            loaded.loadError = true;
        }
        loaded.isLoading = false;
        publish(loaded);
        clog(QStringLiteral("[loadContent] END ") + nowText());
        co_return;
    }

    std::optional<NormalExamCourseTeacherEntity> teacher;
    std::vector<NormalExamCourseTeacherEntity> teachers;
    if (textType == kPassageTextType) {
        // Stands in for a missing teacher list and has to outlive the two references below, which
        // may be bound to it.
        const std::vector<NormalExamCourseTeacherEntity> none;
        const auto& videoTeachers = content.teachers ? *content.teachers : none;
        const auto& audioTeachers = content.audioTeachers ? *content.audioTeachers : none;
        clog(QStringLiteral("[loadContent] 短文 teacherList ") +
             QString::number(state().teacherList.size()));
        clog(QStringLiteral("[loadContent] start found selected teacher , audioTeachers length ") +
             QString::number(audioTeachers.size()) + QStringLiteral(" ,teachers length ") +
             QString::number(videoTeachers.size()));
        // The video page chooses among the video teachers and the text page among the audio
        // teachers. When the list in question is empty no teacher is set, and the default
        // addresses remain in use.
        if (isVideo) {
            if (!videoTeachers.empty()) {
                teacher = AiPaperUtils::getCurrentTeacher(services_.preferences, videoTeachers,
                                                          content.courseId);
                teachers = videoTeachers;
            }
        } else if (!audioTeachers.empty()) {
            teacher = AiPaperUtils::getCurrentAudioTeacher(services_.preferences, audioTeachers,
                                                           content.courseId);
            teachers = audioTeachers;
        }
        if (teacher && !teachers.empty()) {
            clog(QStringLiteral("[loadContent] selected teacher founded ") +
                 teacher->teacherName.value_or(QString()) + u' ' +
                 teacher->teacherId.value_or(QString()));
            // A teacher's address counts only when it is not empty. The audio address is taken
            // over for the text page alone; in video mode it keeps its default.
            if (!teacher->txtUrl.value_or(QString()).isEmpty()) {
                textUrl = *teacher->txtUrl;
            }
            if (!isVideo && !teacher->audioUrl.value_or(QString()).isEmpty()) {
                audioUrl = *teacher->audioUrl;
            }
        }
    }

    clog(QStringLiteral("[loadContent] Article URL: ") + textUrl);
    clog(QStringLiteral("[loadContent] MP3 URL: ") + audioUrl);
    std::optional<RawStringAnswer> answer;
    QString failure;
    // Afterwards there is either an answer, of whatever status, or a failure text, which comes
    // from an address refused here or from an exception in the fetch.
    if (!isHttpWebAddress(textUrl)) {
        failure = QStringLiteral("not an http(s) address");
    } else {
        try {
            auto fetch = AiPaperUtils::fetchRawString(textUrl);
            answer = co_await std::move(fetch);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        // The order of the two tests matters: alive is null once the provider is gone, and
        // loadGeneration_ is a member that cannot be read by then.
        if (!alive || generation != loadGeneration_) {
            co_return;
        }
    }

    ArticleReadingModelChanges loaded;
    // Set ahead of the work, so that a refused address, a status other than 200 or an exception
    // while parsing is published as an error without a branch of its own.
    loaded.loadError = true;
    if (answer) {
        clog(QStringLiteral("[loadContent] HTTP response status: ") +
             QString::number(answer->status));
    }
    if (answer && answer->status == 200) {
        try {
            const QString raw = common_utils::parseUtf8(answer->body);
            clog(QStringLiteral("[loadContent] content length: ") + QString::number(raw.size()));
            auto working = std::make_shared<ArticleParagraphs>(
                AiPaperUtils::getArticleParagraphsByRawString(raw));
            // A passage is never sorted, even when the caller asks for it, since its sentences
            // have to stay in reading order to match the timestamps.
            const bool sorts = sortByTextLength && textType != kPassageTextType;
            if (sorts) {
                *working = sortParagraphsByTextLength(*working);
            }
            QString testString;
            // The test string has three sources: a passage goes through its 400-word helper and
            // the erhua marking, a sorted list is read back from its sorted paragraphs, and
            // anything else is the processed raw text without blanks.
            if (textType == kPassageTextType) {
                testString = essay_utils::markErhua(
                    withoutBlanks(StringUtils::get400WordFromRawString(raw)));
            } else if (sorts) {
                testString = testStringFromParagraphs(*working);
            } else {
                testString = withoutBlanks(StringUtils::processSubtitle(raw));
            }
            SentenceTimestamps stamps = timestampsOf(raw);
            clog(QStringLiteral("[loadContent] timeStamps: ") + QString::number(stamps.size()));
            QString videoUrl;
            std::optional<milliseconds> word400Timestamp;
            if (textType == kPassageTextType && teacher) {
                if (isVideo) {
                    videoUrl = httpAddressOrNone(teacher->videoUrl.value_or(QString()));
                    clog(QStringLiteral("[loadContent] videoUrl : ") + videoUrl);
                }
                // Needed on the text page as well as the video page, so it is read for a passage
                // with a teacher in either mode.
                word400Timestamp = StringUtils::getTimestampFromWord400(
                    teacher->word400Timestamp3.value_or(QString()));
            }

            // A second wait calls for a second check. Up to here the results are held in local
            // variables, so a load that ends at this point has written none of them to the state.
            co_await machineTestDelay(kLoadSettle, lifetime_.get());
            if (!alive || generation != loadGeneration_) {
                co_return;
            }
            ArticleReadingModel& current = mutableState();
            // Written in place right before the publish that tells the listeners. The video
            // address is replaced even by an empty one, while a missing 400-word timestamp leaves
            // the state's value as it was.
            current.videoUrl = videoUrl;
            if (word400Timestamp) {
                current.word400Timestamp = *word400Timestamp;
            }
            // An unset field is left out of the change, so the false published at the start of the
            // load stands.
            loaded.loadError.reset();
            loaded.rawString = raw;
            loaded.testString = testString;
            loaded.mp3 = httpAddressOrNone(audioUrl);
            // The uncut paragraphs are kept next to the shown ones. Unless a passage is cut, both
            // fields point to the same list, and a change made through one is seen through the
            // other.
            loaded.originalParagraphs = working;
            loaded.paragraph = textType == kPassageTextType
                                   ? getArticleParagraph(state().is400More, working)
                                   : working;
            loaded.timeStamps = std::move(stamps);
            loaded.currentContent = content;
            loaded.videoCompleted = false;
            loaded.currentTeacher = teacher;
            loaded.teacherList = teachers;
            clog(QStringLiteral("testString ") + testString);
            clog(QStringLiteral("[loadContent] state updated SUCCESS ") + nowText() + u' ' +
                 *loaded.mp3);
        } catch (const std::exception& error) {
            clog(QStringLiteral("[loadContent] ERROR: ") + QString::fromUtf8(error.what()));
            clog(QStringLiteral("[loadContent] STACK: ") + currentStackTrace());
        }
    } else if (answer) {
        clog(QStringLiteral("[loadContent] Failed to load content HTTP ") +
             QString::number(answer->status));
    } else {
        clog(QStringLiteral("[loadContent] ERROR: ") + failure);
        clog(QStringLiteral("[loadContent] STACK: ") + currentStackTrace());
    }
    // Success and failure meet here, so the loading flag falls in the same publish that brings the
    // content or the error. An overtaken load has returned earlier and leaves the flag to the
    // newer one.
    loaded.isLoading = false;
    publish(loaded);
    clog(QStringLiteral("[loadContent] END ") + nowText());
}

QCoro::Task<void> ArticleReadingProvider::goTest(int64_t textType, QString learnType,
                                                 std::optional<int64_t> taskId) {
    const QPointer<QObject> alive(lifetime_.get());
    pauseAudio();
    // The permission is asked for here but acted on only after the wait. When it is refused, the
    // score logs have still been replaced and the test model filled, but no page opens.
    const bool granted = PermissionUtils::initAudioRecorderPermission();
    services_.mockExam.replaceScoreLogs();
    // Taken as a copy before the wait, because a load started in the meantime empties the state's
    // list in place.
    ArticleParagraphs paragraphs = testParagraphs(*state().paragraph, textType);
    clog(QStringLiteral("原始字符串 ") + state().testString);
    const StringUtils::WordListAnalysis analysis =
        StringUtils::processChineseString(state().testString);
    clog(QStringLiteral("去重后字符串: ") + analysis.uniqueString);
    clog(QStringLiteral("是否有多音字: ") +
         article_reading_log::boolText(analysis.hasMultiPronunciation));
    clog(QStringLiteral("每个词的汉字数: ") + numbersText(analysis.wordLengths));
    clog(QStringLiteral("去重后的字符串 多音字处理 : ") + analysis.uniqueMultiPyString);
    // Filled in place without telling the listeners. The page receives the same two values again
    // through its arguments.
    ArticleReadingTestModel& test = testProvider().mutableState();
    test.hasMultiPronunciation = analysis.hasMultiPronunciation;
    test.wordLengths = analysis.wordLengths;

    co_await machineTestDelay(kTestSettle, lifetime_.get());
    if (!alive || !granted) {
        co_return;
    }
    const ArticleReadingModel& current = state();
    const std::optional<NormalExamCourseContentEntity>& content = current.currentContent;
    ArticleReadingTestDesktopPageArgs args;
    args.paragraphs = std::move(paragraphs);
    // A passage is tested on the plain string without repeats, the other types on the one in which
    // characters with several readings have been dealt with.
    args.uniqueString =
        textType == kPassageTextType ? analysis.uniqueString : analysis.uniqueMultiPyString;
    args.textType = textType;
    args.title = content ? content->contentName.value_or(QString()) : QString();
    args.chapterIndex = current.chapterIndex;
    args.sectionIndex = current.sectionIndex;
    args.isCompareCourse = false;
    // A missing content or a missing id is passed on as "0", for the course id as well.
    args.contentId = content && content->contentId ? *content->contentId : QStringLiteral("0");
    args.normalCourseId = content && content->courseId ? *content->courseId : QStringLiteral("0");
    // The task id goes along only when the open content is the one the task names: with
    // taskChapterIndex 3, a content with contentIndex 3 gets it and one with contentIndex 4 does
    // not. If either number is missing there is no match. The id passed is the argument, not the
    // one stored in the state.
    const bool isTaskContent = content && content->contentIndex && current.taskChapterIndex &&
                               *content->contentIndex == *current.taskChapterIndex;
    args.taskId = isTaskContent ? taskId : std::nullopt;
    args.hasMultiPronunciation = analysis.hasMultiPronunciation;
    args.wordLengths = analysis.wordLengths;
    args.learnType = std::move(learnType);
    ones().to(ArticleReadingTestDesktopPageBuilder::pageOf(
        std::move(args), QStringLiteral("ArticleReadingTestDesktopPage")));
}

void ArticleReadingProvider::toVideoReadingPage(int64_t chapterIndex,
                                                const NormalExamCourseContentEntity& content,
                                                const QString& fileUrlPath2, int64_t sectionIndex,
                                                int64_t textType) {
    clog(QStringLiteral("123"));
    // The page is built from the content passed in; the state's own content is asked only whether
    // anything has been loaded.
    replaceWithArticleReadingPage<ArticleVideoReadingPageArgs>(
        state().currentContent.has_value(),
        {chapterIndex, content, fileUrlPath2, sectionIndex, textType},
        QStringLiteral("ArticleVideoReadingPage"));
}

void ArticleReadingProvider::toTextReadingPage(int64_t chapterIndex,
                                               const NormalExamCourseContentEntity& content,
                                               const QString& fileUrlPath2, int64_t sectionIndex,
                                               int64_t textType) {
    replaceWithArticleReadingPage<ArticleReadingPageArgs>(
        state().currentContent.has_value(),
        {chapterIndex, content, fileUrlPath2, sectionIndex, textType},
        QStringLiteral("ArticleReadingPage"));
}

QCoro::Task<void> ArticleReadingProvider::changeContent(NormalExamCourseContentEntity content,
                                                        int64_t sectionIndex, bool isVideo) {
    // The position is set in place because the load publishes straight afterwards. The chapter
    // index is not touched, so a caller that changes chapters sets it first, as loadNextContent
    // does.
    ArticleReadingModel& current = mutableState();
    current.sectionIndex = sectionIndex;
    current.paragraphIndex = 0;
    current.sentenceIndex = 0;
    auto loading = loadContent(std::move(content), std::nullopt, isVideo);
    co_await std::move(loading);
}

QCoro::Task<void> ArticleReadingProvider::nextChapter() {
    clog(QStringLiteral("nextChapter"));
    const std::optional<std::vector<NormalExamCourseChapterEntity>>& chapters =
        globalProvider().read(normalExamChapterProvider).courseDetailEntity.chapters;
    clog(QStringLiteral("chapterIndex: ") + QString::number(state().chapterIndex));
    clog(QStringLiteral("sectionIndex: ") + QString::number(state().sectionIndex));
    // Without a chapter list this ends silently; the message is for a list in which no further
    // content is found.
    if (!chapters) {
        co_return;
    }
    // Wrapping around is asked for, so the search may go on from the start of the course after its
    // last content.
    auto loading = loadNextContent(*chapters, true, QStringLiteral("没有可学习的内容了"), false);
    co_await std::move(loading);
}

QCoro::Task<void> ArticleReadingProvider::loadNextContent(
    const std::vector<NormalExamCourseChapterEntity>& chapters, bool wrapAround, QString noneLeft,
    bool isVideo) {
    const std::optional<CourseContentPlace> place =
        nextCourseContentPlace(chapters, state().chapterIndex, state().sectionIndex, wrapAround);
    if (!place) {
        toastUtils().show(noneLeft);
        co_return;
    }
    // The content is copied out before the load, since chapters may refer to another notifier's
    // state, which can change while the load waits.
    NormalExamCourseContentEntity content = (*chapters[place->chapter].contents)[place->section];
    ArticleReadingModel& current = mutableState();
    // The new place is stored before the load and stays even if the load fails, so the next call
    // moves on from there and does not try the same content again.
    current.chapterIndex = static_cast<int64_t>(place->chapter);
    current.sectionIndex = static_cast<int64_t>(place->section);
    clog(QStringLiteral("new chapterIndex: ") + QString::number(current.chapterIndex));
    clog(QStringLiteral("new sectionIndex: ") + QString::number(current.sectionIndex));
    // The load starts the content at its first sentence.
    auto loading = changeContent(std::move(content), current.sectionIndex, isVideo);
    co_await std::move(loading);
}

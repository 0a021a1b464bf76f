#include "common/provider/article_reading_provider.h"

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>
#include <utility>

#include <QDateTime>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

#include "common/provider/app_providers.h"
#include "common/provider/course_content_place.h"
#include "common/provider/machine_exam_provider.h"
#include "constant/constant_storage.h"
#include "entity/dye_word_pin.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_webview/web_engine_controller.h"
#include "new/model/online_param_model.h"
#include "new/route/vodu_vodez.h"
#include "page/exam/machine_exam/machine_test/machine_test_delay.h"
#include "page/exam/normal_exam/article_reading/article_reading_page_builder.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/windows/practice/article_reading_test_desktop_page_builder.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/essay_utils.h"
#include "utils/permission_utils.h"
#include "utils/random_source.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/stack_trace.h"
#include "utils/string_utils.h"
#include "utils/toast_utils.h"
#include "widget/text/sentence_key_view.h"

const Provider<ArticleReadingProvider> articleReadingProvider{[](ProviderContainer& container) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<ArticleReadingModel>();
    return std::make_unique<ArticleReadingProvider>(
        locator.get<ArticleReadingModel>(), &container.notifier(articleReadingTestProvider));
}};

namespace {

using std::chrono::milliseconds;

constexpr int64_t kWordsTextType = 1;
constexpr int64_t kPassageTextType = 2;
constexpr milliseconds kLoadSettle{50};
constexpr milliseconds kTestSettle{10};
constexpr milliseconds kScrollDelay{100};
constexpr int kScrollMs = 300;

template <class T>
void keepUnlessGiven(T& field, const std::optional<T>& given) {
    if (given) {
        field = *given;
    }
}

template <class T>
void keepUnlessGiven(std::optional<T>& field, const std::optional<T>& given) {
    if (given) {
        field = given;
    }
}

template <class T>
void keepUnlessGiven(std::shared_ptr<T>& field, const std::shared_ptr<T>& given) {
    if (given) {
        field = given;
    }
}

QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

QString nowText() {
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Server addresses are used only when they are http(s); anything else is no address.
QString httpAddressOrNone(const QString& address) {
    return isHttpWebAddress(address) ? address : QString();
}

FontStyleType fontStyleAt(int64_t index) {
    switch (index) {
        case 1:
            return FontStyleType::large;
        case 2:
            return FontStyleType::superLarge;
        default:
            return FontStyleType::normal;
    }
}

// The learner's 400-character choice, unless the remote switch does not offer it.
bool is400MoreFor(bool isShow400Switch, bool isShowEndMark) {
    return !isShow400Switch || isShowEndMark;
}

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
                    marks.push_back(std::make_shared<DyeWordPin>(mark->deepCopy()));
                }
            }
        }
    }
    if (marks.empty()) {
        return paragraphs;
    }
    std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) {
        const QString left = a->word.value_or(QString());
        const QString right = b->word.value_or(QString());
        return left.size() != right.size() ? left.size() < right.size() : left < right;
    });
    ArticleParagraph sorted;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        marks[i]->paragraphIndex = 0;
        marks[i]->sentenceIndex = static_cast<int64_t>(i);
        LineContentEntity line = LineContentEntity::wordPins({marks[i]});
        line.lineIndex = static_cast<int64_t>(i);
        line.paragraphIndex = 0;
        sorted.push_back(std::move(line));
    }
    return {std::move(sorted)};
}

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
                copied.push_back(line.deepCopy());
            }
            paragraphs.push_back(std::move(copied));
        }
    }
    for (std::size_t at = 0; at < paragraphs.size(); ++at) {
        std::set<QString> seen;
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

// Moves the list's vertical position to `value` over the reading's scroll time, taking over
// from a move still under way.
void animateScrollTo(QScrollArea& list, int value) {
    QScrollBar* bar = list.verticalScrollBar();
    const QString name = QStringLiteral("readingScroll");
    if (auto* running = bar->findChild<QPropertyAnimation*>(name)) {
        running->stop();
        delete running;
    }
    auto* moving = new QPropertyAnimation(bar, "value", bar);
    moving->setObjectName(name);
    moving->setDuration(kScrollMs);
    moving->setEasingCurve(QEasingCurve::InOutCubic);
    moving->setEndValue(std::clamp(value, bar->minimum(), bar->maximum()));
    moving->start(QAbstractAnimation::DeleteWhenStopped);
}

// Centres the element in every list around it.
void scrollIntoViewCentred(QWidget& element) {
    for (QWidget* around = element.parentWidget(); around; around = around->parentWidget()) {
        auto* list = qobject_cast<QScrollArea*>(around);
        if (!list || !list->widget()) {
            continue;
        }
        const int centre = element.mapTo(list->widget(), QPoint(0, element.height() / 2)).y();
        animateScrollTo(*list, centre - list->viewport()->height() / 2);
    }
}

}  // namespace

ArticleReadingModel copyWith(const ArticleReadingModel& model,
                             const ArticleReadingModelChanges& changes) {
    ArticleReadingModel next = model;
    keepUnlessGiven(next.articleSentenceModel, changes.articleSentenceModel);
    keepUnlessGiven(next.currentContent, changes.currentContent);
    keepUnlessGiven(next.currentTeacher, changes.currentTeacher);
    keepUnlessGiven(next.followReadingState, changes.followReadingState);
    keepUnlessGiven(next.fontStyleTypeArticle, changes.fontStyleTypeArticle);
    keepUnlessGiven(next.fontStyleTypeWordWord, changes.fontStyleTypeWordWord);
    keepUnlessGiven(next.is400More, changes.is400More);
    keepUnlessGiven(next.isExpandedSetting, changes.isExpandedSetting);
    keepUnlessGiven(next.isLoading, changes.isLoading);
    keepUnlessGiven(next.isPlayingStandard, changes.isPlayingStandard);
    keepUnlessGiven(next.isShowAccent, changes.isShowAccent);
    keepUnlessGiven(next.isShowEndMark, changes.isShowEndMark);
    keepUnlessGiven(next.isShowFollowButton, changes.isShowFollowButton);
    keepUnlessGiven(next.isShowModulation, changes.isShowModulation);
    keepUnlessGiven(next.isShowPyArticle, changes.isShowPyArticle);
    keepUnlessGiven(next.isShowPyWordWord, changes.isShowPyWordWord);
    keepUnlessGiven(next.isShowSub, changes.isShowSub);
    keepUnlessGiven(next.isShowWrong, changes.isShowWrong);
    keepUnlessGiven(next.isVideoInitialized, changes.isVideoInitialized);
    keepUnlessGiven(next.loadError, changes.loadError);
    keepUnlessGiven(next.loopSingleArticle, changes.loopSingleArticle);
    keepUnlessGiven(next.loopSingleSentence, changes.loopSingleSentence);
    keepUnlessGiven(next.loopSingleWordWord, changes.loopSingleWordWord);
    keepUnlessGiven(next.mp3, changes.mp3);
    keepUnlessGiven(next.originalParagraphs, changes.originalParagraphs);
    keepUnlessGiven(next.panelPosition, changes.panelPosition);
    keepUnlessGiven(next.paragraph, changes.paragraph);
    keepUnlessGiven(next.paragraphIndex, changes.paragraphIndex);
    keepUnlessGiven(next.rawString, changes.rawString);
    keepUnlessGiven(next.sectionIndex, changes.sectionIndex);
    keepUnlessGiven(next.sentenceHeight, changes.sentenceHeight);
    keepUnlessGiven(next.sentenceIndex, changes.sentenceIndex);
    keepUnlessGiven(next.sentenceIndexInArticle, changes.sentenceIndexInArticle);
    keepUnlessGiven(next.showVideoController, changes.showVideoController);
    keepUnlessGiven(next.speedValue, changes.speedValue);
    keepUnlessGiven(next.speedValueWithWords, changes.speedValueWithWords);
    keepUnlessGiven(next.studyMode, changes.studyMode);
    keepUnlessGiven(next.teacherList, changes.teacherList);
    keepUnlessGiven(next.testString, changes.testString);
    keepUnlessGiven(next.testVoiceOnlineUrl, changes.testVoiceOnlineUrl);
    keepUnlessGiven(next.timeStamps, changes.timeStamps);
    keepUnlessGiven(next.videoCompleted, changes.videoCompleted);
    return next;
}

ArticleReadingProvider::ArticleReadingProvider(ArticleReadingModel initial,
                                               ArticleReadingTestProvider* testProvider)
    : StateNotifier(std::move(initial)),
      testProvider_(testProvider),
      feedbackRandom_(&RandomSource::system()) {}

ArticleReadingProvider::~ArticleReadingProvider() = default;

void ArticleReadingProvider::publish(const ArticleReadingModelChanges& changes) {
    ArticleReadingModel next = copyWith(state(), changes);
    const FollowReadingState before = state().followReadingState;
    const FollowReadingState after = next.followReadingState;
    setState(std::move(next));
    if (before != after) {
        followReadingStateChanged(before, after);
    }
}

ArticleReadingTestProvider& ArticleReadingProvider::testProvider() {
    return testProvider_ ? *testProvider_
                         : globalProvider().readNotifier(articleReadingTestProvider);
}

std::optional<ArticleAudioState> ArticleReadingProvider::getAudioKey() const {
    return articleAudioKey().currentState();
}

void ArticleReadingProvider::pauseAudio() {
    clog(QStringLiteral("pauseAudio ---"));
    if (auto audio = getAudioKey()) {
        appContext().tasks().start(audio->pause());
    }
}

void ArticleReadingProvider::clear() {
    ArticleReadingModel& current = mutableState();
    current.paragraph->clear();
    current.mp3.clear();
    current.rawString.clear();
    current.currentContent = NormalExamCourseContentEntity{};
    current.articleSentenceModel->paragraphIndex = 0;
    current.articleSentenceModel->sentenceIndex = 0;
    current.sentenceIndexInArticle = 0;
    current.paragraphIndex = 0;
    current.sentenceIndex = 0;
    current.videoUrl.clear();
    testProvider().clear();
}

// --- display settings and preferences

void ArticleReadingProvider::publishFlag(std::optional<bool> ArticleReadingModelChanges::*field,
                                         bool value) {
    ArticleReadingModelChanges changes;
    changes.*field = value;
    publish(changes);
}

void ArticleReadingProvider::toggleStored(std::optional<bool> ArticleReadingModelChanges::*field,
                                          QLatin1String key, bool value) {
    publishFlag(field, value);
    SpUtil::getInstance().putBool(key, value);
}

void ArticleReadingProvider::toggleShowPyArticle(bool value) {
    publishFlag(&ArticleReadingModelChanges::isShowPyArticle, value);
}

void ArticleReadingProvider::toggleShowPyWordWord(bool value) {
    publishFlag(&ArticleReadingModelChanges::isShowPyWordWord, value);
}

void ArticleReadingProvider::toggleShowSub(bool value) {
    toggleStored(&ArticleReadingModelChanges::isShowSub, PreferenceKeys::isShowSub, value);
}

void ArticleReadingProvider::toggleShowModulation(bool value) {
    toggleStored(&ArticleReadingModelChanges::isShowModulation, PreferenceKeys::isShowModulation,
                 value);
}

void ArticleReadingProvider::toggleShowAccent(bool value) {
    toggleStored(&ArticleReadingModelChanges::isShowAccent, PreferenceKeys::isShowAccent, value);
}

void ArticleReadingProvider::toggleShowWrong(bool value) {
    toggleStored(&ArticleReadingModelChanges::isShowWrong, PreferenceKeys::isShowWrong, value);
}

void ArticleReadingProvider::toggleLoopSingleArticle(bool value) {
    toggleStored(&ArticleReadingModelChanges::loopSingleArticle, PreferenceKeys::loopSingleArticle,
                 value);
}

void ArticleReadingProvider::toggleLoopSingleWordWord(bool value) {
    toggleStored(&ArticleReadingModelChanges::loopSingleWordWord, PreferenceKeys::wordsReadingLoop,
                 value);
}

void ArticleReadingProvider::setSettingStatus(bool value) {
    publishFlag(&ArticleReadingModelChanges::isExpandedSetting, value);
}

void ArticleReadingProvider::applySpeed(std::optional<double> ArticleReadingModelChanges::*field,
                                        double speed) {
    ArticleReadingModelChanges changes;
    changes.*field = speed;
    publish(changes);
    if (auto audio = getAudioKey()) {
        appContext().tasks().start(audio->setSpeed(speed, true));
    }
}

void ArticleReadingProvider::setAudioSpeed(double speed) {
    clog(QStringLiteral("setAudioSpeed ") + QString::number(speed));
    applySpeed(&ArticleReadingModelChanges::speedValue, speed);
}

void ArticleReadingProvider::setWordsSpeed(double speed) {
    clog(QStringLiteral("setWordsSpeed ") + QString::number(speed));
    applySpeed(&ArticleReadingModelChanges::speedValueWithWords, speed);
}

void ArticleReadingProvider::toggleEndMark(bool show) {
    const bool is400More = is400MoreFor(state().isShow400Switch, show);
    ArticleReadingModelChanges changes;
    changes.isShowEndMark = show;
    changes.is400More = is400More;
    changes.paragraph = getArticleParagraph(is400More, state().originalParagraphs);
    publish(changes);
    clog(QStringLiteral("toggleEndMark isShow400Switch ") + boolText(show) + QStringLiteral(" , ") +
         boolText(is400More) + QStringLiteral(" ,paragraphs ") +
         QString::number(state().paragraph->size()));
    toastUtils().show(show ? QStringLiteral("短文仅展示400字内容")
                           : QStringLiteral("短文展示全部内容"));
    SpUtil::getInstance().putBool(PreferenceKeys::isShowEndMark, show);
    if (state().currentStudyMode == ArticleStudyMode::textMode) {
        resetDuration(show ? std::optional(state().word400Timestamp) : std::nullopt);
    }
}

void ArticleReadingProvider::resetSettingsArticle() {
    ArticleReadingModelChanges changes;
    changes.isShowModulation = true;
    changes.isShowAccent = true;
    changes.isShowSub = true;
    changes.isShowWrong = true;
    changes.isShowEndMark = true;
    changes.fontStyleTypeArticle = FontStyleType::normal;
    changes.speedValue = 1.0;
    changes.loopSingleArticle = false;
    publish(changes);
    setAudioSpeed(1.0);
    SpUtil& preferences = SpUtil::getInstance();
    for (QLatin1String key :
         {PreferenceKeys::isShowModulation, PreferenceKeys::isShowAccent, PreferenceKeys::isShowSub,
          PreferenceKeys::isShowWrong, PreferenceKeys::isShowEndMark}) {
        preferences.putBool(key, true);
    }
    preferences.putBool(PreferenceKeys::loopSingleArticle, false);
    ConstantStorage storage(preferences);
    storage.saveInt(PreferenceKeys::fontStyleTypeArticleIndex, 0);
    storage.saveDouble(PreferenceKeys::speedValue2, 1.0);
    toggleEndMark(true);
}

void ArticleReadingProvider::resetSettingsWordWord() {
    ArticleReadingModelChanges changes;
    changes.fontStyleTypeWordWord = FontStyleType::normal;
    changes.speedValueWithWords = 1.0;
    changes.loopSingleWordWord = false;
    publish(changes);
    setAudioSpeed(1.0);
    SpUtil& preferences = SpUtil::getInstance();
    preferences.putBool(PreferenceKeys::wordsReadingLoop, false);
    ConstantStorage storage(preferences);
    storage.saveInt(PreferenceKeys::fontStyleTypeWordWordIndex, 0);
    storage.saveDouble(PreferenceKeys::wordsReadingSpeed2, 1.0);
}

void ArticleReadingProvider::setCurrentStudyMode(ArticleStudyMode mode) {
    mutableState().currentStudyMode = mode;
}

void ArticleReadingProvider::initArticleSettings() {
    const SpUtil& preferences = SpUtil::getInstance();
    ArticleReadingModelChanges changes;
    changes.studyMode = preferences.getInt(PreferenceKeys::articleReadingStudyModeIndex, 0) == 1
                            ? ArticleStudyMode::videoMode
                            : ArticleStudyMode::textMode;
    const bool isShowEndMark = preferences.getBool(PreferenceKeys::isShowEndMark, true);
    changes.isShowEndMark = isShowEndMark;
    changes.is400More = is400MoreFor(state().isShow400Switch, isShowEndMark);
    // The video page always shows articles at the normal size.
    changes.fontStyleTypeArticle =
        state().currentStudyMode == ArticleStudyMode::videoMode
            ? FontStyleType::normal
            : fontStyleAt(preferences.getInt(PreferenceKeys::fontStyleTypeArticleIndex, 0));
    changes.loopSingleArticle = preferences.getBool(PreferenceKeys::loopSingleArticle, false);
    changes.isShowSub = preferences.getBool(PreferenceKeys::isShowSub, true);
    changes.isShowModulation = preferences.getBool(PreferenceKeys::isShowModulation, true);
    changes.isShowAccent = preferences.getBool(PreferenceKeys::isShowAccent, true);
    changes.isShowWrong = preferences.getBool(PreferenceKeys::isShowWrong, true);
    changes.fontStyleTypeWordWord =
        fontStyleAt(preferences.getInt(PreferenceKeys::fontStyleTypeWordWordIndex, 0));
    changes.loopSingleWordWord = preferences.getBool(PreferenceKeys::wordsReadingLoop, false);
    changes.speedValue = preferences.getDouble(PreferenceKeys::speedValue2);
    changes.speedValueWithWords = preferences.getDouble(PreferenceKeys::wordsReadingSpeed2);
    initFollowReadingState(changes);
    publish(changes);
}

// Published with the settings rather than written in place, so that the listeners see the
// cycle end.
void ArticleReadingProvider::initFollowReadingState(ArticleReadingModelChanges& changes) {
    // Every load starts without the single-article loop; its preference keeps the last choice.
    changes.isShowFollowButton = true;
    changes.loopSingleArticle = false;
    changes.followReadingState = FollowReadingState::none;
    changes.videoCompleted = false;
    completionPending_ = false;
    resetLoopTime();
}

std::shared_ptr<ArticleParagraphs> ArticleReadingProvider::getArticleParagraph(
    bool cut, const std::shared_ptr<ArticleParagraphs>& paragraphs) const {
    if (!cut || paragraphs->empty()) {
        return paragraphs;
    }
    auto kept = std::make_shared<ArticleParagraphs>(
        AiPaperUtils::copyParagraphsWith400MoreWords(*paragraphs));
    clog(QStringLiteral("getArticleParagraph copyParagraphsWith400MoreWords ") +
         QString::number(kept->size()));
    return kept;
}

void ArticleReadingProvider::resetDuration(std::optional<milliseconds> limit) {
    clog(QStringLiteral("resetDuration ") +
         (limit ? QString::number(std::chrono::duration_cast<std::chrono::seconds>(*limit).count())
                : QStringLiteral("null")));
    // The compact player plays its whole length.
    if (auto audio = getAudioKey(); audio && audio->canLimitDuration()) {
        audio->limitDuration(limit);
    }
}

// --- loading and the test hand-off

void ArticleReadingProvider::initData(int64_t chapterIndex, int64_t sectionIndex,
                                      std::optional<int64_t> textType,
                                      std::optional<int64_t> taskChapterIndex,
                                      std::optional<int64_t> taskId) {
    ArticleReadingModel& current = mutableState();
    current.chapterIndex = chapterIndex;
    current.sectionIndex = sectionIndex;
    current.textType = textType.value_or(0);
    current.taskId = taskId;
    current.taskChapterIndex = taskChapterIndex;
    current.isShow400Switch =
        globalProvider().read(onlineParamProvider).switch_400_word == QStringLiteral("on");
    clog(QStringLiteral("initData isShow400Switch ") + boolText(current.isShow400Switch));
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
    const uint64_t generation = ++loadGeneration_;
    clog(QStringLiteral("[loadContent] START ") + nowText());
    {
        ArticleReadingModelChanges loading;
        loading.isLoading = true;
        loading.loadError = false;
        publish(loading);
    }
    initArticleState();
    if (fileUrlPath2) {
        mutableState().fileUrlPath2 = *fileUrlPath2;
    }
    const QString prefix = state().fileUrlPath2;
    const int64_t textType = state().textType;
    QString textUrl = AiPaperUtils::getArticleUrl(content, prefix, ArticleUrlType::txt);
    QString audioUrl = AiPaperUtils::getArticleUrl(content, prefix, ArticleUrlType::mp3);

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
        const std::vector<NormalExamCourseTeacherEntity> none;
        const auto& videoTeachers = content.teachers ? *content.teachers : none;
        const auto& audioTeachers = content.audioTeachers ? *content.audioTeachers : none;
        clog(QStringLiteral("[loadContent] 短文 teacherList ") +
             QString::number(state().teacherList.size()));
        clog(QStringLiteral("[loadContent] start found selected teacher , audioTeachers length ") +
             QString::number(audioTeachers.size()) + QStringLiteral(" ,teachers length ") +
             QString::number(videoTeachers.size()));
        if (isVideo) {
            if (!videoTeachers.empty()) {
                teacher = AiPaperUtils::getCurrentTeacher(videoTeachers, content.courseId);
                teachers = videoTeachers;
            }
        } else if (!audioTeachers.empty()) {
            teacher = AiPaperUtils::getCurrentAudioTeacher(audioTeachers, content.courseId);
            teachers = audioTeachers;
        }
        if (teacher && !teachers.empty()) {
            clog(QStringLiteral("[loadContent] selected teacher founded ") +
                 teacher->teacherName.value_or(QString()) + u' ' +
                 teacher->teacherId.value_or(QString()));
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
    if (!isHttpWebAddress(textUrl)) {
        failure = QStringLiteral("not an http(s) address");
    } else {
        try {
            auto fetch = AiPaperUtils::fetchRawString(textUrl);
            answer = co_await std::move(fetch);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (!alive || generation != loadGeneration_) {
            co_return;
        }
    }

    ArticleReadingModelChanges loaded;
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
            const bool sorts = sortByTextLength && textType != kPassageTextType;
            if (sorts) {
                *working = sortParagraphsByTextLength(*working);
            }
            QString testString;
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
                word400Timestamp = StringUtils::getTimestampFromWord400(
                    teacher->word400Timestamp3.value_or(QString()));
            }

            co_await machineTestDelay(kLoadSettle, lifetime_.get());
            if (!alive || generation != loadGeneration_) {
                co_return;
            }
            ArticleReadingModel& current = mutableState();
            current.videoUrl = videoUrl;
            if (word400Timestamp) {
                current.word400Timestamp = *word400Timestamp;
            }
            loaded.loadError.reset();
            loaded.rawString = raw;
            loaded.testString = testString;
            loaded.mp3 = httpAddressOrNone(audioUrl);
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
    loaded.isLoading = false;
    publish(loaded);
    clog(QStringLiteral("[loadContent] END ") + nowText());
}

QCoro::Task<void> ArticleReadingProvider::goTest(int64_t textType, QString learnType,
                                                 std::optional<int64_t> taskId) {
    const QPointer<QObject> alive(lifetime_.get());
    pauseAudio();
    const bool granted = PermissionUtils::initAudioRecorderPermission();
    globalProvider().readNotifier(machineExamProvider).replaceScoreLogs();
    ArticleParagraphs paragraphs = testParagraphs(*state().paragraph, textType);
    clog(QStringLiteral("原始字符串 ") + state().testString);
    const StringUtils::WordListAnalysis analysis =
        StringUtils::processChineseString(state().testString);
    clog(QStringLiteral("去重后字符串: ") + analysis.uniqueString);
    clog(QStringLiteral("是否有多音字: ") + boolText(analysis.hasMultiPronunciation));
    clog(QStringLiteral("每个词的汉字数: ") + numbersText(analysis.wordLengths));
    clog(QStringLiteral("去重后的字符串 多音字处理 : ") + analysis.uniqueMultiPyString);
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
    args.uniqueString =
        textType == kPassageTextType ? analysis.uniqueString : analysis.uniqueMultiPyString;
    args.textType = textType;
    args.title = content ? content->contentName.value_or(QString()) : QString();
    args.chapterIndex = current.chapterIndex;
    args.sectionIndex = current.sectionIndex;
    args.isCompareCourse = false;
    args.contentId = content && content->contentId ? *content->contentId : QStringLiteral("0");
    args.normalCourseId = content && content->courseId ? *content->courseId : QStringLiteral("0");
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
    if (!state().currentContent || chapterIndex < 0 || sectionIndex < 0 ||
        textType != kPassageTextType) {
        return;
    }
    ArticleVideoReadingPageArgs args;
    args.chapterIndex = chapterIndex;
    args.content = content;
    args.fileUrlPath2 = fileUrlPath2;
    args.sectionIndex = sectionIndex;
    args.textType = textType;
    ones().replace(ArticleVideoReadingPageBuilder::pageOf(
        std::move(args), QStringLiteral("ArticleVideoReadingPage")));
}

void ArticleReadingProvider::toTextReadingPage(int64_t chapterIndex,
                                               const NormalExamCourseContentEntity& content,
                                               const QString& fileUrlPath2, int64_t sectionIndex,
                                               int64_t textType) {
    if (!state().currentContent || chapterIndex < 0 || sectionIndex < 0 ||
        textType != kPassageTextType) {
        return;
    }
    ArticleReadingPageArgs args;
    args.chapterIndex = chapterIndex;
    args.content = content;
    args.fileUrlPath2 = fileUrlPath2;
    args.sectionIndex = sectionIndex;
    args.textType = textType;
    ones().replace(
        ArticleReadingPageBuilder::pageOf(std::move(args), QStringLiteral("ArticleReadingPage")));
}

QCoro::Task<void> ArticleReadingProvider::changeContent(NormalExamCourseContentEntity content,
                                                        int64_t sectionIndex, bool isVideo) {
    ArticleReadingModel& current = mutableState();
    current.sectionIndex = sectionIndex;
    current.paragraphIndex = 0;
    current.sentenceIndex = 0;
    auto loading = loadContent(std::move(content), std::nullopt, isVideo);
    co_await std::move(loading);
}

// --- sentence lookup and audio sync

std::optional<int64_t> ArticleReadingProvider::getSentenceIndexByTime(milliseconds position) const {
    const SentenceTimestamps& stamps = state().timeStamps;
    const auto count = static_cast<int64_t>(stamps.size());
    if (count == 0) {
        clog(QStringLiteral("Timestamp not within range of the list"));
        return std::nullopt;
    }
    if (stamps.back() <= position) {
        return count - 1;
    }
    int64_t lo = 0;
    int64_t hi = count - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const auto at = static_cast<std::size_t>(mid);
        if (stamps[at] <= position && mid + 1 < count && stamps[at + 1] > position) {
            return mid;
        }
        if (stamps[at] < position) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return std::nullopt;
}

ArticleSentenceModel ArticleReadingProvider::getParagraphAndSentenceIndex(int64_t index) const {
    int64_t before = 0;
    const ArticleParagraphs& paragraphs = *state().paragraph;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const auto sentences = static_cast<int64_t>(paragraphs[p].size());
        if (index < before + sentences) {
            return {static_cast<int64_t>(p), index - before};
        }
        before += sentences;
    }
    throw std::out_of_range("Sentence index out of range");
}

int64_t ArticleReadingProvider::getSentenceIndexInArticle(int64_t paragraphIndex,
                                                          int64_t sentenceIndex) const {
    if (paragraphIndex == 0) {
        return sentenceIndex;
    }
    const ArticleParagraphs& paragraphs = *state().paragraph;
    int64_t index = sentenceIndex;
    for (int64_t p = 0; p < paragraphIndex && p < static_cast<int64_t>(paragraphs.size()); ++p) {
        index += static_cast<int64_t>(paragraphs[static_cast<std::size_t>(p)].size());
    }
    const auto stampCount = static_cast<int64_t>(state().timeStamps.size());
    return index < stampCount ? index : stampCount - 1;
}

void ArticleReadingProvider::changedWithTime(milliseconds position) {
    try {
        const int64_t index = getSentenceIndexByTime(position).value_or(0);
        if (index == state().sentenceIndexInArticle) {
            return;
        }
        const ArticleSentenceModel at = getParagraphAndSentenceIndex(index);
        ArticleSentenceModel& shared = *mutableState().articleSentenceModel;
        shared.paragraphIndex = at.paragraphIndex;
        shared.sentenceIndex = at.sentenceIndex;
        ArticleReadingModelChanges changes;
        changes.articleSentenceModel = state().articleSentenceModel;
        changes.sentenceIndexInArticle =
            getSentenceIndexInArticle(at.paragraphIndex, at.sentenceIndex);
        publish(changes);
        autoScrollSentence();
    } catch (const std::exception& error) {
        clog(QStringLiteral("changedWithTime  error: ") + QString::fromUtf8(error.what()));
    }
}

void ArticleReadingProvider::changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex,
                                            int64_t time) {
    clog(QStringLiteral("changedWithTap : paragraphIndex %1 , sentenceIndex %2 , time %3")
             .arg(paragraphIndex)
             .arg(sentenceIndex)
             .arg(time));
    *mutableState().articleSentenceModel = {paragraphIndex, sentenceIndex, time};
    const int64_t index = getSentenceIndexInArticle(paragraphIndex, sentenceIndex);
    ArticleReadingModelChanges changes;
    changes.articleSentenceModel = state().articleSentenceModel;
    changes.sentenceIndexInArticle = index;
    publish(changes);
    const SentenceTimestamps& stamps = state().timeStamps;
    // Without a start time there is nowhere to seek to: only the highlight moves.
    if (index < 0 || index >= static_cast<int64_t>(stamps.size())) {
        clog(QStringLiteral("changedWithTap no start time of sentence ") + QString::number(index));
        return;
    }
    const milliseconds start = stamps[static_cast<std::size_t>(index)];
    clog(QStringLiteral("changedWithTap start ") + QString::number(start.count()));
    auto audio = getAudioKey();
    if (!audio) {
        return;
    }
    appContext().tasks().start(seekThenScroll(*audio, start));
    if (!audio->isPlaying()) {
        appContext().tasks().start(audio->play());
    }
}

QCoro::Task<void> ArticleReadingProvider::seekThenScroll(ArticleAudioState audio,
                                                         milliseconds position) {
    const QPointer<QObject> alive(lifetime_.get());
    co_await audio.seekTime(position);
    if (alive) {
        autoScrollSentence();
    }
}

void ArticleReadingProvider::autoScrollSentence() {
    if (state().panelPosition == PanelPosition::bottom) {
        return;
    }
    clog(QStringLiteral("autoScrollSentence 2"));
    if (state().sentenceIndexInArticle == 0 && scrollController_ && scrollController_->widget()) {
        animateScrollTo(*scrollController_, 0);
        return;
    }
    clog(QStringLiteral("autoScrollSentence"));
    appContext().delayScheduler().schedule(kScrollDelay, lifetime_.get(),
                                           [this] { scrollToCurrentSentence(); });
}

void ArticleReadingProvider::setScrollController(QScrollArea* list) {
    scrollController_ = list;
}

void ArticleReadingProvider::scrollToCurrentSentence() {
    const ArticleSentenceModel& at = *state().articleSentenceModel;
    if (at.paragraphIndex < 0 || at.paragraphIndex >= articleDarkWidgetKeyList_.size()) {
        return;
    }
    const auto* view =
        dynamic_cast<const SentenceKeyView*>(articleDarkWidgetKeyList_[at.paragraphIndex].data());
    if (!view || at.sentenceIndex < 0 || at.sentenceIndex >= view->sentenceKeyCount()) {
        return;
    }
    if (QWidget* sentence = view->sentenceKey(at.sentenceIndex)) {
        scrollIntoViewCentred(*sentence);
    }
}

QCoro::Task<void> ArticleReadingProvider::nextChapter() {
    clog(QStringLiteral("nextChapter"));
    const std::optional<std::vector<NormalExamCourseChapterEntity>>& chapters =
        globalProvider().read(normalExamChapterProvider).courseDetailEntity.chapters;
    clog(QStringLiteral("chapterIndex: ") + QString::number(state().chapterIndex));
    clog(QStringLiteral("sectionIndex: ") + QString::number(state().sectionIndex));
    if (!chapters) {
        co_return;
    }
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
    NormalExamCourseContentEntity content = (*chapters[place->chapter].contents)[place->section];
    ArticleReadingModel& current = mutableState();
    current.chapterIndex = static_cast<int64_t>(place->chapter);
    current.sectionIndex = static_cast<int64_t>(place->section);
    clog(QStringLiteral("new chapterIndex: ") + QString::number(current.chapterIndex));
    clog(QStringLiteral("new sectionIndex: ") + QString::number(current.sectionIndex));
    // The load starts the content at its first sentence.
    auto loading = changeContent(std::move(content), current.sectionIndex, isVideo);
    co_await std::move(loading);
}

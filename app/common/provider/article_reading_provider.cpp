#include "common/provider/article_reading_provider.h"

#include <exception>
#include <set>
#include <utility>

#include <QDateTime>
#include <QRegularExpression>

#include "common/provider/app_providers.h"
#include "common/provider/machine_exam_provider.h"
#include "entity/dye_word_pin.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/model/online_param_model.h"
#include "new/route/vodu_vodez.h"
#include "page/windows/practice/article_reading_test_desktop_page_builder.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/permission_utils.h"
#include "utils/string_utils.h"
#include "utils/toast_utils.h"

namespace {

constexpr int64_t kWordsTextType = 1;
constexpr int64_t kPassageTextType = 2;

QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

QString nowText() {
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}

// The marks a test scores: those with a word; in a word list's first paragraph a word once.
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

}  // namespace

void ArticleReadingProvider::changeContent(const NormalExamCourseContentEntity& content,
                                           int64_t index, bool isVideo) {
    ArticleReadingModel next = state();
    next.currentContent = content;
    next.contentIndex = index;
    next.isVideo = isVideo;
    next.readingPosition = 0;
    next.scrollPosition = 0;
    setState(std::move(next));
}

void ArticleReadingProvider::goTest() {
    if (testStarter_) {
        testStarter_();
    }
}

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
    clog(QStringLiteral("initData isShow400Switch ") +
         (current.isShow400Switch ? QStringLiteral("true") : QStringLiteral("false")));
}

QCoro::Task<void> ArticleReadingProvider::loadContent(NormalExamCourseContentEntity content,
                                                      std::optional<QString> fileUrlPath2) {
    clog(QStringLiteral("[loadContent] START ") + nowText());
    ArticleReadingModel loading = state();
    loading.isLoading = true;
    loading.loadError = false;
    loading.currentContent.reset();
    loading.rawString.clear();
    loading.testString.clear();
    loading.mp3.clear();
    loading.paragraph.clear();
    if (fileUrlPath2) {
        loading.fileUrlPath2 = *fileUrlPath2;
    }
    const QString prefix = loading.fileUrlPath2;
    const int64_t textType = loading.textType;
    setState(std::move(loading));

    const QString textUrl = AiPaperUtils::getArticleUrl(content, prefix, ArticleUrlType::txt);
    const QString audioUrl = AiPaperUtils::getArticleUrl(content, prefix, ArticleUrlType::mp3);
    clog(QStringLiteral("[loadContent] Article URL: ") + textUrl);
    clog(QStringLiteral("[loadContent] MP3 URL: ") + audioUrl);
    ArticleReadingModel next;
    bool loaded = false;
    try {
        auto fetch = AiPaperUtils::getRawStringByUrl(textUrl, 1);
        const QString raw = co_await std::move(fetch);
        if (raw.isEmpty()) {
            clog(QStringLiteral("[loadContent] Failed to load content ") + textUrl);
        } else {
            next = state();
            next.paragraph = AiPaperUtils::getArticleParagraphsByRawString(raw);
            next.testString = withoutBlanks(textType == kPassageTextType
                                                ? StringUtils::get400WordFromRawString(raw)
                                                : StringUtils::processSubtitle(raw));
            next.rawString = raw;
            next.mp3 = audioUrl;
            next.currentContent = content;
            next.isLoading = false;
            loaded = true;
            clog(QStringLiteral("testString ") + next.testString);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("[loadContent] ERROR: ") + QString::fromUtf8(error.what()));
    }
    if (!loaded) {
        next = state();
        next.loadError = true;
        next.isLoading = false;
    }
    setState(std::move(next));
    clog(QStringLiteral("[loadContent] END ") + nowText());
}

void ArticleReadingProvider::goTest(int64_t textType, std::optional<int64_t> taskId) {
    if (!PermissionUtils::initAudioRecorderPermission()) {
        return;
    }
    globalProvider().readNotifier(machineExamProvider).replaceScoreLogs();
    const ArticleReadingModel& current = state();
    ArticleReadingTestDesktopPageArgs args;
    args.paragraphs = testParagraphs(current.paragraph, textType);
    clog(QStringLiteral("原始字符串 ") + current.testString);
    const StringUtils::WordListAnalysis analysis =
        StringUtils::processChineseString(current.testString);
    clog(QStringLiteral("去重后字符串: ") + analysis.uniqueString);
    args.uniqueString =
        textType == kPassageTextType ? analysis.uniqueString : analysis.uniqueMultiPyString;
    args.textType = textType;
    const std::optional<NormalExamCourseContentEntity>& content = current.currentContent;
    args.title = content ? content->contentName.value_or(QString()) : QString();
    args.chapterIndex = current.chapterIndex;
    args.sectionIndex = current.sectionIndex;
    args.contentId = content && content->contentId ? *content->contentId : QStringLiteral("0");
    args.normalCourseId = content && content->courseId ? *content->courseId : QStringLiteral("0");
    const bool isTaskContent = content && content->contentIndex && current.taskChapterIndex &&
                               *content->contentIndex == *current.taskChapterIndex;
    args.taskId = isTaskContent ? taskId : std::nullopt;
    args.hasMultiPronunciation = analysis.hasMultiPronunciation;
    args.wordLengths = analysis.wordLengths;
    ones().to(ArticleReadingTestDesktopPageBuilder::pageOf(
        std::move(args), QStringLiteral("ArticleReadingTestDesktopPage")));
}

void ArticleReadingProvider::changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex,
                                            int64_t time) {
    clog(QStringLiteral("changedWithTap : paragraphIndex %1 , sentenceIndex %2 , time %3")
             .arg(paragraphIndex)
             .arg(sentenceIndex)
             .arg(time));
    moveTo(paragraphIndex, sentenceIndex);
}

void ArticleReadingProvider::changedWithTap2Video(int64_t paragraphIndex, int64_t sentenceIndex,
                                                  int64_t) {
    moveTo(paragraphIndex, sentenceIndex);
}

void ArticleReadingProvider::nextChapter() {
    clog(QStringLiteral("nextChapter"));
}

void ArticleReadingProvider::setVideoInitialized(bool value) {
    ArticleReadingModel next = state();
    next.isVideoInitialized = value;
    setState(next);
}

void ArticleReadingProvider::moveTo(int64_t paragraphIndex, int64_t sentenceIndex) {
    ArticleReadingModel next = state();
    next.sentence = {paragraphIndex, sentenceIndex};
    setState(next);
}

void ArticleReadingProvider::setSettingStatus(bool value) {
    ArticleReadingModel next = state();
    next.isExpandedSetting = value;
    setState(std::move(next));
}

void ArticleReadingProvider::setAudioSpeed(double speed) {
    clog(QStringLiteral("setAudioSpeed ") + QString::number(speed));
    ArticleReadingModel next = state();
    next.speedValue = speed;
    setState(std::move(next));
    if (audioSpeedTarget_) {
        audioSpeedTarget_(speed);
    }
}

void ArticleReadingProvider::setVideoSpeed(double speed) {
    ArticleReadingModel next = state();
    next.speedValue = speed;
    setState(std::move(next));
    if (videoSpeedTarget_) {
        videoSpeedTarget_(speed);
    }
}

void ArticleReadingProvider::setWordsSpeed(double speed) {
    clog(QStringLiteral("setWordsSpeed ") + QString::number(speed));
    ArticleReadingModel next = state();
    next.speedValueWithWords = speed;
    setState(std::move(next));
    if (audioSpeedTarget_) {
        audioSpeedTarget_(speed);
    }
}

void ArticleReadingProvider::toggleStored(bool ArticleReadingModel::*flag, QLatin1String key,
                                          bool value) {
    ArticleReadingModel next = state();
    next.*flag = value;
    setState(std::move(next));
    SpUtil::getInstance().putBool(key, value);
}

void ArticleReadingProvider::toggleLoopSingleArticle(bool value) {
    toggleStored(&ArticleReadingModel::loopSingleArticle, PreferenceKeys::loopSingleArticle, value);
}

void ArticleReadingProvider::toggleLoopSingleWordWord(bool value) {
    toggleStored(&ArticleReadingModel::loopSingleWordWord, PreferenceKeys::wordsReadingLoop, value);
}

void ArticleReadingProvider::toggleShowSub(bool value) {
    toggleStored(&ArticleReadingModel::isShowSub, PreferenceKeys::isShowSub, value);
}

void ArticleReadingProvider::toggleShowModulation(bool value) {
    toggleStored(&ArticleReadingModel::isShowModulation, PreferenceKeys::isShowModulation, value);
}

void ArticleReadingProvider::toggleShowAccent(bool value) {
    toggleStored(&ArticleReadingModel::isShowAccent, PreferenceKeys::isShowAccent, value);
}

void ArticleReadingProvider::toggleShowWrong(bool value) {
    toggleStored(&ArticleReadingModel::isShowWrong, PreferenceKeys::isShowWrong, value);
}

void ArticleReadingProvider::toggleEndMark(bool value) {
    clog(QStringLiteral("toggleEndMark isShow400Switch %1 %2")
             .arg(state().isShow400Switch ? "true" : "false", value ? "true" : "false"));
    toastUtils().show(value ? QStringLiteral("短文仅展示400字内容")
                            : QStringLiteral("短文展示全部内容"));
    toggleStored(&ArticleReadingModel::isShowEndMark, PreferenceKeys::isShowEndMark, value);
}

void ArticleReadingProvider::resetSettingsArticle() {
    ArticleReadingModel next = state();
    next.isShowModulation = true;
    next.isShowAccent = true;
    next.isShowSub = true;
    next.isShowWrong = true;
    next.isShowEndMark = true;
    next.loopSingleArticle = false;
    setState(std::move(next));
    setAudioSpeed(1);
    SpUtil& preferences = SpUtil::getInstance();
    for (QLatin1String key :
         {PreferenceKeys::isShowModulation, PreferenceKeys::isShowAccent, PreferenceKeys::isShowSub,
          PreferenceKeys::isShowWrong, PreferenceKeys::isShowEndMark}) {
        preferences.putBool(key, true);
    }
    preferences.putBool(PreferenceKeys::loopSingleArticle, false);
    preferences.putInt(PreferenceKeys::fontStyleTypeArticleIndex, 0);
    preferences.putDouble(PreferenceKeys::speedValue2, 1);
    toggleEndMark(true);
}

void ArticleReadingProvider::resetSettingsWordWord() {
    ArticleReadingModel next = state();
    next.speedValueWithWords = 1;
    next.loopSingleWordWord = false;
    setState(std::move(next));
    setAudioSpeed(1);
    SpUtil& preferences = SpUtil::getInstance();
    preferences.putBool(PreferenceKeys::wordsReadingLoop, false);
    preferences.putInt(PreferenceKeys::fontStyleTypeWordWordIndex, 0);
    preferences.putDouble(PreferenceKeys::wordsReadingSpeed2, 1);
}

const Provider<ArticleReadingProvider> articleReadingProvider{
    [](ProviderContainer&) { return std::make_unique<ArticleReadingProvider>(); }};

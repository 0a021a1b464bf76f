#include "common/provider/article_reading_provider.h"

#include <utility>

#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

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

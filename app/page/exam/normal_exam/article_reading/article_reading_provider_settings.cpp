/*
 * Each setting passes through a set of optional changes that is published to the listeners, and
 * most are also written to the preferences under a fixed key. Loading reads those keys back into a
 * single set, so a toggle, its reset and the load must agree on key and default. Speeds and the
 * article's length limit go further and are applied to the current audio when there is one. The
 * end mark does the most: it rebuilds the visible paragraphs and, in text mode, changes how long
 * the audio plays.
 */
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"

#include "constant/constant_storage.h"
#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "page/exam/normal_exam/article_reading/article_reading_log_text.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

using std::chrono::milliseconds;

// The reading's display settings, kept in the preferences, and its speeds and loops.

namespace {

// Maps a stored index to a size. Index 0, which the resets write, and unknown values both fall to
// normal, so a bad preference cannot select an invalid style.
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
    // With the switch off the result is true whatever the learner chose; with it on, the result
    // equals isShowEndMark. Only switch on with end mark off gives the full text.
    return !isShow400Switch || isShowEndMark;
}

}  // namespace

// The member pointer picks which optional flag to fill, so one helper serves all the boolean
// settings and the others stay unset in the published set.
void ArticleReadingProvider::publishFlag(std::optional<bool> ArticleReadingModelChanges::*field,
                                         bool value) {
    ArticleReadingModelChanges changes;
    changes.*field = value;
    publish(changes);
}

void ArticleReadingProvider::toggleStored(std::optional<bool> ArticleReadingModelChanges::*field,
                                          QLatin1String key, bool value) {
    publishFlag(field, value);
    services_.preferences.putBool(key, value);
}

// Published but not stored, as with toggleShowPyWordWord and setSettingStatus, so
// initArticleSettings does not bring it back.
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

// The key is named differently from the field; initArticleSettings and resetSettingsWordWord use
// the same key, so the three must change together.
void ArticleReadingProvider::toggleLoopSingleWordWord(bool value) {
    toggleStored(&ArticleReadingModelChanges::loopSingleWordWord, PreferenceKeys::wordsReadingLoop,
                 value);
}

void ArticleReadingProvider::setSettingStatus(bool value) {
    publishFlag(&ArticleReadingModelChanges::isExpandedSetting, value);
}

// Publishes even when there is no audio, so the chosen speed still shows. Nothing is written to
// the preferences here.
void ArticleReadingProvider::applySpeed(std::optional<double> ArticleReadingModelChanges::*field,
                                        double speed) {
    ArticleReadingModelChanges changes;
    changes.*field = speed;
    publish(changes);
    if (auto audio = getAudioKey()) {
        services_.tasks.start(audio->setSpeed(speed, true));
    }
}

void ArticleReadingProvider::setAudioSpeed(double speed) {
    clog(QStringLiteral("setAudioSpeed ") + QString::number(speed));
    applySpeed(&ArticleReadingModelChanges::speedValue, speed);
}

// Differs from setAudioSpeed only in the field it publishes; both act on whatever audio
// getAudioKey returns.
void ArticleReadingProvider::setWordsSpeed(double speed) {
    clog(QStringLiteral("setWordsSpeed ") + QString::number(speed));
    applySpeed(&ArticleReadingModelChanges::speedValueWithWords, speed);
}

void ArticleReadingProvider::toggleEndMark(bool show) {
    const bool is400More = is400MoreFor(state().isShow400Switch, show);
    ArticleReadingModelChanges changes;
    changes.isShowEndMark = show;
    changes.is400More = is400More;
    // Always starts from the original paragraphs, not the ones on display, so turning the cut off
    // brings back the full text and repeated toggles do not cut an already shortened list.
    changes.paragraph = getArticleParagraph(is400More, state().originalParagraphs);
    publish(changes);
    clog(QStringLiteral("toggleEndMark isShow400Switch ") + article_reading_log::boolText(show) +
         QStringLiteral(" , ") + article_reading_log::boolText(is400More) +
         QStringLiteral(" ,paragraphs ") + QString::number(state().paragraph->size()));
    toastUtils().show(show ? QStringLiteral("短文仅展示400字内容")
                           : QStringLiteral("短文展示全部内容"));
    services_.preferences.putBool(PreferenceKeys::isShowEndMark, show);
    // In text mode the audio limit follows the end mark: word400Timestamp when it is shown, no
    // limit when it is hidden. In video mode the duration is left alone.
    if (state().currentStudyMode == ArticleStudyMode::textMode) {
        resetDuration(show ? std::optional(state().word400Timestamp) : std::nullopt);
    }
}

// Restores the article defaults in three places: the published state, the player and the
// preferences. The values written match the fallbacks in initArticleSettings, so a reset and a
// first start look the same for the flags and the font size.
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
    // Publishing speedValue does not reach the player; this call passes the speed on to the audio.
    setAudioSpeed(1.0);
    SpUtil& preferences = services_.preferences;
    for (QLatin1String key :
         {PreferenceKeys::isShowModulation, PreferenceKeys::isShowAccent, PreferenceKeys::isShowSub,
          PreferenceKeys::isShowWrong, PreferenceKeys::isShowEndMark}) {
        preferences.putBool(key, true);
    }
    preferences.putBool(PreferenceKeys::loopSingleArticle, false);
    ConstantStorage storage(preferences);
    storage.saveInt(PreferenceKeys::fontStyleTypeArticleIndex, 0);
    storage.saveDouble(PreferenceKeys::speedValue2, 1.0);
    // Setting the flag above does not rebuild the text. This last call recomputes is400More, cuts
    // the paragraphs and resets the audio limit in text mode, and it also shows the toast.
    toggleEndMark(true);
}

// Touches only the word-by-word keys in the preferences, so the stored article settings survive
// this reset.
void ArticleReadingProvider::resetSettingsWordWord() {
    ArticleReadingModelChanges changes;
    changes.fontStyleTypeWordWord = FontStyleType::normal;
    changes.speedValueWithWords = 1.0;
    changes.loopSingleWordWord = false;
    publish(changes);
    setAudioSpeed(1.0);
    SpUtil& preferences = services_.preferences;
    preferences.putBool(PreferenceKeys::wordsReadingLoop, false);
    ConstantStorage storage(preferences);
    storage.saveInt(PreferenceKeys::fontStyleTypeWordWordIndex, 0);
    storage.saveDouble(PreferenceKeys::wordsReadingSpeed2, 1.0);
}

// Written straight into the state, not published. Call it before initArticleSettings, which reads
// the mode to choose the article font size.
void ArticleReadingProvider::setCurrentStudyMode(ArticleStudyMode mode) {
    mutableState().currentStudyMode = mode;
}

// Collects all the stored settings into one set, so listeners get a single update instead of one
// per preference. The speeds are published only; the player is not told of them here.
void ArticleReadingProvider::initArticleSettings() {
    const SpUtil& preferences = services_.preferences;
    ArticleReadingModelChanges changes;
    // Only a stored 1 selects video; any other value means text. This sets studyMode, which is
    // separate from the currentStudyMode read further down.
    changes.studyMode = preferences.getInt(PreferenceKeys::articleReadingStudyModeIndex, 0) == 1
                            ? ArticleStudyMode::videoMode
                            : ArticleStudyMode::textMode;
    const bool isShowEndMark = preferences.getBool(PreferenceKeys::isShowEndMark, true);
    changes.isShowEndMark = isShowEndMark;
    // Needs isShow400Switch to be in the state already. Only the flag is set here; the paragraphs
    // themselves are not cut by this method.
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
    // Must follow the reads above, because it overrides loopSingleArticle in the same set; called
    // earlier, the stored value would win.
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
    // These last two steps act on the provider at once, while the fields above wait for the caller
    // to publish.
    completionPending_ = false;
    resetLoopTime();
}

// Without a cut, or for an empty article, the same shared list comes back, so the displayed and
// original paragraphs can be one object and an edit in place would show in both. A cut returns a
// newly allocated list. The pointer must not be null when a cut is asked for.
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

// An empty limit is passed on to the player like any other value, which is how toggleEndMark drops
// an earlier limit.
void ArticleReadingProvider::resetDuration(std::optional<milliseconds> limit) {
    // The log shows whole seconds, rounded down, so 61900 ms appears as 61; the player still
    // receives the exact milliseconds.
    clog(QStringLiteral("resetDuration ") +
         (limit ? QString::number(std::chrono::duration_cast<std::chrono::seconds>(*limit).count())
                : QStringLiteral("null")));
    // The compact player plays its whole length.
    if (auto audio = getAudioKey(); audio && audio->canLimitDuration()) {
        audio->limitDuration(limit);
    }
}

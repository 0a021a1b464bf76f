/*
 * Derives a changed reading model from an existing one, and maps the panel and follow-reading
 * enums to fractions and names. A change goes through `copyWith`, which copies the whole model and
 * then lets an overload of `keepUnlessGiven`, picked by the field's type, overwrite each field
 * that has a new value. The source model's own fields are not touched, though objects behind
 * shared pointers stay common to both copies.
 */
#include "new/base/article_reading_model.h"

namespace {

// For plain fields. Presence decides, so a given false, 0 or empty list does replace the old
// value: `is400More` true with a given false becomes false.
template <class T>
void keepUnlessGiven(T& field, const std::optional<T>& given) {
    if (given) {
        field = *given;
    }
}

// For fields that are optional themselves, such as `currentTeacher`. The overload above can't take
// them, because its T would have to be both the optional and the type inside it.
template <class T>
void keepUnlessGiven(std::optional<T>& field, const std::optional<T>& given) {
    if (given) {
        field = given;
    }
}

// Here a null pointer means not given. Only the pointer is assigned, so the new model shares the
// object with whoever supplied it.
template <class T>
void keepUnlessGiven(std::shared_ptr<T>& field, const std::shared_ptr<T>& given) {
    if (given) {
        field = given;
    }
}

}  // namespace

ArticleReadingModel copyWith(const ArticleReadingModel& model,
                             const ArticleReadingModelChanges& changes) {
    // Copies the shared pointers, not what they point to: unless replaced below, the sentence
    // position and paragraph lists remain the same objects in both models, and an in-place edit
    // shows in both.
    ArticleReadingModel next = model;
    // A field added to the changes struct also needs its line in this list; without one its new
    // value is silently dropped.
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

// On a screen 1000 pixels high the panel takes 850, 600 or 550 of them.
double panelHeightFraction(PanelPosition position) {
    switch (position) {
        case PanelPosition::top:
            return 0.85;
        case PanelPosition::middle:
            return 0.6;
        case PanelPosition::bottom:
            return 0.55;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it gets
    // the middle height.
    return 0.6;
}

QString toString(PanelPosition position) {
    switch (position) {
        case PanelPosition::top:
            return QStringLiteral("PanelPosition.top");
        case PanelPosition::middle:
            return QStringLiteral("PanelPosition.middle");
        case PanelPosition::bottom:
            return QStringLiteral("PanelPosition.bottom");
    }
    // A value outside the enumerators yields a null string.
    return {};
}

QString toString(FollowReadingState state) {
    switch (state) {
        case FollowReadingState::none:
            return QStringLiteral("FollowReadingState.none");
        case FollowReadingState::playReading:
            return QStringLiteral("FollowReadingState.playReading");
        case FollowReadingState::followReading:
            return QStringLiteral("FollowReadingState.followReading");
        case FollowReadingState::followDone:
            return QStringLiteral("FollowReadingState.followDone");
    }
    return {};
}

#include "common/provider/article_reading_provider.h"

#include <utility>

#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "utils/clog.h"
#include "utils/random_source.h"

const Provider<ArticleReadingProvider> articleReadingProvider{[](ProviderContainer& container) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<ArticleReadingModel>();
    return std::make_unique<ArticleReadingProvider>(
        locator.get<ArticleReadingModel>(), &container.notifier(articleReadingTestProvider));
}};

namespace {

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
      scroller_([this] { return *state().articleSentenceModel; }),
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

/*
 * Sets up the reading notifier and holds its core: construction, the publish path for copied
 * changes, access to the test notifier and the in-place reset. publish compares the follow-reading
 * state before and after a change, so that a switch alone is enough to start or drop a recording.
 */
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"

#include <utility>

#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "utils/random_source.h"

const Provider<ArticleReadingProvider> articleReadingProvider{[](ProviderContainer& container) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<ArticleReadingModel>();
    return std::make_unique<ArticleReadingProvider>(
        normalExamProviderServices(), locator.get<ArticleReadingModel>(),
        &container.notifier(articleReadingTestProvider));
}};

ArticleReadingProvider::ArticleReadingProvider(const NormalExamServices& services,
                                               ArticleReadingModel initial,
                                               ArticleReadingTestProvider* testProvider)
    : ArticleReadingStore(std::move(initial)),
      services_(services),
      testProvider_(testProvider),
      scroller_([this] { return *state().articleSentenceModel; }),
      feedbackRandom_(&RandomSource::system()) {}

ArticleReadingProvider::~ArticleReadingProvider() = default;

void ArticleReadingProvider::publish(const ArticleReadingModelChanges& changes) {
    ArticleReadingModel next = copyWith(state(), changes);
    // Both values are read before the move, after which state() gives the new model. The hook
    // comes last because the recording it starts looks up its line through state().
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
        services_.tasks.start(audio->pause());
    }
}

// Writes in place, so no listener is told; loadContent publishes its loading flag before this and
// the new content after it. The paragraph list is emptied, not replaced, so a holder of the same
// pointer sees it empty too.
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

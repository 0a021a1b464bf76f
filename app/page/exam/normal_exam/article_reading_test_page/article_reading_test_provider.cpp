#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"

#include "utils/test/train_engine.h"

const Provider<ArticleReadingTestProvider> articleReadingTestProvider{
    [](ProviderContainer&) { return std::make_unique<ArticleReadingTestProvider>(); }};

ArticleReadingTestProvider::ArticleReadingTestProvider()
    : ArticleReadingTestProvider(ArticleReadingTestModel{}) {}

ArticleReadingTestProvider::ArticleReadingTestProvider(ArticleReadingTestModel initial)
    : StateNotifier(std::move(initial)) {}

ArticleReadingTestProvider::~ArticleReadingTestProvider() = default;

void ArticleReadingTestProvider::setEngine(std::shared_ptr<TrainEngine> engine) {
    engine_ = std::move(engine);
}

void ArticleReadingTestProvider::initData(int64_t, std::optional<QString>, std::optional<int64_t>,
                                          std::optional<int64_t>) {}

void ArticleReadingTestProvider::startRecording(QString, int) {}

QCoro::Task<std::vector<TestChar>> ArticleReadingTestProvider::stopRecording(int) {
    co_return {};
}

void ArticleReadingTestProvider::setupReadCountAndReadTime(int64_t, int, double) {}

void ArticleReadingTestProvider::updateTestSubject(std::shared_ptr<TestSubject>) {}

void ArticleReadingTestProvider::setInterruptExam() {}

QCoro::Task<void> ArticleReadingTestProvider::restartTest() {
    co_return;
}

void ArticleReadingTestProvider::showDeskTopInterruptDialog(const QString&) {}

void ArticleReadingTestProvider::clear() {}

QCoro::Task<void> ArticleReadingTestProvider::next(NormalExamResultTarget) {
    co_return;
}

#include "page/exam/basic_train/basic_train_test_provider.h"

#include "framework/service_locator.h"

const Provider<BasicTrainTestProvider> basicTrainTestProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<BasicTrainTestModel>();
    return std::make_unique<BasicTrainTestProvider>(locator.get<BasicTrainTestModel>());
}};

BasicTrainTestModel::BasicTrainTestModel() = default;

BasicTrainTestModel BasicTrainTestModel::copyWith(BasicTrainTestModelChanges changes) const {
    BasicTrainTestModel copy = *this;
    (void)changes;
    return copy;
}

BasicTrainTestProvider::BasicTrainTestProvider(BasicTrainTestModel initial)
    : StateNotifier(std::move(initial)) {}

BasicTrainTestProvider::~BasicTrainTestProvider() = default;

BasicTrainGroupCounts BasicTrainTestProvider::groupCounts(int wordCount) {
    (void)wordCount;
    return {};
}

void BasicTrainTestProvider::setEngine(std::shared_ptr<BasicTrainEngine> engine) {
    engine_ = std::move(engine);
}

void BasicTrainTestProvider::setGroupSources(BasicTrainGroupSources sources) {
    groupSources_ = std::move(sources);
}

void BasicTrainTestProvider::setClock(std::function<int64_t()> nowMs) {
    nowMs_ = std::move(nowMs);
}

QCoro::Task<void> BasicTrainTestProvider::initData(BasicTrainType, int, std::optional<int64_t>,
                                                   std::optional<TrainTypeModelEntity>, int) {
    co_return;
}

QCoro::Task<void> BasicTrainTestProvider::clickActionButton() {
    co_return;
}

void BasicTrainTestProvider::startRecording() {}

QCoro::Task<std::optional<std::vector<TestChar>>> BasicTrainTestProvider::stopRecording(bool) {
    co_return std::nullopt;
}

void BasicTrainTestProvider::setupCurrentTestSpendTime(int) {}
void BasicTrainTestProvider::nextTest() {}
void BasicTrainTestProvider::updateProgress() {}
void BasicTrainTestProvider::resetTrainState() {}
QCoro::Task<void> BasicTrainTestProvider::initTestEngine() {
    co_return;
}
void BasicTrainTestProvider::clear() {}

QCoro::Task<std::vector<TestWord>> BasicTrainTestProvider::getTestDyeWordPins(int) {
    co_return {};
}

QCoro::Task<void> BasicTrainTestProvider::setAudioPath(std::vector<TestWord>, int) {
    co_return;
}
QCoro::Task<void> BasicTrainTestProvider::overSub(std::vector<TestChar>) {
    co_return;
}
QCoro::Task<int> BasicTrainTestProvider::updateScoreList(DyeWordPinList) {
    co_return 0;
}
QCoro::Task<void> BasicTrainTestProvider::uploadTrainResult() {
    co_return;
}
QCoro::Task<void> BasicTrainTestProvider::updateTrainData() {
    co_return;
}

#include "common/provider/frequent_word_provider.h"

#include "database/test_word_dao.h"
#include "utils/clog.h"

QCoro::Task<void> FrequentWordProvider::updateTrainWords(std::vector<TestWord> words) {
    clog(QStringLiteral("updateTrainWords:%1").arg(words.size()));
    TestWordDao().updateTestWords(words);
    reloadTrainWords();
    co_return;
}

void FrequentWordProvider::reloadTrainWords() {
    TestWordDao dao;
    FrequentWordModel next = state();
    next.testWords = dao.getAllTrainWords();
    next.wrongWarnWords.clear();
    for (TestWord& word : dao.getAllWrongWarnTrainWords()) {
        next.wrongWarnWords.push_back(std::make_shared<TestWord>(std::move(word)));
    }
    next.collectAll = dao.getAllTrainCollectWords();
    setState(std::move(next));
}

const Provider<FrequentWordProvider> frequentWordProvider{
    [](ProviderContainer&) { return std::make_unique<FrequentWordProvider>(); }};

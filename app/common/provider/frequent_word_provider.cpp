/*
 * Keeps the frequent-word state in step with the local word store. Changes are written to the
 * store first and the lists are then read back, so the state shows what was stored and not what
 * the caller passed. A separate flag remembers that local changes still wait for upload.
 */
#include "common/provider/frequent_word_provider.h"

#include "database/test_word_dao.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/user_util.h"
#include "utils/clog.h"

QCoro::Task<void> FrequentWordProvider::updateTrainWords(std::vector<TestWord> words) {
    clog(QStringLiteral("updateTrainWords:%1").arg(words.size()));
    TestWordDao().updateTestWords(words);
    refreshTrainWords();
    co_return;
}

QCoro::Task<void> FrequentWordProvider::markLocalTrainWordsChanged() {
    localChanged_ = true;
    SpUtil::getInstance().putBool(
        QStringLiteral("desktopFrequentWordSyncPending_") + UserUtil::user().userId, true);
    co_return;
}

QCoro::Task<void> FrequentWordProvider::uploadLocalTrainWordsToOnline(bool markLocalChange) {
    if (markLocalChange) {
        co_await markLocalTrainWordsChanged();
    }
    // The remote word list is loaded by the student home; before it nothing is uploaded.
    clog(QStringLiteral("uploadLocalTrainWordsToOnline: the remote list is not loaded yet"));
}

void FrequentWordProvider::refreshTrainWords() {
    TestWordDao dao;
    // Starts from a copy, so the grouped lists and ratios, which are not read here, keep their
    // values.
    FrequentWordModel next = state();
    next.testWords = dao.getAllTrainWords();
    // The copy still holds the previous records; without clearing, a second refresh of 3 words
    // would show 6.
    next.wrongWarnWords.clear();
    for (TestWord& word : dao.getAllWrongWarnTrainWords()) {
        next.wrongWarnWords.push_back(std::make_shared<TestWord>(std::move(word)));
    }
    next.collectAll = dao.getAllTrainCollectWords();
    next.isDataLoaded = true;
    setState(std::move(next));
}

void FrequentWordProvider::clear() {
    setState(FrequentWordModel{});
}

const Provider<FrequentWordProvider> frequentWordProvider{
    [](ProviderContainer&) { return std::make_unique<FrequentWordProvider>(); }};

#include "page/exam/normal_exam/normal_exam_result_provider.h"

#include <utility>

#include "database/dye_word_pin_dao.h"
#include "page/exam/wrong_word_retest/wrong_word_collect_reload.h"

const Provider<NormalExamResultProvider> normalExamResultProvider{
    [](ProviderContainer&) { return std::make_unique<NormalExamResultProvider>(); }};

NormalExamResultModel copyWith(const NormalExamResultModel& model,
                               const NormalExamResultModelChanges& changes) {
    NormalExamResultModel next = model;
    if (changes.aiPaper) {
        next.aiPaper = *changes.aiPaper;
    }
    if (changes.completeness) {
        next.completeness = *changes.completeness;
    }
    if (changes.dyeWordPinLoaded) {
        next.dyeWordPinLoaded = *changes.dyeWordPinLoaded;
    }
    if (changes.dyeWordPins) {
        next.dyeWordPins = *changes.dyeWordPins;
    }
    if (changes.hasWrongWord) {
        next.hasWrongWord = *changes.hasWrongWord;
    }
    if (changes.review) {
        next.review = *changes.review;
    }
    if (changes.topScoreUpdate) {
        next.topScoreUpdate = *changes.topScoreUpdate;
    }
    if (changes.triggerRefresh) {
        next.triggerRefresh = *changes.triggerRefresh;
    }
    if (changes.wrongWord) {
        next.wrongWord = *changes.wrongWord;
    }
    return next;
}

NormalExamResultProvider::NormalExamResultProvider() : StateNotifier(NormalExamResultModel{}) {}

bool NormalExamResultProvider::LoadTicket::current() const {
    const std::shared_ptr<const uint64_t> count = generation.lock();
    return count && *count == taken;
}

QCoro::Task<void> NormalExamResultProvider::initData(AiPaper aiPaper) {
    ++*generation_;
    const QString paperId = aiPaper.id;
    setState(copyWith(state(), {.aiPaper = std::make_shared<AiPaper>(std::move(aiPaper)),
                                .dyeWordPinLoaded = false,
                                .dyeWordPins = DyeWordPinList()}));
    DyeWordPinList pins;
    for (DyeWordPin& row : DyeWordPinDao().getDyeWordPinListByAiPaper(paperId)) {
        pins.push_back(std::make_shared<DyeWordPin>(std::move(row)));
    }
    setState(copyWith(state(), {.dyeWordPinLoaded = true, .dyeWordPins = std::move(pins)}));
    co_return;
}

QString NormalExamResultProvider::getMyAudioUrl() const {
    return QString();
}

void NormalExamResultProvider::calSpeed(std::optional<int64_t>) {}

void NormalExamResultProvider::updateTopScore() {
    setState(copyWith(state(), {.topScoreUpdate = state().topScoreUpdate + 1}));
}

QCoro::Task<void> NormalExamResultProvider::refreshWrongWord() {
    std::optional<WrongWord> row = reloadResultWrongWord(state().hasWrongWord, state().wrongWord);
    if (row) {
        setState(copyWith(state(), {.wrongWord = std::move(row)}));
    }
    co_return;
}

void NormalExamResultProvider::refreshPage() {
    setState(copyWith(state(), {.triggerRefresh = state().triggerRefresh + 1}));
}

void NormalExamResultProvider::reset() {
    ++*generation_;
    NormalExamResultModel& current = mutableState();
    current.aiPaper = std::make_shared<AiPaper>();
    current.review.clear();
    current.speedLevel = 0;
    current.dyeWordPins = DyeWordPinList();
    current.dyeWordPinLoaded = true;
    current.hasWrongWord = false;
    current.wrongWord.reset();
    current.hasTaskComment = false;
    current.taskComment.reset();
}

void NormalExamResultProvider::_combineSlash(DyeWordPinList&) {}

void NormalExamResultProvider::_fillArticleModulation(DyeWordPinList&) {}

DyeWordPinList NormalExamResultProvider::_getArticle400Pins(const DyeWordPinList& pins) {
    return pins;
}

QCoro::Task<void> NormalExamResultProvider::_getTaskComment(LoadTicket, QString) {
    co_return;
}

void NormalExamResultProvider::_checkMyAudioFileExit() {}

QCoro::Task<DyeWordPinList> NormalExamResultProvider::_getDyeWordPinsFromResultUrl(AiPaper) {
    co_return DyeWordPinList();
}

QCoro::Task<void> NormalExamResultProvider::_collWrongWordsRetest(LoadTicket, AiPaper,
                                                                  DyeWordPinList) {
    co_return;
}

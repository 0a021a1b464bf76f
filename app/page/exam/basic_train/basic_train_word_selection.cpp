#include "page/exam/basic_train/basic_train_word_selection.h"

int basicTrainRuleIndex(int groupIndex, int ruleTimes, bool plus) {
    (void)groupIndex;
    (void)ruleTimes;
    (void)plus;
    return 0;
}

QCoro::Task<BasicTrainGroup> selectBasicTrainGroup(BasicTrainGroupQuery query) {
    (void)query;
    co_return BasicTrainGroup{};
}

QCoro::Task<QString> mergeBasicTrainGroupAudio(std::vector<TestWord> words, int groupIndex) {
    (void)words;
    (void)groupIndex;
    co_return QString();
}

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/test_word.h"
#include "page/exam/basic_train/basic_train_run_hooks.h"
#include "page/exam/basic_train/basic_train_word_selection.h"

struct TrainingServices;

// Where a run gets its groups and their model audio; the word store and the content host
// unless a test gave others.
struct BasicTrainGroupSources {
    std::function<QCoro::Task<BasicTrainGroup>(BasicTrainGroupQuery)> selectGroup;
    std::function<QCoro::Task<QString>(std::vector<TestWord>, int)> mergeAudio;
};

// Loads the groups of a run: a group's words chosen and its pins made, its model
// audio prepared, and the next group taken up once it is there; one next group at a time.
class BasicTrainGroupLoading {
public:
    BasicTrainGroupLoading(const TrainingServices& services, BasicTrainRunHooks hooks);

    // Incomplete sources give the default back.
    void setSources(BasicTrainGroupSources sources);
    bool isLoadingNext() const { return isLoadingNext_; }
    // A new run loads nothing yet.
    void reset() { isLoadingNext_ = false; }

    // Appends group `subIndex` to the run and prepares its model audio.
    QCoro::Task<std::vector<TestWord>> load(int subIndex);
    QCoro::Task<void> prepareAudio(std::vector<TestWord> words, int subIndex);
    // Loads the next group in the background and moves on to it; a call while one loads is
    // ignored.
    void next();

private:
    QCoro::Task<void> loadNext(int next, uint64_t run);

    const TrainingServices& services_;
    BasicTrainRunHooks hooks_;
    BasicTrainGroupSources sources_;
    bool isLoadingNext_ = false;
};

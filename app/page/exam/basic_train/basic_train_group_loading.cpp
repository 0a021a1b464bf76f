/*
 * Takes a run from one group of words to the next. next starts loadNext as a background task,
 * which awaits load; load selects the words, publishes them and awaits prepareAudio for the model
 * audio. State is reached through the hooks, and after a wait the run generation is compared
 * again, so a reply for an ended run does not alter the new one. The current index moves in
 * loadNext, after load has returned.
 */
#include "page/exam/basic_train/basic_train_group_loading.h"

#include <exception>
#include <utility>

#include <QDebug>

#include "framework/task_set.h"
#include "page/exam/basic_train/training_services.h"
#include "utils/clog.h"

namespace {

// The selector keeps a reference to the services, so they must outlive these sources.
BasicTrainGroupSources wordStoreGroupSources(const TrainingServices& services) {
    return {[&services](BasicTrainGroupQuery query) {
                return selectBasicTrainGroup(services, std::move(query));
            },
            &mergeBasicTrainGroupAudio};
}

}  // namespace

BasicTrainGroupLoading::BasicTrainGroupLoading(const TrainingServices& services,
                                               BasicTrainRunHooks hooks)
    : services_(services), hooks_(std::move(hooks)), sources_(wordStoreGroupSources(services)) {}

void BasicTrainGroupLoading::setSources(BasicTrainGroupSources sources) {
    // Both functions are needed: if one is unset, the other given one is dropped too, and a run
    // never mixes given and default sources.
    sources_ = sources.selectGroup && sources.mergeAudio ? std::move(sources)
                                                         : wordStoreGroupSources(services_);
}

void BasicTrainGroupLoading::next() {
    if (isLoadingNext_) {
        return;
    }
    // Set before the task starts, so a second call made while this one waits returns at the check
    // above.
    isLoadingNext_ = true;
    const int next = hooks_.state().currentSubIndex + 1;
    qDebug().noquote() << QStringLiteral("[AudioDebug] nextTest called: currentSubIndex=") +
                              QString::number(hooks_.state().currentSubIndex) +
                              QStringLiteral(" -> nextSubIndex=") + QString::number(next);
    // The index and the generation are fixed now; read later, they could belong to another run.
    services_.tasks.start(loadNext(next, hooks_.runGeneration()));
}

QCoro::Task<void> BasicTrainGroupLoading::loadNext(int next, uint64_t run) {
    const QPointer<QObject> alive(hooks_.lifetime);
    try {
        co_await load(next);
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("[AudioDebug] nextTest error: ") +
                                  QString::fromUtf8(error.what());
        // The flag is cleared only for the same run. After a change of run it may already stand
        // for the new run's loading, and clearing it would let a second load start beside that
        // one.
        if (hooks_.sameRun(alive, run)) {
            isLoadingNext_ = false;
        }
        co_return;
    }
    if (!hooks_.sameRun(alive, run)) {
        co_return;
    }
    isLoadingNext_ = false;
    qDebug().noquote() << QStringLiteral("[AudioDebug] nextTest .then: nextSubIndex=") +
                              QString::number(next) + QStringLiteral(", audioPath=") +
                              hooks_.state().currentAudioPath + QStringLiteral(", audioKey=") +
                              QString::number(hooks_.state().audioPlayerKey);
    // An index beyond the list is not taken up, so the run stays on its current group. With 3
    // entries in the list, next = 2 is accepted and next = 3 is not.
    if (hooks_.state().testWordList->empty() ||
        next >= static_cast<int>(hooks_.state().testWordList->size())) {
        co_return;
    }
    // The index is set before the state is published and the progress updated, so both work from
    // the new group.
    hooks_.mutableState().currentSubIndex = next;
    hooks_.publishState(TrainStatus::notStart, 0);
    hooks_.updateProgress();
    qDebug().noquote() << QStringLiteral("[AudioDebug] nextTest after update: currentSubIndex=") +
                              QString::number(hooks_.state().currentSubIndex) +
                              QStringLiteral(", audioPath=") + hooks_.state().currentAudioPath;
}

QCoro::Task<std::vector<TestWord>> BasicTrainGroupLoading::load(int subIndex) {
    // Taken before the first wait, so the later check compares with the run that asked for the
    // group.
    const uint64_t run = hooks_.runGeneration();
    const QPointer<QObject> alive(hooks_.lifetime);
    // Cleared before the selection starts, so the previous group's audio does not count as ready
    // for this one; prepareAudio sets it again.
    hooks_.mutableState().audioPrepared = false;
    BasicTrainGroupQuery query = hooks_.state().groupQuery(subIndex);
    BasicTrainGroup group = co_await sources_.selectGroup(std::move(query));
    if (!hooks_.sameRun(alive, run)) {
        // The run has changed: the words still go to the caller, but nothing is published and no
        // audio is merged.
        co_return group.words;
    }
    hooks_.mutableState().testText = group.testText;
    // The pins are moved away here, while the words are passed on unmoved because the audio step
    // and the return value still need them.
    BasicTrainTestModelChanges changes =
        hooks_.state().withGroup(subIndex, std::move(group.pins), group.words);
    clog(QStringLiteral("getTestDyeWordPins: 更新 state, testWordList=") +
         QString::number(changes.testWordList->size()) + QStringLiteral(" dyeWornPinList=") +
         QString::number(changes.dyeWornPinList->size()) + QStringLiteral(" testWords=") +
         QString::number(group.words.size()));
    // The words are published before the audio is prepared, so they do not wait for the merge.
    hooks_.publish(std::move(changes));

    if (group.words.empty()) {
        // Nothing to read would leave the learner waiting for ever.
        clog(QStringLiteral("getTestDyeWordPins: no words for group ") + QString::number(subIndex));
        if (hooks_.leaveRun) {
            hooks_.leaveRun(QStringLiteral("没有可训练的字词，训练已结束"));
        }
        co_return group.words;
    }
    try {
        co_await prepareAudio(group.words, subIndex);
    } catch (const std::exception& error) {
        // The model audio is a help, not a condition: the group stays readable without it.
        clog(QStringLiteral("setAudioPath error: ") + QString::fromUtf8(error.what()));
    }
    co_return group.words;
}

QCoro::Task<void> BasicTrainGroupLoading::prepareAudio(std::vector<TestWord> words, int subIndex) {
    const uint64_t run = hooks_.runGeneration();
    const QPointer<QObject> alive(hooks_.lifetime);
    qDebug().noquote() << QStringLiteral("[AudioDebug] setAudioPath START: subIndex=") +
                              QString::number(subIndex) + QStringLiteral(", words=") +
                              QString::number(words.size()) + QStringLiteral(", currentKey=") +
                              QString::number(hooks_.state().audioPlayerKey);
    const QString oldPath = hooks_.state().currentAudioPath;
    // A throw from the merge leaves before anything is published, so path, key and the prepared
    // flag stay as they were; load catches it.
    const QString path = co_await sources_.mergeAudio(std::move(words), subIndex);
    if (!hooks_.sameRun(alive, run)) {
        co_return;
    }
    BasicTrainTestModelChanges changes;
    changes.currentAudioPath = path;
    changes.audioPrepared = true;
    // The key grows with each prepared audio, say from 3 to 4, so the change shows even when the
    // path is the same as before. It is read after the wait, to count from the current value.
    changes.audioPlayerKey = hooks_.state().audioPlayerKey + 1;
    hooks_.publish(std::move(changes));
    qDebug().noquote() << QStringLiteral("[AudioDebug] setAudioPath DONE: subIndex=") +
                              QString::number(subIndex) + QStringLiteral(", audioPath=") + path +
                              QStringLiteral(", oldPath=") + oldPath;
}

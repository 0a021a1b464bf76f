#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "framework/global_providers.h"
#include "framework/load_generation.h"
#include "new/model/frequent_word_store.h"

class AppDatabase;
class SpUtil;
class TaskSet;
struct HomeExamCalls;
struct HomeServices;
class RandomSource;

// The learner's frequent wrong words and collected words. The working copy of every word's
// state is the local word bank (table test_word), which lives for one run; the word score file
// in object storage keeps the states across runs. At login the file is merged into the bank,
// and local changes are marked and written back to it by a single-flight upload.
class FrequentWordProvider : public FrequentWordStore {
public:
    explicit FrequentWordProvider(const HomeServices& services);
    ~FrequentWordProvider() override;

    // Publishes a fresh model, reads the pending mark and starts the load; returns at once.
    void initData() override;
    // Reads the word score file named by the word totals and merges it into the bank, or keeps
    // the bank when it holds marked changes; nothing without a signed-in user. A failure
    // publishes loadError and leaves uploads waiting.
    QCoro::Task<void> getAllTrainWordsFromOnline();
    // Reads the bank, classifies the words on the compute worker, publishes the lists and hands
    // the totals to the home dashboard. Errors reach the caller.
    QCoro::Task<void> refreshTrainWords() override;
    // Stores the words' states in the bank (existing rows only) and publishes them again; with
    // `updateOnlineDate` it marks the bank changed first and starts an upload after.
    QCoro::Task<void> updateTrainWords(std::vector<TestWord> words,
                                       bool updateOnlineDate = true) override;
    // Publishes a freshly constructed model.
    void resetData();
    // The logout step: uploads wait again, the pending mark goes, a fresh model is published.
    void clear();

    // Marks the bank as holding changes the word score file lacks, in memory and in the user's
    // preference "desktopFrequentWordSyncPending_<id>" (memory only without a user).
    QCoro::Task<void> markLocalTrainWordsChanged() override;
    bool localTrainWordsChanged() const { return _localTrainWordsPendingSync; }
    // The single-flight upload: a request while a pass runs asks for one follow-up pass, and
    // before the login's merge nothing is uploaded. Completes when its passes are over, or at
    // once when it only queued or deferred the upload. Never throws.
    QCoro::Task<void> uploadLocalTrainWordsToOnline(bool markLocalChange = true) override;

    // Loads a chapter of the mock exam and puts the frequent wrong words into its parts one and
    // two, filled up from the chapter's own items.
    QCoro::Task<void> prepareTestData();
    // A random chapter from 0 to 49, or 21 to 25 after the largest of groups 1 to 5.
    int getChapterIndex(bool random);
    // `pins.size()` items: one per distinct frequent word, then the chapter's pins of other
    // words, then the chapter's pins by position, shuffled.
    DyeWordPinList getWordList(const std::vector<TestWord>& words, const DyeWordPinList& pins);

    // Test seam: the chance behind the preparation's draws (the system's when null).
    void setRandomSource(const RandomSource* random);

private:
    QCoro::Task<void> _handleEmptyRemoteTrainWords();
    QCoro::Task<void> keepLocalBank();
    QCoro::Task<void> mergeWordScoreFile(QString address);
    void publishLoadError();

    // The key of the pending mark; none without a user id that is one safe name component.
    std::optional<QString> _trainWordsPendingSyncKey() const;
    void _loadLocalTrainWordsPendingSync();
    QCoro::Task<void> _clearLocalTrainWordsPendingSync();
    QCoro::Task<bool> _syncLocalTrainWordsToOnline();

    bool _isUploadingTrainWords = false;
    bool _uploadRequestedAgain = false;
    bool _remoteTrainWordsLoaded = false;
    bool _localTrainWordsPendingSync = false;
    std::optional<QString> _pendingSyncKey;
    int _testChapterIndex = 0;
    // The database run in which the mark was set: a mark of another run has lost its changes
    // with that run's bank.
    QString pendingRun_;
    // Counts the marked changes, so that a pass clears the mark only when it read the bank
    // after the last one.
    uint64_t markedChanges_ = 0;
    // The session: initData and clear supersede the work of the one before.
    LoadGeneration session_;
    const RandomSource* random_;
    // The context of the preparation's waits.
    std::unique_ptr<QObject> lifetime_;
    AppDatabase& database_;
    SpUtil& preferences_;
    TaskSet& tasks_;
    const HomeExamCalls& exam_;
};

extern const Provider<FrequentWordProvider> frequentWordProvider;

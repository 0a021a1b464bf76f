#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "entity/train_params_entity.h"
#include "framework/global_providers.h"
#include "framework/load_generation.h"
#include "framework/state_notifier.h"
#include "new/model/get_info_model.h"
#include "page/exam/machine_exam/machine_result/machine_result_model.h"
#include "utils/score_result/ai_paper_phoneme_6v.h"
#include "utils/score_result/phoneme_statistics.h"

// Fills and publishes the result of one finished mock machine exam for the result pages. Lives
// for the process; its first state is the registered MachineResultModel. The analyses write
// into the current state without telling anyone; updateState publishes them.
class AppDatabase;
struct MockExamServices;
class MachineResultProvider : public StateNotifier<MachineResultModel> {
public:
    MachineResultProvider(MachineResultModel initial, const MockExamServices& services);

    // Loads the exam's marks (from the database, else from its result file, then stored),
    // analyses them and the previous exam's, and publishes the state when `mounted`. Each call
    // supersedes the ones before it: an earlier call still running writes nothing more.
    QCoro::Task<void> initData(AiPaper aiPaper, bool mounted,
                               std::optional<AiPaper> previousPaper = std::nullopt);
    // Publishes the analysed state, the line groupings built afresh; nothing when not mounted.
    void updateState(bool mounted);
    void changeTabIndex(int index);
    // Empties the state in place without telling anyone and drops a load still running (the
    // result pages' dispose).
    void clear();

    // The analyses of the loaded pins, in the order initData runs them.
    void calWeakAndWrongWord();
    void calProblemSummaries();
    void calBasicPronounceLetter();
    void calPronounceAnalyze();
    void calSpeed();
    void calVolume();
    // Further weak initials for the weak-word practice: none above 90, positions 3 and 4 of
    // smLetters from 80 to 90 (and for a score that is not a number), 3 to 6 below 80.
    QStringList getExtraLetters(double score) const;
    // Whether the initials text names weak initials and the learner has not closed the hint.
    bool _shouldShowWeakConsonantHint(const QString& consonantText) const;
    // The learner closed the weak-initial hint: it stays closed for every later result.
    void dismissWeakConsonantHint();

    // Reads the retest set again after a retest and publishes it; nothing without a stored set.
    QCoro::Task<void> refreshWrongWord();
    // Saving to the albums needs no permission on this platform.
    bool ensureAlbumPermission() const { return true; }

    // Whether the service holds a rating of the score; false when its answer is not JSON.
    QCoro::Task<bool> getScoreEvaluation(QString scoreId, QString userId);
    // Sends the rating; the service's answer as text. Throws std::runtime_error when no answer
    // came.
    QCoro::Task<QString> postAiPaperEvaluate(QString evaluationContent, int evaluationLevel,
                                             QString evaluationTag, QString scoreId,
                                             QString userId);

    // Where sitting the paper again starts: a regional paper's label (2000 with a label), a
    // chapter index (the paper index less 100 from 100 to 299, as it is below 100), or nothing
    // for an index that names no chapter.
    struct TestAgainTarget {
        QString regionLabel;
        std::optional<int> chapter;
    };
    static TestAgainTarget testAgainTarget(int64_t testIndex, const QString& regionTestIndex);

    // The article's pause marks combined in place: a "/" right after another "/" (from the
    // third mark on) becomes "//", every other "/" goes.
    static void _combineSlash(DyeWordPinList& pins);
    // The scored part of an article: up to and including the first end mark or "//".
    static DyeWordPinList _getArticle400Pins(const DyeWordPinList& pins);

    // The exam's initial, final and tone categories from the scoring worker.
    std::vector<AiPaperPhonemeSubClass> aiPaperPhonemeSubBySM;
    std::vector<AiPaperPhonemeSubClass> aiPaperPhonemeSubByYM;
    std::vector<AiPaperPhonemeSubClass> aiPaperPhonemeSubByTone;
    // The remote retest switches of the last collection; the retest opens with them.
    std::optional<WrongWordRetestModel> wrongWordRetestModel;

private:
    // One initData call: current while it is the latest call and its provider lives.
    using LoadGuard = LoadGeneration::Ticket;

    QCoro::Task<void> loadCurrent(LoadGuard guard, std::optional<AiPaper> previousPaper);
    QCoro::Task<void> loadPrevious(LoadGuard guard, AiPaper previousPaper);
    QCoro::Task<SpecialScoreResult> scoreExam(DyeWordPinList scoringList, AiPaper paper);
    static DyeWordPinList scoringListOf(const DyeWordPinList& words, const DyeWordPinList& terms,
                                        const DyeWordPinList& article, const DyeWordPinList& topic);
    void _calculateCompleteness(const DyeWordPinList& words, const DyeWordPinList& terms,
                                const DyeWordPinList& article, bool previous);
    QCoro::Task<void> _collWrongWordsRetest(LoadGuard guard, AiPaper paper,
                                            WrongWordRetestModel switches);
    void _initTestAgain(const AiPaper& paper);
    QCoro::Task<void> _getTaskComment(QString scoreId);

    DyeWordPinList _allPins;
    std::shared_ptr<DyeWordPinList> _wordPins = std::make_shared<DyeWordPinList>();
    std::shared_ptr<DyeWordPinList> _termPins = std::make_shared<DyeWordPinList>();
    std::shared_ptr<DyeWordPinList> _articlePins = std::make_shared<DyeWordPinList>();
    std::shared_ptr<DyeWordPinList> _topicPins = std::make_shared<DyeWordPinList>();
    DyeWordPinList _wordTermPins;
    DyeWordPinList _previousWordPins;
    DyeWordPinList _previousTermPins;
    DyeWordPinList _previousArticlePins;
    DyeWordPinList _previousTopicPins;
    std::shared_ptr<std::vector<double>> _syntheticAvgScores;
    std::vector<double> _previousSyntheticAvgScores;
    double _completeness = 0;
    double _previousCompleteness = 0;
    AiPaperPhoneme6V _phoneme6V;
    std::vector<Letters> _letters;

    // Counts the initData and clear calls; a load whose number is no longer the latest stops.
    LoadGeneration loadCount_;
    const MockExamServices& services_;
};

namespace machine_result {

// What the letter scores are computed from on the worker: the scoring list and the learner
// whose organisation deduction the scores take.
struct LetterListRequest {
    DyeWordPinList allPins;
    UserInfo user;
};

// Fetches the paper's result file and stores its marks; an empty or unreadable answer stores
// nothing (logged).
QCoro::Task<void> _downloadAndSaveDyeWordPins(AiPaper paper, AppDatabase& database);
// Every initial and then every final with its score over the pins (runs on the compute
// worker). "u", "uan" and "un" are shown as "ü", "üan" and "ün"; a name is listed once.
std::vector<Letters> _calculateLetterList(const LetterListRequest& request);

}  // namespace machine_result

extern const Provider<MachineResultProvider> machineResultProvider;

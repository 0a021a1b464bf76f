#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "entity/test_subject.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"
#include "entity/train_type_model_entity.h"

class AppDatabase;
class ModelReflector;
class SpUtil;

// What the totals already hold of a run's paper: a resumed paper was counted when its earlier
// run closed.
struct BasicTrainCountedFigures {
    bool counted = false;
    int64_t overCount = 0;
    int64_t duration = 0;
    int64_t wordCount = 0;
    int64_t correctCount = 0;
};

// One attempt at a group scored against the group's words.
struct BasicTrainScoredAttempt {
    std::shared_ptr<TestSubject> item;
    double score = 0.0;
    // A missed reading leaves the end of the group without any score.
    bool silentEnd = false;
};

// A stored run that is not finished: its paper and the marks and words of its passed groups.
struct BasicTrainStoredRun {
    TrainAiPaper paper;
    std::vector<DyeWordPinList> groups;
    std::vector<std::vector<TestWord>> words;
};

// The scoring and the storing of a basic-training run: an attempt scored against its group,
// a passed group counted into its paper and written with its marks, the run closed with its
// deductions, an unfinished run found again and a closed one added to the totals.
class BasicTrainRunStore {
public:
    // The scoring reads the pause standards from `preferences`.
    BasicTrainRunStore(AppDatabase& database, const ModelReflector& registry,
                       const SpUtil& preferences);

    BasicTrainScoredAttempt scoreAttempt(const DyeWordPinList& pins,
                                         const std::vector<TestChar>& chars) const;
    // Counts a passed group of `pinCount` marks and the seconds it took into the paper.
    static void countPassedGroup(TrainAiPaper& paper, const TestSubject& item, size_t pinCount,
                                 BasicTrainType type, int spendSeconds);
    // The finished run's deductions over all its characters and its two weakest sub-types.
    void closeRun(TrainAiPaper& paper, const std::vector<std::vector<TestChar>>& attempts,
                  const std::vector<DyeWordPinList>& groups, int subType, const QString& combinePy,
                  const std::shared_ptr<TrainTypeModelEntity>& entity) const;
    // The words file of a run: the pins of its first `overCount` groups, with their collect
    // marks and without scores.
    static QString wordsFileOf(const std::vector<DyeWordPinList>& groups, int64_t overCount);

    // The run of the word type left unfinished, with its passed groups; none when there is
    // none.
    std::optional<BasicTrainStoredRun> unfinishedRun(BasicTrainType type) const;
    // Writes the marks' scores into the word store; the number of marks read correctly.
    int updateScoreList(const DyeWordPinList& pins) const;
    // Writes the group's scores into the word store and its marks, and counts the paper's
    // words taken out of the wrong words.
    void storeGroup(TrainAiPaper& paper, const DyeWordPinList& pins) const;
    // The group's words the reading found wrong, raised and with the reading's score, to be
    // written back to the word store; counts the paper's wrong words.
    std::vector<TestWord> raisedWords(TrainAiPaper& paper, const DyeWordPinList& pins,
                                      std::vector<TestWord>& words) const;
    void storePaper(const TrainAiPaper& paper) const;
    // Adds what the run added to its paper to the training totals; false when nothing was
    // added (no group passed, or a resumed paper not read further).
    bool addToTotals(const TrainAiPaper& paper, const BasicTrainCountedFigures& counted) const;

private:
    AppDatabase& database_;
    const ModelReflector& registry_;
    const SpUtil& preferences_;
};

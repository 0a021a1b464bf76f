#pragma once

#include <cstdint>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "database/test_word_dao.h"
#include "database/train_types.h"
#include "entity/select_single_content.h"

class AppDatabase;
class TrainBottomSheetState;
class TrainSettingDialogState;

// The word-store counts behind a training setup panel's presets.
class TrainSetupWordCounts {
public:
    virtual ~TrainSetupWordCounts() = default;

    // The words and the word-pinyin keys a training leaves out.
    virtual QCoro::Task<TestWordDao::Exclusions> exclusions() = 0;
    // Words of a training type (its number as text) holding an initial or final, capped by the
    // group of 12 characters and 8 words.
    virtual QCoro::Task<int64_t> countBySubTypeAndSy(QString trainType, QString subType,
                                                     const TestWordDao::Exclusions& excluded) = 0;
    // The same over every type, of one initial or final.
    virtual QCoro::Task<int64_t> countBySmOrYm(QString phoneme,
                                               const TestWordDao::Exclusions& excluded) = 0;
    // Words of these lengths one of whose syllables is the combination, without a cap.
    virtual QCoro::Task<int64_t> countByCombinePy(QString combinePy, std::vector<int> lengths,
                                                  const TestWordDao::Exclusions& excluded) = 0;
};

// The counts of the local word store, every value bound.
class StoreTrainSetupWordCounts : public TrainSetupWordCounts {
public:
    explicit StoreTrainSetupWordCounts(AppDatabase& database) : database_(database) {}

    QCoro::Task<TestWordDao::Exclusions> exclusions() override;
    QCoro::Task<int64_t> countBySubTypeAndSy(QString trainType, QString subType,
                                             const TestWordDao::Exclusions& excluded) override;
    QCoro::Task<int64_t> countBySmOrYm(QString phoneme,
                                       const TestWordDao::Exclusions& excluded) override;
    QCoro::Task<int64_t> countByCombinePy(QString combinePy, std::vector<int> lengths,
                                          const TestWordDao::Exclusions& excluded) override;

private:
    AppDatabase& database_;
};

// The words a single training can draw: of the syllable when one is given with exactly two
// items (12 characters and 8 words at least, or all of them), else the sum over the items.
// `logFromSheet` writes the sheet's log lines.
QCoro::Task<int64_t> singleTrainCount(TrainSetupWordCounts& counts, QString combinePy,
                                      std::vector<SelectSingleContent> items, bool logFromSheet);

// The counts below come from the state's own counts, else from `database`'s word store.
// Sets the dialog's `selectedSubTypeCount` for its chip `selectedSubType` of `labels`.
QCoro::Task<void> getSelectedSubTypeCountDialog(AppDatabase& database,
                                                TrainSettingDialogState& state,
                                                BasicTrainType basicTrainType, QStringList labels);
// Sets the sheet's `selectedSubTypeCount` for its selected card and chip.
QCoro::Task<void> getSelectedSubTypeCountSheet(AppDatabase& database, TrainBottomSheetState& state);
// Sets the dialog's single-training count and, below 100, fixes the word count to it.
QCoro::Task<void> querySingleTrainCount(AppDatabase& database, TrainSettingDialogState& state,
                                        QString combinePy, std::vector<SelectSingleContent> items);

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QCoroTask>

#include "entity/dye_word_pin.h"
#include "entity/train_ai_paper.h"

class AppDatabase;

// The hand-in of a training run that was left unfinished, with what it holds, through the
// trainings' upload steps, for the teacher task `taskId` if any; the practice state gets these
// from the composition root. Each is true once the service took the run.
namespace unfinished_train_upload {

// A basic run whose score and words address are set: its marks grouped by sub-run into the
// words file, then its form.
QCoro::Task<bool> sendBasicRun(const TrainAiPaper& paper, std::vector<DyeWordPin> words,
                               std::optional<int64_t> taskId);

// An intensive run whose words address is set, with the marks of the words read: each word with
// its latest mark, and their recordings joined into one MP3, which the paper then names. Once sent
// the run is stored as sent and its resume caches go. Throws when recordings were made but cannot
// be joined, into `database`.
QCoro::Task<bool> sendIntensiveRun(AppDatabase& database, TrainAiPaper& paper,
                                   std::vector<DyeWordPin> testedWords,
                                   std::optional<int64_t> taskId);

}  // namespace unfinished_train_upload

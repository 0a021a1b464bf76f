#pragma once

#include <vector>

#include <QString>

#include "database/train_types.h"
#include "entity/test_word.h"
#include "framework/page_builder.h"
#include "utils/random_source.h"

class DelayScheduler;
class TrainSetupState;

// The `n` lowest-scored words of `list` in random order. The list is the caller's copy: the
// shared frequent-word lists keep their own order.
std::vector<TestWord> getRandomElements(std::vector<TestWord> list, int n,
                                        const RandomSource& random = RandomSource::system());

// The frequent-word model's list of an intensive type: the frequently wrong words for
// `frequent`, the collected ones for `collect`, none for the others unless `collectOtherwise`.
std::vector<TestWord> trainSetupIntensiveWords(IntensiveTrainType type, bool collectOtherwise);

// The desktop intensive page over the words the setup chose, with its switches and task.
PageBuilder intensiveTrainPageOf(const TrainSetupState& state, IntensiveTrainType type,
                                 const QString& label, std::vector<TestWord> words,
                                 std::optional<int64_t> taskId);

// Opens `page` once the closed panel has had its 100 ms on `delays`.
void openTrainPageAfterClose(DelayScheduler& delays, TrainSetupState& state, PageBuilder page);

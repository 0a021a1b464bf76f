#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QStringList>

#include "entity/test_word.h"

// The intensive training's word card under the tag "instensive_train_word_sheet": the word's
// pinyin and characters coloured by its last marks, its other readings and the collect chip.
void showInstensiveTrainWordSheet(QStringList otherPinyins, std::function<void()> onDismiss,
                                  TestWord word, std::optional<std::vector<QColor>> textColors);
void dismissInstensiveTrainWordSheet();

#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "entity/select_single_content.h"

// What a confirmed single-training choice hands back: its kind (1 initials and finals, 2 a
// syllable under an initial, 3 a syllable under a final), the chosen items and the syllable
// (empty for a set of initials and finals).
using SingleTrainConfirm =
    std::function<void(int selectType, std::vector<SelectSingleContent> list, QString combinePy)>;

// The desktop single-training picker under the tag "single_train_dialog".
void showSingleTrainDesktopDialog(SingleTrainConfirm onConfirm,
                                  std::vector<SelectSingleContent> selectSingleContentList = {});

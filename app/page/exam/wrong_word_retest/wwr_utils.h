#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/wrong_word.h"
#include "new/model/train_params_entity.h"

// The wrong-word retest sets as the result pages reach them.
class WwrUtils {
public:
    // The paper's retest set for the switches: none when the three part lists are all empty;
    // the paper's newest stored set when it was made for the same range; otherwise a new set
    // of the marks of the parts the range selects (bit 1 part one, 2 part two, 4 part three)
    // that the switches' `type` counts as wrong, at most `maxWords`, stored and read back.
    static QCoro::Task<std::optional<WrongWord>> getWrongWord3(AiPaper paper,
                                                               DyeWordPinList wordPins,
                                                               DyeWordPinList termPins,
                                                               DyeWordPinList articlePins,
                                                               WrongWordRetestModel switches);
    // Opens the set's retest result when the switches say it was retested enough (at least
    // `noTestTimes` retests with 1 to `noTestRemainingCount` words left), else its collected
    // words; `from` names where it was opened.
    static void jumpToWrongWord(const std::optional<WrongWordRetestModel>& switches,
                                const WrongWord& wrongWord, const QString& from);
    // Whether jumpToWrongWord opens the retest result.
    static bool opensRetestResult(const std::optional<WrongWordRetestModel>& switches,
                                  const WrongWord& wrongWord);
};

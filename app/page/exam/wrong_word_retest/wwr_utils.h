#pragma once

#include <optional>

#include <QCoroTask>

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
};

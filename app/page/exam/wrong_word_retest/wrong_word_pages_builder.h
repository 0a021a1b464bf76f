#pragma once

#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/wrong_word.h"
#include "new/route/registered_page_builder.h"

// The weak and wrong words training of a result: `type` 0 from the result page.
struct WeakWrongsWordTrainPageArgs {
    int type = 0;
    DyeWordPinList weaknessWords;
    DyeWordPinList wrongWords;
    AiPaper aiPaper;
};

// A wrong-word retest set and where it was opened from ("1.机考" from a mock exam's result).
struct WrongWordPageArgs {
    WrongWord wrongWord;
    QString from;
};
// The retest result of a set that has been retested enough.
struct WrongWordResultPageArgs : WrongWordPageArgs {};
// The collected words of a set, to start a retest.
struct WrongWordCollectPageArgs : WrongWordPageArgs {};

// The retest pages; they register their builders.
using WeakWrongsWordTrainPageBuilder = RegisteredPageBuilder<WeakWrongsWordTrainPageArgs>;
using WrongWordResultPageBuilder = RegisteredPageBuilder<WrongWordResultPageArgs>;
using WrongWordCollectPageBuilder = RegisteredPageBuilder<WrongWordCollectPageArgs>;

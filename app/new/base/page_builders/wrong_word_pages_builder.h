#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/wrong_word.h"
#include "lib_base/route/registered_page_builder.h"
#include "utils/article_paragraphs.h"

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
// The retest result of a set; `currentCorrectWords` are the words the test that opened it
// corrected, none when the page is opened straight from a result page.
struct WrongWordResultPageArgs : WrongWordPageArgs {
    std::optional<std::vector<DyeWordPin>> currentCorrectWords;
};
// The collected words of a set, to start a retest.
struct WrongWordCollectPageArgs : WrongWordPageArgs {};
// A retest of the set's remaining words: their paragraphs and the reference text of the whole
// recording.
struct WrongWordRetestPageArgs : WrongWordPageArgs {
    ArticleParagraphs paragraphs;
    QString refText;
    int textType = 1;
};

// The retest pages; they register their builders.
using WeakWrongsWordTrainPageBuilder = RegisteredPageBuilder<WeakWrongsWordTrainPageArgs>;
using WrongWordResultPageBuilder = RegisteredPageBuilder<WrongWordResultPageArgs>;
using WrongWordCollectPageBuilder = RegisteredPageBuilder<WrongWordCollectPageArgs>;
using WrongWordRetestPageBuilder = RegisteredPageBuilder<WrongWordRetestPageArgs>;

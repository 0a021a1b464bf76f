#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "lib_base/route/registered_page_builder.h"
#include "network/sentence_800/sentence_models.h"

// What a learning round is opened with.
struct SentenceLearningArgs {
    std::vector<sentence800::SentenceItem> sentences;  // at least one
    QString title;
    int initialIndex = 0;  // clamped into the list
    sentence800::SentencePracticeType practiceType = sentence800::SentencePracticeType::daily;
    std::optional<QString> roundId;  // today's daily round; none for free practice
    std::vector<sentence800::SentencePracticeSentenceResult> initialResults;
};

// The learning page, for the pages it opens that open it again (the result page's new round).
using SentenceLearningPageBuilder = RegisteredPageBuilder<SentenceLearningArgs>;

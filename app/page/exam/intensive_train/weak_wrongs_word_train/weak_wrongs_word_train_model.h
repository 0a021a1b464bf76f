#pragma once

#include <optional>

#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"

// The weak and the wrong words of one finished mock exam and the paper they come from.
struct WeakWrongsWordTrainModel {
    bool isDataLoaded = false;
    DyeWordPinList weaknessWords;
    DyeWordPinList wrongWords;
    std::optional<AiPaper> aiPaper;

    // The address of the learner's recording of the paper's characters part; empty without a
    // paper.
    QString getUrl() const;
};

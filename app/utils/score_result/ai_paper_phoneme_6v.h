#pragma once

#include <optional>

// The summary of a result that the result pages keep and the review texts read.
struct AiPaperPhoneme6V {
    std::optional<double> consonantScore;
    std::optional<double> rhymeScore;
    std::optional<double> toneScore;
    std::optional<double> score4;  // the volume score
    std::optional<double> score5;  // the volume score as well
    double erRhymeScore = 0;
    double tone0Score = 0;
};

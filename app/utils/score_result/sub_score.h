#pragma once

#include <cstdint>

// One question's score: 0 single characters, 1 words, 2 passage, 3 proposition speaking.
struct SubScore {
    double score = 0;
    int64_t index = 0;
};

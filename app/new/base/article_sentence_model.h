#pragma once

#include <cstdint>

// The sentence the reader is at.
struct ArticleSentenceModel {
    int64_t paragraphIndex = 0;
    // The sentence (one timed line) within that paragraph.
    int64_t sentenceIndex = 0;
    // The time mark of the tapped word; kept, not read.
    int64_t time = 0;

    bool operator==(const ArticleSentenceModel&) const = default;
};

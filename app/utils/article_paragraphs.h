#pragma once

#include <memory>
#include <vector>

// The shapes the passage helpers hand around, declared without the records' headers so that
// the records' own modules may use these helpers.
struct DyeWordPin;
struct LineContentEntity;

// As in entity/dye_word_pin.h.
using DyeWordPinList = std::vector<std::shared_ptr<DyeWordPin>>;
// A passage as paragraphs of timed lines.
using ArticleParagraph = std::vector<LineContentEntity>;
using ArticleParagraphs = std::vector<ArticleParagraph>;

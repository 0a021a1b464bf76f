#pragma once

#include <vector>

#include <QString>

#include "entity/test_word.h"

// A small seeded word store for training runs: every category 1..5 with more than twelve
// characters of the flat and retroflex category, all four tones and the neutral one, polyphones,
// retroflex-ending words and words of the final "er". Scores rise in list order, so the lowest
// words are the first of each category.
namespace basic_train_word_store {

// The words as stored, phoneme columns filled.
std::vector<TestWord> words();
// Writes them into the context's word store.
void seed();
// The seeded word of these characters and pinyin; throws when there is none.
TestWord word(const QString& characters, const QString& pinyin);

}  // namespace basic_train_word_store

// The seeded word of these UTF-8 characters and pinyin; throws when there is none.
inline TestWord storeWord(const char* characters, const char* pinyin) {
    return basic_train_word_store::word(QString::fromUtf8(characters), QString::fromUtf8(pinyin));
}

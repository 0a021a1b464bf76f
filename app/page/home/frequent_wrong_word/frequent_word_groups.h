#pragma once

#include <vector>

#include <QCoroTask>

#include <nlohmann/json_fwd.hpp>

#include "entity/test_word.h"

// The frequent wrong words in groups 1 to 4, by the digits of their type.
struct SortedWrongWords {
    std::vector<TestWord> flatTongueWords;  // "1"
    std::vector<TestWord> noseWords;        // "2"
    std::vector<TestWord> nlhfWords;        // "3"
    std::vector<TestWord> jqxWords;         // "4"
};

// The collected words by length.
struct CollectedWords {
    std::vector<TestWord> collectWords;  // exactly one character
    std::vector<TestWord> collectTerms;  // every other word
};

// The frequent wrong words in every group the store shows.
struct ClassifiedWrongWords {
    std::vector<TestWord> testWords;
    std::vector<TestWord> flatTongueWords;
    std::vector<TestWord> noseWords;
    std::vector<TestWord> nlhfWords;
    std::vector<TestWord> jqxWords;
    std::vector<TestWord> otherWords;
    std::vector<TestWord> velarWords;
    std::vector<TestWord> bilabialWords;
    std::vector<TestWord> apicalWords;
    std::vector<TestWord> noConsonantWords;
    std::vector<TestWord> singleVowelWords;
    std::vector<TestWord> frontDiphthongWords;
    std::vector<TestWord> middleDiphthongWords;
    std::vector<TestWord> backDiphthongWords;
};

// The work of the frequent-word store that runs on the compute worker: each function reads only
// its argument, a copy.

// The words of a decoded word score file that are wrong ("we" above 0) or collected ("c" 1), in
// file order. An element that cannot be read is logged and ends the reading; the words before it
// are kept. Throws std::invalid_argument when the file is not a JSON array.
std::vector<TestWord> getAllWrongWord(const nlohmann::ordered_json& wordScoreFile);
// One pass in order: a word goes to every group whose digit its type holds.
SortedWrongWords sortWrongWord(const std::vector<TestWord>& words);
// One pass in order: one character or more.
CollectedWords classifyTrainCollectWords(const std::vector<TestWord>& words);

// Runs on the event loop and sends each step to the worker in turn: groups 1 to 4, group 5 by
// its letters over all the words, then the eight sub-groups by theirs over group 5's words.
QCoro::Task<ClassifiedWrongWords> classifyTrainWrongWords(std::vector<TestWord> words);

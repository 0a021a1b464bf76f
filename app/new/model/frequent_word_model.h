#pragma once

#include <memory>
#include <vector>

#include "entity/test_word.h"

// The frequent-word store's state: the frequent wrong words with their sound groups and shares,
// and the collected words. Fields in declaration order.
struct FrequentWordModel {
    // False only in a freshly constructed model; every copy counts as loaded.
    bool isDataLoaded = false;
    // The last load of the word score file failed.
    bool loadError = false;
    // The stored words with wrongExtent above 0: the frequent wrong words.
    std::vector<TestWord> testWords;
    // The stored words with wrongExtent or consecutiveWrongCount above 0. The records are
    // shared: the wrong-word updates change them in place, in every copy of the state.
    std::vector<std::shared_ptr<TestWord>> wrongWarnWords;
    // Groups 1 to 4, by the type digits "1" to "4".
    std::vector<TestWord> flatTongueWords;
    std::vector<TestWord> noseWords;
    std::vector<TestWord> nlhfWords;
    std::vector<TestWord> jqxWords;
    // Group 5, by the letters of the syllables, and its eight sub-groups.
    std::vector<TestWord> otherWords;
    std::vector<TestWord> velarWords;
    std::vector<TestWord> bilabialWords;
    std::vector<TestWord> apicalWords;
    std::vector<TestWord> noConsonantWords;
    std::vector<TestWord> singleVowelWords;
    std::vector<TestWord> frontDiphthongWords;
    std::vector<TestWord> middleDiphthongWords;
    std::vector<TestWord> backDiphthongWords;
    // The sizes of groups 1 to 5 added up: a word in several groups counts once per group.
    int totalNumber = 0;
    // Each group's size over totalNumber; 0.0 while totalNumber is 0.
    double flatTongueRatio = 0.0;
    double noseWordsRatio = 0.0;
    double nlhfWordsRatio = 0.0;
    double jqxWordsRatio = 0.0;
    double otherWordsRatio = 0.0;
    // The stored words with collect 1, and those of one character and of more.
    std::vector<TestWord> collectAll;
    std::vector<TestWord> collectWords;
    std::vector<TestWord> collectTerms;

    // A copy with the fields that `change` sets; the copy always counts as loaded. The store
    // publishes such copies and never changes a published model.
    template <class Change>
    FrequentWordModel copyWith(Change&& change) const {
        FrequentWordModel next = *this;
        change(next);
        next.isDataLoaded = true;
        return next;
    }
};

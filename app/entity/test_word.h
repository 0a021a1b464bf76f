#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"
#include "generated/json/base/record_api.h"

// One entry of the learner's local word bank: a character or word with its pinyin, the last
// score, how wrong it stands and whether it is collected. Entries are equal by word and pinyin.
struct TestWord {
    RECORD_JSON_API(TestWord)

    QString word;
    QString pinyin;  // tone marks, syllables separated by ","
    std::optional<QString> type;
    double score = 0.0;
    int64_t wrongExtent = 0;
    int64_t collect = 0;
    int64_t consecutiveWrongCount = 0;
    // Filled by the word-bank loader; not part of the JSON forms.
    std::optional<QString> pinyinNoTone;
    std::optional<QString> shengMu;
    std::optional<QString> yunMu;
    std::optional<QString> tone;
    QString showPinyinS;  // cache of showPinyin()

    // The short-key form of the practice-word files: "w", "p", "s" (two decimals), "we", "c".
    nlohmann::ordered_json toJsonOss() const;
    static nlohmann::ordered_json TestWordToJsonOss(const TestWord& entry);
    nlohmann::ordered_json toRow() const;
    RECORD_TABLE_API(TestWord)

    // The display pinyin: the changes of 一 and 不 applied, cached once not empty.
    QString showPinyin();

    // Folds one reading into `wrongExtent` and `score`; returns the new extent before it is
    // floored at 0, so 0 means a correct reading took the word from 1 to 0.
    int64_t resetScore(bool isCorrect, double readingScore);

    friend bool operator==(const TestWord& a, const TestWord& b) {
        return a.word == b.word && a.pinyin == b.pinyin;
    }
};

template <>
struct std::hash<TestWord> {
    std::size_t operator()(const TestWord& entry) const noexcept;
};

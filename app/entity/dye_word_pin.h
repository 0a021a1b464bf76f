#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"

struct TestWord;

// The per-character mark of an evaluated text: one character, word, term or passage mark with
// its pinyin, colour digits, per-character triples and scores. Holders share marks through
// DyeWordPinList; copy() and deepCopy() make independent ones.
struct DyeWordPin {
    static constexpr std::string_view typeName = "DyeWordPin";

    struct OssOptions {
        bool isFrequentWord = false;
        bool needCollect = false;
        bool needScore = true;
        bool useShowPinyin = false;
        bool uploadNewPinyin = false;
    };

    // The main fields of a merged word mark; the rest stay absent.
    struct SomeFields {
        std::optional<QString> consonantScore{};
        std::optional<int64_t> correct = 0;
        std::optional<QString> dye{};
        std::optional<int64_t> ending = 0;
        std::optional<int64_t> index = 0;
        std::optional<QString> paperId{};
        std::optional<QString> pinDye{};
        std::optional<QString> pinyin{};
        std::optional<QString> recConsonant{};
        std::optional<QString> recRhyme{};
        std::optional<QString> recTone{};
        std::optional<QString> rhymeScore{};
        std::optional<double> score = 0.0;
        std::optional<int64_t> start = 0;
        std::optional<int64_t> sub = 0;
        std::optional<int64_t> termIndex = 0;
        std::optional<QString> toneScore{};
        std::optional<QString> type{};
    };

    // The fields a fully described mark names; every one starts absent.
    struct AllFields {
        std::optional<int64_t> collect{};
        std::optional<QString> consonantScore{};
        std::optional<int64_t> correct{};
        std::optional<QString> dye{};
        std::optional<int64_t> ending{};
        std::optional<int64_t> id{};
        std::optional<int64_t> index{};
        std::optional<bool> isEr{};
        std::optional<QString> paperId{};
        std::optional<int64_t> paragraphIndex{};
        std::optional<QString> pinDye{};
        std::optional<QString> pinyin{};
        std::optional<QString> rhymeScore{};
        std::optional<double> score{};
        std::optional<int64_t> sentenceIndex{};
        std::optional<int64_t> start{};
        std::optional<int64_t> sub{};
        std::optional<int64_t> time{};
        std::optional<QString> toneScore{};
        std::optional<QString> type{};
        std::optional<QString> word{};
    };

    std::optional<int64_t> id;
    std::optional<QString> paperId;
    std::optional<int64_t> index;
    std::optional<int64_t> sub;
    std::optional<QString> word;
    std::optional<QString> pinyin;
    std::optional<QString> type;
    std::optional<QString> dye;
    std::optional<int64_t> start;
    std::optional<int64_t> ending;
    std::optional<QString> pinDye;
    std::optional<int64_t> correct;
    std::optional<double> score;
    std::optional<QString> consonantScore;
    std::optional<QString> rhymeScore;
    std::optional<QString> toneScore;
    std::optional<QString> tone;
    std::optional<QString> recConsonant;
    std::optional<QString> recRhyme;
    std::optional<QString> recTone;
    std::optional<int64_t> collect;
    std::optional<bool> isEr;
    std::optional<int64_t> time;
    std::optional<int64_t> sentenceIndex;
    std::optional<int64_t> paragraphIndex;
    std::optional<QString> newPinyin;
    std::optional<bool> isAccent = false;
    std::optional<bool> isSub = false;
    std::optional<bool> isWrong = false;
    std::optional<bool> isEndMark = false;
    std::optional<bool> isModulation = false;
    std::optional<int64_t> termIndex;
    std::optional<QString> crt;
    QString showPinyinS;

    // Named constructors; where every field is named, aggregate initialisation
    // (DyeWordPin{.word = ..., .score = ...}) serves.
    static DyeWordPin fromWord(const std::optional<QString>& word);
    static DyeWordPin fromWordAndPinyin(const std::optional<QString>& word,
                                        const std::optional<QString>& pinyin);
    static DyeWordPin fromFrequent(const std::optional<QString>& word,
                                   const std::optional<QString>& pinyin,
                                   const std::optional<QString>& type);
    static DyeWordPin fromTestWord(const TestWord& testWord);
    static DyeWordPin withAll(const AllFields& fields);
    static DyeWordPin withSome(const std::optional<QString>& word, const SomeFields& fields);
    // A new mark with the other's paper, word, pinyin, type and recognised texts only.
    static DyeWordPin copy(const DyeWordPin& other);

    static DyeWordPin fromJson(const nlohmann::ordered_json& json);
    // The object-storage form; "testIndex" goes into `index`, the pinyin loses its digits.
    // Throws JsonConvertError for a value not of its field's kind.
    static DyeWordPin fromJsonOss(const nlohmann::ordered_json& json);
    // A row of table dye_word_pin. Throws JsonConvertError for a value not of its column's kind.
    static DyeWordPin fromJsonDB(const nlohmann::ordered_json& row);
    RECORD_TABLE_API(DyeWordPin)

    nlohmann::ordered_json toJson() const;
    // Computes the display pinyin when `useShowPinyin` is set.
    nlohmann::ordered_json toJsonOss(const OssOptions& options);
    nlohmann::ordered_json toJsonOss();
    // The column values that hold a value, under their column names.
    nlohmann::ordered_json toRow() const;

    // Every field up to isModulation; the retest fields and the pinyin cache stay empty.
    DyeWordPin copy() const;
    // Through the long-key form: the retest fields survive, the recognised texts do not.
    DyeWordPin deepCopy() const;
    // Every field, the caches and retest fields included, with `word` replaced when given.
    DyeWordPin copyWith(const std::optional<QString>& newWord = std::nullopt) const;

    // The pinyin with the changes of 一 and 不 (no third-tone change), computed once.
    QString showPinyin();
    // The engine's reference text: each character followed by its numbered syllable.
    QString getTestWordPin() const;

    // Takes over the result fields of another reading of the same word.
    void updateScore(const DyeWordPin& other);
    int64_t getDuration() const;
    bool isPinCorrect() const;
    QString getWrongPin() const;
    static QString getTestAuName(int64_t partIndex);
    QString getAuFilename(bool isTest) const;
    QString getLineAuFilename(bool isTest) const;
};

using DyeWordPinList = std::vector<std::shared_ptr<DyeWordPin>>;

// The rows as a list of marks that copies of the list share.
DyeWordPinList sharedDyeWordPins(std::vector<DyeWordPin> rows);

// One new mark per practice word, whatever its length, belonging to paper `paperId`.
DyeWordPinList toDyeWordPins(const std::vector<TestWord>& words, const QString& paperId);

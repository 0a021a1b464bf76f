#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The per-character mark of an evaluated text: one character, word, term or passage mark with
// its pinyin, colour digits, per-character triples and scores. Holders share marks through
// DyeWordPinList; copy() and deepCopy() make independent ones.
struct DyeWordPin {
    static constexpr std::string_view typeName = "DyeWordPin";

    struct OssOptions {
        bool isFrequentWord = false;
        bool needCollect = false;
        bool needScore = true;
        bool uploadNewPinyin = false;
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

    static DyeWordPin fromJson(const nlohmann::ordered_json& json);
    // The object-storage form; "testIndex" goes into `index`, the pinyin loses its digits.
    static DyeWordPin fromJsonOss(const nlohmann::ordered_json& json);
    // A row of table dye_word_pin.
    static DyeWordPin fromJsonDB(const nlohmann::ordered_json& row);

    nlohmann::ordered_json toJson() const;
    nlohmann::ordered_json toJsonOss(const OssOptions& options) const;
    nlohmann::ordered_json toJsonOss() const { return toJsonOss(OssOptions{}); }
    // The column values that hold a value, under their column names.
    nlohmann::ordered_json toRow() const;

    // Every field up to isModulation; the retest fields and the pinyin cache stay empty.
    DyeWordPin copy() const;
    // Through the long-key form: the retest fields survive, the recognised texts do not.
    DyeWordPin deepCopy() const;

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

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"
#include "entity/dye_word_pin.h"
#include "generated/json/base/record_api.h"

// A wrong-word retest set of one paper. Its four word lists are kept as JSON array texts of
// marks in their API form so that the set fits one table row; "" or no text means no words.
struct WrongWord {
    RECORD_JSON_API(WrongWord)

    struct InitArgs {
        std::optional<QString> aiPaperId;
        std::optional<int64_t> allCount;
        std::vector<DyeWordPin> allWordList;
        std::optional<QString> auFormat;
        std::optional<int64_t> correctCount;
        std::optional<QString> courseId;
        std::optional<int64_t> createTime;
        std::optional<int64_t> currentCorrectCount;
        std::optional<int64_t> hasShowedClearTip;
        std::optional<int64_t> range;
        std::optional<int64_t> remainingCount;
        std::optional<int64_t> resetTimes;
        std::optional<int64_t> testCount;
        std::optional<int64_t> type;
        std::optional<int64_t> updateTime;
        std::optional<QString> urlPath;
        std::optional<QString> auFormat1 = QString();
    };

    std::optional<int64_t> id;
    std::optional<QString> aiPaperId;
    std::optional<QString> urlPath;
    std::optional<QString> auFormat;
    std::optional<QString> auFormat1;
    std::optional<int64_t> type;  // 1 mock exam, 2 normal exam, 3 compare course
    std::optional<int64_t> range;
    std::optional<int64_t> allCount;
    std::optional<int64_t> correctCount;
    std::optional<int64_t> remainingCount;
    std::optional<int64_t> currentCorrectCount;
    std::optional<QString> allWordListStr;
    std::optional<QString> correctWordListStr;
    std::optional<QString> remainingWordListStr;
    std::optional<QString> remainingWordLastListStr;
    std::optional<int64_t> testCount;
    std::optional<QString> courseId;
    std::optional<int64_t> resetTimes;
    std::optional<int64_t> hasShowedClearTip;
    std::optional<int64_t> hasShowedNoMoreTest;
    std::optional<int64_t> createTime;
    std::optional<int64_t> updateTime;

    // A new set: the given words are both all words and the words still wrong.
    static WrongWord init(const InitArgs& args);

    nlohmann::ordered_json toRow() const;
    RECORD_TABLE_API(WrongWord)

    // The getters throw JsonConvertError when a list text is not a JSON array of objects.
    std::vector<DyeWordPin> getAllWordList() const;
    std::vector<DyeWordPin> getCorrectWordList() const;
    std::vector<DyeWordPin> getRemainingWordList() const;
    std::vector<DyeWordPin> getRemainingWordLastList() const;
    void setAllWordList(const std::vector<DyeWordPin>& words);
    void setCorrectWordList(const std::vector<DyeWordPin>& words);
    void setRemainingWordList(const std::vector<DyeWordPin>& words);
    void setRemainingWordLastList(const std::vector<DyeWordPin>& words);

    static std::vector<DyeWordPin> modelListFromJson(const QString& text);
    // "" for no words, else the compact JSON array text.
    static QString modelListToJson(const std::vector<DyeWordPin>& words);
};

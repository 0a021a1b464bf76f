#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/wrong_word.h"
#include "new/model/train_params_entity.h"

// The wrong-word retest sets as the result pages reach them.
class WwrUtils {
public:
    // Copies of the pins that the retest `type` counts as wrong (1 weak, 2 wrong, 3 either,
    // 7 also lost), one per word and pinyin, at most `maxWords`: wrong before weak, the lowest
    // scores in text order.
    static std::vector<DyeWordPin> setWrongWordList(const std::vector<DyeWordPin>& pins,
                                                    int64_t type, int64_t maxWords);
    // Copies with each erhua word written one syllable shorter for display.
    static std::vector<DyeWordPin> getParsedErDwpList(const std::vector<DyeWordPin>& pins);
    // The display copy of one pin ("一块儿" "yí,kuài,r" becomes "一块" "yí,kuàir");
    // `logStart` is told the characters and syllables of every pin that holds a "儿".
    using ErhuaStartLog =
        std::function<void(const QStringList& characters, const QStringList& syllables)>;
    static DyeWordPin parsedErDwp(const DyeWordPin& pin, const ErhuaStartLog& logStart);

    // The paper's retest set for the switches: none when the three part lists are all empty;
    // the paper's newest stored set when it was made for the same range; otherwise a new set
    // of the marks of the parts the range selects (bit 1 part one, 2 part two, 4 part three)
    // that the switches' `type` counts as wrong, at most `maxWords`, stored and read back.
    static QCoro::Task<std::optional<WrongWord>> getWrongWord3(AiPaper paper,
                                                               DyeWordPinList wordPins,
                                                               DyeWordPinList termPins,
                                                               DyeWordPinList articlePins,
                                                               WrongWordRetestModel switches);
    // Opens the set's retest result when the switches say it was retested enough (at least
    // `noTestTimes` retests with 1 to `noTestRemainingCount` words left), else its collected
    // words; `from` names where it was opened.
    static void jumpToWrongWord(const std::optional<WrongWordRetestModel>& switches,
                                const WrongWord& wrongWord, const QString& from);
    // Whether jumpToWrongWord opens the retest result.
    static bool opensRetestResult(const std::optional<WrongWordRetestModel>& switches,
                                  const WrongWord& wrongWord);
};

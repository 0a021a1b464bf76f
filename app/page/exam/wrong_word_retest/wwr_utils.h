#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/article_pause_model.h"
#include "entity/dye_word_pin.h"
#include "entity/train_params_entity.h"
#include "entity/wrong_word.h"

// The wrong-word retest sets of sat papers: building and reusing a paper's set, choosing its
// words, the terms of its article part and the erhua display of its words.
class WwrUtils {
public:
    // ---- sets ----

    // The set of the one part a normal exam or compare course holds (the paper's `subIndex`:
    // 0 characters, 1 words, 2 article), stored with `recordType`. None when the switches are
    // off, the range leaves the part out (or the article has no title), or the database fails.
    static QCoro::Task<std::optional<WrongWord>> getWrongWord1(AiPaper paper, DyeWordPinList pins,
                                                               WrongWordRetestModel switches,
                                                               int64_t recordType);
    // The set of a mock exam: none when the three part lists are all empty or the database
    // fails; the paper's newest stored set when it was made for the same range; otherwise a
    // new set of the parts the range selects (bit 1 characters, 2 words, 4 article terms),
    // stored and read back.
    static QCoro::Task<std::optional<WrongWord>> getWrongWord3(AiPaper paper,
                                                               DyeWordPinList wordPins,
                                                               DyeWordPinList termPins,
                                                               DyeWordPinList articlePins,
                                                               WrongWordRetestModel switches);

    // ---- choosing the words ----

    // Copies of the pins with a word and a pinyin that the retest `type` counts, one per word
    // and pinyin, at most `maxWords`: wrong before weak, the lowest scores in text order.
    static std::vector<DyeWordPin> setWrongWordList(const std::vector<DyeWordPin>& pins,
                                                    int64_t type, int64_t maxWords);
    // Copies: every pin with a "2" in its colours, in text order, then the lowest-scoring of
    // the other coloured pins up to `maxWords`, in text order; only the lowest-scoring
    // `maxWords` wrong pins when there are more.
    static std::vector<DyeWordPin> _filterWrongWordList(const std::vector<DyeWordPin>& pins,
                                                        int64_t maxWords);
    // The `count` lowest-scoring pins (no score counts as 0) in their text order.
    static std::vector<DyeWordPin> _getBottomMaxWordsKeepOrder(const std::vector<DyeWordPin>& pins,
                                                               int64_t count);
    // Whether the colour digits hold one the type counts: 1 weak, 2 wrong, 3 either, 7 also a
    // lost character; no colours, or another type, never.
    static bool _isMeetsType(const std::optional<QString>& dye, int64_t type);

    // ---- erhua display ----

    // Copies with each erhua word written one syllable shorter for display.
    static std::vector<DyeWordPin> getParsedErDwpList(const std::vector<DyeWordPin>& pins);
    // The display copy of one pin ("一块儿" "yí,kuài,r" becomes "一块" "yí,kuàir");
    // `logStart` is told the characters and syllables of every pin that holds a "儿".
    using ErhuaStartLog =
        std::function<void(const QStringList& characters, const QStringList& syllables)>;
    static DyeWordPin parsedErDwp(const DyeWordPin& pin, const ErhuaStartLog& logStart);

    // ---- article terms ----

    // The server's segmentation of the article ("/" between terms) with "儿" after its erhua
    // words; "" when the article is not listed, its address is not http(s) or the download
    // does not answer 200 with UTF-8 text.
    static QCoro::Task<QString> getDividedArticle(QString title);
    // The articles' parameters, asked of the server until it first lists some.
    static QCoro::Task<std::vector<ArticlePauseModelData>> getArticleList();
    // The text with "儿" after each erhua word.
    static QString articleAddEr(const QString& text);
    // The pins with each run of marks (no pinyin, two or more characters) split into one pin
    // per mark; with `isBothSlashOneWord` a "//" stays one pin and a lone "/" goes. The other
    // pins are the given ones.
    static DyeWordPinList getSplitDwpList(const DyeWordPinList& pins,
                                          bool isBothSlashOneWord = false);
    // Copies of the pins, each numbered with its position (`id`) and the number of its term
    // in the divided article (`termIndex`), cut before a second "/" in a row; the given pins
    // stay as they are. Empty when either input is.
    static std::vector<DyeWordPin> processTermIndex(const QString& dividedArticle,
                                                    const DyeWordPinList& pins);
    // The positions (UTF-16 units) of every "…" in the text.
    static QList<qsizetype> findAllEllipsisIndices(const QString& text);
    // One pin per term of pins numbered by processTermIndex; pins without pinyin join none.
    static std::vector<DyeWordPin> mergeWord2Term(const std::vector<DyeWordPin>& pins);
    // The terms of two or more characters whose pinyin carries a tone.
    static std::vector<DyeWordPin> filterNotOneTone0(const std::vector<DyeWordPin>& pins);
    // The words between the last "《" and "》"; "" without a "》".
    static QString getArticleTitleFromDwpList(const DyeWordPinList& pins);

    // ---- opening a set ----

    // Opens the set's retest result when the switches say it was retested enough (at least
    // `noTestTimes` retests with 1 to `noTestRemainingCount` words left), else its collected
    // words; `from` names where it was opened.
    static void jumpToWrongWord(const std::optional<WrongWordRetestModel>& switches,
                                const WrongWord& wrongWord, const QString& from);
    // Whether jumpToWrongWord opens the retest result.
    static bool opensRetestResult(const std::optional<WrongWordRetestModel>& switches,
                                  const WrongWord& wrongWord);
};

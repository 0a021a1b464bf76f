#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include "utils/article_paragraphs.h"

// The two word lists of the remote parameter "tone_change_param", each a text of words joined
// by "_".
struct ToneChangeWords {
    // Words exempt from the changes of 一 and 不 ("noToneChangeWords").
    QStringList yiBuToneSkipWordList;
    // Two-character words whose third tones both change at the start of a 3-3-3 word
    // ("tone333ChangeWords").
    QStringList thirdToneDoubleWordList;

    // A key the object lacks gives an empty list; blank entries are dropped.
    static ToneChangeWords fromParam(const nlohmann::ordered_json& param);
};

// Reads the "tone_change_param" object at the moment of use.
using ToneChangeParamRead = std::function<nlohmann::ordered_json()>;
// Gives the two word lists at the moment of use.
using ToneChangeWordsRead = std::function<ToneChangeWords()>;

// Pinyin tone forms and the tone changes of spoken Mandarin.
class StringUtils {
public:
    // The runs of `text` between blanks (space, tab, line breaks, form feed: the regex "\\s"),
    // without empty ones.
    static QStringList splitAtBlanks(QStringView text);
    // The tone of the first tone-marked letter, 0 when there is none.
    static int getToneNumber(const QString& syllable);
    // An erhua syllable: it ends in "r" and is not "er" itself.
    static bool isRTone(const QString& syllable);
    // "hǎo" -> "hao3", "lǜ" -> "lv4", "zi" -> "zi0"; erhua "huār" -> "hua1)(er:1", or
    // "hua1r0" without `formatEr`.
    static QString removeToneAndAddNumber(const QString& syllable, bool formatEr = true);
    // The passage texts' form: trimmed and lower-cased, "r" -> "er:1", a tone digit already
    // written moves to the end ("hao3" stays "hao3"), "ü" -> "v", "0" without a tone.
    static QString removeToneAndAddNumber1(const QString& syllable);
    // "liu2" -> "liú", "lv3" -> "lǚ", "n2" -> "ń".
    static QString removeNumberAndAddTone(const QString& syllable);
    // The word's comma-separated pinyin with the changes of 一 and 不 and, with
    // `isChangeTone33`, the third-tone change applied; the input when nothing applies. The
    // word lists come from `readParam`, else from toneChangeParam(), at every call.
    static QString toneChangePinyin(const QString& pinyin, const QString& word,
                                    bool isChangeTone33 = true,
                                    const ToneChangeParamRead& readParam = {});
    // The "tone_change_param" object in force: the built-in lists, which the remote parameter
    // (read as a whole, without merging key by key) replaces once it is wired here.
    static nlohmann::ordered_json toneChangeParam();

    // Engine reference texts: each character followed by its numbered reading in brackets,
    // "(er:1)" for an erhua syllable, a polyphone the engine is to decide left bare.

    // A characters-part item (字{1}(zì)...): its units joined by one blank.
    static QString getKTWordTestString(const QString& item);
    // A terms-part item (词语{1}(cí,yǔ) ...), with or without brace groups: its terms, with
    // sandhi applied, joined by one blank.
    static QString getKTSingleTermTestString(const QString& item);
    // One mark's text without separators; with `checkMultiPy` a listed polyphone stays bare.
    static QString getTestStringFromDyeWordPin(const DyeWordPin& pin, bool checkMultiPy = false);
    // The marks' words, concatenated. Throws std::invalid_argument for a mark without a word.
    static QString getWordTestFormWordPin(const DyeWordPinList& pins);

    // A paper item with "{}" before every "(" when it has no brace group at all, and each
    // bracket's blank-separated syllables written with commas.
    static QString normalisePaperItem(const QString& item);
    // "er" in any tone, blanks, case and digits aside: the syllable of a written "儿".
    static bool isErSyllable(const QString& syllable);

    // Erhua pinyin forms: per character ("huā,r") and merged ("huār").
    static void parsedTest2DyeErHua(DyeWordPin& pin);
    static void parsedTest2DyeErHuaList(const DyeWordPinList& pins);
    static QString getSplitErHuaPy(const QString& word, const QString& pinyin);
    static QString getTestErHuaNewPy(const QString& word, const QString& pinyin);
    static QString parsedDye2TestErHua(const QString& word, const QString& pinyin);

    // Passage reference texts from annotated raw text ("盼望着(pàn wàng zhe)"): words joined by
    // ","; time stamps and titles dropped.
    static QString processSubtitle(const QString& rawText);
    // From marks with pinyin, words joined by one blank; a polyphone stays bare.
    static QString processSubtitleByDwpList(const DyeWordPinList& marks);
    // The segments after each [dd:dd:dd] stamp, in stamp order, as reference texts; a repeated
    // stamp keeps its place and the last segment.
    static std::vector<std::pair<QString, QString>> processSubtitleBySegment(const QString& text);
    // "mm:ss.xxx" of a teacher's 400-character point (the digits after "." are milliseconds);
    // zero without such a stamp. Throws std::invalid_argument when other text surrounds it.
    static std::chrono::milliseconds getTimestampFromWord400(const QString& text);
    // The first 400 characters (before "//") as plain text with the readings of 一 and 不 kept:
    // "我们一(yī@yì)起走。//后面" -> "我们一(yi4)起走。".
    static QString get400WordFromRawString(const QString& rawText);
    // The text without "(...)" groups and "@".
    static QString cleanDisplayArticleText(const QString& text);

    // Filler-only segments and repeated sentence pairs of a transcript.
    struct InvalidWordCount {
        int64_t fillerSegmentCount = 0;
        int64_t repeatPairCount = 0;
    };

    // Both counts 0 without a filler list (words joined by "-") or without a transcript.
    static InvalidWordCount isInvalidWords(const QString& transcript,
                                           const std::optional<QString>& fillerWords);
    // Segments made only of fillers, consumed from the left two characters before one.
    static int64_t countInvalidWords(const QString& transcript, const QString& fillerWords);
    // Edit distance; characters equal or 32 apart in code count as the same.
    static int64_t compare(const QString& a, const QString& b);
    // Non-overlapping hits of any keyword, scanning from the left, earlier keywords first;
    // empty keywords are dropped from the list.
    static int64_t countKeywordsOptimized(const QString& text, QStringList& keywords);
    // The text without leading and trailing ",".
    static QString trimCharacter(const QString& text);

    // A comma list of words for a word or term test, each word possibly read "行(hang2)".
    struct WordListAnalysis {
        QString uniqueString;              // the words once each, joined by ","
        std::vector<int64_t> wordLengths;  // of each of them, without its readings
        bool hasMultiPronunciation = false;
        QString uniqueMultiPyString;  // the words once each, joined by one blank
    };
    // "行(hang2),银行,行(xing2)" -> "行,银行", lengths 1 and 2, several readings.
    static WordListAnalysis processChineseString(const QString& words);
    // Whether a mark is left out of the word views: no word or pinyin, or a pinyin that fits
    // the word neither per character nor as a merged erhua.
    static bool filterInvalid(const DyeWordPin& mark);

    // Puts the text on the clipboard and says so in a toast ("复制成功", or "复制失败").
    static bool copyToClipboard(const QString& text);

private:
    // The word's units: each character (by code point) with its syllable of `pinyin`
    // (blank-separated), "(0)" where none is left.
    static QString convertWord(const QString& word, const QString& pinyin);
    // The syllables split at whitespace, filled up with empty ones to `count`.
    static QStringList splitPinyin(const QString& pinyin, qsizetype count);
    // The sandhi-applied pinyin of a passage word, blank-separated, with a per-character erhua
    // "r" merged back into the syllable before it; the word lists as in toneChangePinyin.
    static QString subtitleWordPinyin(const QString& word, const QString& pinyin,
                                      const ToneChangeWordsRead& readWords);
    // The word lists of toneChangeParam(), read once for the words of one text.
    static ToneChangeWordsRead toneChangeWordsOfOneText();
    // toneChangePinyin with the word lists of `readWords`, read only for a word they may change.
    static QString toneChangePinyinWith(const QString& pinyin, const QString& word,
                                        bool isChangeTone33, const ToneChangeWordsRead& readWords);
    // The first "儿" (from the second position) read "r" after a syllable without its r is
    // merged into that syllable; at most one merge.
    static void mergeFirstErhua(const QString& word, QStringList& syllables);
    static QString setToneMark(const QString& syllable);
    static bool canApplyThirdToneSandhi(const QString& word, const QStringList& syllables);
    static void applyThirdToneSandhi(const QString& word, QStringList& syllables,
                                     const QStringList& thirdToneDoubleWordList);
    static void applyThirdToneForPair(QStringList& syllables, qsizetype i, qsizetype j);
};

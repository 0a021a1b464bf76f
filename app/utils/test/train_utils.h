#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "entity/test_word.h"

struct ExamScoreTotalInfoEntity;
struct TrainDataWithScore;

// One initial or final with the learner's stored score.
struct PinyinScore {
    QString letter;
    double score = 0;
};

// The arguments of one letter grouping, copied to the worker: the letters to look for and the
// words to look in.
struct LetterGroupRequest {
    QStringList letters;
    std::vector<TestWord> list;
};

// Training analysis: categories, labels, tips and advice, the frequent-wrong-word updates, the
// training word exclusions, the outline word list and the letter groups of words.
class TrainUtils {
public:
    // The text shown while there is no score to advise on.
    static const QString& defaultAdvice();
    // The sub-types of training type 1 to 6, "综合" first; an empty list for any other type.
    static QStringList getSubTypeList(int64_t trainType);
    // The card advice for a training type number and its average score.
    static QString getTrainAdvice(int64_t trainType, double score);
    // "综合训练", "平翘舌", ... "单项训练".
    static QString getBasicTrainLabel(BasicTrainType type);
    // The setup sheet's tip, chosen by the type's average in the home state's exam totals.
    static QString getTrainBottomSheetTips(BasicTrainType type);
    // The same tip for the exam totals given.
    static QString getTrainBottomSheetTips(BasicTrainType type,
                                           const ExamScoreTotalInfoEntity& totals);
    // The string-resource advice of a sub-type ("z", "un/uen", "阴平", ...) by its stored score
    // against the score lines; the default text without a score.
    static QCoro::Task<QString> getSubTypeTrainAdvice(QString subType, TrainDataWithScore scores);

    // The 63 sub-types that have a stored score: initials, finals and the four tones.
    static const QStringList& subTypeKeys();
    // The string-resource array of a sub-type's advice: "advice_" and the sub-type, or its
    // spelled-out name ("un/uen" -> "advice_uen", "阴平" -> "advice_yinping").
    static QString subTypeAdviceKey(const QString& subType);

    // The 23 initials and the 36 finals of the training, in their fixed order.
    static const QStringList& shengMu();
    static const QStringList& yunMu();

    // The key of a practice word where one text is needed: word, "|", pinyin.
    static QString wordKey(const QString& word, const QString& pinyin);
    // The word updates an exam's marks give against the frequent-word state: words entering
    // the frequent-wrong-word list, counting one more wrong reading, or leaving it. The
    // state's warning words are changed in place; the marks are not.
    static std::vector<TestWord> getMachineNormalUpdateWords(const DyeWordPinList& pins);
    // The warning words the correctly read marks take out of the list, reset in place.
    static std::vector<TestWord> getUpdateWrongExtentForCorrectWords(
        const DyeWordPinList& correctPins,
        const std::vector<std::shared_ptr<TestWord>>& wrongWarnWords);

    // The "word-reading" entries that training leaves out: from the service once, else from
    // the shipped list; kept for the process once not empty.
    static QCoro::Task<QStringList> getTrainMultiPinyinExclude();
    // The words that training leaves out, from the built-in lists the remote switches turn on;
    // kept for the process once not empty.
    static QStringList getTrainWordsExclude();

    // Reads the outline characters and words and stores those not stored yet; a stored word
    // keeps its scores, counts and collection.
    static QCoro::Task<void> getAllOurLineTestWords();
    static std::vector<TestWord> convertRawStringToTestWord(const QStringList& items);
    // The outline entries of one array item ("字{1}(zì) 词语{1,2}(cí,yǔ) ..."), in order.
    static std::vector<TestWord> parseTestWords(const QString& item);
    // Whether an entry's syllables fit its characters: as many, or fewer with "儿".
    static bool shouldKeepOutlineWord(const QString& word, const QString& pinyin);

    // The words holding any of the letters, once each, in the order first found. Touches no
    // shared state, so it runs on the worker.
    static std::vector<TestWord> getPhonemeByLettersByWrongWord(const LetterGroupRequest& request);
    // The letter groups of the frequent-word page.
    static const QStringList& otherWordsRegex();
    static const QStringList& velarConsonantRegex();
    static const QStringList& bilabialConsonantRegex();
    static const QStringList& apicalConsonantRegex();
    static const QStringList& noConsonantWordsRegex();
    static const QStringList& singleVowelRegex();
    static const QStringList& frontDiphthongRegex();
    static const QStringList& middleDiphthongRegex();
    static const QStringList& backDiphthongRegex();

    // The 59 initials and finals with their stored scores, lowest first.
    static std::vector<PinyinScore> getPyScoreAscList(const TrainDataWithScore& scores);
    // Up to `count` of the weakest letters that have a score above 0.
    static QStringList getLowestPinyinScores(const TrainDataWithScore& scores, int count);
};

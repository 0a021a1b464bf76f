// The frequent-wrong-word updates that an exam's marks give.
#include <algorithm>
#include <map>
#include <set>

#include "new/model/frequent_word_store.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/test/train_utils.h"

namespace {

const QString& trainWrongRedLabel() {
    static const QString label = QStringLiteral("红色");
    return label;
}

const QString& trainWrongOrangeLabel() {
    static const QString label = QStringLiteral("橙色");
    return label;
}

// Recognises a word whose 儿 is written as a syllable of its own, as 花儿 with "huā,r". The single
// character 儿 is excluded by the length test.
bool trainWrongIsErhuaWord(const QString& word, const QString& pinyin) {
    return word.size() > 1 && word.contains(u'儿') && pinyin.contains(QStringLiteral(",r"));
}

// The pinyin a mark's word is stored under: a separate erhua "r" joined to the syllable before.
QString trainWrongStoredPinyin(const QString& word, const QString& pinyin) {
    return trainWrongIsErhuaWord(word, pinyin) ? StringUtils::parsedDye2TestErHua(word, pinyin)
                                               : pinyin;
}

// Builds the key in the same form as trainWrongIndex. The pinyin must be converted first, or an
// erhua word from the exam would not meet its stored entry.
QString trainWrongLookupKey(const DyeWordPin& pin) {
    const QString word = pin.word.value_or(QString());
    return TrainUtils::wordKey(word, trainWrongStoredPinyin(word, pin.pinyin.value_or(QString())));
}

// Starts a fresh record from a mark. Missing texts become empty and missing numbers 0; the caller
// chooses the two counters, which decide how far the word is on its way into the wrong words.
TestWord trainWrongNewWord(const DyeWordPin& pin, int64_t wrongExtent,
                           int64_t consecutiveWrongCount) {
    TestWord word;
    word.word = pin.word.value_or(QString());
    word.pinyin = pin.pinyin.value_or(QString());
    word.type = pin.type;
    word.score = pin.score.value_or(0.0);
    word.collect = pin.collect.value_or(0);
    word.wrongExtent = wrongExtent;
    word.consecutiveWrongCount = consecutiveWrongCount;
    return word;
}

// The warning words by key; a key held twice names the later word.
std::map<QString, std::shared_ptr<TestWord>> trainWrongIndex(
    const std::vector<std::shared_ptr<TestWord>>& words) {
    // The map shares the TestWord objects with the given list, so a change made through it is seen
    // by the other holders of those pointers.
    std::map<QString, std::shared_ptr<TestWord>> index;
    for (const auto& word : words) {
        index[TrainUtils::wordKey(word->word, word->pinyin)] = word;
    }
    return index;
}

// One such digit anywhere is enough, so "012" is red even though it also holds a 1.
bool trainWrongIsRed(const QString& dye) {
    return dye.contains(u'2') || dye.contains(u'3') || dye.contains(u'4');
}

// An empty mark passes as correct, because all_of is true for an empty range.
bool trainWrongIsCorrect(const QString& dye) {
    return std::all_of(dye.begin(), dye.end(), [](QChar c) { return c == u'0'; });
}

// Enters the words at once: wrongExtent 2 is the state that the threshold path reaches only after
// two wrong marks. The warning words are not consulted here.
std::vector<TestWord> trainWrongProcessDirectly(const DyeWordPinList& pins, const QString& label) {
    std::vector<TestWord> words;
    for (const auto& pin : pins) {
        words.push_back(trainWrongNewWord(*pin, 2, 0));
        clog(label + QStringLiteral("字直接加入: ") + words.back().word + words.back().pinyin +
             QStringLiteral(" wrongExtent=2"));
    }
    return words;
}

// Lets a word in only on its second wrong mark without a reset between them. The first mark
// returns a record with count 1 and extent 0. Once that record is among the warning words, the
// next mark raises the count to 2 and the extent to 2. A correct mark in between sets both back to
// 0.
std::vector<TestWord> trainWrongProcessWithConsecutiveThreshold(
    const DyeWordPinList& pins, const std::vector<std::shared_ptr<TestWord>>& wrongWarnWords,
    const QString& label) {
    const auto index = trainWrongIndex(wrongWarnWords);
    std::vector<TestWord> words;
    for (const auto& pin : pins) {
        const QString word = pin->word.value_or(QString());
        const auto found = index.find(trainWrongLookupKey(*pin));
        if (found == index.end()) {
            words.push_back(trainWrongNewWord(*pin, 0, 1));
            clog(label + QStringLiteral("字首次出现: ") + word);
            continue;
        }
        // A reference to the shared object, so the new count is kept in the warning list itself
        // and the returned words are copies of it.
        TestWord& stored = *found->second;
        // Counted before the test, so a stored count of 1 reaches the threshold of 2 with this
        // mark.
        ++stored.consecutiveWrongCount;
        if (stored.consecutiveWrongCount >= 2 && stored.wrongExtent != 2) {
            stored.wrongExtent = 2;
            words.push_back(stored);
            clog(label + QStringLiteral("字连续两次: ") + word);
        } else if (stored.wrongExtent == 2) {
            clog(label + QStringLiteral("字已存在: ") + word);
        } else {
            words.push_back(stored);
            clog(label + QStringLiteral("字第%1次出现: ").arg(stored.consecutiveWrongCount) + word);
        }
    }
    // Counts only the words that entered in this call, since first appearances have extent 0 and
    // words that were already in were not added to the list.
    const auto entered = std::count_if(words.begin(), words.end(),
                                       [](const TestWord& w) { return w.wrongExtent == 2; });
    clog(label +
         QStringLiteral("字连续两次处理: 共%1个, 真正加入%2个").arg(pins.size()).arg(entered));
    return words;
}

// The stored form of an update: erhua joined, 一 and 不 in their citation tones, and the
// collection flag of a collected word.
void trainWrongNormalise(TestWord& word, const std::set<QString>& collectedKeys) {
    // Joined first, because the collection key at the end needs the final pinyin.
    if (trainWrongIsErhuaWord(word.word, word.pinyin)) {
        word.pinyin = StringUtils::parsedDye2TestErHua(word.word, word.pinyin);
    }
    // The tone of 一 shifts with the syllable after it, so an exam may give "yí,gè" for 一个. This
    // becomes "yī,gè", which lets differing readings share one key.
    if (word.word.contains(u'一') && (word.pinyin.contains(QStringLiteral("yí")) ||
                                      word.pinyin.contains(QStringLiteral("yì")))) {
        word.pinyin.replace(QStringLiteral("yí"), QStringLiteral("yī"));
        word.pinyin.replace(QStringLiteral("yì"), QStringLiteral("yī"));
    }
    // In the same way "bú,duì" for 不对 becomes "bù,duì".
    if (word.word.contains(u'不') && word.pinyin.contains(QStringLiteral("bú"))) {
        word.pinyin.replace(QStringLiteral("bú"), QStringLiteral("bù"));
        // Builds on the replacement just made: in a word with 不得 the "bú" that became "bù" now
        // loses its tone mark, so "shě,bú,dé" ends as "shě,bu,dé".
        if (word.word.contains(QStringLiteral("不得"))) {
            word.pinyin.replace(QStringLiteral("bù"), QStringLiteral("bu"));
        }
    }
    // Must come after the rewriting above, as the keys are compared by exact text. The flag is
    // only ever set here; a word that is not among the collected ones keeps the value it came
    // with.
    if (collectedKeys.count(TrainUtils::wordKey(word.word, word.pinyin)) > 0) {
        word.collect = 1;
    }
}

// Takes the source by value so that its words can be moved out; callers pass temporaries.
void trainWrongAppend(std::vector<TestWord>& to, std::vector<TestWord> from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

// The index, the lookups and the collected set all use this form, so a change here applies to all
// of them together. The bar keeps the end of the word apart from the start of the pinyin.
QString TrainUtils::wordKey(const QString& word, const QString& pinyin) {
    return word + u'|' + pinyin;
}

// Sorts the marks into red, orange and correct, decides for each wrong word whether it enters at
// once or needs a second mark, and returns the changed records in normalised form. It does not
// save them, but the counters of known warning words are changed in memory on the way.
std::vector<TestWord> TrainUtils::getMachineNormalUpdateWords(const DyeWordPinList& pins) {
    clog(QStringLiteral("getMachineNormalUpdateWords start -----"));
    const FrequentWordModel& state = frequentWordStore().state();
    const auto existing = static_cast<int64_t>(state.testWords.size());
    // Copies the pointers, not the words. The list stays fixed during the call, while changes
    // still reach the shared objects.
    const std::vector<std::shared_ptr<TestWord>> wrongWarnWords = state.wrongWarnWords;
    std::set<QString> collectedKeys;
    for (const TestWord& word : state.collectAll) {
        collectedKeys.insert(wordKey(word.word, word.pinyin));
    }
    clog(QStringLiteral("getMachineNormalUpdateWords 数据库已有错字: %1").arg(existing));

    DyeWordPinList red;
    DyeWordPinList orange;
    DyeWordPinList correct;
    for (const auto& pin : pins) {
        if (!pin->dye) {
            continue;
        }
        // Red is tested before orange, so a mark with both a 1 and a higher digit counts once, as
        // red. A mark that fits none of the three groups is ignored.
        if (trainWrongIsRed(*pin->dye)) {
            red.push_back(pin);
        } else if (pin->dye->contains(u'1')) {
            orange.push_back(pin);
        } else if (trainWrongIsCorrect(*pin->dye)) {
            correct.push_back(pin);
        }
    }
    clog(QStringLiteral("getMachineNormalUpdateWords 本次错字总数: %1 (红色:%2, 橙色:%3)")
             .arg(red.size() + orange.size())
             .arg(red.size())
             .arg(orange.size()));

    DyeWordPinList directRed;
    DyeWordPinList directOrange;
    DyeWordPinList consecutiveRed;
    DyeWordPinList consecutiveOrange;
    // Counts the words sent in directly by this call, so that the limits apply to the running
    // total and not just to the stored number.
    int64_t added = 0;
    // Below 30 words every wrong word enters at once. From 30 to 99 only red ones do and orange
    // ones need two marks, and from 100 on both colours need two. With 98 stored words and three
    // red marks, the totals are 98, 99 and 100, so two enter directly and the third must wait for
    // its second mark.
    const auto place = [&](const std::shared_ptr<DyeWordPin>& pin, bool isRed) {
        const int64_t total = existing + added;
        const QString word = pin->word.value_or(QString());
        const QString head = QStringLiteral("累计错字(%1)").arg(total);
        if (total < 30) {
            (isRed ? directRed : directOrange).push_back(pin);
            ++added;
            clog(head + QStringLiteral(" < 30: ") +
                 (isRed ? trainWrongRedLabel() : trainWrongOrangeLabel()) +
                 QStringLiteral("字将直接加入 - ") + word);
        } else if (total < 100 && isRed) {
            directRed.push_back(pin);
            ++added;
            clog(head + QStringLiteral(" 在30-100之间: 红色字直接加入 - ") + word);
        } else if (total < 100) {
            // Words sent to the two-mark path do not raise the total, as they may not enter at
            // all.
            consecutiveOrange.push_back(pin);
            clog(head + QStringLiteral(" 在30-100之间: 橙色字需要连续两次 - ") + word);
        } else {
            (isRed ? consecutiveRed : consecutiveOrange).push_back(pin);
            clog(head +
                 (isRed ? QStringLiteral(" >= 100: 红色字需要连续两次 - ")
                        : QStringLiteral(" >= 100: 橙色字需要连续两次 - ")) +
                 word);
        }
    };
    // Red words are placed first and so take the room under the limits. With 29 stored words, one
    // red and one orange, the red word enters at 29 and the orange one meets a total of 30 and has
    // to wait.
    for (const auto& pin : red) {
        place(pin, true);
    }
    for (const auto& pin : orange) {
        place(pin, false);
    }

    std::vector<TestWord> updates;
    if (!directRed.empty() || !directOrange.empty()) {
        trainWrongAppend(updates, trainWrongProcessDirectly(directRed, trainWrongRedLabel()));
        trainWrongAppend(updates, trainWrongProcessDirectly(directOrange, trainWrongOrangeLabel()));
        clog(QStringLiteral("直接加入: 红色%1个, 橙色%2个")
                 .arg(directRed.size())
                 .arg(directOrange.size()));
    }
    if (!consecutiveRed.empty()) {
        trainWrongAppend(updates, trainWrongProcessWithConsecutiveThreshold(
                                      consecutiveRed, wrongWarnWords, trainWrongRedLabel()));
    }
    if (!consecutiveOrange.empty()) {
        trainWrongAppend(updates, trainWrongProcessWithConsecutiveThreshold(
                                      consecutiveOrange, wrongWarnWords, trainWrongOrangeLabel()));
    }
    // Runs after the wrong marks and on the same shared objects, so a warning word marked both
    // wrong and correct in one exam ends with its counters at 0.
    if (!correct.empty()) {
        clog(QStringLiteral("getMachineNormalUpdateWords correctDyePins 当前正确数 count=%1")
                 .arg(correct.size()));
        trainWrongAppend(updates, getUpdateWrongExtentForCorrectWords(correct, wrongWarnWords));
    }
    // Done last and over all updates, so new words and copies of stored ones leave in the same
    // form.
    for (TestWord& word : updates) {
        trainWrongNormalise(word, collectedKeys);
    }
    clog(QStringLiteral("getMachineNormalUpdateWords wordsToUpdate.length %1").arg(updates.size()));
    return updates;
}

// Clears the counters of warning words that were now answered correctly, which breaks a run of
// wrong marks. Words not on the warning list are passed over.
std::vector<TestWord> TrainUtils::getUpdateWrongExtentForCorrectWords(
    const DyeWordPinList& correctPins,
    const std::vector<std::shared_ptr<TestWord>>& wrongWarnWords) {
    if (correctPins.empty() || wrongWarnWords.empty()) {
        return {};
    }
    const auto index = trainWrongIndex(wrongWarnWords);
    std::vector<TestWord> words;
    for (const auto& pin : correctPins) {
        const auto found = index.find(trainWrongLookupKey(*pin));
        if (found == index.end()) {
            continue;
        }
        TestWord& stored = *found->second;
        // Only a word with something to clear gives an update. A second correct mark for the same
        // word finds both counters at 0 and adds nothing.
        if (stored.wrongExtent > 0 || stored.consecutiveWrongCount > 0) {
            // Changed in the shared object first and copied afterwards, so the warning list and
            // the returned update agree.
            stored.wrongExtent = 0;
            stored.consecutiveWrongCount = 0;
            words.push_back(stored);
            clog(QStringLiteral("getUpdateWrongExtentForCorrectWords 正确字更新: ") + stored.word);
        }
    }
    return words;
}

// The outline word list, the letter groups of words and the weakest letters.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include "database/test_word_dao.h"
#include "entity/train_data_with_score.h"
#include "framework/app_context.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"
#include "utils/test/test_utils.h"
#include "utils/test/train_utils.h"
#include "utils/xml_utils.h"

namespace {

const QString& trainOutlineAsset() {
    static const QString path = QStringLiteral("assets/res/outline_table.xml");
    return path;
}

// Builds a word with its comma-joined phonetic fields. Initials and finals come from the toneless
// pinyin after getSplitErHuaPy, so their entries line up with pinyinNoTone.
TestWord trainOutlineWord(const QString& word, const QString& type, const QString& pinyin) {
    TestWord entry;
    entry.word = word;
    entry.pinyin = pinyin;
    entry.type = type;
    const QString noTone = PhonemeUtils::pinWipeTone(StringUtils::getSplitErHuaPy(word, pinyin));
    QStringList initials;
    QStringList finals;
    for (const QString& syllable : noTone.split(u',')) {
        const QString initial = PhonemeUtils::parseConsonant(syllable);
        initials << initial;
        // The final is parsed with the initial just found, so the two calls must stay in this
        // order.
        finals << PhonemeUtils::parseRhyme(syllable, initial);
    }
    QStringList tones;
    // The tones are read from the pinyin as given, because noTone no longer carries the marks.
    // They therefore follow the syllables of the pinyin field, not those of the split form.
    for (const QString& syllable : pinyin.split(u',')) {
        tones << QString::number(StringUtils::getToneNumber(syllable));
    }
    entry.pinyinNoTone = noTone;
    entry.shengMu = initials.join(u',');
    entry.yunMu = finals.join(u',');
    entry.tone = tones.join(u',');
    return entry;
}

// Tests for a substring, not for equality.
bool trainOutlineContainsAny(const QString& syllable, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](const char* part) {
        return syllable.contains(QString::fromLatin1(part));
    });
}

// Tells the flat z, c and s from zh, ch and sh: "zong" has the initial "z", while "zhong" does
// not, although it starts with that letter. For "zh" itself the prefix test is enough.
bool trainOutlineHasInitial(const QString& syllable, const QString& letter) {
    if (!syllable.startsWith(letter)) {
        return false;
    }
    const bool flat = letter == u"z" || letter == u"c" || letter == u"s";
    return !(flat && syllable.startsWith(letter + u'h'));
}

// After j, q, x and y the written "uan" and "un" are really üan and ün. So "quan" is refused for
// "uan" and accepted for "üan", before any comparison of spelling; "guan" gets past both tests and
// is compared by its final.
bool trainOutlineHasFinal(const QString& syllable, const QString& letter) {
    const auto juan = {"juan", "yuan", "quan", "xuan"};
    const auto jun = {"jun", "yun", "qun", "xun"};
    if ((letter == u"uan" && trainOutlineContainsAny(syllable, juan)) ||
        (letter == u"un" && trainOutlineContainsAny(syllable, jun))) {
        return false;
    }
    if ((letter == u"üan" && trainOutlineContainsAny(syllable, juan)) ||
        (letter == u"ün" && trainOutlineContainsAny(syllable, jun))) {
        return true;
    }
    // The comparison needs ü written as v, so the letter "üe" is looked for as "ve". What remains
    // of the syllable after its initial must equal the whole final, so "an" does not match "ang".
    QString spelled = letter;
    spelled.replace(u'ü', u'v');
    return syllable.mid(PhonemeUtils::parseConsonant(syllable).size()) == spelled;
}

// One matching syllable is enough for the whole word. The table of initials decides which test is
// used; a letter not in it is treated as a final.
bool trainOutlineHasLetter(const TestWord& word, const QString& letter) {
    const bool isInitial = TrainUtils::shengMu().contains(letter.toLower());
    for (const QString& part : word.pinyin.split(u',')) {
        // The tone marks have to go first, as both tests compare plain letters.
        const QString syllable = PhonemeUtils::pinWipeTone(part);
        if (isInitial ? trainOutlineHasInitial(syllable, letter)
                      : trainOutlineHasFinal(syllable, letter)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Reads the words and the terms of the outline, parses both into rows and hands them to the
// database.
QCoro::Task<void> TrainUtils::getAllOurLineTestWords() {
    // Both reads are created before the first is awaited, so the second need not wait for the
    // first to be asked for.
    auto wordsRead =
        XmlUtils::getXmlStringArray(QStringLiteral("outline_table_words"), trainOutlineAsset());
    auto termsRead =
        XmlUtils::getXmlStringArray(QStringLiteral("outline_table_terms"), trainOutlineAsset());
    QStringList items = co_await std::move(wordsRead);
    // Terms are appended after the words, and the parsing below keeps that order.
    items << co_await std::move(termsRead);
    // Only words not stored yet are written: a stored word keeps the learner's progress.
    TestWordDao(appContext().database()).insertNewWordRows(convertRawStringToTestWord(items));
}

// Flattens the words of all items into one list in their order. An item that yields nothing adds
// nothing.
std::vector<TestWord> TrainUtils::convertRawStringToTestWord(const QStringList& items) {
    std::vector<TestWord> words;
    for (const QString& item : items) {
        std::vector<TestWord> parsed = parseTestWords(item);
        words.insert(words.end(), std::make_move_iterator(parsed.begin()),
                     std::make_move_iterator(parsed.end()));
    }
    return words;
}

// Reads blank-separated entries of the form word{type}(pinyin): "老师{1}(lǎo,shī)" gives the word
// 老师, type "1" and pinyin "lǎo,shī". The pinyin must hold no blanks, since the item is split at
// them before the pattern is applied.
std::vector<TestWord> TrainUtils::parseTestWords(const QString& item) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // The first group takes only characters from 4e00 to 9fa5, the second digits and commas, and
    // the third everything up to the closing bracket.
    static const QRegularExpression entry(
        QStringLiteral("([\\x{4e00}-\\x{9fa5}]+)\\{([0-9,]+)\\}\\(([^)]+)\\)"));
    std::vector<TestWord> words;
    for (const QString& token : item.split(blanks, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(token.trimmed());
        // Tokens that do not fit the form, or whose pinyin does not fit the word, are dropped
        // without a log line.
        if (!match.hasMatch() || !shouldKeepOutlineWord(match.captured(1), match.captured(3))) {
            continue;
        }
        // A failure costs only this entry. The word is built before push_back runs, so the list
        // holds no half-made item.
        try {
            words.push_back(
                trainOutlineWord(match.captured(1), match.captured(2), match.captured(3)));
        } catch (const std::exception& error) {
            clog(QStringLiteral("解析错误，跳过项: ") + token + u' ' +
                 QString::fromUtf8(error.what()));
        }
    }
    return words;
}

// Expects one syllable for each character, with fewer allowed when the word contains 儿. 花儿 with
// "huār" has two characters and one syllable and is kept; 老师 with "lǎo" alone is dropped. More
// syllables than characters are refused in both cases.
bool TrainUtils::shouldKeepOutlineWord(const QString& word, const QString& pinyin) {
    const qsizetype characters = word.size();
    const qsizetype syllables = pinyin.split(u',').size();
    return characters == syllables || (word.contains(u'儿') && syllables < characters);
}

// Collects the words of the list that contain a requested letter, ordered by letter first and by
// list position within a letter.
std::vector<TestWord> TrainUtils::getPhonemeByLettersByWrongWord(
    const LetterGroupRequest& request) {
    std::vector<TestWord> taken;
    std::set<std::pair<QString, QString>> seen;
    for (const QString& letter : request.letters) {
        for (const TestWord& word : request.list) {
            if (TestUtils::getPunctuations().contains(word.word) ||
                !trainOutlineHasLetter(word, letter)) {
                continue;
            }
            // A word that fits several letters is taken once, at the first of them. The pinyin is
            // part of the key, so two readings of the same word both stay.
            if (seen.emplace(word.word, word.pinyin).second) {
                taken.push_back(word);
            }
        }
    }
    return taken;
}

// Holds the letters of the smaller groups below plus "er". It is written out on its own, so a
// change to one of those groups does not reach this list.
const QStringList& TrainUtils::otherWordsRegex() {
    static const QStringList letters{"y",  "w",  "b",   "p",   "m",   "f",  "d",  "t",  "n",
                                     "l",  "g",  "k",   "h",   "a",   "o",  "e",  "i",  "u",
                                     "v",  "er", "ai",  "ei",  "ao",  "ou", "ia", "ie", "ua",
                                     "uo", "ve", "iao", "iou", "uai", "uei"};
    return letters;
}

const QStringList& TrainUtils::velarConsonantRegex() {
    static const QStringList letters{"g", "k", "h"};
    return letters;
}

const QStringList& TrainUtils::bilabialConsonantRegex() {
    static const QStringList letters{"b", "p", "m", "f"};
    return letters;
}

const QStringList& TrainUtils::apicalConsonantRegex() {
    static const QStringList letters{"d", "t", "n", "l"};
    return letters;
}

const QStringList& TrainUtils::noConsonantWordsRegex() {
    static const QStringList letters{"y", "w"};
    return letters;
}

// Here "v" stands for ü, the spelling that trainOutlineHasFinal compares with. The table in
// getPyScoreAscList writes ü instead.
const QStringList& TrainUtils::singleVowelRegex() {
    static const QStringList letters{"a", "o", "e", "i", "u", "v"};
    return letters;
}

const QStringList& TrainUtils::frontDiphthongRegex() {
    static const QStringList letters{"ai", "ei", "ao", "ou"};
    return letters;
}

const QStringList& TrainUtils::middleDiphthongRegex() {
    static const QStringList letters{"iao", "iou", "uai", "uei"};
    return letters;
}

const QStringList& TrainUtils::backDiphthongRegex() {
    static const QStringList letters{"ia", "ie", "ua", "uo", "ve"};
    return letters;
}

// Gives one entry for each initial and final, lowest score first, including the letters without a
// score.
std::vector<PinyinScore> TrainUtils::getPyScoreAscList(const TrainDataWithScore& scores) {
    // Each text is both the key looked up in the stored scores and the letter given back, so forms
    // such as "iou/iu" must match the keys exactly.
    static const QStringList finals{
        "a",   "o",      "e",   "i",   "u",      "ü",    "ai",   "ei",   "ao",
        "ou",  "er",     "ia",  "ie",  "ua",     "uo",   "üe",   "iao",  "iou/iu",
        "uai", "uei/ui", "an",  "en",  "in",     "ün",   "ang",  "eng",  "ing",
        "ong", "ian",    "uan", "üan", "un/uen", "iang", "uang", "ueng", "iong"};
    const nlohmann::ordered_json stored = scores.toJson();
    std::vector<PinyinScore> list;
    for (const QStringList* letters : {&shengMu(), &finals}) {
        for (const QString& letter : *letters) {
            const auto found = stored.find(letter.toStdString());
            // A missing key or a value that is not a number counts as 0, which sorts the letter to
            // the front.
            const bool scored = found != stored.end() && found->is_number();
            list.push_back({letter, scored ? found->get<double>() : 0.0});
        }
    }
    // The stable sort keeps equal scores in table order, initials before finals, so the result
    // does not vary between calls.
    std::stable_sort(list.begin(), list.end(),
                     [](const PinyinScore& a, const PinyinScore& b) { return a.score < b.score; });
    return list;
}

// Gives up to count letters with the lowest scores above zero. With b at 0, zh at 61, an at 75 and
// ong at 80, a count of 2 gives zh and an. Fewer come back when not enough letters have a score.
QStringList TrainUtils::getLowestPinyinScores(const TrainDataWithScore& scores, int count) {
    QStringList letters;
    if (count < 1) {
        return letters;
    }
    for (const PinyinScore& entry : getPyScoreAscList(scores)) {
        if (letters.size() >= count) {
            break;
        }
        // Zero also stands for a letter without a score, so such letters are passed over and do
        // not use up the count.
        if (entry.score > 0) {
            letters << entry.letter;
        }
    }
    return letters;
}

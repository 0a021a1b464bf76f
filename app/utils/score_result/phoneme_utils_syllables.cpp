// The syllable vocabulary of the scoring code and the functions that take a syllable apart.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "entity/dye_word_pin.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"

namespace {

// Characters of the Unicode punctuation blocks (general, dingbats, supplemental, CJK, and the
// vertical, compatibility, small, halfwidth and fullwidth forms); ASCII marks are not in them.
bool phonemeSyllablesInPunctuationBlock(QChar c) {
    const char16_t code = c.unicode();
    return (code >= 0x2000 && code <= 0x206F) || (code >= 0x2700 && code <= 0x27BF) ||
           (code >= 0x2E00 && code <= 0x2E7F) || (code >= 0x3000 && code <= 0x303F) ||
           (code >= 0xFE10 && code <= 0xFE1F) || code >= 0xFE30;
}

// Splits at the commas, numbers each piece on its own and joins the results with nothing between
// them, so the commas are gone from the returned text.
QString phonemeSyllablesNumbered(const QString& pinyin) {
    QString numbered;
    for (const QString& piece : pinyin.split(u',')) {
        numbered += StringUtils::removeToneAndAddNumber(piece, false);
    }
    return numbered;
}

// Each phoneme gets the position of its list within groups, counted from 0, so the order of the
// arguments fixes the numbers. A phoneme named in two lists would keep the later number, because
// insert overwrites.
void phonemeSyllablesAddGroups(QHash<QString, int>& map,
                               std::initializer_list<const QStringList*> groups) {
    int index = 0;
    for (const QStringList* group : groups) {
        for (const QString& phoneme : *group) {
            map.insert(phoneme, index);
        }
        ++index;
    }
}

}  // namespace

// Whitespace and line breaks are entries too. The two-character entries match only where whole
// strings are compared; isPunctuationMark tests single characters and so reaches just the
// one-character ones.
const QStringList& PhonemeUtils::punctuations() {
    static const QStringList table{
        QStringLiteral("、"), QStringLiteral("，"), QStringLiteral(","),  QStringLiteral("；"),
        QStringLiteral(";"),  QStringLiteral("："), QStringLiteral(":"),  QStringLiteral("。"),
        QStringLiteral("."),  QStringLiteral("．"), QStringLiteral("？"), QStringLiteral("?"),
        QStringLiteral("！"), QStringLiteral("!"),  QStringLiteral("…"),  QStringLiteral("“"),
        QStringLiteral("”"),  QStringLiteral("‘"),  QStringLiteral("’"),  QStringLiteral("\""),
        QStringLiteral("—"),  QStringLiteral("-"),  QStringLiteral("——"), QStringLiteral("《"),
        QStringLiteral("》"), QStringLiteral("（"), QStringLiteral("）"), QStringLiteral("「"),
        QStringLiteral("」"), QStringLiteral("#"),  QStringLiteral("*"),  QStringLiteral("\n"),
        QStringLiteral("\r"), QStringLiteral("\t"), QStringLiteral(" "),  QStringLiteral("　"),
        QStringLiteral("**"), QStringLiteral("//"), QStringLiteral("/"),  QStringLiteral("@")};
    return table;
}

const QStringList& PhonemeUtils::tone0s() {
    static const QStringList table{"a", "o", "e", "i", "u", "v"};
    return table;
}

// Four entries per vowel, in tone order 1 to 4, with the vowels ordered as in tone0s; the two
// tables must change together. A position j means vowel j / 4 and tone j % 4 + 1: "ǔ" is at 18,
// which gives tone0s entry 4, "u", and tone 3.
const QStringList& PhonemeUtils::toneList() {
    static const QStringList table{
        QStringLiteral("ā"), QStringLiteral("á"), QStringLiteral("ǎ"), QStringLiteral("à"),
        QStringLiteral("ō"), QStringLiteral("ó"), QStringLiteral("ǒ"), QStringLiteral("ò"),
        QStringLiteral("ē"), QStringLiteral("é"), QStringLiteral("ě"), QStringLiteral("è"),
        QStringLiteral("ī"), QStringLiteral("í"), QStringLiteral("ǐ"), QStringLiteral("ì"),
        QStringLiteral("ū"), QStringLiteral("ú"), QStringLiteral("ǔ"), QStringLiteral("ù"),
        QStringLiteral("ǖ"), QStringLiteral("ǘ"), QStringLiteral("ǚ"), QStringLiteral("ǜ")};
    return table;
}

const QStringList& PhonemeUtils::sm0() {
    static const QStringList table{"b", "p", "m", "f"};
    return table;
}

const QStringList& PhonemeUtils::sm1() {
    static const QStringList table{"z", "c", "s"};
    return table;
}

const QStringList& PhonemeUtils::sm2() {
    static const QStringList table{"d", "t", "n", "l"};
    return table;
}

const QStringList& PhonemeUtils::sm3() {
    static const QStringList table{"zh", "ch", "sh", "r"};
    return table;
}

const QStringList& PhonemeUtils::sm4() {
    static const QStringList table{"j", "q", "x"};
    return table;
}

const QStringList& PhonemeUtils::sm5() {
    static const QStringList table{"g", "k", "h"};
    return table;
}

const QStringList& PhonemeUtils::ym0() {
    static const QStringList table{"a", "o", "e", "i", "u", "v", "er"};
    return table;
}

const QStringList& PhonemeUtils::ym1() {
    static const QStringList table{"ai", "ei", "ao", "ou"};
    return table;
}

const QStringList& PhonemeUtils::ym2() {
    static const QStringList table{"iu", "iao", "ui", "uai"};
    return table;
}

const QStringList& PhonemeUtils::ym3() {
    static const QStringList table{"ia", "ie", "uo", "ua", "ve"};
    return table;
}

const QStringList& PhonemeUtils::ym4() {
    static const QStringList table{"an", "en", "ian", "uan", "van", "in", "un", "vn"};
    return table;
}

const QStringList& PhonemeUtils::ym5() {
    static const QStringList table{"ang", "eng", "iang", "uang", "ing", "ueng", "ong", "iong"};
    return table;
}

// The order matters: zh, ch and sh stand before z, c and s, and parseConsonant takes the first
// match. The letters y and w count as initials here, so "yan" splits into "y" and "an".
const QStringList& PhonemeUtils::shengMu() {
    static const QStringList table{"b", "p", "m",  "f",  "d",  "t", "n", "l", "g", "k", "h", "j",
                                   "q", "x", "zh", "ch", "sh", "r", "z", "c", "s", "y", "w"};
    return table;
}

// Spells the vowel as ü, while the ym and phm lists write v, so a final has to be in the matching
// spelling before it is looked up.
const QStringList& PhonemeUtils::yunMu() {
    static const QStringList table{
        "a",   "o",   "e",   "i",  "u",   "ü",   "ai",  "ei",  "ui",   "ao",   "ou",   "iu",
        "ie",  "üe",  "er",  "ia", "ua",  "uo",  "uai", "iao", "an",   "en",   "in",   "un",
        "ian", "uan", "üan", "ün", "ang", "eng", "ing", "ong", "iong", "iang", "uang", "ueng"};
    return table;
}

const QStringList& PhonemeUtils::phmZcs() {
    static const QStringList table{"zh", "ch", "sh", "r", "z", "c", "s", "er"};
    return table;
}

const QStringList& PhonemeUtils::phmNasal() {
    static const QStringList table{"an",  "en",  "in",  "vn",  "ian",  "uan",  "van",  "uen", "un",
                                   "ang", "eng", "ing", "ong", "iang", "uang", "ueng", "iong"};
    return table;
}

const QStringList& PhonemeUtils::phmNlhf() {
    static const QStringList table{"n", "l", "h", "f"};
    return table;
}

const QStringList& PhonemeUtils::phmJqx() {
    static const QStringList table{"j", "q", "x"};
    return table;
}

// Holds short and full spellings side by side, such as "iu" with "iou" and "ui" with "uei":
// getRhymeFromPinyin leaves the short form, parseRhyme returns the full one.
const QStringList& PhonemeUtils::phmOther() {
    static const QStringList table{"a",  "o",  "e",   "i",  "u",   "v",   "ai",  "ao",
                                   "ou", "ei", "iao", "iu", "iou", "uai", "uei", "ui",
                                   "ua", "uo", "ve",  "ia", "ie",  "uao"};
    return table;
}

const QStringList& PhonemeUtils::simpleFinals() {
    static const QStringList table{"r", "a",  "e",  "er", "ai",  "ei", "ao",
                                   "o", "ou", "an", "en", "ang", "eng"};
    return table;
}

// One matching character is enough, so "好，" counts although it also holds a word. Null and blank
// texts are turned away first; without that a lone space would match, since punctuations() lists
// it.
bool PhonemeUtils::isPunctuationMark(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return false;
    }
    return std::any_of(text->cbegin(), text->cend(), [](QChar c) {
        return punctuations().contains(QString(c)) || phonemeSyllablesInPunctuationBlock(c);
    });
}

// Builds a new map on each call. Initials take the groups 0 to 5 and finals 6 to 11: "zh" is 3,
// "er" is 6 and "ang" is 11.
QHash<QString, int> PhonemeUtils::getPhMap() {
    QHash<QString, int> map;
    phonemeSyllablesAddGroups(map, {&sm0(), &sm1(), &sm2(), &sm3(), &sm4(), &sm5(), &ym0(), &ym1(),
                                    &ym2(), &ym3(), &ym4(), &ym5()});
    return map;
}

// Filled once, on the first call, then shared by reference. The groups run from 0 to 4 and are not
// those of getPhMap: "er" is 0 here and 6 there. Initials such as "b" and "g" have no entry.
const QHash<QString, int>& PhonemeUtils::getPhmMap() {
    static const QHash<QString, int> map = [] {
        QHash<QString, int> groups;
        phonemeSyllablesAddGroups(groups,
                                  {&phmZcs(), &phmNasal(), &phmNlhf(), &phmJqx(), &phmOther()});
        return groups;
    }();
    return map;
}

// Walks the list and keeps the last match, unlike parseConsonant. Gives a null string for a null
// syllable and for one without an initial, such as "an".
QString PhonemeUtils::getConsonantFromPinyin(const std::optional<QString>& syllable) {
    if (!syllable) {
        return QString();
    }
    QString found;
    for (const QString& initial : shengMu()) {
        if (!syllable->startsWith(initial)) {
            continue;
        }
        // Needed because the loop goes on after a hit: for "zhang" it first finds "zh", then meets
        // "z", which would replace it. Looking for the h returns "zh" at that point.
        if (initial.size() == 1 && QStringLiteral("zcs").contains(initial) &&
            syllable->startsWith(initial + u'h')) {
            return initial + u'h';
        }
        found = initial;
    }
    return found;
}

QString PhonemeUtils::parseConsonant(const QString& syllable) {
    for (const QString& initial : shengMu()) {
        if (syllable.startsWith(initial)) {
            const bool retroflex = initial.size() == 1 && QStringLiteral("zcs").contains(initial) &&
                                   syllable.startsWith(initial + u'h');
            return retroflex ? initial + u'h' : initial;
        }
    }
    return QString();
}

// Cuts off the initial, then rewrites finals whose spelling hides their sound: "quan" gives "van"
// while "guan" stays "uan", and "jun" gives "vn" while "dun" gives "uen". The comparisons need a
// plain syllable; a tone mark or digit in the final keeps them from matching.
QString PhonemeUtils::getRhymeFromPinyin(const std::optional<QString>& syllable) {
    if (!syllable) {
        return QString();
    }
    const QString& s = *syllable;
    QString rhyme = s.mid(getConsonantFromPinyin(s).size());
    static const QStringList vanSyllables{"juan", "yuan", "quan", "xuan"};
    static const QStringList vnSyllables{"jun", "yun", "qun", "xun"};
    if (rhyme == u"uan" && vanSyllables.contains(s)) {
        rhyme = QStringLiteral("van");
    }
    if (rhyme == u"un") {
        rhyme = vnSyllables.contains(s) ? QStringLiteral("vn") : QStringLiteral("uen");
    }
    // Removing the w leaves "en" or "eng", the same as for "fen" or "feng", so these two are
    // recognised by the whole syllable.
    if (s == u"wen") {
        return QStringLiteral("uen");
    }
    if (s == u"weng") {
        return QStringLiteral("ueng");
    }
    return rhyme;
}

QString PhonemeUtils::getRawRhymeFromPinyin(const QString& syllable) {
    return syllable.mid(getConsonantFromPinyin(syllable).size());
}

// Returns two entries, initial then final. A syllable without an initial comes back unchanged as
// the second one, before any rewriting, so a bare "un" stays "un" where getRhymeFromPinyin would
// give "uen".
QStringList PhonemeUtils::getConsonantRhymePair(const QString& syllable) {
    const QString initial = parseConsonant(syllable);
    if (initial.isEmpty()) {
        return {QString(), syllable};
    }
    QString rhyme = syllable.mid(initial.size());
    const auto containsAny = [&syllable](std::initializer_list<const char*> parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [&syllable](const char* part) { return syllable.contains(part); });
    };
    if (rhyme == u"uan" && containsAny({"juan", "yuan", "quan", "xuan"})) {
        rhyme = QStringLiteral("van");
    } else if (rhyme == u"un") {
        rhyme = containsAny({"jun", "yun", "qun", "xun"}) ? QStringLiteral("vn")
                                                          : QStringLiteral("uen");
    } else if (syllable == u"wen") {
        rhyme = QStringLiteral("uen");
    } else if (syllable == u"weng") {
        rhyme = QStringLiteral("ueng");
    }
    return {initial, rhyme};
}

// Returns full spellings with ü, unlike getRhymeFromPinyin: "you" gives "iou" and "yuan" gives
// "üan". Syllables written with y or w are looked up whole, since cutting the letter off would
// leave only "ou" of "you". The table takes untoned spellings only.
QString PhonemeUtils::parseRhyme(const QString& syllable, const QString& initial) {
    static const std::pair<const char*, const char*> wholeSyllables[] = {
        {"yi", "i"},    {"yu", "ü"},      {"ya", "ia"},     {"ye", "ie"},     {"yue", "üe"},
        {"yao", "iao"}, {"you", "iou"},   {"yin", "in"},    {"yun", "ün"},    {"ying", "ing"},
        {"yan", "ian"}, {"yuan", "üan"},  {"yang", "iang"}, {"yong", "iong"}, {"wo", "o"},
        {"wu", "u"},    {"wa", "ua"},     {"wai", "uai"},   {"wei", "uei"},   {"wan", "uan"},
        {"wen", "uen"}, {"wang", "uang"}, {"weng", "ueng"}};
    for (const auto& [whole, rhyme] : wholeSyllables) {
        if (syllable == QString::fromUtf8(whole)) {
            return QString::fromUtf8(rhyme);
        }
    }
    QString rhyme = syllable.startsWith(initial) ? syllable.mid(initial.size()) : syllable;
    // After j, q and x the letter u is read as ü. This has to come before the test for "un": "jun"
    // turns into "ün" here and so escapes the change to "uen" that "lun" gets.
    if ((initial == u"j" || initial == u"q" || initial == u"x") && rhyme.startsWith(u'u')) {
        rhyme[0] = u'ü';
    }
    if (rhyme == u"iu") {
        return QStringLiteral("iou");
    }
    if (rhyme == u"ui") {
        return QStringLiteral("uei");
    }
    if (rhyme == u"un") {
        return QStringLiteral("uen");
    }
    return rhyme;
}

// Swaps every toned vowel, so text with several syllables works too, and ends by writing ü as v.
// For "lǜ" the vowel is at position 23 of toneList, 23 / 4 is 5, and "lv" results.
QString PhonemeUtils::pinWipeTone(const QString& pinyin) {
    QString wiped = pinyin;
    for (const QChar c : pinyin) {
        const qsizetype j = toneList().indexOf(QString(c));
        if (j >= 0) {
            wiped.replace(c, tone0s()[j / 4]);
        }
    }
    return wiped.replace(u'ü', u'v');
}

// Expects one syllable: the first toned vowel sets the digit put at the end, and the function
// returns there. In "hǎo" the vowel is at position 2, giving "a" and 2 % 4 + 1 = 3, so "hao3".
// Without a tone mark the digit is 0, as in "ma0"; an empty text gets none.
QString PhonemeUtils::pinTone2num(const QString& syllable) {
    if (syllable.isEmpty()) {
        return syllable;
    }
    QString numbered = syllable;
    for (const QChar c : syllable) {
        const qsizetype j = toneList().indexOf(QString(c));
        if (j >= 0) {
            numbered.replace(c, tone0s()[j / 4]);
            numbered += QString::number(j % 4 + 1);
            // A ü beside the toned vowel is still in the text here: "lüè" is "lüe4" until this
            // turns it into "lve4".
            return numbered.replace(u'ü', u'v');
        }
    }
    numbered += u'0';
    return numbered.replace(u'ü', u'v');
}

QString PhonemeUtils::getPinyinWithNumberFromDyeWordPin(const DyeWordPin* pin) {
    return pin && pin->pinyin ? phonemeSyllablesNumbered(*pin->pinyin) : QString();
}

QString PhonemeUtils::getPinyinWithNumberFromPinyin(const QString& pinyin) {
    return phonemeSyllablesNumbered(pinyin);
}

bool PhonemeUtils::isSimpleFinals(const QString& syllable) {
    return simpleFinals().contains(pinWipeTone(syllable));
}

// Levels run from 0, the slowest, to 4, the fastest; others throw before the list is indexed.
QString PhonemeUtils::getSpeedLabelByLevel(int level) {
    static const QStringList labels{"偏慢", "较慢", "适中", "较快", "偏快"};
    if (level < 0 || level >= labels.size()) {
        throw std::out_of_range("speed level outside 0 to 4: " + std::to_string(level));
    }
    return labels[level];
}

/*
 * Converts pinyin between tone marks ("hǎo") and tone digits ("hao3"), and applies the spoken tone
 * changes to a word's comma-separated syllables. One table of marked letters serves both
 * directions of the conversion. toneChangePinyinWith drives the changes: it lines syllables up
 * with characters, rewrites 一 and 不 from the original neighbours, then runs the third-tone change
 * on that result. Its word lists come from a parameter read on demand and cached per thread. Text
 * positions count UTF-16 units throughout.
 */
#include "utils/string_utils.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "entity/online_param_defaults.h"
#include "framework/app_context.h"
#include "framework/ui_presenter.h"
#include "service/online_args/online_param_map.h"
#include "utils/app_thread.h"
#include "utils/clog.h"

namespace {

struct StringUtilsToneLetter {
    QChar plain;
    QString marks[4];  // tones 1 to 4
};

const std::vector<StringUtilsToneLetter>& stringUtilsToneLetters() {
    static const std::vector<StringUtilsToneLetter> letters{
        {u'a',
         {QStringLiteral("ā"), QStringLiteral("á"), QStringLiteral("ǎ"), QStringLiteral("à")}},
        {u'e',
         {QStringLiteral("ē"), QStringLiteral("é"), QStringLiteral("ě"), QStringLiteral("è")}},
        {u'i',
         {QStringLiteral("ī"), QStringLiteral("í"), QStringLiteral("ǐ"), QStringLiteral("ì")}},
        {u'o',
         {QStringLiteral("ō"), QStringLiteral("ó"), QStringLiteral("ǒ"), QStringLiteral("ò")}},
        {u'u',
         {QStringLiteral("ū"), QStringLiteral("ú"), QStringLiteral("ǔ"), QStringLiteral("ù")}},
        {u'ü',
         {QStringLiteral("ǖ"), QStringLiteral("ǘ"), QStringLiteral("ǚ"), QStringLiteral("ǜ")}},
        {u'm',
         {QStringLiteral("m\u0304"), QStringLiteral("ḿ"), QStringLiteral("m\u030C"),
          QStringLiteral("m\u0300")}},
        {u'n',
         {QStringLiteral("n\u0304"), QStringLiteral("ń"), QStringLiteral("ň"),
          QStringLiteral("ǹ")}},
    };
    return letters;
}

// The length is what a scan must skip, 1 or 2 units, so that a combining sign is not read again as
// a letter.
struct StringUtilsMarkedLetter {
    QChar plain;
    int tone;
    qsizetype length;
};

// The tone-marked letter that starts at `at`, if one does.
std::optional<StringUtilsMarkedLetter> stringUtilsMarkedAt(const QString& text, qsizetype at) {
    const QStringView rest = QStringView(text).mid(at);
    // Every mark begins with a letter above ASCII but those of m and n.
    if (rest.isEmpty() ||
        (rest.front().unicode() < 0x80 && rest.front() != u'm' && rest.front() != u'n')) {
        return std::nullopt;
    }
    for (const auto& letter : stringUtilsToneLetters()) {
        for (int tone = 1; tone <= 4; ++tone) {
            const QString& mark = letter.marks[tone - 1];
            // Comparing the first unit alone settles nearly every letter of a long text.
            if (rest.front() == mark.front() && rest.startsWith(mark)) {
                return StringUtilsMarkedLetter{letter.plain, tone, mark.size()};
            }
        }
    }
    return std::nullopt;
}

// A tone outside 1 to 4, or a letter the table lacks, gives the plain letter back; tone 0 thus
// yields an unmarked vowel.
QString stringUtilsMarkOf(QChar plain, int tone) {
    for (const auto& letter : stringUtilsToneLetters()) {
        if (letter.plain == plain) {
            return tone >= 1 && tone <= 4 ? letter.marks[tone - 1] : QString(plain);
        }
    }
    return QString(plain);
}

// The lists of `param`, split again only when it differs from this thread's last value: a
// long text reads the same value for each of its words.
ToneChangeWords stringUtilsCachedToneChangeWords(const nlohmann::ordered_json& param) {
    // One value per thread needs no lock. The caller gets a copy, so a later change of the cached
    // value leaves its lists untouched.
    thread_local std::optional<std::pair<nlohmann::ordered_json, ToneChangeWords>> last;
    if (!last || last->first != param) {
        last.emplace(param, ToneChangeWords::fromParam(param));
    }
    return last->second;
}

}  // namespace

ToneChangeWords ToneChangeWords::fromParam(const nlohmann::ordered_json& param) {
    // A value that is no text counts as absent. Blank entries are dropped, as between the two "_"
    // of "a__b", but the others keep their surrounding blanks, and the later lookup compares them
    // exactly.
    const auto list = [&param](const char* key) {
        QStringList words;
        const auto found = param.find(key);
        if (found == param.end() || !found->is_string()) {
            return words;
        }
        for (const QString& entry : QString::fromStdString(found->get<std::string>()).split(u'_')) {
            if (!entry.trimmed().isEmpty()) {
                words.append(entry);
            }
        }
        return words;
    };
    return {list("noToneChangeWords"), list("tone333ChangeWords")};
}

nlohmann::ordered_json StringUtils::toneChangeParam() {
    // Background workers keep an empty copy of the remote parameters: the built-in lists.
    if (!AppContext::isInstalled() || !runsOnAppThread()) {
        return online_param_defaults::toneChangeWords();
    }
    // Only OnlineParamError falls back to the built-in lists; another exception passes on to the
    // caller.
    try {
        return onlineParams().getMap(QStringLiteral("tone_change_param"),
                                     online_param_defaults::toneChangeWords());
    } catch (const OnlineParamError& error) {
        // One bad remote value must not break every pinyin shown.
        clog(QStringLiteral("toneChangeParam error: ") + QString::fromUtf8(error.what()));
        return online_param_defaults::toneChangeWords();
    }
}

QStringList StringUtils::splitAtBlanks(QStringView text) {
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    // Counted first: a long text's list is allocated once, not grown step by step.
    qsizetype count = 0;
    // Counts the first character of each run: "ab  c" has two, at a and at c.
    for (qsizetype at = 0; at < text.size(); ++at) {
        count += !blank(text[at]) && (at == 0 || blank(text[at - 1]));
    }
    QStringList runs;
    runs.reserve(count);
    for (qsizetype at = 0; at < text.size();) {
        if (blank(text[at])) {
            ++at;
            continue;
        }
        const qsizetype from = at;
        while (at < text.size() && !blank(text[at])) {
            ++at;
        }
        runs.append(text.sliced(from, at - from).toString());
    }
    return runs;
}

bool StringUtils::isRTone(const QString& syllable) {
    return syllable.endsWith(u'r') && syllable != u"er";
}

// Only marks are read, not digits: "hǎo" gives 3, "hao3" gives 0.
int StringUtils::getToneNumber(const QString& syllable) {
    for (qsizetype i = 0; i < syllable.size(); ++i) {
        if (const auto marked = stringUtilsMarkedAt(syllable, i)) {
            return marked->tone;
        }
    }
    return 0;
}

// Digits already present are removed first, so the tone comes from the mark alone and "hao3" turns
// into "hao0". If several letters are marked, the last one decides.
QString StringUtils::removeToneAndAddNumber(const QString& syllable, bool formatEr) {
    // The erhua mark of the reference texts passes as it is.
    if (syllable == u"er:1") {
        return syllable;
    }
    QString text = syllable;
    text.removeIf([](QChar c) { return c.isDigit(); });
    // Built in one buffer: long texts convert a syllable per character.
    QString letters;
    letters.reserve(text.size() + 8);
    std::optional<int> tone;
    for (qsizetype i = 0; i < text.size();) {
        if (const auto marked = stringUtilsMarkedAt(text, i)) {
            letters += marked->plain == u'ü' ? QChar(u'v') : marked->plain;
            tone = marked->tone;
            i += marked->length;
            continue;
        }
        letters += text[i] == u'ü' ? QChar(u'v') : text[i];
        ++i;
    }
    // Tested on the plain letters, so "ér" has become "er" here and ends as "er2" instead of being
    // taken for an erhua syllable.
    const bool erhua = letters.endsWith(u'r') && letters != u"er";
    if (!erhua) {
        letters += QChar(u'0' + tone.value_or(0));
        return letters;
    }
    // The r is cut off so that the digit follows the main syllable: "huār" gives "hua", then
    // "hua1". The ")(" in the suffix closes the bracket the caller opened and opens one for the r.
    // An erhua syllable without a tone gets no digit here.
    letters.chop(1);
    if (tone) {
        letters += QChar(u'0' + *tone);
    }
    letters += formatEr ? QStringLiteral(")(er:1") : QStringLiteral("r0");
    return letters;
}

QString StringUtils::removeToneAndAddNumber1(const QString& syllable) {
    const QString text = syllable.trimmed().toLower();
    if (text == u"r") {
        return QStringLiteral("er:1");
    }
    QString letters;
    letters.reserve(text.size() + 1);
    std::optional<int> tone;
    for (qsizetype i = 0; i < text.size();) {
        const auto marked = stringUtilsMarkedAt(text, i);
        // Marked m and n are left to the plain branch and keep their mark, unlike in
        // removeToneAndAddNumber.
        if (marked && marked->plain != u'm' && marked->plain != u'n') {
            letters += marked->plain == u'ü' ? QChar(u'v') : marked->plain;
            tone = marked->tone;
            i += marked->length;
            continue;
        }
        if (text[i] == u'ü') {
            letters += u'v';
            tone = 0;
        } else if (text[i] >= u'0' && text[i] <= u'9') {
            // The digit is taken out and remembered, a later one replacing it: "lü3" sets 0 at ü,
            // then 3, and gives "lv3".
            tone = text[i].unicode() - u'0';
        } else {
            letters += text[i];
        }
        ++i;
    }
    letters += QChar(u'0' + tone.value_or(0));
    return letters;
}

// Only the first digit from 0 to 4 is taken as the tone and removed. The mark goes on a, else o,
// else e; failing these, on the last of i, u and ü, so "liu2" gives "liú" and "gui4" gives "guì".
QString StringUtils::removeNumberAndAddTone(const QString& syllable) {
    if (syllable.isEmpty()) {
        return syllable;
    }
    QString text = syllable;
    int tone = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] >= u'0' && text[i] <= u'4') {
            tone = text[i].unicode() - u'0';
            text.remove(i, 1);
            break;
        }
    }
    qsizetype at = -1;
    for (const QChar vowel : {u'a', u'o', u'e'}) {
        if ((at = text.indexOf(vowel)) >= 0) {
            break;
        }
    }
    if (at < 0) {
        for (qsizetype i = text.size() - 1; i >= 0 && at < 0; --i) {
            if (text[i] == u'i' || text[i] == u'u' || text[i] == u'ü' || text[i] == u'v') {
                at = i;
            }
        }
    }
    if (at >= 0) {
        const QChar plain = text[at] == u'v' ? QChar(u'ü') : text[at];
        return text.replace(at, 1, stringUtilsMarkOf(plain, tone));
    }
    // Syllables without a vowel: "n2" becomes "ń". Tones 0 and 1 leave the letter plain, as does
    // an ending other than n or m.
    if (tone >= 2 && (text.endsWith(u'n') || text.endsWith(u'm'))) {
        return text.replace(text.size() - 1, 1, stringUtilsMarkOf(text.back(), tone));
    }
    return text;
}

QString StringUtils::setToneMark(const QString& syllable) {
    QString numbered = removeToneAndAddNumber(syllable, false);
    if (numbered.isEmpty()) {
        return numbered;
    }
    // The old digit must go, because removeNumberAndAddTone obeys the first digit it meets: "hǎo"
    // becomes "hao3", "hao", "hao2" and finally "háo".
    if (numbered.back() >= u'0' && numbered.back() <= u'4') {
        numbered.chop(1);
    }
    return removeNumberAndAddTone(numbered + u'2');
}

// Must accept the same patterns that applyThirdToneSandhi changes, since toneChangePinyinWith may
// return early on its answer. Four characters count as two pairs, so third tones at the second and
// third place alone do not qualify; other lengths are refused.
bool StringUtils::canApplyThirdToneSandhi(const QString& word, const QStringList& syllables) {
    const qsizetype n = std::min(word.size(), syllables.size());
    const auto third = [&](qsizetype i) { return getToneNumber(syllables[i]) == 3; };
    switch (n) {
        case 2:
            return third(0) && third(1);
        case 3:
            return (third(0) && third(1)) || (third(1) && third(2));
        case 4:
            return (third(0) && third(1)) || (third(2) && third(3));
        default:
            return false;
    }
}

// Only j is checked against the list, so callers pass i below j. The second syllable keeps its
// third tone.
void StringUtils::applyThirdToneForPair(QStringList& syllables, qsizetype i, qsizetype j) {
    if (j < syllables.size() && getToneNumber(syllables[i]) == 3 &&
        getToneNumber(syllables[j]) == 3) {
        syllables[i] = setToneMark(syllables[i]);
    }
}

void StringUtils::applyThirdToneSandhi(const QString& word, QStringList& syllables,
                                       const QStringList& thirdToneDoubleWordList) {
    const qsizetype n = std::min(word.size(), syllables.size());
    const auto third = [&](qsizetype i) { return getToneNumber(syllables[i]) == 3; };
    if (n == 2) {
        applyThirdToneForPair(syllables, 0, 1);
    } else if (n == 3 && third(0) && third(1) && third(2)) {
        // Three third tones in a row: the middle one always changes, the first only when the
        // opening two characters are listed. "小老虎" (xiǎo,lǎo,hǔ) becomes xiǎo,láo,hǔ, or
        // xiáo,láo,hǔ if "小老" is in the list.
        if (thirdToneDoubleWordList.contains(word.left(2))) {
            syllables[0] = setToneMark(syllables[0]);
        }
        syllables[1] = setToneMark(syllables[1]);
    } else if (n == 3) {
        if (third(0) && third(1)) {
            applyThirdToneForPair(syllables, 0, 1);
        } else if (third(1) && third(2)) {
            applyThirdToneForPair(syllables, 1, 2);
        }
    } else if (n == 4) {
        applyThirdToneForPair(syllables, 0, 1);
        applyThirdToneForPair(syllables, 2, 3);
    }
}

QString StringUtils::toneChangePinyin(const QString& pinyin, const QString& word,
                                      bool isChangeTone33, const ToneChangeParamRead& readParam) {
    // The read is wrapped in a lambda so that an input returned early, such as a single character,
    // never touches the parameter.
    return toneChangePinyinWith(pinyin, word, isChangeTone33, [&readParam] {
        return stringUtilsCachedToneChangeWords(readParam ? readParam() : toneChangeParam());
    });
}

QString StringUtils::toneChangePinyinWith(const QString& pinyin, const QString& word,
                                          bool isChangeTone33,
                                          const ToneChangeWordsRead& readWords) {
    if (pinyin.isEmpty()) {
        return QString();
    }
    if (word.size() < 2 || !pinyin.contains(u',')) {
        return pinyin;
    }
    const ToneChangeWords words = readWords();
    const bool exempt = words.yiBuToneSkipWordList.contains(word);
    QStringList syllables = pinyin.split(u',');
    // From here on each character needs its own syllable. The one mismatch repaired is a merged
    // erhua at the end: "一块儿" with "yī,kuàir" becomes yī, kuài, r. Another mismatch returns the
    // input, as indexing by character would go wrong.
    if (syllables.size() != word.size()) {
        const bool mergedErhua = word.endsWith(u'儿') && pinyin.endsWith(u'r') &&
                                 !pinyin.endsWith(QStringLiteral(",r")) &&
                                 word.size() == syllables.size() + 1;
        if (!mergedErhua) {
            return pinyin;
        }
        syllables.back().chop(1);
        syllables.append(QStringLiteral("r"));
        clog(QStringLiteral("toneChangePinyin 处理过的r word ") + word +
             QStringLiteral(" ,pinyin ") + pinyin + QStringLiteral(" ,newPinyin ") +
             syllables.join(u','));
    }
    QString coreWord = word;
    QStringList coreSyllables = syllables;
    // The closing 儿 is set aside so that length and pairs are judged on the word proper; a
    // four-character word plus 儿 would otherwise count as five and be refused.
    if (word.endsWith(u'儿') && syllables.back() == u"r") {
        coreWord.chop(1);
        coreSyllables.removeLast();
    }
    // An exempt word skips only the changes of 一 and 不; the third-tone change can still apply.
    const bool yiBu = !exempt && (word.contains(u'一') || word.contains(u'不'));
    const bool tone33 = isChangeTone33 && canApplyThirdToneSandhi(coreWord, coreSyllables);
    // Returning the input, not the split list, keeps a merged erhua as it was written when nothing
    // changes.
    if (!yiBu && !tone33) {
        return pinyin;
    }
    QStringList changed = syllables;
    const qsizetype last = word.size() - 1;
    for (qsizetype i = 0; i <= last && !exempt; ++i) {
        // The tone is read from the original syllables, so a change made earlier in the loop
        // cannot influence the next one.
        const bool nextIsFourth = i < last && getToneNumber(syllables[i + 1]) == 4;
        if (word[i] == u'一') {
            // 一 keeps its first tone at the end and after 第 or 初. Elsewhere "一个" gives yí before
            // the fourth tone and "一天" gives yì before another.
            if (i == last || (i > 0 && (word[i - 1] == u'第' || word[i - 1] == u'初'))) {
                changed[i] = QStringLiteral("yī");
            } else {
                changed[i] = nextIsFourth ? QStringLiteral("yí") : QStringLiteral("yì");
            }
        } else if (word[i] == u'不' && i < last) {
            // Between two equal characters 不 turns neutral, as in "好不好"; otherwise "不是" gives bú
            // and "不好" gives bù. A final 不 keeps its given reading, and the check of i against
            // last also guards the access to the next character.
            if (i > 0 && word[i - 1] == word[i + 1]) {
                changed[i] = QStringLiteral("bu");
            } else {
                changed[i] = nextIsFourth ? QStringLiteral("bú") : QStringLiteral("bù");
            }
        }
    }
    if (isChangeTone33) {
        // The list may still hold the final "r"; coreWord's length keeps the change away from it.
        applyThirdToneSandhi(coreWord, changed, words.thirdToneDoubleWordList);
    }
    const QString result = changed.join(u',');
    clog(QStringLiteral("toneChangePinyin word ") + word + QStringLiteral(" ,pinyin ") + pinyin +
         QStringLiteral(" ,changedPinyin ") + result);
    return result;
}

bool StringUtils::copyToClipboard(const QString& text) {
    // The presenter's answer decides both the toast and the return value, so a caller has no
    // message of its own to show.
    if (!uiPresenter().copyText(text)) {
        uiPresenter().toast(QStringLiteral("复制失败"));
        clog(QStringLiteral("copyToClipboard no clipboard without a GUI application"));
        return false;
    }
    uiPresenter().toast(QStringLiteral("复制成功"));
    return true;
}

/*
 * Decides whether a recognised reading of a word is on the whitelist and, if it is, raises the
 * marks of its characters. updateMatchList decodes the server's value into a new list and swaps
 * the pointer. fixTestCharScores joins the recognised parts of the characters into one reading,
 * asks shouldFixScore and overwrites the scores on a yes. Pinyin is normalised on both sides
 * before it is compared, so case and spaces don't count, while commas and tone digits do; the word
 * itself must match exactly.
 */
#include "service/word_pinyin_match_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "entity/test_char.h"
#include "framework/app_context.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"

namespace {

// Strings are taken bare, because dump would keep their quotes. Floats use the Dart number format,
// and the rest is the JSON text: 7 gives "7", true gives "true" and a null inside a list gives
// "null".
QString wordPinyinMatchText(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_number_float()) {
        return dart::doubleToString(value.get<double>());
    }
    return QString::fromStdString(value.dump());
}

QStringList wordPinyinMatchTexts(const nlohmann::ordered_json& list) {
    QStringList texts;
    for (const auto& element : list) {
        texts.append(wordPinyinMatchText(element));
    }
    return texts;
}

// Accepts three forms: the list ["ma1","ma2"], the same list written as text, and plain text such
// as ma1, which isn't JSON and so becomes the only alternative. Blank text, or text that decodes
// to something other than a list, such as "12", gives no alternatives.
QStringList wordPinyinMatchAlternatives(const nlohmann::ordered_json& value) {
    if (value.is_array()) {
        return wordPinyinMatchTexts(value);
    }
    if (!value.is_string()) {
        return {};
    }
    const QString text = QString::fromStdString(value.get<std::string>());
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const auto decoded = BoundedJson::tryParse<nlohmann::ordered_json>(text.toStdString());
    if (decoded.is_discarded()) {
        return {text};  // one reading written plainly
    }
    return decoded.is_array() ? wordPinyinMatchTexts(decoded) : QStringList();
}

// " Ni3, Hao3 " becomes "ni3,hao3".
QString wordPinyinMatchNormal(const QString& pinyin) {
    return pinyin.trimmed().toLower().remove(QLatin1Char(' '));
}

QString wordPinyinMatchListText(const QStringList& list) {
    return QStringLiteral("[") + list.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// Joins consonant, rhyme and tone per character, with commas between characters: n, i, 3 and h,
// ao, 3 give "ni3,hao3". Missing parts add nothing, but the character keeps its place, so two
// characters without any parts give ",". Whitelist entries for longer words need the same commas
// to match.
QString wordPinyinMatchReading(const std::vector<TestChar>& chars) {
    QStringList readings;
    for (const auto& testChar : chars) {
        readings.append(testChar.recConsonant.value_or(QString()) +
                        testChar.recRhyme.value_or(QString()) +
                        (testChar.recTone ? QString::number(*testChar.recTone) : QString()));
    }
    return readings.join(QLatin1Char(','));
}

}  // namespace

WordPinyinMatchItem WordPinyinMatchItem::fromJson(const nlohmann::ordered_json& json) {
    WordPinyinMatchItem item;
    // A missing key and a null both read as empty text, so an id that is absent or not a whole
    // number ends up as 0.
    const auto textOf = [&](const char* key) {
        const auto it = json.find(key);
        return it == json.end() || it->is_null() ? QString() : wordPinyinMatchText(*it);
    };
    item.id = dart::tryParseInt(textOf("id")).value_or(0);
    item.word = textOf("word");
    item.correctPinyin = textOf("correctPinyin");
    if (const auto it = json.find("incorrectPinyins"); it != json.end()) {
        item.incorrectPinyins = wordPinyinMatchAlternatives(*it);
    }
    return item;
}

WordPinyinMatchService& WordPinyinMatchService::instance() {
    return AppContext::current("The word pinyin matches").wordPinyinMatches();
}

void WordPinyinMatchService::updateMatchList(const nlohmann::ordered_json& value) {
    if (!value.is_array()) {
        return;
    }
    auto list = std::make_shared<WordPinyinMatchItems>();
    for (const auto& element : value) {
        if (element.is_object()) {
            list->push_back(WordPinyinMatchItem::fromJson(element));
        }
    }
    // The list is filled before it is published, and readers holding the former one keep it alive
    // through their shared_ptr. list_ is never null, which the member shouldFixScore relies on
    // when it dereferences it. An empty array clears the whitelist.
    list_ = std::move(list);
}

bool WordPinyinMatchService::shouldFixScore(const WordPinyinMatchItems& list,
                                            const QString& correctPinyin, const QString& recPinyin,
                                            const QString& word, bool forceTrueSwitch) {
    if (!forceTrueSwitch) {
        return false;
    }
    const QString correct = wordPinyinMatchNormal(correctPinyin);
    const QString recognised = wordPinyinMatchNormal(recPinyin);
    // Without this check an empty correct pinyin would equal that of a whitelist entry lacking the
    // field.
    if (word.isEmpty() || correct.isEmpty() || recognised.isEmpty()) {
        return false;
    }
    clog(QStringLiteral("wordPinyinMatch check word=") + word + QStringLiteral(", correctPinyin=") +
         correctPinyin + QStringLiteral(", recPinyin=") + recPinyin +
         QStringLiteral(", listSize=") + QString::number(list.size()));
    // Takes the first entry with this word and correct pinyin; alternatives in a later duplicate
    // are not consulted.
    const auto entry = std::find_if(list.begin(), list.end(), [&](const auto& item) {
        return item.word == word && wordPinyinMatchNormal(item.correctPinyin) == correct;
    });
    if (entry == list.end()) {
        clog(QStringLiteral("wordPinyinMatch noCandidate word=") + word +
             QStringLiteral(", correctPinyin=") + correctPinyin + QStringLiteral(", recPinyin=") +
             recPinyin);
        return false;
    }
    // Keeps the alternative in its original spelling for the log. Empty means no hit, which is
    // unambiguous because recognised is not empty and so can't equal an empty alternative.
    QString matched;
    for (const auto& alternative : entry->incorrectPinyins) {
        if (wordPinyinMatchNormal(alternative) == recognised) {
            matched = alternative;
            break;
        }
    }
    clog(QStringLiteral("wordPinyinMatch candidate word=") + entry->word +
         QStringLiteral(", correctPinyin=") + entry->correctPinyin +
         QStringLiteral(", recPinyin=") + recPinyin + QStringLiteral(", incorrectPinyins=") +
         wordPinyinMatchListText(entry->incorrectPinyins) + QStringLiteral(", matched=") + matched);
    if (matched.isEmpty()) {
        return false;
    }
    clog(QStringLiteral("wordPinyinMatch hit word=") + word + QStringLiteral(", correctPinyin=") +
         correctPinyin + QStringLiteral(", recPinyin=") + recPinyin +
         QStringLiteral(", matchedIncorrectPinyin=") + matched);
    return true;
}

void WordPinyinMatchService::fixTestCharScores(const QString& correctPinyin,
                                               std::vector<TestChar>& chars, const QString& word,
                                               bool forceTrueSwitch) const {
    if (chars.empty() ||
        !shouldFixScore(correctPinyin, wordPinyinMatchReading(chars), word, forceTrueSwitch)) {
        return;
    }
    // The reading was compared for the whole word, so all its characters get full marks, including
    // those that were recognised correctly.
    for (auto& testChar : chars) {
        testChar.consonantScore = 100.0;
        testChar.rhymeScore = 100.0;
        testChar.toneScore = 100.0;
        testChar.score = 100.0;
    }
}

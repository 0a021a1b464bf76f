#include "network/sentence_800/sentence_models.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <QDateTime>
#include <QHash>

#include <nlohmann/json.hpp>

#include "generated/json/base/dart_number.h"
#include "generated/json/base/json_value.h"
#include "new/utils/user_util.h"
#include "utils/console_print.h"
#include "utils/string_utils.h"

namespace sentence800 {

namespace {

const QString kModelsDefaultTitle = QStringLiteral("常用800句练习");
const QString kModelsDefaultDescription =
    QStringLiteral("日常高频，简单好说\n每天20句，轻松练标准\n基础常用，好学易记");
constexpr size_t kModelsDailyLimit = 20;

// The value under `key`; null when the key is absent.
const Json& modelsField(const Json& json, const char* key) {
    static const Json absent;
    if (!json.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(json) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    }
    const auto found = json.find(key);
    return found == json.end() ? absent : *found;
}

QString modelsStrictString(const Json& json, const char* key, const QString& fallback = QString()) {
    const Json& value = modelsField(json, key);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_string()) {
        throw JsonConvertError("type '" + jsonTypeName(value) + "' is not a subtype of type " +
                               "'String?' (\"" + key + "\")");
    }
    return QString::fromStdString(value.get<std::string>());
}

bool modelsStrictBool(const Json& json, const char* key, bool fallback = false) {
    const Json& value = modelsField(json, key);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_boolean()) {
        throw JsonConvertError("type '" + jsonTypeName(value) + "' is not a subtype of type " +
                               "'bool?' (\"" + key + "\")");
    }
    return value.get<bool>();
}

std::optional<int64_t> modelsOptionalInt(const Json& json, const char* key) {
    const Json& value = modelsField(json, key);
    return value.is_null() ? std::nullopt : std::optional<int64_t>(_asInt(value));
}

// The records of a list field: absent or null gives none; each element must be an object.
template <class Record>
std::vector<Record> modelsRecordList(const Json& list, const char* key,
                                     size_t limit = static_cast<size_t>(-1)) {
    std::vector<Record> records;
    if (list.is_null()) {
        return records;
    }
    if (!list.is_array()) {
        throw JsonConvertError("type '" + jsonTypeName(list) + "' is not a subtype of type " +
                               "'List<dynamic>?' (\"" + key + "\")");
    }
    for (const Json& element : list) {
        if (records.size() >= limit) {
            break;
        }
        if (!element.is_object()) {
            throw JsonConvertError("type '" + jsonTypeName(element) + "' is not a subtype of " +
                                   "type 'Map<String, dynamic>' (\"" + key + "\")");
        }
        records.push_back(Record::fromJson(element));
    }
    return records;
}

Json modelsText(const QString& text) {
    return Json(text.toStdString());
}

Json modelsOptionalText(const std::optional<QString>& text) {
    return text ? modelsText(*text) : Json();
}

// The Chinese characters of the text with their positions in it, and whether a mark (anything
// but white space) stands between a character and the one before it: a pause in the reading.
struct ModelsChineseChars {
    QList<QChar> chars;
    QList<qsizetype> positions;
    QList<bool> pauseBefore;

    explicit ModelsChineseChars(const QString& text) {
        chars.reserve(text.size());
        positions.reserve(text.size());
        pauseBefore.reserve(text.size());
        bool mark = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isSentenceChineseUnit(text[i])) {
                chars.append(text[i]);
                positions.append(i);
                pauseBefore.append(mark);
                mark = false;
            } else if (!text[i].isSpace()) {
                mark = true;
            }
        }
    }
    qsizetype size() const { return chars.size(); }
};

// The character indexes inside an occurrence of an exempt word, overlapping hits included.
QList<bool> modelsExemptIndexes(const QString& text, const ModelsChineseChars& chars,
                                const QStringList& words) {
    QList<bool> exempt(chars.size(), false);
    for (const QString& word : words) {
        if (word.isEmpty()) {
            continue;
        }
        for (qsizetype hit = text.indexOf(word); hit >= 0; hit = text.indexOf(word, hit + 1)) {
            // The positions ascend: only those inside the hit are visited.
            for (auto at = std::lower_bound(chars.positions.cbegin(), chars.positions.cend(), hit);
                 at != chars.positions.cend() && *at < hit + word.size(); ++at) {
                exempt[at - chars.positions.cbegin()] = true;
            }
        }
    }
    return exempt;
}

// The conversions of one text's syllables, each distinct one converted once: a long text
// repeats a few hundred syllables, and the shared results cost no copy.
class ModelsSyllableForms {
public:
    // SentenceItem::_setToneMarkForSentence.
    QString withTone(const QString& syllable, int tone) {
        return formOf(withTone_[tone], syllable, [tone](const QString& plain) {
            return SentenceItem::_setToneMarkForSentence(plain, tone);
        });
    }
    // StringUtils::removeToneAndAddNumber without the erhua form.
    QString numbered(const QString& syllable) {
        return formOf(numbered_, syllable, [](const QString& plain) {
            return StringUtils::removeToneAndAddNumber(plain, false);
        });
    }

private:
    template <class Convert>
    static QString formOf(QHash<QString, QString>& forms, const QString& syllable,
                          const Convert& convert) {
        auto found = forms.constFind(syllable);
        if (found == forms.cend()) {
            found = forms.insert(syllable, convert(syllable));
        }
        return *found;
    }

    QHash<QString, QString> withTone_[5];  // by tone, 0 to 4
    QHash<QString, QString> numbered_;
};

void modelsApplyThirdToneSandhi(const ModelsChineseChars& chars, QStringList& result,
                                const QStringList& doubleWords, ModelsSyllableForms& forms) {
    const qsizetype n = result.size();
    const auto second = [&result, &forms](qsizetype i) {
        result[i] = forms.withTone(result[i], 2);
    };
    // Read before any change: a syllable changed here lies in a run already passed.
    std::vector<bool> third(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        third[static_cast<size_t>(i)] = StringUtils::getToneNumber(result[i]) == 3;
    }
    qsizetype b = 0;
    while (b < n) {
        if (!third[static_cast<size_t>(b)]) {
            ++b;
            continue;
        }
        qsizetype e = b;
        // A third tone after a pause starts a run of its own: "你好，很…" keeps 好 in the third.
        while (e + 1 < n && third[static_cast<size_t>(e + 1)] && !chars.pauseBefore[e + 1]) {
            ++e;
        }
        const qsizetype length = e - b + 1;
        if (length == 2) {
            second(b);
        } else if (length == 3) {
            const QString firstTwo = QString(chars.chars[b]) + chars.chars[b + 1];
            if (doubleWords.contains(firstTwo)) {
                second(b);
            }
            second(b + 1);
        } else if (length >= 4) {
            for (qsizetype i = b; i < e; i += 2) {
                second(i);
            }
        }
        b = e + 1;
    }
}

// The trimmed, non-blank texts of the "(...)" groups, found as the pattern \(([^)]+)\)
// finds them: a group runs from a "(" to the next ")", and "()" holds none.
QList<QStringView> modelsReadings(const QString& text) {
    QList<QStringView> readings;
    readings.reserve(text.count(u'('));
    for (qsizetype open = text.indexOf(u'('); open >= 0;) {
        const qsizetype close = text.indexOf(u')', open + 1);
        if (close < 0) {
            break;
        }
        if (close == open + 1) {
            open = text.indexOf(u'(', open + 1);
            continue;
        }
        const QStringView reading = QStringView(text).sliced(open + 1, close - open - 1).trimmed();
        if (!reading.isEmpty()) {
            readings.append(reading);
        }
        open = text.indexOf(u'(', close + 1);
    }
    return readings;
}

QStringList modelsChangedOrRaw(const QString& text, const QStringList& raw, bool applyThirdTone) {
    const QStringList changed = SentenceItem::_toneChangedPinyinTokens(text, raw, applyThirdTone);
    return changed.isEmpty() ? raw : changed;
}

}  // namespace

int64_t _asInt(const Json& value, int64_t fallback) {
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        return dart::roundHalfAwayFromZero(value.get<double>());
    }
    if (value.is_string()) {
        return dart::tryParseInt(QString::fromStdString(value.get<std::string>()))
            .value_or(fallback);
    }
    return fallback;
}

double _asDouble(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return dart::tryParseDouble(QString::fromStdString(value.get<std::string>())).value_or(0);
    }
    return 0;
}

QString _asString(const Json& value, const QString& fallback) {
    if (value.is_null()) {
        return fallback;
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_number_float()) {
        return dart::doubleToString(value.get<double>());
    }
    return QString::fromStdString(value.dump());
}

QString sentencePracticeTypeName(SentencePracticeType type) {
    switch (type) {
        case SentencePracticeType::daily:
            return QStringLiteral("daily");
        case SentencePracticeType::all:
            return QStringLiteral("all");
        case SentencePracticeType::favorite:
            return QStringLiteral("favorite");
    }
    return QString();
}

std::optional<SentencePracticeType> sentencePracticeTypeFromName(const QString& name) {
    for (const auto type :
         {SentencePracticeType::daily, SentencePracticeType::all, SentencePracticeType::favorite}) {
        if (sentencePracticeTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

SentenceItem SentenceItem::fromJson(const Json& json) {
    SentenceItem item;
    item.sentenceNumber = _asString(modelsField(json, "sentenceNumber"));
    item.sentence = _asString(modelsField(json, "sentence"));
    item.sentenceWithPinyin = _asString(modelsField(json, "sentenceWithPinyin"));
    item.catName = _asString(modelsField(json, "catName"));
    item.subCatName = _asString(modelsField(json, "subCatName"));
    item.avgScore = modelsOptionalInt(json, "avgScore");
    item.score = modelsOptionalInt(json, "score");
    item.totalChars = modelsOptionalInt(json, "totalChars");
    item.favorited = modelsStrictBool(json, "favorited");
    item.mastered = modelsStrictBool(json, "mastered");
    item.practicedLastRound = modelsStrictBool(json, "practicedLastRound");
    return item;
}

QString SentenceItem::rawPinyin() const {
    QString joined;
    joined.reserve(sentenceWithPinyin.size());  // each reading and its blank fit its brackets
    for (const QStringView reading : modelsReadings(sentenceWithPinyin)) {
        if (!joined.isEmpty()) {
            joined += u' ';
        }
        joined += reading;
    }
    return joined;
}

QStringList SentenceItem::rawPinyinTokens() const {
    return StringUtils::splitAtBlanks(rawPinyin());
}

QStringList SentenceItem::displayPinyinTokens() const {
    return modelsChangedOrRaw(sentence, rawPinyinTokens(), false);
}

QStringList SentenceItem::evaluationPinyinTokens() const {
    return modelsChangedOrRaw(sentence, rawPinyinTokens(), true);
}

QString SentenceItem::pinyin() const {
    const QStringList tokens = displayPinyinTokens();
    if (tokens.isEmpty()) {
        return rawPinyin();
    }
    QStringList pieces;
    pieces.reserve(sentence.size());
    qsizetype next = 0;
    for (const QChar unit : sentence) {
        if (isSentenceChineseUnit(unit)) {
            if (next < tokens.size()) {
                pieces.append(tokens[next++]);
            }
        } else if (!unit.isSpace()) {
            pieces.append(QString(unit));
        }
    }
    return (pieces.isEmpty() ? tokens : pieces).join(u' ');
}

QString SentenceItem::evaluationText() const {
    const ModelsChineseChars chars(sentence);
    const QStringList raw = rawPinyinTokens();
    const QStringList evaluated = modelsChangedOrRaw(sentence, raw, true);
    if (chars.size() == 0 || raw.size() != chars.size() || evaluated.size() != chars.size()) {
        return sentence;
    }
    ModelsSyllableForms forms;
    QString text;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        text += chars.chars[i];
        // An unchanged syllable has the same numbered form.
        if (evaluated[i] == raw[i]) {
            continue;
        }
        const QString numbered = forms.numbered(evaluated[i]);
        if (forms.numbered(raw[i]) != numbered) {
            text += u'(';
            text += numbered;
            text += u')';
        }
    }
    return text;
}

QStringList SentenceItem::_toneChangedPinyinTokens(const QString& text, const QStringList& tokens,
                                                   bool applyThirdTone) {
    const ModelsChineseChars chars(text);
    const qsizetype n = chars.size();
    if (n == 0 || n != tokens.size()) {
        return tokens;
    }
    QStringList result = tokens;
    ModelsSyllableForms forms;
    const ToneChangeWords words = ToneChangeWords::fromParam(StringUtils::toneChangeParam());
    const QList<bool> exempt = modelsExemptIndexes(text, chars, words.yiBuToneSkipWordList);

    for (qsizetype j = 0; j < n; ++j) {
        const QChar c = chars.chars[j];
        if ((c != u'一' && c != u'不') || exempt[j]) {
            continue;
        }
        // A pause after the character ends its clause as the sentence's end does.
        const bool ends = j == n - 1 || chars.pauseBefore[j + 1];
        if (c == u'一' && (ends || (j > 0 && chars.chars[j - 1] == u'第'))) {
            result[j] = forms.withTone(result[j], 1);
            continue;
        }
        if (c == u'不' && j > 0 && j < n - 1 && chars.chars[j - 1] == chars.chars[j + 1]) {
            result[j] = forms.withTone(result[j], 0);
            continue;
        }
        const int following = ends ? 0 : StringUtils::getToneNumber(tokens[j + 1]);
        result[j] = forms.withTone(result[j], following == 4 ? 2 : 4);
    }
    if (applyThirdTone) {
        modelsApplyThirdToneSandhi(chars, result, words.thirdToneDoubleWordList, forms);
    }
    return result;
}

QString SentenceItem::_setToneMarkForSentence(const QString& syllable, int tone) {
    QString numbered = StringUtils::removeToneAndAddNumber(syllable, false);
    if (numbered.isEmpty()) {
        return syllable;
    }
    // A syllable written without a mark comes back with the digit 0: it goes as well, or the
    // new tone would follow a stray digit.
    if (const QChar last = numbered.back(); last >= u'0' && last <= u'4') {
        numbered.chop(1);
    }
    if (tone == 0) {
        return numbered;
    }
    numbered += QString::number(tone);
    return StringUtils::removeNumberAndAddTone(numbered);
}

DailyListData DailyListData::fromJson(const Json& json) {
    DailyListData data;
    data.roundId = modelsStrictString(json, "roundId");
    data.level = modelsStrictString(json, "level");
    data.allManuallyMastered = modelsStrictBool(json, "allManuallyMastered");
    data.sentences = modelsRecordList<SentenceItem>(modelsField(json, "sentences"), "sentences",
                                                    kModelsDailyLimit);
    return data;
}

std::vector<SentenceItem> PagedSentenceData::_parseSentenceItemList(const Json& json) {
    for (const char* key : {"list", "sentences", "rows"}) {
        if (const Json& list = modelsField(json, key); !list.is_null()) {
            return modelsRecordList<SentenceItem>(list, key);
        }
    }
    return {};
}

PagedSentenceData PagedSentenceData::fromJson(const Json& json) {
    return {_parseSentenceItemList(json)};
}

UserStat UserStat::fromJson(const Json& json) {
    UserStat stat;
    stat.currentLevel = modelsStrictString(json, "currentLevel");
    stat.practicedCount = _asInt(modelsField(json, "practicedCount"));
    stat.avgScore = _asInt(modelsField(json, "avgScore"));
    stat.masteredCount = _asInt(modelsField(json, "masteredCount"));
    stat.practiceDays = _asInt(modelsField(json, "practiceDays"));
    stat.weightedScore = _asInt(modelsField(json, "weightedScore"));
    stat.lastScore = _asDouble(modelsField(json, "lastScore"));
    return stat;
}

PracticeRecord PracticeRecord::fromJson(const Json& json) {
    PracticeRecord record;
    record.roundId = modelsStrictString(json, "roundId");
    record.score = _asDouble(modelsField(json, "score"));
    record.totalIncorrect = _asInt(modelsField(json, "totalIncorrect"));
    record.masteryRate = _asDouble(modelsField(json, "masteryRate"));
    record.startTime = modelsStrictString(json, "startTime");
    record.finishTime = modelsStrictString(json, "finishTime");
    record.jsonUrl = modelsStrictString(json, "jsonUrl");
    record.audioUrl = modelsStrictString(json, "audioUrl");
    record.masteredCount = _asInt(modelsField(json, "masteredCount"));
    record.practiceId = modelsStrictString(json, "practiceId");
    record.practiceType = modelsStrictString(json, "practiceType");
    if (const Json& lastScore = modelsField(json, "lastScore"); !lastScore.is_null()) {
        record.lastScore = _asDouble(lastScore);
    }
    return record;
}

QString PracticeRecord::formattedTime() const {
    const int64_t millis = dart::tryParseInt(startTime).value_or(0);
    if (millis == 0) {
        return QString();
    }
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millis).toLocalTime();
    if (!local.isValid()) {
        return QString();
    }
    return QString::number(local.date().year()) + local.toString(QStringLiteral("-MM-dd HH:mm:ss"));
}

PagedPracticeRecordData PagedPracticeRecordData::fromJson(const Json& json) {
    PagedPracticeRecordData data;
    data.avgScore = _asDouble(modelsField(json, "avgScore"));
    data.masteredCount = _asInt(modelsField(json, "masteredCount"));
    data.practiceDays = _asInt(modelsField(json, "practiceDays"));
    data.list = modelsRecordList<PracticeRecord>(modelsField(json, "list"), "list");
    return data;
}

ToggleFavoriteResult ToggleFavoriteResult::fromJson(const Json& json) {
    return {modelsStrictBool(json, "favorited")};
}

ToggleMasteredResult ToggleMasteredResult::fromJson(const Json& json) {
    return {modelsStrictBool(json, "mastered")};
}

QString sentenceScoreDye(double score) {
    if (score < 60) {
        return QStringLiteral("2");
    }
    return score < 80 ? QStringLiteral("1") : QStringLiteral("0");
}

Json SentencePracticeCharResult::toJson(int64_t offsetMs) const {
    Json json = Json::object();
    json["p"] = pinyin.toStdString();
    json["sc"] = score;
    json["s"] = offsetMs + startMs;
    json["t"] = type.toStdString();
    json["d"] = dye.toStdString();
    json["pd"] = pinDye.toStdString();
    json["e"] = offsetMs + endMs;
    json["rh"] = dart::toStringAsFixed(rhymeScore, 2).toStdString();
    json["w"] = word.toStdString();
    json["to"] = dart::toStringAsFixed(toneScore, 2).toStdString();
    json["co"] = dart::toStringAsFixed(consonantScore, 2).toStdString();
    return json;
}

SentencePracticeCharResult SentencePracticeCharResult::fromJson(const Json& json) {
    SentencePracticeCharResult character;
    character.pinyin = modelsStrictString(json, "p");
    character.score = _asDouble(modelsField(json, "sc"));
    character.startMs = _asInt(modelsField(json, "s"));
    character.type = modelsStrictString(json, "t");
    character.dye = modelsStrictString(json, "d");
    character.pinDye = modelsStrictString(json, "pd");
    character.endMs = _asInt(modelsField(json, "e"));
    character.rhymeScore = _asDouble(modelsField(json, "rh"));
    character.word = modelsStrictString(json, "w");
    character.toneScore = _asDouble(modelsField(json, "to"));
    character.consonantScore = _asDouble(modelsField(json, "co"));
    return character;
}

Json SentencePracticeSentenceResult::toJson() const {
    Json characters = Json::array();
    for (const SentencePracticeCharResult& character : chars) {
        characters.push_back(character.toJson());
    }
    Json json = Json::object();
    json["sentenceNumber"] = modelsText(sentenceNumber);
    json["sentence"] = modelsText(sentence);
    json["pinyin"] = modelsText(pinyin);
    json["score"] = score;
    json["averageScore"] = averageScore;
    json["totalChars"] = totalChars;
    json["totalIncorrect"] = totalIncorrect;
    json["favorited"] = favorited;
    json["mastered"] = mastered;
    json["audioPath"] = modelsText(audioPath);
    json["rawResult"] = modelsOptionalText(rawResult);
    json["finishTime"] = modelsText(finishTime);
    json["readTimes"] = readTimes;
    json["chars"] = std::move(characters);
    json["audioStartMs"] = audioStartMs;
    json["audioEndMs"] = audioEndMs;
    json["mergedAudioUrl"] = modelsOptionalText(mergedAudioUrl);
    return json;
}

SentencePracticeSentenceResult SentencePracticeSentenceResult::fromJson(const Json& json) {
    SentencePracticeSentenceResult result;
    result.sentenceNumber = modelsStrictString(json, "sentenceNumber");
    result.sentence = modelsStrictString(json, "sentence");
    result.pinyin = modelsStrictString(json, "pinyin");
    result.score = _asDouble(modelsField(json, "score"));
    result.averageScore = _asDouble(modelsField(json, "averageScore"));
    result.totalChars = _asInt(modelsField(json, "totalChars"));
    result.totalIncorrect = _asInt(modelsField(json, "totalIncorrect"));
    result.favorited = modelsStrictBool(json, "favorited");
    result.mastered = modelsStrictBool(json, "mastered");
    result.audioPath = modelsStrictString(json, "audioPath");
    if (!modelsField(json, "rawResult").is_null()) {
        result.rawResult = modelsStrictString(json, "rawResult");
    }
    result.finishTime = modelsStrictString(json, "finishTime");
    result.readTimes = _asInt(modelsField(json, "readTimes"));
    result.chars =
        modelsRecordList<SentencePracticeCharResult>(modelsField(json, "chars"), "chars");
    result.audioStartMs = _asInt(modelsField(json, "audioStartMs"));
    result.audioEndMs = _asInt(modelsField(json, "audioEndMs"));
    if (!modelsField(json, "mergedAudioUrl").is_null()) {
        result.mergedAudioUrl = modelsStrictString(json, "mergedAudioUrl");
    }
    return result;
}

Json SentencePracticeSentenceResult::toUploadJson() const {
    Json characters = Json::array();
    for (const SentencePracticeCharResult& character : chars) {
        characters.push_back(character.toJson(audioStartMs));
    }
    Json json = Json::object();
    json["n"] = modelsText(sentenceNumber);
    json["sc"] = averageScore;
    json["s"] = audioStartMs;
    json["e"] = audioEndMs;
    json["rt"] = readTimes;
    json["m"] = mastered;
    json["l"] = std::move(characters);
    return json;
}

SentencePracticeSentenceResult SentencePracticeSentenceResult::copyWith(
    const Changes& changes) const {
    SentencePracticeSentenceResult copy = *this;
    copy.favorited = changes.favorited.value_or(favorited);
    copy.mastered = changes.mastered.value_or(mastered);
    copy.audioStartMs = changes.audioStartMs.value_or(audioStartMs);
    copy.audioEndMs = changes.audioEndMs.value_or(audioEndMs);
    if (changes.mergedAudioUrl) {
        copy.mergedAudioUrl = changes.mergedAudioUrl;
    }
    return copy;
}

Json SentencePracticeFinishRequest::toJson() const {
    Json scores = Json::array();
    for (const SentencePracticeSentenceResult& result : sentences) {
        Json entry = Json::object();
        entry["sentenceNumber"] = modelsText(result.sentenceNumber);
        entry["score"] = result.averageScore;
        scores.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["userId"] = modelsText(userId);
    json["roundId"] = modelsOptionalText(roundId);
    json["practiceId"] = modelsText(practiceId);
    json["practiceType"] = modelsText(sentencePracticeTypeName(practiceType));
    json["score"] = score;
    json["masteryRate"] = masteryRate;
    json["masteredCount"] = masteredCount;
    json["totalChars"] = totalChars;
    json["totalIncorrect"] = totalIncorrect;
    json["jsonUrl"] = modelsText(jsonUrl);
    json["audioUrl"] = modelsText(audioUrl);
    json["startTime"] = modelsText(startTime);
    json["finishTime"] = modelsText(finishTime);
    json["sentences"] = std::move(scores);
    return json;
}

SentencePracticeFinishRequest SentencePracticeFinishRequest::fromJson(const Json& json) {
    SentencePracticeFinishRequest request;
    request.userId = modelsStrictString(json, "userId");
    if (!modelsField(json, "roundId").is_null()) {
        request.roundId = modelsStrictString(json, "roundId");
    }
    request.practiceId = modelsStrictString(json, "practiceId");
    const std::optional<SentencePracticeType> type =
        sentencePracticeTypeFromName(modelsStrictString(json, "practiceType"));
    if (!type) {
        throw JsonConvertError("no practice type of the sentence practice (\"practiceType\")");
    }
    request.practiceType = *type;
    request.score = _asDouble(modelsField(json, "score"));
    request.masteryRate = _asDouble(modelsField(json, "masteryRate"));
    request.masteredCount = _asInt(modelsField(json, "masteredCount"));
    request.totalChars = _asInt(modelsField(json, "totalChars"));
    request.totalIncorrect = _asInt(modelsField(json, "totalIncorrect"));
    request.jsonUrl = modelsStrictString(json, "jsonUrl");
    request.audioUrl = modelsStrictString(json, "audioUrl");
    request.startTime = modelsStrictString(json, "startTime");
    request.finishTime = modelsStrictString(json, "finishTime");
    const Json& sentences = modelsField(json, "sentences");
    if (!sentences.is_array()) {
        throw JsonConvertError("type '" + jsonTypeName(sentences) +
                               "' is not a subtype of type 'List<dynamic>' (\"sentences\")");
    }
    for (const Json& sentence : sentences) {
        SentencePracticeSentenceResult result;
        result.sentenceNumber = modelsStrictString(sentence, "sentenceNumber");
        result.averageScore = _asDouble(modelsField(sentence, "score"));
        request.sentences.push_back(std::move(result));
    }
    return request;
}

SentencePracticeFinishResponse SentencePracticeFinishResponse::fromJson(const Json& json) {
    return {_asDouble(modelsField(json, "score")), _asDouble(modelsField(json, "lastScore"))};
}

SentenceSettingConfig SentenceSettingConfig::fromJson(const Json& json) {
    SentenceSettingConfig config;
    config.masteryScoreThreshold =
        _asInt(modelsField(json, "mastery_score_threshold"), config.masteryScoreThreshold);
    config.stubbornPracticeCount =
        _asInt(modelsField(json, "stubborn_practice_count"), config.stubbornPracticeCount);
    config.stubbornAvgThreshold =
        _asInt(modelsField(json, "stubborn_avg_threshold"), config.stubbornAvgThreshold);
    config.reviewScoreThreshold =
        _asInt(modelsField(json, "review_score_threshold"), config.reviewScoreThreshold);
    config.moduleEnabled = modelsStrictBool(json, "module_enabled", true);
    config.title = modelsStrictString(json, "title", kModelsDefaultTitle);
    config.description = modelsStrictString(json, "description", kModelsDefaultDescription);
    return config;
}

Json SentenceSettingConfig::toJson() const {
    Json json = Json::object();
    json["mastery_score_threshold"] = masteryScoreThreshold;
    json["stubborn_practice_count"] = stubbornPracticeCount;
    json["stubborn_avg_threshold"] = stubbornAvgThreshold;
    json["review_score_threshold"] = reviewScoreThreshold;
    json["module_enabled"] = moduleEnabled;
    json["title"] = modelsText(title);
    json["description"] = modelsText(description);
    return json;
}

SentenceSettingConfig SentenceSettingConfig::current() {
    // Without a profile setting the module counts as switched off.
    static const Json builtIn = {
        {"mastery_score_threshold", 90},
        {"stubborn_practice_count", 2},
        {"stubborn_avg_threshold", 75},
        {"review_score_threshold", 70},
        {"module_enabled", false},
        {"title", kModelsDefaultTitle.toStdString()},
        {"description", kModelsDefaultDescription.toStdString()},
    };
    const JsonMap stored = UserUtil::duXueParam().sentenceSetting;
    const Json& setting = stored.json();
    if (setting.empty()) {
        return fromJson(builtIn);
    }
    try {
        return fromJson(setting);
    } catch (const JsonConvertError& error) {
        // Every page reads the settings while it draws: a bad profile value must not stop them.
        printToConsole(QStringLiteral("[sentence800] sentence_setting unreadable: ") +
                       QString::fromUtf8(error.what()));
        return fromJson(builtIn);
    }
}

}  // namespace sentence800

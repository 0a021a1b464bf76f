#include "entity/dye_word_pin.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

#include "generated/json/base/record_io.h"

using Json = nlohmann::ordered_json;

template <>
struct records::RecordFields<DyeWordPin> {
    using D = DyeWordPin;
    static constexpr auto fields = std::tuple{
        field("id", &D::id).oss("id"),
        field("paperId", &D::paperId).oss("paperId").column(),
        field("index", &D::index).oss("testIndex").column("chapterIndex"),
        field("sub", &D::sub).oss("sub").column(),
        field("word", &D::word).oss("w").column(),
        field("pinyin", &D::pinyin).oss("p").column(),
        field("type", &D::type).oss("t").column(),
        field("dye", &D::dye).oss("d").column(),
        field("start", &D::start).oss("s").column(),
        field("ending", &D::ending).oss("e").column(),
        field("pinDye", &D::pinDye).oss("pd").column(),
        field("correct", &D::correct).oss("c").column(),
        field("score", &D::score).oss("sc").column(),
        field("consonantScore", &D::consonantScore).oss("co").column(),
        field("rhymeScore", &D::rhymeScore).oss("rh").column(),
        field("toneScore", &D::toneScore).oss("to").column(),
        field("tone", &D::tone).column(),
        field("recConsonant", &D::recConsonant).oss("rc").notInLongForm(),
        field("recRhyme", &D::recRhyme).oss("rr").notInLongForm(),
        field("recTone", &D::recTone).oss("rt").notInLongForm(),
        field("collect", &D::collect).oss("collect").column(),
        field("isEr", &D::isEr).oss("isEr").column(),
        field("time", &D::time).oss("time"),
        field("sentenceIndex", &D::sentenceIndex).oss("sentenceIndex").column(),
        field("paragraphIndex", &D::paragraphIndex).oss("paragraphIndex").column(),
        field("newPinyin", &D::newPinyin).oss("newPinyin").column(),
        field("isAccent", &D::isAccent).oss("isAccent").column(),
        field("isSub", &D::isSub).oss("isSub").column(),
        field("isWrong", &D::isWrong).oss("isWrong").column(),
        field("isEndMark", &D::isEndMark).oss("isEndMark").column(),
        field("isModulation", &D::isModulation).oss("isModulation").column(),
        field("termIndex", &D::termIndex),
        field("crt", &D::crt),
        field("showPinyinS", &D::showPinyinS),
    };
};

namespace {

QString dyeWordPinWithoutDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("[0-9]"));
    return QString(text).remove(digits);
}

// The score texts of the short and row forms: "0" when the value is absent or empty.
void dyeWordPinDefaultScoreTexts(DyeWordPin& mark) {
    for (auto* text : {&mark.consonantScore, &mark.rhymeScore, &mark.toneScore}) {
        if (!*text || (*text)->isEmpty()) {
            *text = QStringLiteral("0");
        }
    }
}

// Punctuation and the passage marks travel as their word alone.
bool dyeWordPinIsPunctuation(const QString& word) {
    static const QStringList passageMarks{QStringLiteral("*"), QStringLiteral("//"),
                                          QStringLiteral("/"), QStringLiteral("#"),
                                          QStringLiteral("@")};
    if (word.isEmpty()) {
        return false;
    }
    if (passageMarks.contains(word)) {
        return true;
    }
    return std::all_of(word.begin(), word.end(),
                       [](QChar c) { return c.isPunct() || c.isSymbol() || c.isSpace(); });
}

template <typename T>
void dyeWordPinPutIfSet(Json& json, const char* key, const std::optional<T>& value) {
    if (value) {
        json[key] = records::detail::toJsonValue(*value);
    }
}

Json dyeWordPinScoreOrZero(const std::optional<double>& score) {
    return score ? Json(*score) : Json(0);
}

}  // namespace

DyeWordPin DyeWordPin::fromJson(const Json& json) {
    return records::read<DyeWordPin>(json);
}

DyeWordPin DyeWordPin::fromJsonOss(const Json& json) {
    DyeWordPin mark = records::readOss<DyeWordPin>(json);
    if (mark.pinyin) {
        mark.pinyin = dyeWordPinWithoutDigits(*mark.pinyin);
    }
    dyeWordPinDefaultScoreTexts(mark);
    return mark;
}

DyeWordPin DyeWordPin::fromJsonDB(const Json& row) {
    Json longForm = row;
    if (auto it = longForm.find("chapterIndex"); it != longForm.end()) {
        longForm["index"] = *it;
        longForm.erase("chapterIndex");
    }
    DyeWordPin mark = records::read<DyeWordPin>(longForm);
    // The table has no such columns; whatever stands under these keys is not the mark's.
    mark.tone.reset();
    mark.termIndex.reset();
    mark.crt.reset();
    mark.showPinyinS.clear();
    if (mark.pinyin) {
        mark.pinyin = dyeWordPinWithoutDigits(*mark.pinyin);
    }
    dyeWordPinDefaultScoreTexts(mark);
    return mark;
}

Json DyeWordPin::toJson() const {
    return records::write(*this);
}

Json DyeWordPin::toRow() const {
    return records::row(*this);
}

Json DyeWordPin::toJsonOss(const OssOptions& options) const {
    Json json = Json::object();
    const QString wordText = word.value_or(QString());
    if (options.isFrequentWord) {
        json["w"] = word.value_or(QStringLiteral("*")).toStdString();
        json["p"] = pinyin.value_or(QString()).toStdString();
        json["s"] = dyeWordPinScoreOrZero(score);
        json["we"] = 2;
        json["c"] = correct.value_or(0);
        return json;
    }
    if (dyeWordPinIsPunctuation(wordText)) {
        json["w"] = wordText.toStdString();
        return json;
    }
    if (wordText.isEmpty()) {
        json["w"] = word.value_or(QStringLiteral("*")).toStdString();
        json["s"] = start.value_or(0);
        json["e"] = ending.value_or(0);
        json["sc"] = dyeWordPinScoreOrZero(score);
        return json;
    }
    json["w"] = wordText.toStdString();
    if (pinyin) {
        const bool useNew = options.uploadNewPinyin && newPinyin && !newPinyin->isEmpty();
        json["p"] = (useNew ? *newPinyin : *pinyin).toStdString();
    }
    dyeWordPinPutIfSet(json, "t", type);
    dyeWordPinPutIfSet(json, "d", dye);
    dyeWordPinPutIfSet(json, "s", start);
    dyeWordPinPutIfSet(json, "e", ending);
    dyeWordPinPutIfSet(json, "pd", pinDye);
    dyeWordPinPutIfSet(json, "c", correct);
    if (options.needScore) {
        dyeWordPinPutIfSet(json, "sc", score);
    }
    if (options.needCollect) {
        json["collect"] = collect.value_or(0);
    }
    if (options.needScore) {
        dyeWordPinPutIfSet(json, "co", consonantScore);
        dyeWordPinPutIfSet(json, "rh", rhymeScore);
        dyeWordPinPutIfSet(json, "to", toneScore);
    }
    dyeWordPinPutIfSet(json, "rc", recConsonant);
    dyeWordPinPutIfSet(json, "rr", recRhyme);
    dyeWordPinPutIfSet(json, "rt", recTone);
    return json;
}

DyeWordPin DyeWordPin::copy() const {
    DyeWordPin other = *this;
    other.termIndex.reset();
    other.crt.reset();
    other.showPinyinS.clear();
    return other;
}

DyeWordPin DyeWordPin::deepCopy() const {
    return fromJson(toJson());
}

void DyeWordPin::updateScore(const DyeWordPin& other) {
    dye = other.dye;
    pinDye = other.pinDye;
    score = other.score;
    correct = other.correct;
    start = other.start;
    ending = other.ending;
}

int64_t DyeWordPin::getDuration() const {
    return std::max<int64_t>(0, ending.value_or(0) - start.value_or(0));
}

bool DyeWordPin::isPinCorrect() const {
    return pinDye && !pinDye->contains(u'1') && !pinDye->contains(u'2');
}

QString DyeWordPin::getWrongPin() const {
    if (!word || !pinyin || !dye) {
        return {};
    }
    if (word->size() == 1) {
        return *dye == u"2" ? *pinyin : QString();
    }
    const QStringList syllables = pinyin->split(u',');
    QString wrong;
    for (qsizetype i = 0; i < dye->size(); ++i) {
        // Syllables beyond the pinyin's own count are left out.
        if (dye->at(i) == u'2' || i >= syllables.size()) {
            continue;
        }
        if (i > 0) {
            wrong += u',';
        }
        wrong += syllables[i];
    }
    return wrong;
}

QString DyeWordPin::getTestAuName(int64_t partIndex) {
    switch (partIndex) {
        case 0:
            return QStringLiteral("word");
        case 1:
            return QStringLiteral("term");
        default:
            return QStringLiteral("article");
    }
}

QString DyeWordPin::getAuFilename(bool isTest) const {
    if (isTest) {
        return getTestAuName(sub.value_or(0));
    }
    return paperId.value_or(QStringLiteral("null")) + u'_' + QString::number(sub.value_or(0));
}

QString DyeWordPin::getLineAuFilename(bool isTest) const {
    if (isTest) {
        return paperId.value_or(QStringLiteral("null")) + u'_' + getTestAuName(sub.value_or(0));
    }
    return getAuFilename(false);
}

/*
 * Converts the mark of one word between its long JSON form, the short-key form of result files and
 * a database row, and derives display and file texts from it. One field table names the keys for
 * all three. The short-form and row readers first reshape their input to fit the strict field
 * reader, then strip digits from the pinyin and fill in missing score texts. The short form is
 * written by hand, since its shape depends on the word and the options. showPinyinS caches the
 * display pinyin, which is why writing the short form can change the mark.
 */
#include "entity/dye_word_pin.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

#include "entity/test_word.h"
#include "generated/json/base/dart_number.h"
#include "generated/json/base/record_io.h"
#include "utils/ai_paper_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"

using Json = nlohmann::ordered_json;

template <>
struct records::RecordFields<DyeWordPin> {
    using D = DyeWordPin;
    // The first name is the long-form key, oss gives the short key, and column marks a database
    // column, with an argument where its name differs. The index, for example, is "index",
    // "testIndex" and "chapterIndex" in turn. toJsonOss and fromJsonDB repeat many of these names
    // by hand, so a renamed key must be changed there as well.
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

// Works on a copy because remove edits the string in place. The expression is static so that it is
// built once, not for every word.
QString dyeWordPinWithoutDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("[0-9]"));
    return QString(text).remove(digits);
}

// The score texts of the short and row forms: "0" when the value is absent or empty.
void dyeWordPinDefaultScoreTexts(DyeWordPin& mark) {
    // Loops over pointers to the members so that the assignment reaches the mark itself. The unset
    // test comes first, since the text may be looked into only when there is one.
    for (auto* text : {&mark.consonantScore, &mark.rhymeScore, &mark.toneScore}) {
        if (!*text || (*text)->isEmpty()) {
            *text = QStringLiteral("0");
        }
    }
}

// The text form of a stored value: texts unchanged, numbers as the server prints them.
QString dyeWordPinTextForm(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_number_float()) {
        return dart::doubleToString(value.get<double>());
    }
    // Integers end up here, 95 becoming "95", and so do booleans, arrays and objects as their JSON
    // text.
    return QString::fromStdString(value.dump());
}

// Replaces a present, non-null value under `key` by its text form.
void dyeWordPinAsText(Json& form, const char* key) {
    // A null stays null and an absent key is not added, which leaves both cases to the defaulting
    // step after the read.
    if (auto it = form.find(key); it != form.end() && !it->is_null()) {
        *it = dyeWordPinTextForm(*it).toStdString();
    }
}

// An unset pinyin stays unset and does not turn into an empty text.
void dyeWordPinStripPinyinDigits(DyeWordPin& mark) {
    if (mark.pinyin) {
        mark.pinyin = dyeWordPinWithoutDigits(*mark.pinyin);
    }
}

// Leaves the key out altogether when the value is unset, where a plain assignment would have to
// write a null or a made-up value.
template <typename T>
void dyeWordPinPutIfSet(Json& json, const char* key, const std::optional<T>& value) {
    if (value) {
        json[key] = records::detail::toJsonValue(*value);
    }
}

// An unset score is written as the integer 0.
Json dyeWordPinScoreOrZero(const std::optional<double>& score) {
    return score ? Json(*score) : Json(0);
}

}  // namespace

DyeWordPin DyeWordPin::fromJson(const Json& json) {
    return records::read<DyeWordPin>(json);
}

// Accepts scores stored either as numbers or as texts, since the members behind these keys are
// texts and the read is strict. The order matters: convert the input, clear the flags, read, then
// clean up the pinyin and the score texts.
DyeWordPin DyeWordPin::fromJsonOss(const Json& json) {
    // The conversion rewrites values in place, so it works on a copy of the caller's document.
    Json form = json;
    if (form.is_object()) {
        for (const char* key : {"co", "rh", "to", "rt"}) {
            dyeWordPinAsText(form, key);
        }
    }
    DyeWordPin mark;
    // Every field takes what the file holds, so an absent flag stays absent.
    for (auto* flag :
         {&mark.isAccent, &mark.isSub, &mark.isWrong, &mark.isEndMark, &mark.isModulation}) {
        // Without this, a flag missing from the file would keep the value a default-built mark
        // gives it.
        flag->reset();
    }
    records::detail::readFields(mark, form, records::Form::Oss, records::Strictness::Strict);
    dyeWordPinStripPinyinDigits(mark);
    dyeWordPinDefaultScoreTexts(mark);
    return mark;
}

// Builds a long-form object from the row and reads that. Only the columns picked out here get
// through; others in the row are ignored. Unlike in fromJsonOss, the six flags always end up set.
DyeWordPin DyeWordPin::fromJsonDB(const Json& row) {
    if (!row.is_object()) {
        return records::read<DyeWordPin>(row);  // fails as every reader does on a non-object
    }
    Json form = Json::object();
    for (const char* key : {"id",
                            "paperId",
                            "sub",
                            "word",
                            "pinyin",
                            "type",
                            "dye",
                            "start",
                            "ending",
                            "pinDye",
                            "correct",
                            "score",
                            "consonantScore",
                            "rhymeScore",
                            "toneScore",
                            "collect",
                            "time",
                            "sentenceIndex",
                            "paragraphIndex",
                            "newPinyin"}) {
        // A missing column adds no key, so the reader sees it as absent and not as null.
        if (auto it = row.find(key); it != row.end()) {
            form[key] = *it;
        }
    }
    // The column has another name than the long-form key, so it cannot go through the list above.
    if (auto it = row.find("chapterIndex"); it != row.end()) {
        form["index"] = *it;
    }
    for (const char* key : {"consonantScore", "rhymeScore", "toneScore"}) {
        dyeWordPinAsText(form, key);
    }
    // Truth columns: 0, an empty column or none is false, any other value true.
    for (const char* key : {"isEr", "isAccent", "isSub", "isWrong", "isEndMark", "isModulation"}) {
        const auto it = row.find(key);
        // So 0, 0.0, null and "" give false, while 1 gives true. The presence test must come
        // first, because the iterator may not be read at the end of the row.
        const bool unset = it == row.end() || it->is_null() || (it->is_number() && *it == 0) ||
                           (it->is_string() && it->get_ref<const std::string&>().empty());
        form[key] = !unset;
    }
    DyeWordPin mark;
    records::detail::readFields(mark, form, records::Form::Long, records::Strictness::Strict);
    dyeWordPinStripPinyinDigits(mark);
    dyeWordPinDefaultScoreTexts(mark);
    return mark;
}

// The base of the factories: fromWordAndPinyin, fromFrequent, fromTestWord, withAll, withSome and
// the static copy all build on it. Each adds its own values, and what it does not set keeps the
// default of a new mark.
DyeWordPin DyeWordPin::fromWord(const std::optional<QString>& word) {
    DyeWordPin mark;
    mark.word = word;
    return mark;
}

DyeWordPin DyeWordPin::fromWordAndPinyin(const std::optional<QString>& word,
                                         const std::optional<QString>& pinyin) {
    DyeWordPin mark = fromWord(word);
    mark.pinyin = pinyin;
    return mark;
}

DyeWordPin DyeWordPin::fromFrequent(const std::optional<QString>& word,
                                    const std::optional<QString>& pinyin,
                                    const std::optional<QString>& type) {
    DyeWordPin mark = fromWordAndPinyin(word, pinyin);
    mark.type = type;
    return mark;
}

// Does not set a paper id; toDyeWordPins adds it afterwards.
DyeWordPin DyeWordPin::fromTestWord(const TestWord& testWord) {
    DyeWordPin mark = fromFrequent(testWord.word, testWord.pinyin, testWord.type);
    mark.score = testWord.score;
    mark.collect = testWord.collect;
    return mark;
}

// Despite the name it does not set recConsonant, recRhyme, recTone or termIndex, which withSome
// does.
DyeWordPin DyeWordPin::withAll(const AllFields& fields) {
    DyeWordPin mark = fromFrequent(fields.word, fields.pinyin, fields.type);
    mark.collect = fields.collect;
    mark.consonantScore = fields.consonantScore;
    mark.correct = fields.correct;
    mark.dye = fields.dye;
    mark.ending = fields.ending;
    mark.id = fields.id;
    mark.index = fields.index;
    mark.isEr = fields.isEr;
    mark.paperId = fields.paperId;
    mark.paragraphIndex = fields.paragraphIndex;
    mark.pinDye = fields.pinDye;
    mark.rhymeScore = fields.rhymeScore;
    mark.score = fields.score;
    mark.sentenceIndex = fields.sentenceIndex;
    mark.start = fields.start;
    mark.sub = fields.sub;
    mark.time = fields.time;
    mark.toneScore = fields.toneScore;
    return mark;
}

// Leaves id, collect, isEr, time, sentenceIndex and paragraphIndex at their defaults; use withAll
// to set those.
DyeWordPin DyeWordPin::withSome(const std::optional<QString>& word, const SomeFields& fields) {
    DyeWordPin mark = fromFrequent(word, fields.pinyin, fields.type);
    mark.consonantScore = fields.consonantScore;
    mark.correct = fields.correct;
    mark.dye = fields.dye;
    mark.ending = fields.ending;
    mark.index = fields.index;
    mark.paperId = fields.paperId;
    mark.pinDye = fields.pinDye;
    mark.recConsonant = fields.recConsonant;
    mark.recRhyme = fields.recRhyme;
    mark.recTone = fields.recTone;
    mark.rhymeScore = fields.rhymeScore;
    mark.score = fields.score;
    mark.start = fields.start;
    mark.sub = fields.sub;
    mark.termIndex = fields.termIndex;
    mark.toneScore = fields.toneScore;
    return mark;
}

// Starts a fresh mark for the same word: scores, dye marks and times are not taken over. The
// member function copy() without arguments is the one that keeps them.
DyeWordPin DyeWordPin::copy(const DyeWordPin& other) {
    DyeWordPin mark = fromFrequent(other.word, other.pinyin, other.type);
    mark.paperId = other.paperId;
    mark.recConsonant = other.recConsonant;
    mark.recRhyme = other.recRhyme;
    mark.recTone = other.recTone;
    return mark;
}

Json DyeWordPin::toJson() const {
    return records::write(*this);
}

Json DyeWordPin::toRow() const {
    return records::row(*this);
}

RECORD_TABLE_IO(DyeWordPin)

Json DyeWordPin::toJsonOss() {
    return toJsonOss(OssOptions{});
}

// Writes one of four shapes, tested in this order: a frequent word, punctuation, an empty word,
// and a full mark. The frequent-word option wins whatever the word holds. The function is not
// const because showPinyin may fill its cache on the way.
Json DyeWordPin::toJsonOss(const OssOptions& options) {
    Json json = Json::object();
    const QString wordText = word.value_or(QString());
    if (options.isFrequentWord) {
        json["w"] = word.value_or(QStringLiteral("*")).toStdString();
        json["p"] = pinyin.value_or(QString()).toStdString();
        // In this shape "s" holds the score, while in the shapes below it holds the start and the
        // score goes under "sc".
        json["s"] = dyeWordPinScoreOrZero(score);
        json["we"] = 2;
        json["c"] = correct.value_or(0);
        return json;
    }
    // Punctuation carries its text alone, with no times, marks or scores.
    if (PhonemeUtils::isPunctuations(wordText)) {
        json["w"] = wordText.toStdString();
        return json;
    }
    if (wordText.isEmpty()) {
        // An unset word becomes "*", but a word set to an empty text is written as empty. The
        // times and the score are always present in this shape, as 0 when unset.
        json["w"] = word.value_or(QStringLiteral("*")).toStdString();
        json["s"] = start.value_or(0);
        json["e"] = ending.value_or(0);
        json["sc"] = dyeWordPinScoreOrZero(score);
        return json;
    }
    json["w"] = wordText.toStdString();
    // The order of choice is newPinyin if its option is on and it has text, then the display
    // pinyin if its option is on, then the stored pinyin. With no stored pinyin there is no "p" at
    // all, even if newPinyin is set.
    if (pinyin) {
        const QString shown = options.useShowPinyin ? showPinyin() : QString();
        QString chosen = *pinyin;
        if (options.uploadNewPinyin && newPinyin && !newPinyin->isEmpty()) {
            chosen = *newPinyin;
        } else if (!shown.isEmpty()) {
            chosen = shown;
        }
        json["p"] = chosen.toStdString();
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
        // Once asked for, this key is always written, with 0 for unset, whereas the optional
        // values around it are left out.
        json["collect"] = collect.value_or(0);
    }
    // Tested a second time, and not merged with the block above, because ordered_json keeps
    // insertion order: "collect" comes between "sc" and "co".
    if (options.needScore) {
        dyeWordPinPutIfSet(json, "co", consonantScore);
        dyeWordPinPutIfSet(json, "rh", rhymeScore);
        dyeWordPinPutIfSet(json, "to", toneScore);
    }
    // These three do not depend on needScore; they are written whenever they are set.
    dyeWordPinPutIfSet(json, "rc", recConsonant);
    dyeWordPinPutIfSet(json, "rr", recRhyme);
    dyeWordPinPutIfSet(json, "rt", recTone);
    return json;
}

// Keeps every stored value but drops termIndex, crt and the cached display pinyin, so the copy
// works out its own on the next showPinyin call.
DyeWordPin DyeWordPin::copy() const {
    DyeWordPin other = *this;
    other.termIndex.reset();
    other.crt.reset();
    other.showPinyinS.clear();
    return other;
}

// Goes by way of the long JSON form, so it carries over just what that form holds. Use copy() for
// a direct member-by-member copy.
DyeWordPin DyeWordPin::deepCopy() const {
    return fromJson(toJson());
}

// An unset argument means "keep the word", so this cannot be used to clear it.
DyeWordPin DyeWordPin::copyWith(const std::optional<QString>& newWord) const {
    DyeWordPin other = *this;
    if (newWord) {
        other.word = newWord;
    }
    return other;
}

// Computed on first use and then returned from showPinyinS, even if pinyin or word changes later;
// the cache must be cleared to get a new result. An empty result does not count as cached and is
// computed again on each call.
QString DyeWordPin::showPinyin() {
    if (showPinyinS.isEmpty()) {
        showPinyinS = StringUtils::toneChangePinyin(pinyin.value_or(QString()),
                                                    word.value_or(QString()), false);
    }
    return showPinyinS;
}

// Overwrites all six values, so one that is unset in the other mark becomes unset here. The
// consonant, rhyme and tone scores stay as they were.
void DyeWordPin::updateScore(const DyeWordPin& other) {
    dye = other.dye;
    pinDye = other.pinDye;
    score = other.score;
    correct = other.correct;
    start = other.start;
    ending = other.ending;
}

// An unset time counts as 0 and the result never goes below 0. A start of 120 and an ending of 450
// give 330; a start of 450 with no ending gives 0.
int64_t DyeWordPin::getDuration() const {
    return std::max<int64_t>(0, ending.value_or(0) - start.value_or(0));
}

// A single 1 or 2 anywhere in the marks makes this false, and so does a mark string that is unset.
// A set but empty one gives true.
bool DyeWordPin::isPinCorrect() const {
    return pinDye && !pinDye->contains(u'1') && !pinDye->contains(u'2');
}

QString DyeWordPin::getWrongPin() const {
    // The word, its pinyin and its marks are all read below, so one missing is enough for an empty
    // result.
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

// Every index other than 0 and 1, negative ones included, falls to "article".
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

// A test names its recording after the part alone; other recordings join paper id and sub. With
// paper id "p7" and sub 2 that is "article" for a test and "p7_2" otherwise. An unset id appears
// as the text "null" and an unset sub as 0.
QString DyeWordPin::getAuFilename(bool isTest) const {
    if (isTest) {
        return getTestAuName(sub.value_or(0));
    }
    return paperId.value_or(QStringLiteral("null")) + u'_' + QString::number(sub.value_or(0));
}

// For a test the paper id goes in front of the part name, giving "p7_article" for the same values,
// so lines of different papers do not share a name.
QString DyeWordPin::getLineAuFilename(bool isTest) const {
    if (isTest) {
        return paperId.value_or(QStringLiteral("null")) + u'_' + getTestAuName(sub.value_or(0));
    }
    return getAuFilename(false);
}

// Puts the numbered pinyin in brackets after the characters, falling back to the plain word when
// there is no pinyin or it cannot be matched up. The final check cuts off the last two characters,
// the last tone digit and its bracket, so 好(hao3) is kept while 你(ni3)好(hao3) comes back as 你好.
QString DyeWordPin::getTestWordPin() const {
    const QString wordText = word.value_or(QString());
    if (!pinyin || pinyin->isEmpty()) {
        return wordText;
    }
    QString text;
    // Without a comma there is one syllable text, so the whole word gets a single bracket.
    if (!pinyin->contains(u',')) {
        text = wordText + u'(' + AiPaperUtils::pinTone2num(*pinyin) + u')';
    } else {
        const QStringList syllables = pinyin->split(u',');
        // Characters and syllables are paired by position, so their counts must agree. The size
        // counts UTF-16 units, so a character outside the basic plane counts as two.
        if (syllables.size() != wordText.size()) {
            return wordText;
        }
        // The tone of 一 and 不 depends on the syllable after it, so it is corrected one step later.
        // With bu4 and dui4, the first step writes 不(bu4) and the second turns it into 不(bu2)
        // before adding 对(dui4). 一 becomes yi2 before a fourth tone and yi4 before any other; as
        // the last character it keeps its own tone.
        for (qsizetype i = 0; i < wordText.size(); ++i) {
            const QString numbered = AiPaperUtils::pinTone2num(syllables[i]);
            const bool nextIsFourth = numbered.endsWith(u'4');
            // The bracket of the character before holds its tone digit just before ")".
            if (i > 0 && wordText[i - 1] == u'一') {
                text[text.size() - 2] = nextIsFourth ? u'2' : u'4';
            } else if (i > 0 && wordText[i - 1] == u'不' && nextIsFourth) {
                text[text.size() - 2] = u'2';
            }
            text += wordText[i] + u'(' + numbered + u')';
        }
    }
    // A third tone before the last syllable: the engine gets the plain characters.
    return text.chopped(2).contains(u'3') ? wordText : text;
}

// Takes the rows by value so that each can be moved into its shared object; a caller that is done
// with its vector can move it in and avoid the copy. The order is kept.
DyeWordPinList sharedDyeWordPins(std::vector<DyeWordPin> rows) {
    DyeWordPinList pins;
    pins.reserve(rows.size());
    for (DyeWordPin& row : rows) {
        pins.push_back(std::make_shared<DyeWordPin>(std::move(row)));
    }
    return pins;
}

// Gives one new mark per word, in the same order, all with the same paper id. The test words
// themselves are not changed.
DyeWordPinList toDyeWordPins(const std::vector<TestWord>& words, const QString& paperId) {
    DyeWordPinList marks;
    marks.reserve(words.size());
    for (const TestWord& word : words) {
        auto mark = std::make_shared<DyeWordPin>(DyeWordPin::fromTestWord(word));
        mark->paperId = paperId;
        marks.push_back(std::move(mark));
    }
    return marks;
}

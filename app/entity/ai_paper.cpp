/*
 * Maps a sat paper to JSON and to its table row, and keeps the paper's counters, article title and
 * noise deduction in step with the JSON text in ep. The same values live twice: setParamFromEp
 * copies them from ep into the fields, while the update methods write fields or arguments into ep.
 * Each of those methods decodes the text, changes the object and encodes it again, so ep is the
 * only state passed between them. The rest derives upload paths, audio names and the topic title
 * from the paper's fields.
 */
#include "entity/ai_paper.h"

#include "entity/record_score.h"
#include "entity/to_json.h"
#include "generated/json/base/bounded_json.h"

#include "generated/json/base/dart_number.h"
#include "generated/json/base/record_io.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"

using Json = nlohmann::ordered_json;

// One list drives reading, writing and the table row, so a new member is persisted only once it is
// listed here. Entries without column(), such as terms or sId, travel in JSON but have no table
// column; notInLongForm() marks the reverse, columns that the JSON leaves out. courseId,
// scoreAbsent and topicSelectedTitle are not listed and so live in memory only.
template <>
struct records::RecordFields<AiPaper> {
    using P = AiPaper;
    static constexpr auto fields = std::tuple{
        field("id", &P::id).primaryKey(),
        field("version", &P::version).column(),
        field("type", &P::type).column(),
        field("contentId", &P::contentId).column(),
        field("subIndex", &P::subIndex).column(),
        field("userId", &P::userId).column(),
        field("timeStamp", &P::timeStamp).column(),
        field("scoreTime", &P::scoreTime).column(),
        field("engine", &P::engine).column(),
        field("rank", &P::rank).column(),
        field("score", &P::score).column(),
        field("defeatPercent", &P::defeatPercent).column(),
        field("zcsScore", &P::zcsScore).column(),
        field("nasalScore", &P::nasalScore).column(),
        field("toneScore", &P::toneScore).column(),
        field("nlhfScore", &P::nlhfScore).column(),
        field("jqxScore", &P::jqxScore).column(),
        field("otherScore", &P::otherScore).column(),
        field("contentName", &P::contentName).column(),
        field("rklSampleAudioUrl", &P::rklSampleAudioUrl).column(),
        field("audioPath", &P::audioPath).column(),
        field("testIndex", &P::testIndex).column(),
        field("regionTestIndex", &P::regionTestIndex).column(),
        field("auFormat", &P::auFormat).column(),
        field("wordScore", &P::wordScore).column(),
        field("termScore", &P::termScore).column(),
        field("articleScore", &P::articleScore).column(),
        field("topicScore", &P::topicScore).column(),
        field("duration", &P::duration).column(),
        field("duxueStudentTaskDetailId", &P::duxueStudentTaskDetailId).column(),
        field("volume", &P::volume).column(),
        field("speed1", &P::speed1).column(),
        field("speed2", &P::speed2).column(),
        field("speed3", &P::speed3).column(),
        field("speed4", &P::speed4).column(),
        field("volume1", &P::volume1).column(),
        field("volume2", &P::volume2).column(),
        field("volume3", &P::volume3).column(),
        field("volume4", &P::volume4).column(),
        field("fluency1", &P::fluency1).column(),
        field("fluency2", &P::fluency2).column(),
        field("fluency3", &P::fluency3).column(),
        field("fluency4", &P::fluency4).column(),
        field("type1", &P::type1).column(),
        field("wordAuCount", &P::wordAuCount).column(),
        field("termAuCount", &P::termAuCount).column(),
        field("articleAuCount", &P::articleAuCount).column(),
        field("urlPath", &P::urlPath).column(),
        field("wordResult", &P::wordResult).column(),
        field("terms", &P::terms),
        field("termResult", &P::termResult).column(),
        field("articleResult", &P::articleResult).column(),
        field("locked", &P::locked).column().notInLongForm(),
        field("wordQuantity", &P::wordQuantity).column(),
        field("engineOnline", &P::engineOnline).column(),
        field("engineVersion", &P::engineVersion).column(),
        field("pointCount", &P::pointCount).column().notInLongForm(),
        field("articleTitle", &P::articleTitle).column(),
        field("topicChoose", &P::topicChoose).column(),
        field("topicTitle", &P::topicTitle).column(),
        field("topicTitle2", &P::topicTitle2).column(),
        field("topicSpeakSec", &P::topicSpeakSec).column(),
        field("topicRepetitionRate", &P::topicRepetitionRate).column(),
        field("topicPauseTimes", &P::topicPauseTimes).column(),
        field("articlePauseCount", &P::articlePauseCount).column(),
        field("articleStandardPause", &P::articleStandardPause).column(),
        field("topicEffectiveDuration", &P::topicEffectiveDuration).column(),
        field("topicKeyWordTimes", &P::topicKeyWordTimes).column(),
        field("topicInvalidTimes", &P::topicInvalidTimes).column(),
        field("topicRepeatTimes", &P::topicRepeatTimes).column(),
        field("topicDialectWordTimes", &P::topicDialectWordTimes).column(),
        field("courseName", &P::courseName).column(),
        field("rklTestTime", &P::rklTestTime).column(),
        field("rklTeacherExample", &P::rklTeacherExample).column(),
        field("estimateType", &P::estimateType).column(),
        field("errorType", &P::errorType).column(),
        field("roomType", &P::roomType).column(),
        field("needFeedback", &P::needFeedback).column(),
        field("scoreTime1", &P::scoreTime1),
        field("removeType", &P::removeType),
        field("removeTime", &P::removeTime),
        field("sId", &P::sId),
        field("periodId", &P::periodId),
        field("previousScoreAnaly", &P::previousScoreAnaly),
        field("testSource", &P::testSource),
        field("snr1", &P::snr1).column(),
        field("snr2", &P::snr2).column(),
        field("snr3", &P::snr3).column(),
        field("snr4", &P::snr4).column(),
        field("snrReduce", &P::snrReduce).column(),
        field("ep", &P::ep).column(),
        field("topicOsrText", &P::topicOsrText).column(),
    };
};

namespace {

// The switch has no default, so a compiler can warn when a new EpParam lacks its key text. The
// final return is reached only by a value outside the enum.
const char* aiPaperEpKey(EpParam key) {
    switch (key) {
        case EpParam::t1:
            return "t1";
        case EpParam::t2:
            return "t2";
        case EpParam::t3:
            return "t3";
        case EpParam::t4:
            return "t4";
        case EpParam::t5:
            return "t5";
        case EpParam::t6:
            return "t6";
        case EpParam::t7:
            return "t7";
        case EpParam::t20:
            return "t20";
        case EpParam::snr:
            return "snr";
    }
    return "";
}

// An absent ep counts as an empty object, so a new paper needs no special case. Library parse
// errors are rethrown as JsonConvertError, which gives callers one exception type for bad extras.
Json aiPaperDecodeEp(const std::optional<QString>& ep) {
    Json object;
    try {
        object = BoundedJson::parse<Json>(ep.value_or(QStringLiteral("{}")).toStdString());
    } catch (const Json::exception& error) {
        throw JsonConvertError(std::string("ep is not JSON text: ") + error.what());
    }
    // Text such as [1] parses well but has no keys, so it is refused here, before the callers look
    // up or assign by key.
    if (!object.is_object()) {
        throw JsonConvertError("ep is a '" + jsonTypeName(object) + "', not a JSON object");
    }
    return object;
}

QString aiPaperEncodeEp(const Json& object) {
    return QString::fromStdString(object.dump());
}

// The number -1 marks "no value" in the extras, whether written as -1 or -1.0; the text "-1" does
// not count.
bool aiPaperIsUnset(const Json& value) {
    return value.is_null() || (value.is_number() && value.get<double>() == -1.0);
}

// Sets the key in place when `ep` holds it, else appends it.
void aiPaperKeepOrPut(Json& object, const char* key, const Json& value) {
    // A key that is already there keeps its value, even null or -1; only a missing key is added,
    // at the end of the object.
    if (!object.contains(key)) {
        object[key] = value;
    }
}

// An unset value counts as 0. Floating numbers are accepted because updateTopicSpeakingEP writes
// its counts as doubles: a stored 3.0 comes back as 3. Other JSON types throw, with the key named
// in the message.
int64_t aiPaperCounter(const std::optional<Json>& value, const char* key) {
    if (!value) {
        return 0;
    }
    if (!value->is_number()) {
        throw JsonConvertError(std::string("ep value ") + key + " is not a number");
    }
    return value->is_number_integer() ? value->get<int64_t>()
                                      : dart::truncateToInt(value->get<double>());
}

}  // namespace

AiPaper AiPaper::withParams(const AiPaperParams& params, const QString& loggedInUserId,
                            int64_t nowMs) {
    AiPaper paper;
    // These assignments also overwrite the member defaults: when params has no version, the paper
    // ends up with none, not with paperMaxV.
    paper.version = params.version;
    paper.userId = params.userId;
    paper.timeStamp = params.timeStamp;
    paper.testIndex = params.testIndex;
    paper.engine = params.engine;
    paper.auFormat = params.auFormat;
    // The given id does not survive: every new paper gets a fresh one.
    paper.setId(loggedInUserId, nowMs);
    // ep is still unset at this point, so this leaves the counters and snrReduce at 0 and the
    // article title empty.
    paper.setParamFromEp();
    return paper;
}

AiPaper AiPaper::fromJson(const Json& json) {
    AiPaper paper = records::read<AiPaper>(json);
    // score is a plain double, so after the read a missing score looks like a real 0; the flag has
    // to be taken from the JSON itself.
    paper.scoreAbsent = recordScoreAbsent(json);
    return paper;
}

Json AiPaper::toJson() const {
    return records::write(*this);
}

Json AiPaper::toRow() const {
    return records::row(*this);
}

RECORD_TABLE_IO(AiPaper)

void AiPaper::setId(const QString& loggedInUserId, int64_t nowMs) {
    // User "42" at 5000 ms gives "42_5000". The audio names are built from this id, so a later
    // call changes them too.
    id = loggedInUserId + u'_' + QString::number(nowMs);
}

QString AiPaper::upUrlPath(const QString& base) const {
    // Only a type of exactly 0 takes the first folder; an unset type goes to the second.
    return base + (type == 0 ? QStringLiteral("zeltest/test_org/")
                             : QStringLiteral("zeltest/test_org_bc/"));
}

// Decodes ep anew on each call, so the result reflects the latest text, and returns a copy that
// does not change with the paper.
std::optional<Json> AiPaper::getEpParam(EpParam key) const {
    const Json object = aiPaperDecodeEp(ep);
    const auto it = object.find(aiPaperEpKey(key));
    if (it == object.end() || aiPaperIsUnset(*it)) {
        return std::nullopt;
    }
    return *it;
}

// Overwrites the counters from ep, so a key that is missing or -1 resets its field to 0:
// {"t1":3.0,"t5":-1} gives topicPauseTimes 3 and articlePauseCount 0. Fields are assigned one
// after another, so when a value of the wrong type throws, the earlier ones have already changed.
void AiPaper::setParamFromEp() {
    topicPauseTimes = aiPaperCounter(getEpParam(EpParam::t1), "t1");
    topicKeyWordTimes = aiPaperCounter(getEpParam(EpParam::t2), "t2");
    topicInvalidTimes = aiPaperCounter(getEpParam(EpParam::t3), "t3");
    topicRepeatTimes = aiPaperCounter(getEpParam(EpParam::t4), "t4");
    articlePauseCount = aiPaperCounter(getEpParam(EpParam::t5), "t5");
    articleStandardPause = aiPaperCounter(getEpParam(EpParam::t6), "t6");
    topicEffectiveDuration = aiPaperCounter(getEpParam(EpParam::t7), "t7");
    if (const auto snr = getEpParam(EpParam::snr)) {
        if (!snr->is_number()) {
            throw JsonConvertError("ep value snr is not a number");
        }
        snrReduce = snr->get<double>();
    } else {
        // Unlike the counters, a deduction already in the field survives a missing key; only an
        // unset one becomes 0.
        snrReduce = snrReduce.value_or(0.0);
    }
    QString title;
    if (const auto t20 = getEpParam(EpParam::t20)) {
        if (!t20->is_string()) {
            throw JsonConvertError("ep value t20 is not a text");
        }
        title = QString::fromStdString(t20->get<std::string>());
    }
    // Papers with subIndex 2 fall back to the content name when ep carries no title. For others
    // the title becomes empty, whatever articleTitle held before.
    if (title.isEmpty() && subIndex == 2 && !contentName.isEmpty()) {
        title = contentName;
    }
    articleTitle = title;
}

// Replaces t5 and t6 even when ep already holds them, and leaves the other keys alone. An omitted
// argument falls back to the paper's field, but a given one is not copied into it: passing 4 puts
// 4 under t5 while articlePauseCount stays as it was until setParamFromEp runs.
void AiPaper::updateReadArticleEP(std::optional<int64_t> pauseCount,
                                  std::optional<int64_t> standardPause) {
    Json object = aiPaperDecodeEp(ep);
    object["t5"] = pauseCount.value_or(articlePauseCount);
    object["t6"] = standardPause.value_or(articleStandardPause);
    ep = aiPaperEncodeEp(object);
}

// Fills in only the topic keys that ep lacks, so counts already stored there win over the fields.
// t5 and t6 belong to updateReadArticleEP and are not touched.
void AiPaper::updateTopicSpeakingEP() {
    Json object = aiPaperDecodeEp(ep);
    aiPaperKeepOrPut(object, "t1", double(topicPauseTimes));
    aiPaperKeepOrPut(object, "t2", double(topicKeyWordTimes));
    aiPaperKeepOrPut(object, "t3", double(topicInvalidTimes));
    aiPaperKeepOrPut(object, "t4", double(topicRepeatTimes));
    aiPaperKeepOrPut(object, "t7", double(topicEffectiveDuration));
    ep = aiPaperEncodeEp(object);
}

// Rebuilds ep from a fixed set of eight keys in a fixed order, taking each value from the old text
// if present and from the paper's field otherwise. Any other key is dropped, "snr" included, so
// updateSnrReduceBeforeSave has to run after this for the deduction to be in the text.
void AiPaper::updateEP() {
    clog(QStringLiteral("updateEP: 1 ep=") + ep.value_or(QStringLiteral("null")));
    const Json old = aiPaperDecodeEp(ep);
    // Presence alone decides: a stored null or -1 is carried over and not replaced by the
    // fallback.
    const auto keep = [&](const char* key, const Json& fallback) {
        const auto it = old.find(key);
        return it != old.end() ? *it : fallback;
    };
    Json object = Json::object();
    object["t1"] = keep("t1", topicPauseTimes);
    object["t2"] = keep("t2", topicKeyWordTimes);
    object["t3"] = keep("t3", topicInvalidTimes);
    object["t4"] = keep("t4", topicRepeatTimes);
    object["t5"] = keep("t5", articlePauseCount);
    object["t6"] = keep("t6", articleStandardPause);
    object["t7"] = keep("t7", topicEffectiveDuration);
    object["t20"] = keep("t20", articleTitle.value_or(QString()).toStdString());
    ep = aiPaperEncodeEp(object);
    clog(QStringLiteral("updateEP: 2 ep=") + *ep);
}

// Sets the field and t20 together, so that a later setParamFromEp brings back the same title. The
// field is set before ep is decoded, so it keeps the new title even if decoding throws.
void AiPaper::updateArticleTitle(const QString& title) {
    articleTitle = title;
    clog(QStringLiteral("updateArticleTitle: 1 ep=") + ep.value_or(QStringLiteral("null")));
    Json object = aiPaperDecodeEp(ep);
    object["t20"] = title.toStdString();
    ep = aiPaperEncodeEp(object);
    clog(QStringLiteral("updateArticleTitle: 2 ep=") + *ep);
}

// Index 0 to 3 selects snr1 to snr4, and any other index is ignored. An absent value is stored as
// 0, which afterwards can't be told from a measured 0.
void AiPaper::updateSnrByType(int64_t partIndex, std::optional<double> value) {
    std::optional<double>* partSnrs[] = {&snr1, &snr2, &snr3, &snr4};
    if (partIndex >= 0 && partIndex < 4) {
        *partSnrs[partIndex] = value.value_or(0.0);
    }
}

void AiPaper::updateSnrReduceBeforeSave(const KtOnlineParamModel& engine) {
    // Decoding comes first so that malformed extras throw before snrReduce is changed.
    Json object = aiPaperDecodeEp(ep);
    snrReduce = CoreAlgorithmUtil::getTotalSnrReduce(*this, engine);
    object["snr"] = *snrReduce;
    ep = aiPaperEncodeEp(object);
}

// The second title matters only when it is not empty. With titles A and B, choice 2 gives B,
// choice 3 gives the selected title or, without one, A and B on two lines, and any other choice
// gives A.
QString AiPaper::getTopicTitleStr() const {
    const QString first = topicTitle.value_or(QString());
    const QString second = topicTitle2.value_or(QString());
    if (!second.isEmpty() && topicChoose == 2) {
        return second;
    }
    if (!second.isEmpty() && topicChoose == 3) {
        const QString selected = topicSelectedTitle.value_or(QString());
        return selected.isEmpty() ? first + u'\n' + second : selected;
    }
    return first;
}

namespace {

// Parts 0 to 3 are word, term, article and topic; any other index gives an empty suffix.
// wordAuName and topicAuName in the header spell out "_word" and "_topic" themselves, so a changed
// suffix must be changed there too.
QString aiPaperPartSuffix(int64_t partIndex) {
    static const QString suffixes[] = {QStringLiteral("_word"), QStringLiteral("_term"),
                                       QStringLiteral("_article"), QStringLiteral("_topic")};
    return partIndex >= 0 && partIndex < 4 ? suffixes[partIndex] : QString();
}

}  // namespace

// Paper "42_5000" with part 2 gives "42_5000_article"; an index outside 0 to 3 gives the bare id.
QString AiPaper::getSubAuNameLine(int64_t partIndex) const {
    const QString name = id + aiPaperPartSuffix(partIndex);
    clog(QStringLiteral("getSubAuNameLine: ") + name + QStringLiteral(" index: ") +
         QString::number(partIndex));
    return name;
}

// Static, so it needs no paper and returns the suffix alone. Its log line has the same label as
// that of getSubAuNameLine and differs only by the missing id.
QString AiPaper::getSubAuNameLine2(int64_t partIndex) {
    const QString suffix = aiPaperPartSuffix(partIndex);
    clog(QStringLiteral("getSubAuNameLine: ") + suffix + QStringLiteral(" index: ") +
         QString::number(partIndex));
    return suffix;
}

nlohmann::ordered_json AiPaper::toJsonOss() const {
    // The method is declared noreturn and has no return statement, so this call must leave by an
    // exception.
    throwToJsonOssNotImplemented();
}

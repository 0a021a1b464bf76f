/*
 * Converts a finished paper into the record that is uploaded and turns that record into JSON and
 * back. fromAiPaper copies the paper and fills gaps with defaults; the plain toJson and fromJson
 * then follow one table that ties JSON keys to members. The toJson overload with a flag starts
 * from the plain form and picks the keys to post from two lists. Those lists and the table have to
 * agree, because a listed key that the plain form lacks makes the post throw.
 */
#include "entity/ai_paper_up.h"

#include "entity/ai_paper.h"
#include "generated/json/base/record_io.h"
#include "utils/clog.h"

using Json = nlohmann::ordered_json;

// This specialization has to stand before fromJson and toJson, since records::read and
// records::write use it there, and C++ requires an explicit specialization to be declared before
// its first use.
template <>
struct records::RecordFields<AiPaperUp> {
    using U = AiPaperUp;
    // Each entry pairs a JSON key with a member pointer, and both reading and writing go by it. A
    // new member needs an entry here to appear in the plain form, and also a place in one of the
    // key lists below to be posted.
    static constexpr auto fields = std::tuple{
        field("id", &U::id),
        field("version", &U::version),
        field("userId", &U::userId),
        field("timeStamp", &U::timeStamp),
        field("scoreTime", &U::scoreTime),
        field("engine", &U::engine),
        field("rank", &U::rank),
        field("score", &U::score),
        field("defeatPercent", &U::defeatPercent),
        field("zcsScore", &U::zcsScore),
        field("nasalScore", &U::nasalScore),
        field("toneScore", &U::toneScore),
        field("nlhfScore", &U::nlhfScore),
        field("jqxScore", &U::jqxScore),
        field("otherScore", &U::otherScore),
        field("testIndex", &U::testIndex),
        field("auFormat", &U::auFormat),
        field("wordScore", &U::wordScore),
        field("termScore", &U::termScore),
        field("articleScore", &U::articleScore),
        field("topicScore", &U::topicScore),
        field("needFeedback", &U::needFeedback),
        field("volume", &U::volume),
        field("speed", &U::speed),
        field("speed1", &U::speed1),
        field("speed2", &U::speed2),
        field("speed3", &U::speed3),
        field("speed4", &U::speed4),
        field("volume1", &U::volume1),
        field("volume2", &U::volume2),
        field("volume3", &U::volume3),
        field("volume4", &U::volume4),
        field("fluency1", &U::fluency1),
        field("fluency2", &U::fluency2),
        field("fluency3", &U::fluency3),
        field("fluency4", &U::fluency4),
        field("testSource", &U::testSource),
        field("type1", &U::type1),
        field("urlPath", &U::urlPath),
        field("wordResult", &U::wordResult),
        field("termResult", &U::termResult),
        field("articleResult", &U::articleResult),
        field("wordQuantity", &U::wordQuantity),
        field("engineOnline", &U::engineOnline),
        field("engineVersion", &U::engineVersion),
        field("topicChoose", &U::topicChoose),
        field("topicTitle", &U::topicTitle),
        field("topicTitle2", &U::topicTitle2),
        field("topicSpeakSec", &U::topicSpeakSec),
        field("topicRepetitionRate", &U::topicRepetitionRate),
        field("estimateType", &U::estimateType),
        field("errorType", &U::errorType),
        field("roomType", &U::roomType),
        field("ep", &U::ep),
        field("duxueStudentTaskDetailId", &U::duxueStudentTaskDetailId),
        field("courseId", &U::courseId),
        field("contentId", &U::contentId),
        field("contentIndex", &U::contentIndex),
        field("subIndex", &U::subIndex),
        field("contentName", &U::contentName),
        field("regionTestIndex", &U::regionTestIndex),
        field("userProvince", &U::userProvince),
    };
};

namespace {

// The keys every posted map holds, in the order the score service reads them.
constexpr const char* aiPaperUpPostedKeys[] = {"id",
                                               "version",
                                               "userId",
                                               "timeStamp",
                                               "scoreTime",
                                               "engine",
                                               "rank",
                                               "score",
                                               "defeatPercent",
                                               "zcsScore",
                                               "nasalScore",
                                               "toneScore",
                                               "nlhfScore",
                                               "jqxScore",
                                               "otherScore",
                                               "testIndex",
                                               "auFormat",
                                               "wordScore",
                                               "termScore",
                                               "articleScore",
                                               "topicScore",
                                               "needFeedback",
                                               "volume",
                                               "speed",
                                               "speed1",
                                               "speed2",
                                               "speed3",
                                               "speed4",
                                               "volume1",
                                               "volume2",
                                               "volume3",
                                               "volume4",
                                               "fluency1",
                                               "fluency2",
                                               "fluency3",
                                               "fluency4",
                                               "testSource",
                                               "type1",
                                               "urlPath",
                                               "wordResult",
                                               "termResult",
                                               "articleResult",
                                               "wordQuantity",
                                               "engineOnline",
                                               "engineVersion",
                                               "topicChoose",
                                               "topicTitle",
                                               "topicTitle2",
                                               "topicSpeakSec",
                                               "topicRepetitionRate",
                                               "estimateType",
                                               "errorType",
                                               "roomType",
                                               "regionTestIndex",
                                               "ep",
                                               "duxueStudentTaskDetailId"};

// Posted for normal tests only, after the common keys. Like those, each name must match a key in
// the field table exactly, since it is looked up with at().
constexpr const char* aiPaperUpCourseKeys[] = {"courseId", "contentId",   "contentIndex",
                                               "subIndex", "contentName", "userProvince"};

}  // namespace

// Builds the upload record in one pass: the task and course values come from the arguments, the
// rest from the paper or from fixed values. scoreTime, testSource and userProvince are not
// assigned here and keep whatever AiPaperUp initialises them to.
AiPaperUp AiPaperUp::fromAiPaper(const AiPaper& paper, std::optional<int64_t> taskDetailId,
                                 const AiPaperUpCourse& course) {
    AiPaperUp up;
    up.duxueStudentTaskDetailId = taskDetailId;
    // The course fields come from the course argument even where the paper has a field of the same
    // name: subIndex is course.subIndex, not paper.subIndex.
    up.courseId = course.courseId;
    up.contentId = course.contentId;
    up.contentIndex = course.contentIndex;
    up.contentName = course.contentName;
    up.subIndex = course.subIndex;
    // From here to ep, values are copied as they are, so one that is absent in the paper stays
    // absent in the record. The later assignments with value_or replace absent values by a
    // default.
    up.id = paper.id;
    up.userId = paper.userId;
    up.timeStamp = paper.timeStamp;
    up.score = paper.score;
    up.speed1 = paper.speed1;
    up.speed2 = paper.speed2;
    up.speed3 = paper.speed3;
    up.speed4 = paper.speed4;
    up.type1 = paper.type1;
    up.urlPath = paper.urlPath;
    up.wordResult = paper.wordResult;
    up.termResult = paper.termResult;
    up.articleResult = paper.articleResult;
    up.topicChoose = paper.topicChoose;
    up.topicRepetitionRate = paper.topicRepetitionRate;
    up.ep = paper.ep;
    // The record carries the class constant paperMaxV, not the version stored in the paper.
    up.version = AiPaper::paperMaxV;
    // The overall speed goes out as a fixed 0. AiPaper::speed() is not const and could not be
    // called on this const paper; the four part speeds above are copied as stored.
    up.speed = 0;
    // Unlike the counters below, a missing engine does not become 0 but 55, and a missing audio
    // format becomes "mp3".
    up.engine = paper.engine.value_or(55);
    up.auFormat = paper.auFormat.value_or(QStringLiteral("mp3"));
    up.topicTitle = paper.topicTitle.value_or(QString());
    up.topicTitle2 = paper.topicTitle2.value_or(QString());
    up.regionTestIndex = paper.regionTestIndex.value_or(QString());
    // With these defaults a missing number and a real 0 look the same in the record: a paper
    // without a rank and one with rank 0 both upload 0.
    up.rank = paper.rank.value_or(0);
    up.defeatPercent = paper.defeatPercent.value_or(0);
    up.testIndex = paper.testIndex.value_or(0);
    up.volume = paper.volume.value_or(0);
    up.volume1 = paper.volume1.value_or(0);
    up.volume2 = paper.volume2.value_or(0);
    up.volume3 = paper.volume3.value_or(0);
    up.volume4 = paper.volume4.value_or(0);
    up.fluency1 = paper.fluency1.value_or(0);
    up.fluency2 = paper.fluency2.value_or(0);
    up.fluency3 = paper.fluency3.value_or(0);
    up.fluency4 = paper.fluency4.value_or(0);
    up.wordQuantity = paper.wordQuantity.value_or(0);
    up.engineOnline = paper.engineOnline.value_or(0);
    up.engineVersion = paper.engineVersion.value_or(0);
    up.topicSpeakSec = paper.topicSpeakSec.value_or(0);
    up.needFeedback = paper.needFeedback.value_or(0);
    up.errorType = paper.errorType.value_or(0);
    up.estimateType = paper.estimateType.value_or(0);
    up.roomType = paper.roomType.value_or(0);
    up.zcsScore = paper.zcsScore.value_or(0.0);
    up.nasalScore = paper.nasalScore.value_or(0.0);
    up.toneScore = paper.toneScore.value_or(0.0);
    up.nlhfScore = paper.nlhfScore.value_or(0.0);
    up.jqxScore = paper.jqxScore.value_or(0.0);
    up.otherScore = paper.otherScore.value_or(0.0);
    // Part scores follow the same rule, so a part that was not taken is sent as 0.0.
    // calTopicEstimateScore, in contrast, refuses a paper whose reading scores are absent, so the
    // distinction has to be made on the paper and not on this record.
    up.wordScore = paper.wordScore.value_or(0.0);
    up.termScore = paper.termScore.value_or(0.0);
    up.articleScore = paper.articleScore.value_or(0.0);
    up.topicScore = paper.topicScore.value_or(0.0);
    clog(QStringLiteral("Constructing AiPaperUp"));
    // Logged only after the last assignment, so the log shows the finished record under its JSON
    // keys. The JSON is held in a named variable because items() keeps a reference to it, and a
    // temporary would be gone before the loop ran in C++ standards before C++23.
    const Json fields = up.toJson();
    for (const auto& [key, value] : fields.items()) {
        clog(QString::fromStdString(key + ": " + value.dump()));
    }
    clog(QStringLiteral("Construction complete"));
    return up;
}

AiPaperUp AiPaperUp::fromJson(const Json& json) {
    // Reads by the field table above, so it is the counterpart of the plain toJson and not of the
    // posted form with its extra keys.
    return records::read<AiPaperUp>(json);
}

Json AiPaperUp::toJson() const {
    // The plain form: it follows the field table, without choosing keys by test type and without
    // the remove fields.
    return records::write(*this);
}

// Builds the map to post. The flag decides whether the course keys and the three fixed extras are
// added to the common ones.
Json AiPaperUp::toJson(bool isNormalTest) const {
    // Through the plain form and back, so an absent contentIndex goes out as 0.
    const Json plain = fromJson(toJson()).toJson();
    // Json is ordered_json, which keeps insertion order, so the keys go out in the order of the
    // lists and not sorted by name.
    Json posted = Json::object();
    for (const char* key : aiPaperUpPostedKeys) {
        // at() throws when the key is absent, which exposes a mismatch between list and table at
        // once. The [] operator would be no substitute, as plain is const and reading an absent
        // key that way is undefined.
        posted[key] = plain.at(key);
    }
    // Any other kind of test ends here with the common keys alone; even course values that were
    // set in the record are left out.
    if (!isNormalTest) {
        return posted;
    }
    for (const char* key : aiPaperUpCourseKeys) {
        posted[key] = plain.at(key);
    }
    // These three keys have no entry in the field table, so they exist only in the posted map. The
    // two null values are written out as JSON null, which is different from leaving the keys away.
    posted["removeType"] = 1;
    posted["removeTime"] = nullptr;
    posted["scoreTime1"] = nullptr;
    return posted;
}

/*
 * Maps a learner's totals and the per-sound averages to and from JSON through two field tables.
 * The read functions hand the JSON to the strict reader, and the write functions walk the same
 * tables in the other direction. The totals are a record of their own, nested under one key of the
 * larger record, so a change to their table also shows in the larger JSON. Since the members are
 * optional, a sound without an average stays distinct from one with an average of 0.
 */
#include "entity/train_data_with_score.h"

#include "generated/json/base/record_io.h"

// The writer's order, which is not the declaration order; the identifier is only read.
template <>
struct records::RecordFields<TotalInfo> {
    // The order of entries matters because ordered_json keeps keys in the order they are added;
    // moving a line changes the written text, though not what is read. Of the 21 entries, id is
    // the one marked read-only, which leaves 20 to write.
    static constexpr auto fields = std::tuple{
        field("id", &TotalInfo::id).readOnly(),
        field("updateTime", &TotalInfo::updateTime),
        field("currentMonthDuration", &TotalInfo::currentMonthDuration),
        field("levelProcess", &TotalInfo::levelProcess),
        field("trainType", &TotalInfo::trainType),
        field("totalWrongCount", &TotalInfo::totalWrongCount),
        field("totalCorrectCount", &TotalInfo::totalCorrectCount),
        field("createTime", &TotalInfo::createTime),
        field("userId", &TotalInfo::userId),
        field("avgScore", &TotalInfo::avgScore),
        field("avgZcsScore", &TotalInfo::avgZcsScore),
        field("avgNasalScore", &TotalInfo::avgNasalScore),
        field("avgToneScore", &TotalInfo::avgToneScore),
        field("avgNlhfScore", &TotalInfo::avgNlhfScore),
        field("avgJqxScore", &TotalInfo::avgJqxScore),
        field("avgOtherScore", &TotalInfo::avgOtherScore),
        field("badgeType", &TotalInfo::badgeType),
        field("wordsScoreUrl", &TotalInfo::wordsScoreUrl),
        field("totalDuration", &TotalInfo::totalDuration),
        field("totalExamCount", &TotalInfo::totalExamCount),
        field("totalWordCount", &TotalInfo::totalWordCount),
    };
};

// The table for the sounds. A key is the pinyin spelling as it appears in the JSON, while the
// member name has to be a plain identifier, so the two differ for the "ü" finals, the slash keys
// and the tones.
template <>
struct records::RecordFields<TrainDataWithScore> {
    // Keys are matched as whole strings: "un/uen" is one key, not a choice between "un" and "uen",
    // and "ü" is not the same key as "u" or "v". The keys outside ASCII must reach the JSON
    // library as UTF-8, so keep this source in that encoding.
    static constexpr auto fields = std::tuple{
        field("totalInfo", &TrainDataWithScore::totalInfo),
        field("z", &TrainDataWithScore::z),
        field("c", &TrainDataWithScore::c),
        field("s", &TrainDataWithScore::s),
        field("zh", &TrainDataWithScore::zh),
        field("ch", &TrainDataWithScore::ch),
        field("sh", &TrainDataWithScore::sh),
        field("r", &TrainDataWithScore::r),
        field("an", &TrainDataWithScore::an),
        field("en", &TrainDataWithScore::en),
        field("in", &TrainDataWithScore::in),
        field("ün", &TrainDataWithScore::vn),
        field("ian", &TrainDataWithScore::ian),
        field("uan", &TrainDataWithScore::uan),
        field("üan", &TrainDataWithScore::van),
        field("un/uen", &TrainDataWithScore::unUen),
        field("ang", &TrainDataWithScore::ang),
        field("eng", &TrainDataWithScore::eng),
        field("ing", &TrainDataWithScore::ing),
        field("ong", &TrainDataWithScore::ong),
        field("iang", &TrainDataWithScore::iang),
        field("uang", &TrainDataWithScore::uang),
        field("ueng", &TrainDataWithScore::ueng),
        field("iong", &TrainDataWithScore::iong),
        field("n", &TrainDataWithScore::n),
        field("l", &TrainDataWithScore::l),
        field("h", &TrainDataWithScore::h),
        field("f", &TrainDataWithScore::f),
        field("j", &TrainDataWithScore::j),
        field("q", &TrainDataWithScore::q),
        field("x", &TrainDataWithScore::x),
        field("b", &TrainDataWithScore::b),
        field("p", &TrainDataWithScore::p),
        field("m", &TrainDataWithScore::m),
        field("d", &TrainDataWithScore::d),
        field("t", &TrainDataWithScore::t),
        field("g", &TrainDataWithScore::g),
        field("k", &TrainDataWithScore::k),
        field("y", &TrainDataWithScore::y),
        field("w", &TrainDataWithScore::w),
        field("a", &TrainDataWithScore::a),
        field("o", &TrainDataWithScore::o),
        field("e", &TrainDataWithScore::e),
        field("i", &TrainDataWithScore::i),
        field("u", &TrainDataWithScore::u),
        field("ü", &TrainDataWithScore::v),
        field("er", &TrainDataWithScore::er),
        field("ai", &TrainDataWithScore::ai),
        field("ei", &TrainDataWithScore::ei),
        field("ao", &TrainDataWithScore::ao),
        field("ou", &TrainDataWithScore::ou),
        field("iao", &TrainDataWithScore::iao),
        field("iou/iu", &TrainDataWithScore::iouIu),
        field("uai", &TrainDataWithScore::uai),
        field("uei/ui", &TrainDataWithScore::ueiUi),
        field("ia", &TrainDataWithScore::ia),
        field("ie", &TrainDataWithScore::ie),
        field("ua", &TrainDataWithScore::ua),
        field("uo", &TrainDataWithScore::uo),
        field("üe", &TrainDataWithScore::ve),
        field("阴平", &TrainDataWithScore::yinPing),
        field("阳平", &TrainDataWithScore::yangPing),
        field("上声", &TrainDataWithScore::shangSheng),
        field("去声", &TrainDataWithScore::quSheng),
    };
};

// A failed read leaves by exception, so the caller gets no partly filled totals and has to be
// ready to catch it.
TotalInfo TotalInfo::fromJson(const nlohmann::ordered_json& json) {
    return records::readStrict<TotalInfo>(json);
}

// Writing and reading back is not lossless: totals read with an id come back without one.
nlohmann::ordered_json TotalInfo::toJson() const {
    return records::write(*this);
}

// One average of the wrong kind, such as the text "85" in place of the number 85, fails the whole
// record and not just that sound.
TrainDataWithScore TrainDataWithScore::fromJson(const nlohmann::ordered_json& json) {
    return records::readStrict<TrainDataWithScore>(json);
}

// The nested totals come first in the result, followed by the sounds in table order and the four
// tones at the end.
nlohmann::ordered_json TrainDataWithScore::toJson() const {
    return records::write(*this);
}

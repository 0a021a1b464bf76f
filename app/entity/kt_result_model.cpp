/*
 * Gives the JSON layer the key tables for the engine's result and the records nested in it. Each
 * table pairs keys with member pointers, and a member whose type is itself a record is handled
 * through that record's own table, so the tree under KTResultModel is described one level at a
 * time. The RECORD_JSON_IO lines at the end come after the tables they depend on. The tables are
 * compile-time constants and hold no state between calls.
 */
#include "entity/kt_result_model.h"

#include "generated/json/base/record_io.h"

using records::field;

// The qualified name places this in namespace records, where the primary template lives, although
// the file is at global scope. The same form is repeated for each record below.
template <>
struct records::RecordFields<KTResultAudioInfo> {
    // The key text appears twice for Required members: here and as the template argument in the
    // header. Renaming a key means changing both, or an UnsetFieldError would name a key that is
    // not in the JSON.
    static constexpr auto fields = std::tuple{
        field("clip", &KTResultAudioInfo::clip),
        field("snr", &KTResultAudioInfo::snr),
        field("tipId", &KTResultAudioInfo::tipId),
        field("volume", &KTResultAudioInfo::volume),
    };
};

template <>
struct records::RecordFields<KTResultRhythm> {
    // Here overall is the Required double, while the other five are integers that start at 0.
    static constexpr auto fields = std::tuple{
        field("elongation", &KTResultRhythm::elongation),
        field("er", &KTResultRhythm::er),
        field("intonation", &KTResultRhythm::intonation),
        field("overall", &KTResultRhythm::overall),
        field("sense", &KTResultRhythm::sense),
        field("tone", &KTResultRhythm::tone),
    };
};

template <>
struct records::RecordFields<KTResultSentenceInfoFluency> {
    // Describes the object stored under a sentence's "fluency" key. The "fluency" keys of a
    // character and of the whole result are plain numbers and do not use this table.
    static constexpr auto fields = std::tuple{
        field("overall", &KTResultSentenceInfoFluency::overall),
        field("pause", &KTResultSentenceInfoFluency::pause),
        field("speed", &KTResultSentenceInfoFluency::speed),
    };
};

template <>
struct records::RecordFields<KTResultSentenceInfoCharactersPause> {
    // Both members are plain integers, so a default-made pause can be written without setting
    // anything first.
    static constexpr auto fields = std::tuple{
        field("duration", &KTResultSentenceInfoCharactersPause::duration),
        field("type", &KTResultSentenceInfoCharactersPause::type),
    };
};

template <>
struct records::RecordFields<KTResultSentenceInfoCharactersPhonemes> {
    using P = KTResultSentenceInfoCharactersPhonemes;
    // Two entries share a row only for layout. The tuple order runs left to right and then down:
    // endTime, hypothesis, irphone, phoneme and so on.
    static constexpr auto fields = std::tuple{
        field("endTime", &P::endTime),     field("hypothesis", &P::hypothesis),
        field("irphone", &P::irphone),     field("phoneme", &P::phoneme),
        field("score", &P::score),         field("startTime", &P::startTime),
        field("toneIndex", &P::toneIndex),
    };
};

template <>
struct records::RecordFields<KTResultSentenceInfoCharacters> {
    using C = KTResultSentenceInfoCharacters;
    // Two entries reach further tables: "pause" leads to one nested object and "phonemes" to an
    // array of them. "toneConfidence" is an array of plain integers.
    static constexpr auto fields = std::tuple{
        field("elongationRef", &C::elongationRef),
        field("elongationScore", &C::elongationScore),
        field("endIndex", &C::endIndex),
        field("endTime", &C::endTime),
        field("erRef", &C::erRef),
        field("erScore", &C::erScore),
        field("fluency", &C::fluency),
        field("hypothesis", &C::hypothesis),
        field("intonationRef", &C::intonationRef),
        field("intonationScore", &C::intonationScore),
        field("overall", &C::overall),
        field("pause", &C::pause),
        field("phn", &C::phn),
        field("phonemes", &C::phonemes),
        field("pinyin", &C::pinyin),
        field("rawPinyin", &C::rawPinyin),
        field("refText", &C::refText),
        field("senseRef", &C::senseRef),
        field("senseScore", &C::senseScore),
        field("startIndex", &C::startIndex),
        field("startTime", &C::startTime),
        field("toneConfidence", &C::toneConfidence),
        field("tonePinyin", &C::tonePinyin),
        field("toneRef", &C::toneRef),
        field("toneScore", &C::toneScore),
        field("toneSoundLike", &C::toneSoundLike),
        field("type", &C::type),
    };
};

template <>
struct records::RecordFields<KTResultSentenceInfo> {
    // Joins the levels: "characters" is an array whose elements use the character table above, and
    // "fluency" is a single nested object.
    static constexpr auto fields = std::tuple{
        field("characters", &KTResultSentenceInfo::characters),
        field("fluency", &KTResultSentenceInfo::fluency),
        field("hypothesis", &KTResultSentenceInfo::hypothesis),
        field("overall", &KTResultSentenceInfo::overall),
        field("refText", &KTResultSentenceInfo::refText),
    };
};

template <>
struct records::RecordFields<KTResultParamsRequestParams> {
    using P = KTResultParamsRequestParams;
    // The one table where some keys differ from the member names: enable_fluency_dict,
    // realtime_full and clause_sign map to enableFluencyDict, realtimeFull and clauseSign. Copying
    // a member name into the key would make the real key look absent and leave the default in
    // place.
    static constexpr auto fields = std::tuple{
        field("mode", &P::mode),
        field("refText", &P::refText),
        field("enable_fluency_dict", &P::enableFluencyDict),
        field("phonemes", &P::phonemes),
        field("symbol", &P::symbol),
        field("realtime_full", &P::realtimeFull),
        field("clause_sign", &P::clauseSign),
        field("pronunciation", &P::pronunciation),
        field("comparison", &P::comparison),
    };
};

template <>
struct records::RecordFields<KTResultParamsRequest> {
    using Q = KTResultParamsRequest;
    // The silence limits exist in two forms with separate keys, maxPrefixSilence beside
    // maxPrefixSilenceMs and likewise for the suffix. Nothing here converts one into the other, so
    // setting one leaves its partner unchanged.
    static constexpr auto fields = std::tuple{
        field("langType", &Q::langType),
        field("format", &Q::format),
        field("sampleRate", &Q::sampleRate),
        field("looseness", &Q::looseness),
        field("ratio", &Q::ratio),
        field("scale", &Q::scale),
        field("maxSuffixSilence", &Q::maxSuffixSilence),
        field("maxPrefixSilence", &Q::maxPrefixSilence),
        field("connectTimeout", &Q::connectTimeout),
        field("responseTimeout", &Q::responseTimeout),
        field("mini", &Q::mini),
        field("clientData", &Q::clientData),
        field("precision", &Q::precision),
        field("maxPrefixSilenceMs", &Q::maxPrefixSilenceMs),
        field("maxSuffixSilenceMs", &Q::maxSuffixSilenceMs),
        field("pauseInterval", &Q::pauseInterval),
        field("realtime", &Q::realtime),
        field("params", &Q::params),
        field("audioUrl", &Q::audioUrl),
    };
};

template <>
struct records::RecordFields<KTResultParamsConnection> {
    using C = KTResultParamsConnection;
    // The alias is local to this specialization, so the same letter can name a different record in
    // another table.
    static constexpr auto fields = std::tuple{
        field("core", &C::core),         field("sdk", &C::sdk),       field("version", &C::version),
        field("gateway", &C::gateway),   field("appId", &C::appId),   field("userId", &C::userId),
        field("deviceId", &C::deviceId), field("online", &C::online),
    };
};

template <>
struct records::RecordFields<KTResultParams> {
    // Both entries are Required records, so both must be set before the parameters can be written.
    static constexpr auto fields = std::tuple{
        field("connection", &KTResultParams::connection),
        field("request", &KTResultParams::request),
    };
};

template <>
struct records::RecordFields<KTResultComparisonDetail> {
    // "ref" and "sim" are integer arrays of independent length; no entry ties their sizes
    // together.
    static constexpr auto fields = std::tuple{
        field("ref", &KTResultComparisonDetail::ref),
        field("sim", &KTResultComparisonDetail::sim),
        field("score", &KTResultComparisonDetail::score),
    };
};

template <>
struct records::RecordFields<KTResultComparisonDetailWord> {
    static constexpr auto fields = std::tuple{
        field("refText", &KTResultComparisonDetailWord::refText),
        field("startIndex", &KTResultComparisonDetailWord::startIndex),
        field("endIndex", &KTResultComparisonDetailWord::endIndex),
    };
};

template <>
struct records::RecordFields<KTResultComparisonResult> {
    // The first three entries share the type KTResultComparisonDetail and so the same table;
    // "details", despite its name, is an array of KTResultComparisonDetailWord.
    static constexpr auto fields = std::tuple{
        field("speed", &KTResultComparisonResult::speed),
        field("pitch", &KTResultComparisonResult::pitch),
        field("volume", &KTResultComparisonResult::volume),
        field("details", &KTResultComparisonResult::details),
    };
};

template <>
struct records::RecordFields<KTResultModel> {
    using M = KTResultModel;
    // The root table. Several keys recur deeper down with other types: "audioUrl" is a string here
    // but a flag inside the request, and "overall" is a Required double here but a plain integer
    // on a character. Check the owning record before changing a key.
    static constexpr auto fields = std::tuple{
        field("accuracy", &M::accuracy),
        field("audioInfo", &M::audioInfo),
        field("endTime", &M::endTime),
        field("fluency", &M::fluency),
        field("hypothesis", &M::hypothesis),
        field("integrity", &M::integrity),
        field("overall", &M::overall),
        field("phn", &M::phn),
        field("pinyin", &M::pinyin),
        field("refText", &M::refText),
        field("rhythm", &M::rhythm),
        field("sentenceInfo", &M::sentenceInfo),
        field("startTime", &M::startTime),
        field("waveTime", &M::waveTime),
        field("wpm", &M::wpm),
        field("taskId", &M::taskId),
        field("timestamp", &M::timestamp),
        field("params", &M::params),
        field("audioUrl", &M::audioUrl),
        field("rearTone", &M::rearTone),
        field("comparisonResult", &M::comparisonResult),
    };
};

// One line for each type that carries RECORD_JSON_API in the header, so a new record needs both.
// The block stays below the tables because an explicit specialization must be declared before
// anything instantiates it. Since KTResultModel reaches the others through its members, placing
// its line above a nested table would break that rule.
RECORD_JSON_IO(KTResultAudioInfo)
RECORD_JSON_IO(KTResultRhythm)
RECORD_JSON_IO(KTResultSentenceInfoFluency)
RECORD_JSON_IO(KTResultSentenceInfoCharactersPause)
RECORD_JSON_IO(KTResultSentenceInfoCharactersPhonemes)
RECORD_JSON_IO(KTResultSentenceInfoCharacters)
RECORD_JSON_IO(KTResultSentenceInfo)
RECORD_JSON_IO(KTResultParamsRequestParams)
RECORD_JSON_IO(KTResultParamsRequest)
RECORD_JSON_IO(KTResultParamsConnection)
RECORD_JSON_IO(KTResultParams)
RECORD_JSON_IO(KTResultComparisonDetail)
RECORD_JSON_IO(KTResultComparisonDetailWord)
RECORD_JSON_IO(KTResultComparisonResult)
RECORD_JSON_IO(KTResultModel)

/*
 * Models the engine's scoring result as a tree of plain structs: the whole result holds sentences,
 * these hold characters, and these hold phonemes, with the request echo and an optional-looking
 * comparison block alongside. Two kinds of member set the rules. Plain ones start at 0, false or
 * empty, so such a value may simply mean nothing was read. Required ones stay distinguishable as
 * unset, and one unset member deep in the tree is enough to stop the whole result from being
 * written. Nested records are declared before the types that use them.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"
#include "generated/json/base/required_field.h"

// The engine's result key by key. A Required field has no value until read or set; writing a
// record with one unset throws UnsetFieldError naming it.

struct KTResultAudioInfo {
    // Goes with the RECORD_JSON_IO line of the same type in the source file; a record needs both,
    // plus its table of keys.
    RECORD_JSON_API(KTResultAudioInfo)

    records::Required<double, "clip"> clip;
    records::Required<double, "snr"> snr;  // signal-to-noise ratio of the recording
    // The one plain member here, so unlike the three numbers it may be left empty when the record
    // is written.
    QString tipId;
    records::Required<double, "volume"> volume;
};

struct KTResultRhythm {
    RECORD_JSON_API(KTResultRhythm)

    int64_t elongation = 0;
    int64_t er = 0;
    int64_t intonation = 0;
    records::Required<double, "overall"> overall;
    int64_t sense = 0;
    int64_t tone = 0;
};

struct KTResultSentenceInfoFluency {
    RECORD_JSON_API(KTResultSentenceInfoFluency)

    records::Required<double, "overall"> overall;
    // An integer here, whereas pause on a character is a nested record with a duration and a type.
    int64_t pause = 0;
    int64_t speed = 0;
};

struct KTResultSentenceInfoCharactersPause {
    RECORD_JSON_API(KTResultSentenceInfoCharactersPause)

    int64_t duration = 0;
    int64_t type = 0;
};

struct KTResultSentenceInfoCharactersPhonemes {
    RECORD_JSON_API(KTResultSentenceInfoCharactersPhonemes)

    int64_t endTime = 0;
    QString hypothesis;  // the phoneme heard
    int64_t irphone = 0;
    QString phoneme;  // the reference phoneme; "v" stands for ü
    int64_t score = 0;
    int64_t startTime = 0;
    int64_t toneIndex = 0;
};

struct KTResultSentenceInfoCharacters {
    RECORD_JSON_API(KTResultSentenceInfoCharacters)

    int64_t elongationRef = 0;
    int64_t elongationScore = 0;
    int64_t endIndex = 0;
    int64_t endTime = 0;
    int64_t erRef = 0;  // 1: read with a retroflex ending
    int64_t erScore = 0;
    // A single number at this level; the sentence holds a record under the same name.
    int64_t fluency = 0;
    QString hypothesis;
    int64_t intonationRef = 0;
    int64_t intonationScore = 0;
    // Starts at 0, so a character with no score looks the same as one scored 0. The sentence's
    // overall is Required and keeps the two apart.
    int64_t overall = 0;
    records::Required<KTResultSentenceInfoCharactersPause, "pause"> pause;
    int64_t phn = 0;
    // May be empty, so check before taking the first element.
    std::vector<KTResultSentenceInfoCharactersPhonemes> phonemes;
    QString pinyin;  // without tone mark; "v" stands for ü
    QString rawPinyin;
    QString refText;
    int64_t senseRef = 0;
    int64_t senseScore = 0;
    int64_t startIndex = 0;
    int64_t startTime = 0;
    std::vector<int64_t> toneConfidence;
    QString tonePinyin;
    int64_t toneRef = 0;  // 1 to 4; 0 leaves the syllable unmarked
    // The only fractional score of a character; the neighbouring scores are integers, so storing
    // this in one of their types would drop the fraction.
    double toneScore = 0.0;
    int64_t toneSoundLike = 0;
    QString type;  // "normal", or "delete" for a character not read
};

struct KTResultSentenceInfo {
    RECORD_JSON_API(KTResultSentenceInfo)

    std::vector<KTResultSentenceInfoCharacters> characters;
    records::Required<KTResultSentenceInfoFluency, "fluency"> fluency;
    QString hypothesis;
    records::Required<double, "overall"> overall;
    QString refText;
};

// The echo of the evaluation parameters the host sent.
struct KTResultParamsRequestParams {
    RECORD_JSON_API(KTResultParamsRequestParams)

    QString mode;
    QString refText;
    bool enableFluencyDict = false;
    // A flag in the request, not the phoneme list that a character carries under the same name.
    bool phonemes = false;
    int64_t symbol = 0;
    bool realtimeFull = false;
    std::vector<JsonValue> clauseSign;
    std::vector<JsonValue> pronunciation;
    QString comparison;
};

struct KTResultParamsRequest {
    RECORD_JSON_API(KTResultParamsRequest)

    QString langType;
    QString format;
    int64_t sampleRate = 0;
    int64_t looseness = 0;
    int64_t ratio = 0;
    int64_t scale = 0;
    int64_t maxSuffixSilence = 0;
    int64_t maxPrefixSilence = 0;
    int64_t connectTimeout = 0;
    int64_t responseTimeout = 0;
    int64_t mini = 0;
    QString clientData;
    QString precision;
    int64_t maxPrefixSilenceMs = 0;
    int64_t maxSuffixSilenceMs = 0;
    int64_t pauseInterval = 0;
    bool realtime = false;
    // The names nest: from the result, the reference text sent is reached through params, then
    // request, then params again, then refText.
    records::Required<KTResultParamsRequestParams, "params"> params;
    // A flag, unlike the string of the same name in KTResultModel.
    bool audioUrl = false;
};

struct KTResultParamsConnection {
    RECORD_JSON_API(KTResultParamsConnection)

    QString core;
    QString sdk;
    QString version;
    QString gateway;
    QString appId;
    QString userId;
    QString deviceId;
    bool online = false;
};

struct KTResultParams {
    RECORD_JSON_API(KTResultParams)

    records::Required<KTResultParamsConnection, "connection"> connection;
    records::Required<KTResultParamsRequest, "request"> request;
};

struct KTResultComparisonDetail {
    RECORD_JSON_API(KTResultComparisonDetail)

    std::vector<int64_t> ref;
    std::vector<int64_t> sim;
    double score = 0.0;
};

struct KTResultComparisonDetailWord {
    RECORD_JSON_API(KTResultComparisonDetailWord)

    QString refText;
    int64_t startIndex = 0;
    int64_t endIndex = 0;
};

struct KTResultComparisonResult {
    RECORD_JSON_API(KTResultComparisonResult)

    records::Required<KTResultComparisonDetail, "speed"> speed;
    records::Required<KTResultComparisonDetail, "pitch"> pitch;
    records::Required<KTResultComparisonDetail, "volume"> volume;
    // Separate from the three measurements above: each entry is a piece of text with a start and
    // an end index.
    std::vector<KTResultComparisonDetailWord> details;
};

struct KTResultModel {
    RECORD_JSON_API(KTResultModel)

    records::Required<double, "accuracy"> accuracy;
    records::Required<KTResultAudioInfo, "audioInfo"> audioInfo;
    int64_t endTime = 0;
    // A number here; the engine sends an object, which leaves it unset.
    records::Required<double, "fluency"> fluency;
    QString hypothesis;
    int64_t integrity = 0;
    records::Required<double, "overall"> overall;
    records::Required<double, "phn"> phn;
    QString pinyin;
    QString refText;
    records::Required<KTResultRhythm, "rhythm"> rhythm;
    // Empty until sentences are read, and a result with no sentences can still be written, since a
    // vector needs no value set.
    std::vector<KTResultSentenceInfo> sentenceInfo;
    int64_t startTime = 0;
    int64_t waveTime = 0;  // milliseconds of evaluated audio
    int64_t wpm = 0;
    QString taskId;
    int64_t timestamp = 0;
    records::Required<KTResultParams, "params"> params;
    QString audioUrl;
    QString rearTone;
    // Required like the other nested records, so it must be set before writing even when no
    // comparison was made.
    records::Required<KTResultComparisonResult, "comparisonResult"> comparisonResult;
};

/*
 * Defines how the engine's result types map to JSON, with one field table per type and one macro
 * line per type that generates its conversions. The tables hold only keys and member pointers, so
 * their order among themselves is free. They must all precede the macro lines, however, because
 * converting a KTChapterEntity also needs the tables of SentenceInfo, Word and PhonemeEntity. In
 * these tables each key is spelled exactly like its member, so renaming a member does not by
 * itself call for a new key.
 */
#include "entity/kt_chapter_entity.h"

#include "generated/json/base/record_io.h"

using records::field;

// The leaf of both result trees: Word and Character each hold a list of these under "phonemes".
template <>
struct records::RecordFields<PhonemeEntity> {
    static constexpr auto fields = std::tuple{
        field("endTime", &PhonemeEntity::endTime),
        field("hypothesis", &PhonemeEntity::hypothesis),
        field("phoneme", &PhonemeEntity::phoneme),
        field("score", &PhonemeEntity::score),
        field("startTime", &PhonemeEntity::startTime),
    };
};

// Used for the "fluency" object of a sentence and of the whole utterance. The "fluency" of a
// single Word is a plain number and does not come through this table.
template <>
struct records::RecordFields<Fluency> {
    static constexpr auto fields = std::tuple{
        field("overall", &Fluency::overall),
        field("pause", &Fluency::pause),
        field("speed", &Fluency::speed),
    };
};

template <>
struct records::RecordFields<Rhythm> {
    static constexpr auto fields = std::tuple{
        field("elongation", &Rhythm::elongation), field("er", &Rhythm::er),
        field("intonation", &Rhythm::intonation), field("overall", &Rhythm::overall),
        field("sense", &Rhythm::sense),           field("tone", &Rhythm::tone),
    };
};

// Has all the keys of Character plus eight more: the reference and score pairs for elongation,
// intonation and sense, then "fluency" and "toneSoundLike". A key common to both has to be kept in
// both tables, as neither type builds on the other.
template <>
struct records::RecordFields<Word> {
    static constexpr auto fields = std::tuple{
        field("elongationRef", &Word::elongationRef),
        field("elongationScore", &Word::elongationScore),
        field("endTime", &Word::endTime),
        field("erRef", &Word::erRef),
        field("erScore", &Word::erScore),
        field("fluency", &Word::fluency),
        field("hypothesis", &Word::hypothesis),
        field("intonationRef", &Word::intonationRef),
        field("intonationScore", &Word::intonationScore),
        field("overall", &Word::overall),
        field("phn", &Word::phn),
        field("phonemes", &Word::phonemes),
        field("pinyin", &Word::pinyin),
        field("refText", &Word::refText),
        field("senseRef", &Word::senseRef),
        field("senseScore", &Word::senseScore),
        field("startTime", &Word::startTime),
        field("toneConfidence", &Word::toneConfidence),
        field("toneRef", &Word::toneRef),
        field("toneScore", &Word::toneScore),
        field("toneSoundLike", &Word::toneSoundLike),
        field("type", &Word::type),
    };
};

// The key "characters" holds Word elements here, but Character elements in KTWordEntity. The
// member's type decides which table applies, not the key.
template <>
struct records::RecordFields<SentenceInfo> {
    static constexpr auto fields = std::tuple{
        field("characters", &SentenceInfo::characters), field("fluency", &SentenceInfo::fluency),
        field("hypothesis", &SentenceInfo::hypothesis), field("overall", &SentenceInfo::overall),
        field("refText", &SentenceInfo::refText),       field("pinyin", &SentenceInfo::pinyin),
    };
};

// "sentenceInfo" is a list despite its singular name, while "fluency" and "rhythm" are single
// objects.
template <>
struct records::RecordFields<KTChapterEntity> {
    static constexpr auto fields = std::tuple{
        field("accuracy", &KTChapterEntity::accuracy),
        field("endTime", &KTChapterEntity::endTime),
        field("fluency", &KTChapterEntity::fluency),
        field("integrity", &KTChapterEntity::integrity),
        field("overall", &KTChapterEntity::overall),
        field("phn", &KTChapterEntity::phn),
        field("pinyin", &KTChapterEntity::pinyin),
        field("refText", &KTChapterEntity::refText),
        field("rhythm", &KTChapterEntity::rhythm),
        field("sentenceInfo", &KTChapterEntity::sentenceInfo),
        field("startTime", &KTChapterEntity::startTime),
        field("taskId", &KTChapterEntity::taskId),
        field("timestamp", &KTChapterEntity::timestamp),
        field("waveTime", &KTChapterEntity::waveTime),
    };
};

// "phonemes" is a flag here, not the list that it is in Word and Character.
template <>
struct records::RecordFields<ParamsX> {
    static constexpr auto fields = std::tuple{
        field("mode", &ParamsX::mode),
        field("phonemes", &ParamsX::phonemes),
        field("refText", &ParamsX::refText),
    };
};

template <>
struct records::RecordFields<Character> {
    static constexpr auto fields = std::tuple{
        field("endTime", &Character::endTime),
        field("erRef", &Character::erRef),
        field("erScore", &Character::erScore),
        field("hypothesis", &Character::hypothesis),
        field("overall", &Character::overall),
        field("phn", &Character::phn),
        field("phonemes", &Character::phonemes),
        field("pinyin", &Character::pinyin),
        field("refText", &Character::refText),
        field("startTime", &Character::startTime),
        field("toneConfidence", &Character::toneConfidence),
        field("toneRef", &Character::toneRef),
        field("toneScore", &Character::toneScore),
        field("type", &Character::type),
    };
};

// Goes straight from the result to its characters, with no sentence level between them. The pitch
// result is a single "toneScore" here, where the utterance form has a "rhythm" object.
template <>
struct records::RecordFields<KTWordEntity> {
    static constexpr auto fields = std::tuple{
        field("audioUrl", &KTWordEntity::audioUrl),
        field("characters", &KTWordEntity::characters),
        field("endTime", &KTWordEntity::endTime),
        field("hypothesis", &KTWordEntity::hypothesis),
        field("overall", &KTWordEntity::overall),
        field("phn", &KTWordEntity::phn),
        field("pinyin", &KTWordEntity::pinyin),
        field("refText", &KTWordEntity::refText),
        field("startTime", &KTWordEntity::startTime),
        field("taskId", &KTWordEntity::taskId),
        field("timestamp", &KTWordEntity::timestamp),
        field("toneScore", &KTWordEntity::toneScore),
        field("waveTime", &KTWordEntity::waveTime),
    };
};

// Each line defines the fromJson, toJson and toString that the header declares for that type. A
// type declared there without its line here would compile, then fail to link at the first call.
RECORD_JSON_IO(PhonemeEntity)
RECORD_JSON_IO(Fluency)
RECORD_JSON_IO(Rhythm)
RECORD_JSON_IO(Word)
RECORD_JSON_IO(SentenceInfo)
RECORD_JSON_IO(KTChapterEntity)
RECORD_JSON_IO(ParamsX)
RECORD_JSON_IO(Character)
RECORD_JSON_IO(KTWordEntity)

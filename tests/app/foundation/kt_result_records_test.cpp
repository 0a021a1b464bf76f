/*
 * Reads speech results into two families of records and checks what each does with missing or
 * malformed data. The chapter and word records hold optional fields and write null for what is
 * absent; the result model holds defaults and unset fields, and throws when an unset one is
 * written. One sample passage feeds both families, so the same JSON shows their differences. In
 * both, a broken list throws out of the read, unless a nested record in between absorbs it. The
 * last test reaches the records through their registered names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "entity/kt_chapter_entity.h"
#include "entity/kt_result_model.h"
#include "entity/oss_result_model.h"
#include "generated/json/base/json_convert.h"

using Json = nlohmann::ordered_json;

namespace {

// A passage of two characters as the engine answers it: fluency as an object, audio
// information, one character read with a retroflex ending and one left out.
Json ktPassageResult() {
    // Parsed anew on each call, so a test can damage its own copy without touching the others. The
    // value kinds are mixed on purpose-relevant spots: "16000" and "1" are text, 5230.6 is a real
    // that is read into an integer, and clause_sign mixes text, a number and null. The second
    // character has no toneScore, erRef or times, which exercises the fallback for absent keys.
    return Json::parse(R"({
      "accuracy": 88, "audioInfo": {"clip": 0, "snr": 21.5, "tipId": "", "volume": 62.0},
      "endTime": 2100, "fluency": {"overall": 90.0, "pause": 2, "speed": 180},
      "hypothesis": "花", "integrity": 50, "overall": 77.5, "phn": 80.0,
      "pinyin": "huar,men", "refText": "花儿们",
      "rhythm": {"elongation": 0, "er": 1, "intonation": 0, "overall": 70, "sense": 0, "tone": 0},
      "sentenceInfo": [{
        "fluency": {"overall": 90, "pause": 2, "speed": 180}, "hypothesis": "花",
        "overall": 77.5, "refText": "花儿们", "pinyin": "huar men",
        "characters": [
          {"refText": "花", "pinyin": "huar", "toneRef": 1, "toneScore": 95, "overall": 91,
           "erRef": 1, "type": "normal", "startTime": 100, "endTime": 600,
           "toneConfidence": [1, "2"], "pause": {"duration": 0, "type": 0},
           "phonemes": [{"phoneme": "h", "score": 90, "hypothesis": "h"},
                        {"phoneme": "uar", "score": 86.5, "hypothesis": "ua"}]},
          {"refText": "们", "pinyin": "men", "toneRef": 0, "overall": 0, "type": "delete",
           "pause": {"duration": 0, "type": 0}, "phonemes": []}
        ]}],
      "startTime": 0, "waveTime": 5230.6, "wpm": 0, "taskId": "t1", "timestamp": 17,
      "params": {"connection": {"online": "1"},
                 "request": {"sampleRate": "16000", "ratio": 0.5,
                             "params": {"mode": "chapter", "refText": "花儿们",
                                        "enable_fluency_dict": true, "phonemes": true,
                                        "clause_sign": ["。", 3, null]}}},
      "comparisonResult": {"speed": {"ref": [1], "sim": [2], "score": 3},
                           "pitch": {}, "volume": {}, "details": []}
    })");
}

TEST(KtChapterEntityTest, ReadsPassageCharactersInOrderWithDeletedAndErhua) {
    const auto chapter = KTChapterEntity::fromJson(ktPassageResult());
    // This record reads fluency as an object. The result model further down expects a number under
    // the same key and is left without one.
    ASSERT_TRUE(chapter.fluency);
    EXPECT_EQ(chapter.fluency->pause, 2);
    EXPECT_EQ(chapter.fluency->overall, 90.0);
    ASSERT_EQ(chapter.sentenceInfo->size(), 1u);
    const auto& sentence = chapter.sentenceInfo->front();
    EXPECT_EQ(sentence.pinyin, QStringLiteral("huar men"));
    const auto& chars = *sentence.characters;
    // A fatal check, since the indexing below would be undefined on a shorter list.
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].erRef, 1);
    // Elements are converted one by one, so the text "2" becomes the number 2.
    EXPECT_EQ(chars[0].toneConfidence, (std::vector<int64_t>{1, 2}));
    ASSERT_EQ(chars[0].phonemes->size(), 2u);
    EXPECT_EQ((*chars[0].phonemes)[1].score, 86.5);
    EXPECT_EQ(chars[1].type, QStringLiteral("delete"));
    // The input holds an empty list, which is kept as a present but empty list. An absent key
    // gives no list at all, as the punctuation mark in the next test shows.
    EXPECT_TRUE(chars[1].phonemes->empty());
    // 5230.6 is cut, not rounded, which would give 5231.
    EXPECT_EQ(chapter.waveTime, 5230);
}

TEST(KtChapterEntityTest, ReadsANormalPassageSentenceBySentence) {
    const auto chapter = KTChapterEntity::fromJson(Json::parse(R"({
      "overall": 92, "fluency": {"overall": 95, "pause": 0, "speed": 210}, "waveTime": 1800,
      "sentenceInfo": [
        {"refText": "天晴。", "pinyin": "tian qing", "overall": 93, "characters": [
          {"refText": "天", "pinyin": "tian", "toneRef": 1, "overall": 96, "type": "normal",
           "startTime": 0, "endTime": 300,
           "phonemes": [{"phoneme": "t", "score": 97}, {"phoneme": "ian", "score": 95}]},
          {"refText": "晴", "pinyin": "qing", "toneRef": 2, "overall": 90, "type": "normal",
           "startTime": 300, "endTime": 700,
           "phonemes": [{"phoneme": "q", "score": 88}, {"phoneme": "ing", "score": 92}]},
          {"refText": "。", "type": "normal"}]},
        {"refText": "鱼", "pinyin": "yu", "overall": 91, "characters": [
          {"refText": "鱼", "pinyin": "yv", "toneRef": 2, "overall": 91, "type": "normal",
           "startTime": 900, "endTime": 1300, "phonemes": [{"phoneme": "v", "score": 91}]}]}]
    })"));
    ASSERT_EQ(chapter.sentenceInfo->size(), 2u);
    const auto& first = chapter.sentenceInfo->at(0);
    EXPECT_EQ(first.pinyin, QStringLiteral("tian qing"));
    ASSERT_EQ(first.characters->size(), 3u);
    EXPECT_EQ(first.characters->at(1).endTime, 700);
    EXPECT_EQ(first.characters->at(1).phonemes->at(0).phoneme, QStringLiteral("q"));
    EXPECT_FALSE(first.characters->at(2).phonemes);  // punctuation carries no syllable
    const auto& fish = chapter.sentenceInfo->at(1).characters->at(0);
    ASSERT_EQ(fish.phonemes->size(), 1u);  // a syllable without an initial
    // The sentence spells this syllable "yu" and the character "yv". Each is kept as it came,
    // without being brought into line.
    EXPECT_EQ(fish.pinyin, QStringLiteral("yv"));
    EXPECT_EQ(chapter.fluency->speed, 210);
    EXPECT_EQ(chapter.overall, 92.0);
}

TEST(KtWordEntityTest, ReadsAWordModeResult) {
    const auto word = KTWordEntity::fromJson(Json::parse(R"({
      "refText": "花儿", "overall": 84.5, "waveTime": "900", "characters": [
        {"refText": "花", "pinyin": "huar", "erRef": 1, "toneRef": 1, "toneScore": 88,
         "phonemes": [{"phoneme": "h", "score": 80}, {"phoneme": "uar", "score": 86}]}]})"));
    // The time comes as the text "900" and is read as a number.
    EXPECT_EQ(word.waveTime, 900);
    ASSERT_EQ(word.characters->size(), 1u);
    EXPECT_EQ(word.characters->at(0).erRef, 1);
    EXPECT_EQ(word.characters->at(0).toneScore, 88.0);
    // A list element that is not an object cannot become a character, and the error leaves the
    // whole read.
    EXPECT_THROW(KTWordEntity::fromJson(Json::parse(R"({"characters": [1]})")), JsonConvertError);
}

TEST(KtChapterEntityTest, EmptyResultHasEveryFieldNullAndWritesFourteenNulls) {
    const auto chapter = KTChapterEntity::fromJson(Json::object());
    EXPECT_FALSE(chapter.sentenceInfo);
    const Json written = chapter.toJson();
    // The count comes first because the loop below would pass without checking anything if no keys
    // were written.
    EXPECT_EQ(written.size(), 14u);
    for (const auto& [key, value] : written.items()) {
        EXPECT_TRUE(value.is_null()) << key;
    }
}

TEST(KtChapterEntityTest, BadListsFailTheReadOtherBadValuesStayNull) {
    struct Case {
        const char* json;
        bool fails;
    };
    // The failing rows break a list at different depths: the list itself is text, a null sits in
    // the innermost number list, or a null stands in place of a sentence. The second row shows the
    // error passing up through the character and the sentence. In the last row the list is null
    // rather than malformed, and a bad scalar just stays empty.
    const Case cases[] = {
        {R"({"sentenceInfo": "x"})", true},
        {R"({"sentenceInfo": [{"characters": [{"toneConfidence": [1, null]}]}]})", true},
        {R"({"sentenceInfo": [null]})", true},
        {R"({"sentenceInfo": null, "overall": "abc"})", false},
    };
    for (const auto& c : cases) {
        const Json json = Json::parse(c.json);
        if (c.fails) {
            EXPECT_THROW(KTChapterEntity::fromJson(json), JsonConvertError) << c.json;
            // The same input through the converter gives an empty optional instead of an
            // exception, so a caller can pick either way of seeing the failure.
            EXPECT_FALSE(jsonConvert.convert<KTChapterEntity>(json)) << c.json;
        } else {
            const auto chapter = KTChapterEntity::fromJson(json);
            EXPECT_FALSE(chapter.sentenceInfo);
            EXPECT_FALSE(chapter.overall);
        }
    }
    // Text is accepted for a real as long as it is numeric: "85.5" is read, while "abc" above is
    // not.
    EXPECT_EQ(KTChapterEntity::fromJson(Json::parse(R"({"overall": "85.5"})")).overall, 85.5);
}

TEST(KtChapterEntityTest, WordWithoutPhonemesWritesNullNotEmptyList) {
    // Null marks a list that was not supplied. Writing [] here would make it look like the deleted
    // character of the passage, whose list is present and empty.
    EXPECT_TRUE(Word{}.toJson().at("phonemes").is_null());
}

TEST(KtResultModelTest, ReadsTheWholePassageAndWritesItBackExceptObjectFluency) {
    const auto result = KTResultModel::fromJson(ktPassageResult());
    // The integer 88 and the real 77.5 are both read into real fields, so either spelling of a
    // score works.
    EXPECT_EQ(*result.overall, 77.5);
    EXPECT_EQ(*result.accuracy, 88.0);
    EXPECT_EQ(result.audioInfo->snr.value(), 21.5);
    EXPECT_EQ(result.waveTime, 5230);
    EXPECT_FALSE(result.fluency.isSet());  // an object gives no number
    const auto& request = result.params->request.value();
    EXPECT_EQ(request.sampleRate, 16000);
    // This field is an integer, so the 0.5 of the sample is cut to 0.
    EXPECT_EQ(request.ratio, 0);
    EXPECT_TRUE(result.params->connection->online);
    EXPECT_EQ(request.params->clauseSign.size(), 3u);
    // The mixed list is kept element by element as JSON, null included, where a typed list such as
    // toneConfidence would fail on the null.
    EXPECT_TRUE(request.params->clauseSign[2].isNull());
    // The sample gives "pitch" as an empty object. The record is still created, and its missing
    // list reads as empty.
    EXPECT_FALSE(result.comparisonResult->pitch->sim.size());
    const auto& chars = result.sentenceInfo.at(0).characters;
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].erRef, 1);
    EXPECT_EQ(chars[1].type, QStringLiteral("delete"));
    // The deleted character carries no toneScore, and this family fills in 0.0 where the chapter
    // records would leave the field empty.
    EXPECT_EQ(chars[1].toneScore, 0.0);

    // The exception has to be caught by hand because its text is checked too: it must name the
    // unset field, so that the failing key can be found from the message.
    try {
        (void)result.toJson();
        FAIL() << "an unset fluency must not be written";
    } catch (const UnsetFieldError& error) {
        EXPECT_NE(std::string(error.what()).find("fluency"), std::string::npos);
    }
    // Filling in fluency on a copy is enough for writing to succeed, which shows that it was the
    // only unset field in the way.
    KTResultModel complete = result;
    complete.fluency = 90.0;
    const Json written = complete.toJson();
    EXPECT_EQ(written.at("fluency"), 90.0);
    EXPECT_EQ(written.at("params").at("request").at("params").at("clause_sign"),
              Json::parse(R"(["。", 3, null])"));
    // The input sentence does have a "pinyin" key, but this model does not write it back, so
    // reading and writing a result is not lossless.
    EXPECT_FALSE(written.at("sentenceInfo").at(0).contains("pinyin"));
    // The empty list is written as [], in contrast to the null that Word writes when it has no
    // list.
    EXPECT_EQ(written.at("sentenceInfo").at(0).at("characters").at(1).at("phonemes"),
              Json::array());
}

TEST(KtResultModelTest, EmptyResultReadsWithDefaultsButCannotBeWritten) {
    const auto result = KTResultModel::fromJson(Json::object());
    EXPECT_TRUE(result.sentenceInfo.empty());
    // Some missing values get a default and others stay unset: integrity reads as 0, while asking
    // for overall throws. Turning the record into text throws as well.
    EXPECT_EQ(result.integrity, 0);
    EXPECT_THROW((void)result.overall.value(), UnsetFieldError);
    EXPECT_THROW((void)result.toString(), UnsetFieldError);
}

TEST(KtResultModelTest, FailuresStopAtTheNestedRecordOrReachTheListHolder) {
    Json badDetails = ktPassageResult();
    // The null element breaks the details list. The error ends at the comparison record, which is
    // left unset, and the rest of the passage is still read.
    badDetails["comparisonResult"]["details"] = Json::parse("[null]");
    const auto result = KTResultModel::fromJson(badDetails);
    EXPECT_FALSE(result.comparisonResult.isSet());
    EXPECT_EQ(result.sentenceInfo.size(), 1u);

    Json badPhonemes = ktPassageResult();
    // The same kind of damage inside the sentence list is not absorbed. The error passes the
    // character and the sentence and makes the whole result unreadable, so the converter gives
    // nothing.
    badPhonemes["sentenceInfo"][0]["characters"][0]["phonemes"] = "h";
    EXPECT_THROW(KTResultModel::fromJson(badPhonemes), JsonConvertError);
    EXPECT_FALSE(jsonConvert.convert<KTResultModel>(badPhonemes));

    Json noPause = ktPassageResult();
    // A missing pause is no error while reading. It shows up only when that character is written,
    // so a successful read does not mean that the record can be written.
    noPause["sentenceInfo"][0]["characters"][0].erase("pause");
    const auto read = KTResultModel::fromJson(noPause);
    EXPECT_THROW((void)read.sentenceInfo[0].characters[0].toJson(), UnsetFieldError);
}

TEST(KtResultModelTest, RequestFlagsFollowTheConverterRule) {
    // Text follows the converter's boolean rule: "1" and "true" are on, and "yes" is off rather
    // than an error.
    for (const auto& [text, expected] :
         std::vector<std::pair<const char*, bool>>{{"1", true}, {"yes", false}, {"true", true}}) {
        const auto connection = KTResultParamsConnection::fromJson(Json{{"online", text}});
        EXPECT_EQ(connection.online, expected) << text;
    }
}

TEST(OssResultModelTest, ReadsTheRecognitionAnswerAndKeepsTheWordListUnconverted) {
    const auto answer = OssResultModel::fromJson(Json::parse(
        R"({"Response": {"RequestId": "r", "Result": "你好", "AudioDuration": "3200",
                         "WordSize": 0, "WordList": [{"Word": "你"}]}})"));
    EXPECT_EQ(answer.response->result, QStringLiteral("你好"));
    EXPECT_EQ(answer.response->audioDuration, 3200);
    // The word list goes out exactly as it came in, since its elements are not turned into
    // records.
    EXPECT_EQ(answer.toJson().at("Response").at("WordList"), Json::parse(R"([{"Word": "你"}])"));

    // An error answer still has its "Response" object, so the record exists, with an empty text
    // and a null word list. Code that uses it cannot take the presence of the response as success.
    const auto error =
        OssResultModel::fromJson(Json::parse(R"({"Response": {"Error": {"Message": "bad"}}})"));
    EXPECT_TRUE(error.response->result.isEmpty());
    EXPECT_TRUE(error.response->wordList.isNull());
    // Without the "Response" key the read itself succeeds, and only the writing throws.
    EXPECT_THROW((void)OssResultModel::fromJson(Json::object()).toJson(), UnsetFieldError);
}

}  // namespace

namespace {

TEST(KtResultRegistryTest, EngineRecordsAreReachableByName) {
    const Json passage = ktPassageResult();
    for (const char* name : {"KTResultModel", "KTChapterEntity", "OssResultModel",
                             "CoreAlgorithmModel", "KtOnlineParamModel", "OnlineParams"}) {
        // Lookup by name depends on registration, so a record can compile and read directly yet be
        // unreachable here. The name is streamed to tell which one is missing.
        EXPECT_TRUE(jsonConvert.classCollection().containsKey(QString::fromLatin1(name))) << name;
    }
    // The value form of any_cast throws when the result is empty or of another type, so a failed
    // conversion ends the test here instead of reaching the size check.
    const auto read = std::any_cast<KTChapterEntity>(
        jsonConvert.convert(QStringLiteral("KTChapterEntity"), passage));
    EXPECT_EQ(read.sentenceInfo->size(), 1u);
}

}  // namespace

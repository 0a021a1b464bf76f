#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

// The records of the common-sentence practice: what its service answers, what a finished round
// sends back, and the feature's settings. Readers are lenient about numbers sent as text and
// absent keys; a value of the wrong kind in a strict field fails the whole read with a
// JsonConvertError (generated/json/base/json_value.h).
namespace sentence800 {

using Json = nlohmann::ordered_json;

// An integer stays; a real rounds half away from zero; a text is parsed as a whole number
// (sign and surrounding blanks allowed); anything else, or text that does not parse, gives
// `fallback`.
int64_t _asInt(const Json& value, int64_t fallback = 0);
// Any number as a real; a text parsed as a real; 0 otherwise.
double _asDouble(const Json& value);
// Null or absent gives `fallback`; a text stays; anything else its JSON text ("12").
QString _asString(const Json& value, const QString& fallback = QString());

// A Chinese character of the feature: a UTF-16 unit in U+4E00..U+9FA5.
inline bool isSentenceChineseUnit(QChar unit) {
    return unit.unicode() >= 0x4E00 && unit.unicode() <= 0x9FA5;
}

// Where a practice round's sentences come from.
enum class SentencePracticeType { daily, all, favorite };

// "daily", "all", "favorite".
QString sentencePracticeTypeName(SentencePracticeType type);
// The type of one of those texts; none for any other.
std::optional<SentencePracticeType> sentencePracticeTypeFromName(const QString& name);

// One sentence of the set. A Chinese character is a UTF-16 unit in U+4E00..U+9FA5.
struct SentenceItem {
    QString sentenceNumber;
    QString sentence;            // the text with its punctuation
    QString sentenceWithPinyin;  // the text with each word's syllables in "(...)"
    QString catName;
    QString subCatName;
    std::optional<int64_t> avgScore;
    std::optional<int64_t> score;
    std::optional<int64_t> totalChars;
    bool favorited = false;
    bool mastered = false;
    bool practicedLastRound = false;

    static SentenceItem fromJson(const Json& json);

    // The texts inside the "(...)" groups, trimmed, blank ones dropped, joined by blanks.
    QString rawPinyin() const;
    QStringList rawPinyinTokens() const;
    // The syllables with the spoken changes of 一 and 不; the raw ones when nothing lines up.
    QStringList displayPinyinTokens() const;
    // The same with third-tone sandhi applied as well.
    QStringList evaluationPinyinTokens() const;
    // The display line: syllables and punctuation in text order, one blank between pieces.
    QString pinyin() const;
    // The engine's reference text: the characters, each changed syllable annotated in numbered
    // form ("你(ni2)好"); the plain sentence when the syllables do not line up.
    QString evaluationText() const;

    // The tone changes over `tokens`, one syllable per Chinese character of `text`; the tokens
    // unchanged when the counts differ. The word lists are read at every call.
    static QStringList _toneChangedPinyinTokens(const QString& text, const QStringList& tokens,
                                                bool applyThirdTone);
    // `syllable` with tone `tone` (0: no mark); unchanged when it has no numbered form.
    static QString _setToneMarkForSentence(const QString& syllable, int tone);
};

// Today's round: at most 20 sentences.
struct DailyListData {
    QString roundId;
    QString level;  // the learner's test level; blank when none is known
    bool allManuallyMastered = false;
    std::vector<SentenceItem> sentences;

    static DailyListData fromJson(const Json& json);
};

// A list of sentences under "list", else "sentences", else "rows".
struct PagedSentenceData {
    std::vector<SentenceItem> list;

    static PagedSentenceData fromJson(const Json& json);
    // The first of "list", "sentences", "rows" that holds a value (which must be a list).
    static std::vector<SentenceItem> _parseSentenceItemList(const Json& json);
};

struct UserStat {
    QString currentLevel;
    int64_t practicedCount = 0;
    int64_t avgScore = 0;
    int64_t masteredCount = 0;
    int64_t practiceDays = 0;
    int64_t weightedScore = 0;
    double lastScore = 0;

    static UserStat fromJson(const Json& json);
};

// One finished round.
struct PracticeRecord {
    QString roundId;
    double score = 0;
    int64_t totalIncorrect = 0;
    double masteryRate = 0;
    QString startTime;  // milliseconds since the epoch, as text
    QString finishTime;
    QString jsonUrl;  // the round's result file
    QString audioUrl;
    int64_t masteredCount = 0;
    QString practiceId;
    QString practiceType;  // "daily", "all" or "favorite"
    std::optional<double> lastScore;

    static PracticeRecord fromJson(const Json& json);

    // The start time as local "yyyy-MM-dd HH:mm:ss", the year unpadded; empty when the start
    // time is empty, 0, not a whole number or beyond the calendar.
    QString formattedTime() const;
};

struct PagedPracticeRecordData {
    double avgScore = 0;
    int64_t masteredCount = 0;
    int64_t practiceDays = 0;
    std::vector<PracticeRecord> list;

    static PagedPracticeRecordData fromJson(const Json& json);
};

struct ToggleFavoriteResult {
    bool favorited = false;

    static ToggleFavoriteResult fromJson(const Json& json);
};

struct ToggleMasteredResult {
    bool mastered = false;

    static ToggleMasteredResult fromJson(const Json& json);
};

// The colour digit of a character score: "2" under 60, "1" under 80, else (a score that is not
// a number too) "0".
QString sentenceScoreDye(double score);

// One Chinese character of an evaluated reading. Times are within the sentence's own recording.
struct SentencePracticeCharResult {
    QString pinyin;
    double score = 0;
    int64_t startMs = 0;
    QString type;    // phoneme type code
    QString dye;     // "0" (80 or more), "1" (60 to under 80), "2" (under 60)
    QString pinDye;  // three such digits: initial, final, tone
    int64_t endMs = 0;
    double rhymeScore = 0;
    QString word;
    double toneScore = 0;
    double consonantScore = 0;

    // Short keys in a fixed order; the times shifted by `offsetMs`, the three sub-scores as
    // texts with two decimals.
    Json toJson(int64_t offsetMs = 0) const;
    // What toJson wrote, read back. Throws JsonConvertError for another shape.
    static SentencePracticeCharResult fromJson(const Json& json);
};

// One sentence of a round.
struct SentencePracticeSentenceResult {
    QString sentenceNumber;
    QString sentence;
    QString pinyin;  // the display line
    double score = 0;
    double averageScore = 0;
    int64_t totalChars = 0;
    int64_t totalIncorrect = 0;
    bool favorited = false;
    bool mastered = false;
    QString audioPath;
    std::optional<QString> rawResult;
    QString finishTime;  // milliseconds since the epoch, as text
    int64_t readTimes = 0;
    std::vector<SentencePracticeCharResult> chars;
    int64_t audioStartMs = 0;  // within the round's merged recording
    int64_t audioEndMs = 0;
    std::optional<QString> mergedAudioUrl;

    struct Changes {
        std::optional<bool> favorited{};
        std::optional<bool> mastered{};
        std::optional<int64_t> audioStartMs{};
        std::optional<int64_t> audioEndMs{};
        std::optional<QString> mergedAudioUrl{};
    };

    Json toJson() const;
    // What toJson wrote, read back. Throws JsonConvertError for another shape.
    static SentencePracticeSentenceResult fromJson(const Json& json);
    // The round file's short form; character times become positions in the merged recording.
    Json toUploadJson() const;
    SentencePracticeSentenceResult copyWith(const Changes& changes) const;
};

struct SentencePracticeFinishRequest {
    QString userId;
    std::optional<QString> roundId;  // the daily round's; none for the other sources
    QString practiceId;
    SentencePracticeType practiceType = SentencePracticeType::daily;
    double score = 0;
    double masteryRate = 0;
    int64_t masteredCount = 0;
    int64_t totalChars = 0;
    int64_t totalIncorrect = 0;
    QString jsonUrl;
    QString audioUrl;
    QString startTime;
    QString finishTime;
    std::vector<SentencePracticeSentenceResult> sentences;

    Json toJson() const;
    // What toJson wrote, read back: each sentence keeps its number and score only, which is all
    // toJson sends of it. Throws JsonConvertError for another shape.
    static SentencePracticeFinishRequest fromJson(const Json& json);
};

struct SentencePracticeFinishResponse {
    double score = 0;
    double lastScore = 0;  // the learner's previous round

    static SentencePracticeFinishResponse fromJson(const Json& json);
};

// The feature's settings, from the profile's "sentence_setting".
struct SentenceSettingConfig {
    int64_t masteryScoreThreshold = 90;
    int64_t stubbornPracticeCount = 2;
    int64_t stubbornAvgThreshold = 75;
    int64_t reviewScoreThreshold = 70;
    bool moduleEnabled = true;
    QString title;
    QString description;

    static SentenceSettingConfig fromJson(const Json& json);
    Json toJson() const;
    // The settings in force, read from the logged-in learner's profile at every call.
    static SentenceSettingConfig current();
};

}  // namespace sentence800

#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"
#include "generated/json/base/record_api.h"

struct CoreAlgorithmModel;
struct KtOnlineParamModel;
struct TestChar;
struct UserInfo;

// A training record belongs to the logged-in user; making one while nobody is logged in fails.
class NoLoggedInUserError : public std::runtime_error {
public:
    NoLoggedInUserError() : std::runtime_error("no user is logged in") {}
};

// One training run (basic or intensive): its counts, running averages, end-of-run deductions
// and the names of its recordings and result files.
struct TrainAiPaper {
    RECORD_JSON_API(TrainAiPaper)

    struct Args {
        QString id;
        int64_t trainType = 0;
        int64_t wordType = 1;
        int64_t version = 0;
        std::optional<int64_t> timeStamp;
        int64_t subCount = 0;
        QString auFormat = QStringLiteral("mp3");
    };

    // Throws NoLoggedInUserError when nobody is logged in.
    TrainAiPaper();
    explicit TrainAiPaper(const Args& args);

    int64_t duxueStudentTaskDetailId = 0;
    QString id;
    int64_t trainType = 0;  // 1 basic, 2 intensive
    int64_t wordType = 1;
    int64_t version = 0;
    QString userId;
    std::optional<int64_t> timeStamp;
    int64_t subCount = 0;
    QString auFormat;
    QString scoreType;
    int64_t wordCount = 0;
    int64_t duration = 0;  // seconds
    double score = 0.0;
    // In memory only: the JSON read had no score; `score` and the table keep 0.
    bool scoreAbsent = false;
    double zcsScore = 0.0;
    double nasalScore = 0.0;
    double toneScore = 0.0;
    double nlhfScore = 0.0;
    double jqxScore = 0.0;
    double otherScore = 0.0;
    int64_t zcsCount = 0;
    int64_t nasalCount = 0;
    int64_t toneCount = 0;
    int64_t nlhfCount = 0;
    int64_t jqxCount = 0;
    int64_t otherCount = 0;
    std::optional<QString> wordsUrl;
    QString urlPath;
    int64_t wrongCount = 0;
    int64_t correctCount = 0;
    int64_t overCount = 0;
    int64_t speed = 0;  // characters per minute
    int64_t realReadCount = 0;
    int64_t localState = 0;  // 1 interrupted, 2 last group done, 0 new or closed
    QString scoreSubType;
    QString scoreMultiSubType;
    QString ev;

    // The object-storage form: the training upload and the training-records reply.
    static TrainAiPaper fromJsonOss(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJsonOss() const;
    nlohmann::ordered_json toRow() const;
    RECORD_TABLE_API(TrainAiPaper)

    // Every field but the three server-side types (scoreSubType, scoreMultiSubType, ev).
    TrainAiPaper copyWith() const;

    bool isOver() const { return overCount >= subCount; }
    // Whole minutes, rounded, at least 1.
    int64_t durationSec() const;
    QString localPath() const;

    // Each folds a group of `itemCount` items scoring `groupScore` in all into its average.
    void calculateScore(int64_t itemCount, double groupScore);
    void calculateZcsScore(int64_t itemCount, double groupScore);
    void calculateNasalScore(int64_t itemCount, double groupScore);
    void calculateToneScore(int64_t itemCount, double groupScore);
    void calculateNlhfScore(int64_t itemCount, double groupScore);
    void calculateJqxScore(int64_t itemCount, double groupScore);
    void calculateOtherScore(int64_t itemCount, double groupScore);

    // The end-of-run deductions: the core curve on the total (word parameters) and on each
    // category (special-item parameters), the tone deduction of the characters, the speed
    // deduction of a basic run and the organisation-user deduction, each result to 2 decimals.
    void reduceScores(const CoreAlgorithmModel& core, const KtOnlineParamModel& engine,
                      const UserInfo& user, const std::vector<TestChar>& chars = {});

    void addCorrectCount(int64_t count) { correctCount += count; }
    // Adds a reading of `count` characters in `seconds` to the reading speed; a reading that
    // leaves no time at all in the total changes nothing.
    void saveSpeed(double seconds, int64_t count);

    void setWordsUrl(bool isKT = true);
    QString getListTitle() const;
    QString getWordTypeStr() const;
    QString getAuName(int64_t group) const;
    QString getAuFilename(int64_t group) const;
    QString getAuFileName(int64_t group) const;
};

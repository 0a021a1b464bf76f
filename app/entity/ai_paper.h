#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorofwd.h>
#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"

struct KtOnlineParamModel;
struct TestSubject;
struct TopicDeductionContext;

// Keys of a paper's extras text `ep`.
enum class EpParam { t1, t2, t3, t4, t5, t6, t7, t20, snr };

// The arguments of AiPaper::withParams; absent values stay absent.
struct AiPaperParams {
    std::optional<int64_t> version;
    QString id;  // replaced by a fresh paper id
    std::optional<QString> userId;
    std::optional<int64_t> timeStamp;
    std::optional<int64_t> testIndex;
    std::optional<int64_t> engine;
    std::optional<QString> auFormat;
};

// One sat paper: identity, scores, per-part values, the extras text and the upload state.
struct AiPaper {
    static constexpr std::string_view typeName = "AiPaper";
    static constexpr int64_t paperMaxV = 13;

    QString id;
    std::optional<int64_t> version = paperMaxV;
    std::optional<int64_t> type = 0;
    std::optional<QString> contentId = QString();
    QString courseId;  // in memory only
    std::optional<int64_t> subIndex = 0;
    std::optional<QString> userId;
    std::optional<int64_t> timeStamp;
    std::optional<QString> scoreTime;
    std::optional<int64_t> engine = 0;
    std::optional<int64_t> rank = 0;
    double score = 0.0;
    // In memory only: the JSON read had no score; `score` and the table keep 0.
    bool scoreAbsent = false;
    std::optional<int64_t> defeatPercent = 0;
    std::optional<double> zcsScore = 0.0;
    std::optional<double> nasalScore = 0.0;
    std::optional<double> toneScore = 0.0;
    std::optional<double> nlhfScore = 0.0;
    std::optional<double> jqxScore = 0.0;
    std::optional<double> otherScore = 0.0;
    QString contentName;
    QString rklSampleAudioUrl;
    std::optional<QString> audioPath = QString();
    std::optional<int64_t> testIndex = 0;
    std::optional<QString> regionTestIndex = QString();
    std::optional<QString> auFormat;
    std::optional<double> wordScore = 0.0;
    std::optional<double> termScore = 0.0;
    std::optional<double> articleScore = 0.0;
    std::optional<double> topicScore = 0.0;
    int64_t duration = 0;
    int64_t duxueStudentTaskDetailId = 0;
    std::optional<int64_t> volume = 0;
    int64_t speed1 = 0;
    int64_t speed2 = 0;
    int64_t speed3 = 0;
    int64_t speed4 = 0;
    std::optional<int64_t> volume1 = 0;
    std::optional<int64_t> volume2 = 0;
    std::optional<int64_t> volume3 = 0;
    std::optional<int64_t> volume4 = 0;
    std::optional<int64_t> fluency1 = 0;
    std::optional<int64_t> fluency2 = 0;
    std::optional<int64_t> fluency3 = 0;
    std::optional<int64_t> fluency4 = 0;
    int64_t type1 = 0;
    std::optional<int64_t> wordAuCount = 0;
    std::optional<int64_t> termAuCount = 0;
    std::optional<int64_t> articleAuCount = 0;
    std::optional<QString> urlPath;
    std::optional<QString> wordResult;
    std::optional<std::vector<int64_t>> terms;
    std::optional<QString> termResult;
    std::optional<QString> articleResult;
    std::optional<bool> locked;  // table only
    std::optional<int64_t> wordQuantity = 0;
    std::optional<int64_t> engineOnline = 0;
    std::optional<int64_t> engineVersion = 0;
    std::optional<int64_t> pointCount;  // table only
    std::optional<QString> articleTitle = QString();
    int64_t topicChoose = 0;
    std::optional<QString> topicTitle = QString();
    std::optional<QString> topicTitle2 = QString();
    std::optional<QString> topicSelectedTitle = QString();  // in memory only
    std::optional<int64_t> topicSpeakSec = 0;
    double topicRepetitionRate = 0.0;
    int64_t topicPauseTimes = 0;
    int64_t articlePauseCount = 0;
    int64_t articleStandardPause = 0;
    int64_t topicEffectiveDuration = 0;
    int64_t topicKeyWordTimes = 0;
    int64_t topicInvalidTimes = 0;
    int64_t topicRepeatTimes = 0;
    int64_t topicDialectWordTimes = 0;
    QString courseName;
    std::optional<int64_t> rklTestTime = 0;
    std::optional<QString> rklTeacherExample = QString();
    std::optional<int64_t> estimateType = 4;
    std::optional<int64_t> errorType = 0;
    std::optional<int64_t> roomType = 0;
    std::optional<int64_t> needFeedback = 0;
    std::optional<int64_t> scoreTime1;
    std::optional<QString> removeType;
    std::optional<QString> removeTime;
    std::optional<int64_t> sId;
    std::optional<int64_t> periodId;
    std::optional<double> previousScoreAnaly;
    std::optional<QString> testSource;
    std::optional<double> snr1;
    std::optional<double> snr2;
    std::optional<double> snr3;
    std::optional<double> snr4;
    std::optional<double> snrReduce = 0.0;
    std::optional<QString> ep;
    QString topicOsrText;

    // A new paper with the given values and a fresh id of the logged-in user.
    static AiPaper withParams(const AiPaperParams& params, const QString& loggedInUserId,
                              int64_t nowMs);
    // Throws JsonConvertError when `terms` is not a list of integers.
    static AiPaper fromJson(const nlohmann::ordered_json& json);
    RECORD_TABLE_API(AiPaper)
    nlohmann::ordered_json toJson() const;
    // Fails: the record has no short form of its own.
    [[noreturn]] nlohmann::ordered_json toJsonOss() const;
    // The values of the columns of table ai_paper that hold one.
    nlohmann::ordered_json toRow() const;

    // The user's id, "_" and the time in milliseconds since the epoch.
    void setId(const QString& loggedInUserId, int64_t nowMs);

    void markUploadPending() { urlPath = QString(); }
    void markUploadFailed() { urlPath.reset(); }
    // `base` is the content host's address, ending in "/".
    void markUploadSuccess(const QString& base) { urlPath = upUrlPath(base); }
    QString upUrlPath(const QString& base) const;

    // The extras methods throw JsonConvertError when `ep` is not the text of a JSON object.
    // The value under the key, or nothing when it is absent, null or -1.
    std::optional<nlohmann::ordered_json> getEpParam(EpParam key) const;
    void setParamFromEp();
    void updateReadArticleEP(std::optional<int64_t> pauseCount = std::nullopt,
                             std::optional<int64_t> standardPause = std::nullopt);
    void updateTopicSpeakingEP();
    void updateEP();
    void updateArticleTitle(const QString& title);
    void updateSnrByType(int64_t partIndex, std::optional<double> value);
    // Sets `snrReduce` to the paper's total noise deduction and mirrors it as "snr".
    void updateSnrReduceBeforeSave(const KtOnlineParamModel& engine);

    QString getTopicTitleStr() const;
    QString getSubAuNameLine(int64_t partIndex) const;
    static QString getSubAuNameLine2(int64_t partIndex);
    QString wordAuName() const { return id + QStringLiteral("_word"); }
    QString topicAuName() const { return id + QStringLiteral("_topic"); }

    QString getSubTitle() const;
    bool isFull() const;
    // The middle number of `termResult`, 0 when there is none.
    int64_t speed();
    QString getScoreBottomStr() const;
    QString getScoreForecastStr() const;
    QString getTopicResultEvaluate() const;
    QString getTopicResultEvaluate2() const;
    QString getAiTestGrade() const;

    // The remote "test_speed_dividers"; its built-in "32_42_55_65" when empty. Throws
    // std::invalid_argument for divider texts without four whole numbers.
    int64_t speedLevel(const QString& speedDividers = QString());
    // -1: speedLevel; 0 to 2: the level of speed1 to speed3; any other index: of speed4.
    int64_t getSpeedLevel(int64_t partIndex, const KtOnlineParamModel& engine,
                          const QString& speedDividers = QString());
    // 0 to 2: the level of volume1 to volume3; any other index: of the overall volume.
    // `volumeDividers` is the stored "test_volume_dividers".
    int64_t getVolumeLevel(int64_t partIndex, const QString& volumeDividers = QString()) const;
    QString getSpeedTip(int64_t partIndex, const KtOnlineParamModel& engine,
                        const QString& speedDividers = QString());
    QString getVolumeTip(int64_t partIndex, const QString& volumeDividers = QString()) const;
    // The overall volume and speed tips joined by a blank.
    QString readTips(const QString& speedDividers = QString(),
                     const QString& volumeDividers = QString());

    // The estimated proposition-speaking score from the three reading parts, weighted by the
    // remote "estimate_type_ratio" and scaled by "estimate_ratio". Throws std::invalid_argument
    // when a part score is unset or a ratio text is short or not numeric.
    double calTopicEstimateScore(const QString& estimateTypeRatio = QStringLiteral("0.35_0.35_0.3"),
                                 const QString& estimateRatio = QStringLiteral("0.97")) const;
    // The proposition-speaking part score after the keyword, similarity, pause, duration and
    // filler deductions, 0 to 100, or the estimated score when the engine did not score it.
    // Writes the counts into the paper and `ep`, appends a tip per deduction and logs each one.
    // The caller keeps the item, the tips and the logs alive until the task completes.
    QCoro::Task<double> calTopicReducedScore(const TestSubject& item, double score,
                                             QStringList& tips, TopicDeductionContext context,
                                             bool isMachineExam = true);
    // The one-sentence warning about a proposition-speaking answer, "" when there is none.
    // `invalidWordReduce` and `tips` are the paper's invalid-corpus deduction and tip list of
    // the proposition-speaking rules; `lowScoreGrade` the engine's "low_score_grade".
    QString getTopicWarning(double invalidWordReduce, QStringList tips,
                            int64_t lowScoreGrade) const;
    // The share of distinct lower-cased blank-separated tokens the two texts have in common.
    static double jaccardSimilarity(const QString& text1, const QString& text2);

private:
    void splitTermResult();
};

/*
 * Carries the result of a scored test as one flat record, with every score, speed, volume and
 * topic value a direct member. A finished AiPaper goes into fromAiPaper together with an optional
 * task id and the course fields, and the record that comes out is written by one of the two toJson
 * forms. The form taking isNormalTest is the one meant for posting; the plain one gives the record
 * as it stands. Optional members can be unset, which is distinct from zero or an empty text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A forward declaration is enough because fromAiPaper takes the paper by reference; code that
// calls it needs the full type.
struct AiPaper;

// The course fields of a normal test.
struct AiPaperUpCourse {
    std::optional<QString> courseId{};
    // Starts as a set value holding an empty text, whereas courseId and contentIndex start unset,
    // so a has_value check tells them apart.
    std::optional<QString> contentId = QString();
    std::optional<int64_t> contentIndex{};
    QString contentName{};
    int64_t subIndex = 0;
};

// The flat form of a scored paper posted to the score service.
struct AiPaperUp {
    static constexpr std::string_view typeName = "AiPaperUp";

    QString id;
    int64_t version = 0;
    std::optional<QString> userId;
    std::optional<int64_t> timeStamp;
    std::optional<QString> scoreTime;
    int64_t engine = 0;
    int64_t rank = 0;
    double score = 0.0;
    int64_t defeatPercent = 0;
    double zcsScore = 0.0;
    double nasalScore = 0.0;
    double toneScore = 0.0;
    double nlhfScore = 0.0;
    double jqxScore = 0.0;
    double otherScore = 0.0;
    int64_t testIndex = 0;
    std::optional<QString> auFormat;
    double wordScore = 0.0;
    double termScore = 0.0;
    double articleScore = 0.0;
    double topicScore = 0.0;
    int64_t needFeedback = 0;
    int64_t volume = 0;
    int64_t speed = 0;
    int64_t speed1 = 0;
    int64_t speed2 = 0;
    int64_t speed3 = 0;
    int64_t speed4 = 0;
    int64_t volume1 = 0;
    int64_t volume2 = 0;
    int64_t volume3 = 0;
    int64_t volume4 = 0;
    int64_t fluency1 = 0;
    int64_t fluency2 = 0;
    int64_t fluency3 = 0;
    int64_t fluency4 = 0;
    // A record built by default already names its source, so this member is not empty unless
    // something overwrites it.
    QString testSource = QStringLiteral("pc");
    int64_t type1 = 0;
    std::optional<QString> urlPath;
    std::optional<QString> wordResult;
    std::optional<QString> termResult;
    std::optional<QString> articleResult;
    int64_t wordQuantity = 0;
    int64_t engineOnline = 0;
    int64_t engineVersion = 0;
    int64_t topicChoose = 0;
    QString topicTitle;
    QString topicTitle2;
    int64_t topicSpeakSec = 0;
    double topicRepetitionRate = 0.0;
    int64_t estimateType = 0;
    int64_t errorType = 0;
    int64_t roomType = 0;
    std::optional<QString> ep;
    std::optional<int64_t> duxueStudentTaskDetailId;
    std::optional<QString> courseId;
    std::optional<QString> contentId;
    // Starts as a set 0 here but unset in AiPaperUpCourse, so a default record and default course
    // fields differ.
    std::optional<int64_t> contentIndex = 0;
    int64_t subIndex = 0;
    QString contentName;
    QString regionTestIndex;
    QString userProvince;

    static AiPaperUp fromAiPaper(const AiPaper& paper, std::optional<int64_t> taskDetailId,
                                 const AiPaperUpCourse& course = AiPaperUpCourse{});
    static AiPaperUp fromJson(const nlohmann::ordered_json& json);
    // The plain writer: every field in declaration order.
    nlohmann::ordered_json toJson() const;
    // The posted map; a normal test also sends the course fields and the removal entries.
    nlohmann::ordered_json toJson(bool isNormalTest) const;
};

#pragma once

#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "generated/json/base/json_value.h"
#include "generated/json/base/response_entity.h"

struct AiPaper;
struct AiPaperUp;

// The maker's calls for mock exams and scores. A JsonValue result is the envelope's data as
// decoded; no value when the request fails.
class ExamService {
public:
    // One text of comma-separated keywords.
    static QCoro::Task<std::optional<JsonValue>> getTopicKeywords(QString title);
    static QCoro::Task<std::optional<ResponseEntity>> uploadMachineTestResult(AiPaperUp form);
    static QCoro::Task<std::optional<std::vector<AiPaper>>> getMachineRecords(int days);
    static QCoro::Task<std::optional<JsonValue>> getMachineExamScoreTotalInfo();
    static QCoro::Task<std::optional<JsonValue>> getTestMachineVersion();
    static QCoro::Task<std::optional<JsonValue>> getAllAreaPaperList();
    // courseIdPrefix is sent only when given.
    static QCoro::Task<std::optional<JsonValue>> getBasicRecords(
        std::optional<QString> courseIdPrefix = std::nullopt);
    static QCoro::Task<std::optional<ResponseEntity>> uploadMachineTestToneScore(JsonValue scores);
    static QCoro::Task<std::optional<ResponseEntity>> uploadNormalTestToneScore(JsonValue scores);
    // The map holds `id` (the paper id) and `jsonUrl`; whether the service answered.
    static QCoro::Task<bool> saveTopicRecognition(JsonValue recognition);
    // The whole reply as JSON text: only its code tells a confirmed delete.
    static QCoro::Task<std::optional<QString>> deleteBasicRecords(QString id);
    // The whole reply as JSON text.
    static QCoro::Task<std::optional<QString>> deleteMachineExamRecord(QString id);
};

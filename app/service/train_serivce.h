#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

#include "generated/json/base/json_value.h"

// The maker's calls for training papers and practice words. A JsonValue result is the
// envelope's data as decoded; no value when the request fails.
class TrainService {
public:
    // trainType 1 basic, 2 intensive training; one page of at most 1000 papers.
    static QCoro::Task<std::optional<JsonValue>> getTrainAiPaper(int trainType);
    // `paperOssForm` is the training paper's short-key form; the task detail id is added under
    // "duxueStudentTaskDetailId" unless the form holds that key. Whether the service took it.
    static QCoro::Task<bool> uploadTrainAiPaper(JsonValue paperOssForm,
                                                std::optional<QString> taskDetailId = std::nullopt);
    // True only when the reply decodes to an object whose "code" is the number 200.
    static QCoro::Task<bool> setWordScoreUrl(QString address);
    static QCoro::Task<std::optional<JsonValue>> getFrequentWord();
    // The whole reply, whose "code" tells whether the service deleted the run.
    static QCoro::Task<std::optional<QString>> deleteTrainAiPaper(QString wid);
};

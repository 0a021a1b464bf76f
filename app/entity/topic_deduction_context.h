#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorofwd.h>

#include "entity/score_log.h"
#include "entity/topic_course_test_op.h"

// Where the proposition-speaking deduction gets a topic's keywords and model essays.
class TopicDeductionSources {
public:
    virtual ~TopicDeductionSources() = default;
    // The server's comma-separated keywords of a topic title; nothing when it has no data.
    // Throws when the request fails.
    virtual QCoro::Task<std::optional<QString>> getTopicKeywords(QString title) = 0;
    // The model essays loaded for a topic title; empty when none are loaded.
    virtual QStringList getTopicArticle(const QString& title) const = 0;
};

// The remote parameters and logs the proposition-speaking deduction works with.
struct TopicDeductionContext {
    TopicDeductionSources* sources = nullptr;
    TopicCourseTestOP rules;
    QString topicTestInvalidWords;  // remote "topic_test_invalid_words"
    QString estimateTypeRatio = QStringLiteral("0.35_0.35_0.3");  // remote "estimate_type_ratio"
    QString estimateRatio = QStringLiteral("0.97");               // remote "estimate_ratio"
    std::vector<ScoreLog>* examScoreLog = nullptr;  // the mock-exam state's list, when there is one
    std::vector<ScoreLog>* calculationLog = nullptr;
};

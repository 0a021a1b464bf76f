/*
 * Gathers what the topic deduction needs from outside: keywords from the exam service, model
 * essays from a function of the caller, and rules and ratios from the remote parameters. The essay
 * function is called again on each request, so it can return essays loaded later. The context
 * keeps the given pointer to the sources, which must stay alive as long as the context is used.
 */
#include "utils/test/topic_deduction_setup.h"

#include <utility>

#include <QCoroTask>

#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "generated/json/base/json_value.h"
#include "service/exam_service.h"
#include "utils/core_algorithm_util.h"

ServiceTopicDeductionSources::ServiceTopicDeductionSources(Essays essays)
    : essays_(std::move(essays)) {}

QCoro::Task<std::optional<QString>> ServiceTopicDeductionSources::getTopicKeywords(QString title) {
    auto request = ExamService::getTopicKeywords(std::move(title));
    const std::optional<JsonValue> reply = co_await std::move(request);
    // No reply, a JSON null and a reply of another type all count as no keywords.
    if (!reply || reply->isNull() || !reply->json().is_string()) {
        co_return std::nullopt;
    }
    co_return QString::fromStdString(reply->json().get<std::string>());
}

QStringList ServiceTopicDeductionSources::getTopicArticle(const QString&) const {
    return essays_ ? essays_() : QStringList();
}

TopicDeductionContext remoteTopicDeductionContext(TopicDeductionSources* sources) {
    TopicDeductionContext topic;
    topic.sources = sources;
    topic.calculationLog = &CoreAlgorithmUtil::calculationLog;
    ServiceLocator& locator = getIt();
    if (locator.isRegistered<OnlineParamModel>()) {
        const OnlineParamModel& remote = locator.get<OnlineParamModel>();
        topic.rules = topicCourseTestOP(remote);
        topic.topicTestInvalidWords = remote.topic_test_invalid_words;
        // A ratio missing from the remote parameters keeps the context's default.
        topic.estimateTypeRatio = remote.estimate_type_ratio.value_or(topic.estimateTypeRatio);
        topic.estimateRatio = remote.estimate_ratio.value_or(topic.estimateRatio);
    }
    return topic;
}

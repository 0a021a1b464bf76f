/*
 * Gives a new parameter model its built-in values, makes copies with exchanged sub-models, and
 * reads single parameters with a fallback when they are absent.
 */
#include "entity/online_param_model.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "entity/online_param_defaults.h"

// Members are initialized in the order of their declaration, whatever the order here; that is
// harmless as each value depends on hosts at most.
OnlineParamModel::OnlineParamModel(const OnlineParamHosts& hosts)
    : engineModel(std::make_shared<const KtOnlineParamModel>()),
      algorithmModel(std::make_shared<const CoreAlgorithmModel>(CoreAlgorithmModel::builtIn())),
      adMyEnterpriseEnter(online_param_defaults::enterpriseEntry(hosts)),
      test_room_explain_params(online_param_defaults::roomExplainText(hosts)),
      test_record_notice_edit(online_param_defaults::recordNoticeText()),
      xf_topic_speech_param(online_param_defaults::xfTopicSpeech()),
      tone_change_param(online_param_defaults::toneChangeWords()),
      institutional_learning_credits(online_param_defaults::learningCredits()) {}

OnlineParamModel OnlineParamModel::copyWith(
    std::shared_ptr<const KtOnlineParamModel> newEngineModel,
    std::shared_ptr<const CoreAlgorithmModel> newAlgorithmModel) const {
    OnlineParamModel copy = *this;
    // Null means "keep the current one", so a sub-model cannot be cleared this way. A kept one is
    // shared with the source object, through a pointer to const.
    if (newEngineModel) {
        copy.engineModel = std::move(newEngineModel);
    }
    if (newAlgorithmModel) {
        copy.algorithmModel = std::move(newAlgorithmModel);
    }
    return copy;
}

TopicCourseTestOP topicCourseTestOP(const OnlineParamModel& params) {
    return params.topic_course_test_op.value_or(TopicCourseTestOP{});
}

JsonValue completeCoefficientOf(const OnlineParamModel& params) {
    const nlohmann::ordered_json& param = params.completeness_param.json();
    // Both checks must come first: on a const value, operator[] with a missing key is undefined
    // behaviour.
    if (param.is_object() && param.contains("completeCoefficient")) {
        return JsonValue(param["completeCoefficient"]);
    }
    return JsonValue();
}

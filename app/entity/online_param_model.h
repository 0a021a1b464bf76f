#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "entity/ad_train_add_teacher_entity.h"
#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"
#include "entity/machine_test_instruction_sheet_model_entity.h"
#include "entity/online_param_hosts.h"
#include "entity/topic_course_test_op.h"
#include "entity/train_params_entity.h"
#include "entity/train_setting_entity.h"
#include "generated/json/base/json_value.h"

// The flat remote parameters. A new model holds the initial values; loading
// (loadOnlineParamModel) gives every field its delivered value or its loaded default. Fields
// typed as texts "on"/anything are switches that readers compare with "on"; "_"-joined texts
// are split by their readers; fields holding JSON text are decoded where they are used.
struct OnlineParamModel {
    explicit OnlineParamModel(const OnlineParamHosts& hosts);

    int64_t engineType = 1;
    // The two scoring parameter sets, never null; shared, never changed in place.
    std::shared_ptr<const KtOnlineParamModel> engineModel;
    std::shared_ptr<const CoreAlgorithmModel> algorithmModel;
    JsonMap publicityAd;
    std::vector<JsonValue> adsBannerCourse;
    JsonMap adMyEnterpriseEnter;
    QString machineFastExamSubmitDuration = QStringLiteral("10_10_10");
    QString machineFullExamSubmitDuration = QStringLiteral("10_10_10_10");
    QString check_single_login_interval = QStringLiteral("5");
    QString word_term_course_test_time_param = QStringLiteral("2_1_5_0.2_30");
    QString article_course_test_time_param = QStringLiteral("0.6_5_0.2_30");
    QString test_room_explain_params;  // JSON text
    QString compare_course_analyse_score_line = QStringLiteral("85");
    QString test_record_notice_edit;  // JSON text
    std::optional<TrainSettingEntity> train_setting;
    QString ad_train_paper;
    QString huawei_login_one_key_switch = QStringLiteral("on");
    QString switch_register_verify = QStringLiteral("on");
    QString open_article_practice_evaluate = QStringLiteral("on");
    QString open_article_practice_evaluate_for_x_time = QStringLiteral("on");
    QString topic_test_invalid_words;      // JSON text
    QString paper_pause_evaluation_param;  // JSON text
    JsonMap completeness_param;
    QString topic_estimate_switch;
    QString topic_repeat_rate_level;
    std::optional<TopicCourseTestOP> topic_course_test_op;
    std::optional<QString> estimate_type_ratio;
    std::optional<QString> estimate_ratio;
    std::optional<QString> zeltest_privacy_url;
    std::optional<QString> zeltest_agreement_url;
    std::optional<QString> change_password_type;
    std::optional<QString> qrcode_auto_count;
    std::optional<QString> qr_code_content;
    std::optional<QString> enable_qrcode;
    std::optional<QString> qrcode_h5_whitelist;  // JSON text of a list of address prefixes
    std::optional<QString> qrcode_show_tips;
    std::optional<bool> KT_test_online;
    std::optional<bool> test_guided_talk;
    JsonMap regionParam;
    JsonMap organizationParam;
    JsonMap windowsRegionParam;
    JsonMap loginParam;
    JsonMap shareInvitationParam;
    std::optional<QString> publicity_banner_4;
    std::optional<WrongWordRetestModel> wrong_word_retest;
    QString switch_400_word;
    QString upload_logs_to_oss_switch = QStringLiteral("off");
    QString upload_login_logs_to_oss_switch = QStringLiteral("off");
    JsonMap testVideoUrlParam;
    JsonMap course_banner_text;
    bool white_list_pinyin_socre_force_true = false;
    bool multi_pinyin_tone_score_force_true = false;
    std::optional<bool> switch_exam_single_test;
    std::optional<MachineTestInstructionSheetModelEntity> machine_test_instruction_sheet_model;
    QString exam_share_content;
    std::optional<SingleTrainParamsEntity> single_train_params;
    std::optional<TrainConfigParamEntity> train_config_param;
    QString sign_in_point = QStringLiteral("0");
    QString switch_train_exclude_er;
    QString switch_train_exclude_tone0;
    QString switch_train_exclude_new;
    std::optional<MainTestTrainWeekEntity> main_test_train_week_params;
    std::optional<CompareAiParamsEntity> compare_ai_params;
    std::optional<QString> zel_child_privacy_url;
    std::optional<AdTrainAddTeacherEntity> ad_train_add_teacher;
    QString machine_exam_chapter_name = QStringLiteral("26新纲考题");
    QString test_dye_kt;
    QString test_dye_kt_3;
    JsonMap xf_topic_speech_param;
    JsonMap tone_change_param;
    JsonMap institutional_learning_credits;

    // A copy sharing every value with this one, with a given (non-null) parameter set in place
    // of the current one.
    OnlineParamModel copyWith(
        std::shared_ptr<const KtOnlineParamModel> newEngineModel = nullptr,
        std::shared_ptr<const CoreAlgorithmModel> newAlgorithmModel = nullptr) const;
};

// The rules in use: the remote parameters' record, or the built-in rules when they hold none.
TopicCourseTestOP topicCourseTestOP(const OnlineParamModel& params);

// The member "completeCoefficient" of "completeness_param", null when absent (the statistics
// take 3 then).
JsonValue completeCoefficientOf(const OnlineParamModel& params);

#include "service/online_args/online_param_loader.h"

#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "entity/online_param_defaults.h"
#include "utils/clog.h"

namespace {

using RemoteArgJson = nlohmann::ordered_json;

// The model's reads of the remote arguments, through the map's getters. A key whose value is
// malformed gives the field's loaded default (a logged error), so one bad key never stops the
// keys after it.
class RemoteArgReader {
public:
    explicit RemoteArgReader(const OnlineParamMap& params) : params_(params) {}

    QString text(const char* key, const QString& fallback = {}) const {
        return params_.getString(QString::fromLatin1(key), fallback);
    }
    bool flag(const char* key, bool fallback) const {
        return params_.getBool(QString::fromLatin1(key), fallback);
    }
    int64_t integer(const char* key) const { return params_.getInt(QString::fromLatin1(key)); }

    JsonMap map(const char* key, const RemoteArgJson& fallback = RemoteArgJson::object()) const {
        try {
            return JsonMap(params_.getMap(QString::fromLatin1(key), fallback));
        } catch (const OnlineParamError& error) {
            clog(QStringLiteral("getMap error: ") + QString::fromUtf8(error.what()));
            return JsonMap(fallback);
        }
    }

    std::vector<JsonValue> bannerCourses(const RemoteArgJson& fallback) const {
        RemoteArgJson list = fallback;
        try {
            list = params_.getList(fallback);
        } catch (const OnlineParamError& error) {
            clog(QStringLiteral("getList error: ") + QString::fromUtf8(error.what()));
        }
        return std::vector<JsonValue>(list.begin(), list.end());
    }

    // A parameter record read by its own reader, from an empty object when nothing usable came.
    template <typename R>
    R record(const char* key) const {
        const JsonMap object = map(key);
        try {
            return R::fromJson(object.json());
        } catch (const std::exception& error) {
            clog(QStringLiteral("getMap error: ") + QString::fromLatin1(key) +
                 QStringLiteral(" does not read as ") +
                 QString::fromLatin1(R::typeName.data(), qsizetype(R::typeName.size())) +
                 QStringLiteral(": ") + QString::fromUtf8(error.what()));
            return R::fromJson(RemoteArgJson::object());
        }
    }

private:
    const OnlineParamMap& params_;
};

void loadRemoteTexts(OnlineParamModel& m, const RemoteArgReader& r, const OnlineParamHosts& h) {
    namespace d = online_param_defaults;
    m.engineType = r.integer("test_engine_type");
    m.publicityAd = r.map("publicityAd");
    m.adsBannerCourse = r.bannerCourses(d::bannerCourses(h));
    m.adMyEnterpriseEnter = r.map("ad_my_enterprise_enter");
    m.machineFastExamSubmitDuration = r.text("machine_fast_exam_submit_duration", "20_25_60");
    m.machineFullExamSubmitDuration = r.text("machine_full_exam_submit_duration", "40_40_60_180");
    m.check_single_login_interval = r.text("check_single_login_interval", "5");
    m.word_term_course_test_time_param = r.text("word_term_course_test_time_param", "2_1_5_0.2_30");
    m.article_course_test_time_param = r.text("acticle_course_test_time_param", "0.6_5_0.2_30");
    m.test_room_explain_params = r.text("test_room_explain_params", d::roomExplainText(h));
    m.compare_course_analyse_score_line = r.text("compare_course_analyse_score_line", "85");
    m.test_record_notice_edit = r.text("test_record_notice_edit", d::recordNoticeText());
    m.train_setting = r.record<TrainSettingEntity>("train_setting");
    m.ad_train_paper = r.text("ad_train_paper");
    m.huawei_login_one_key_switch = r.text("huawei_login_one_key_switch", "on");
    m.switch_register_verify = r.text("switch_register_verify", "on");
    m.open_article_practice_evaluate = r.text("open_article_practice_evaluate", "on");
    m.open_article_practice_evaluate_for_x_time =
        r.text("open_article_practice_evaluate_for_x_time", "on");
    m.topic_test_invalid_words = r.text("topic_test_invalid_words", d::invalidWordsText());
    m.paper_pause_evaluation_param =
        r.text("paper_pause_evaluation_param", d::pauseEvaluationText());
    m.completeness_param = r.map("completeness_param", d::completeness());
    m.topic_estimate_switch = r.text("topic_estimate_switch", "on");
    m.topic_repeat_rate_level = r.text("topic_repeat_rate_level", "10");
    m.topic_course_test_op = r.record<TopicCourseTestOP>("main_topic_course_test_param");
    m.estimate_type_ratio = r.text("estimate_type_ratio", "0.35_0.35_0.3");
    m.estimate_ratio = r.text("estimate_ratio", "0.97");
}

void loadRemoteAccountAndPages(OnlineParamModel& m, const RemoteArgReader& r,
                               const OnlineParamHosts& h) {
    namespace d = online_param_defaults;
    m.zeltest_privacy_url = r.text("zeltest_privacy_url", d::privacyUrl(h));
    m.zeltest_agreement_url = r.text("zeltest_agreement_url", d::agreementUrl(h));
    m.change_password_type = r.text("change_password_type", "0");
    m.qrcode_auto_count = r.text("qrcode_auto_count", "-1");
    m.qr_code_content = r.text("qr_code_content", d::qrScanNotice());
    m.enable_qrcode = r.text("enable_qrcode", "1");
    m.qrcode_h5_whitelist = r.text("qrcode_h5_whitelist", d::qrWhitelistText(h));
    m.qrcode_show_tips = r.text("qrcode_show_tips", "1");
    m.KT_test_online = r.flag("KT_test_online", false);
    m.test_guided_talk = r.flag("test_guided_talk", true);
    m.regionParam = r.map("regionParam", d::regionParam(h));
    m.organizationParam = r.map("organizationParam", d::organizationParam());
    m.windowsRegionParam = r.map("windowsRegionParam", d::windowsRegionParam(h));
    m.loginParam = r.map("loginParam", d::loginParam());
    m.shareInvitationParam = r.map("shareInvitationParam", d::shareInvitation(h));
    m.publicity_banner_4 = r.text("publicity_banner_4", d::examBanner(h));
    m.wrong_word_retest = r.record<WrongWordRetestModel>("wrong_word_retest");
    m.switch_400_word = r.text("switch_400_word", "on");
    m.upload_logs_to_oss_switch = r.text("upload_logs_to_oss_switch", "off");
    m.upload_login_logs_to_oss_switch = r.text("upload_login_logs_to_oss_switch", "off");
    m.testVideoUrlParam = r.map("test_video_url_param", d::examVideo(h));
    m.course_banner_text = r.map("course_banner_text", d::courseBannerTexts());
}

void loadRemoteTraining(OnlineParamModel& m, const RemoteArgReader& r, const OnlineParamHosts& h) {
    namespace d = online_param_defaults;
    m.white_list_pinyin_socre_force_true = r.flag("white_list_pinyin_socre_force_true", false);
    m.multi_pinyin_tone_score_force_true = r.flag("multi_pinyin_tone_score_force_true", false);
    m.switch_exam_single_test = r.flag("switch_exam_single_test", false);
    m.machine_test_instruction_sheet_model =
        r.record<MachineTestInstructionSheetModelEntity>("sheet_explain_papers");
    m.exam_share_content = r.text("exam_share_content", d::examShareText());
    m.single_train_params = r.record<SingleTrainParamsEntity>("single_train_params");
    m.train_config_param = r.record<TrainConfigParamEntity>("train_config_param");
    m.sign_in_point = r.text("sign_in_point", "0");
    m.switch_train_exclude_er = r.text("switch_train_exclude_er");
    m.switch_train_exclude_tone0 = r.text("switch_train_exclude_tone0");
    m.switch_train_exclude_new = r.text("switch_train_exclude_new");
    m.main_test_train_week_params =
        r.record<MainTestTrainWeekEntity>("main_test_train_week_params");
    m.compare_ai_params = r.record<CompareAiParamsEntity>("compare_ai_params");
    m.zel_child_privacy_url = r.text("zel_child_privacy_url", d::childPrivacyUrl(h));
    m.ad_train_add_teacher = r.record<AdTrainAddTeacherEntity>("ad_train_add_teacher");
    m.machine_exam_chapter_name = r.text("machine_exam_chapter_name", "26新纲考题");
    m.test_dye_kt = r.text("test_dye_kt", "80_60");
    m.test_dye_kt_3 = r.text("test_dye_kt_3", "80_60");
    m.xf_topic_speech_param = r.map("xf_topic_speech_param", d::xfTopicSpeech());
    m.tone_change_param = r.map("tone_change_param", d::toneChangeWords());
    m.institutional_learning_credits =
        r.map("institutional_learning_credits", d::learningCredits());
}

}  // namespace

OnlineParamModel loadOnlineParamModel(const OnlineParamMap& params, const OnlineParamHosts& hosts) {
    const RemoteArgReader reader(params);
    OnlineParamModel model(hosts);
    loadRemoteTexts(model, reader, hosts);
    loadRemoteAccountAndPages(model, reader, hosts);
    loadRemoteTraining(model, reader, hosts);
    return model.copyWith(
        std::make_shared<const KtOnlineParamModel>(params.getKtEngineOnlineParam()),
        std::make_shared<const CoreAlgorithmModel>(params.getCoreAlgorithmModel()));
}

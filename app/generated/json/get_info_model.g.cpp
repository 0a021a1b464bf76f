/*
 * Maps the user info answer: the envelope GetInfoModel, the user in UserInfo and the settings in
 * GetInfoDataDuxueParam. The first two use RECORD_JSON_IO, while the settings record has its
 * functions written out, because its fromJson must accept sentence_setting as an object or as
 * text. That key is taken out before the generic read and its decoded value is put in afterwards.
 */
#include "new/model/get_info_model.h"

#include "generated/json/base/bounded_json.h"
#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<GetInfoDataDuxueParam> {
    // The keys are in snake case and the members in camel case, so the two spellings in an entry
    // differ on purpose and must not be aligned.
    static constexpr auto fields = std::tuple{
        field("deduct_ratio", &GetInfoDataDuxueParam::deductRatio),
        field("deduct_range", &GetInfoDataDuxueParam::deductRange),
        field("province_area_pinyin", &GetInfoDataDuxueParam::provinceAreaPinyin),
        field("idle_timeout", &GetInfoDataDuxueParam::idleTimeout),
        field("sentence_setting", &GetInfoDataDuxueParam::sentenceSetting),
        field("self_study_min_duration", &GetInfoDataDuxueParam::selfStudyMinDuration),
        field("test_machine_max_count", &GetInfoDataDuxueParam::testMachineMaxCount),
        field("oss_log_enabled", &GetInfoDataDuxueParam::ossLogEnabled),
    };
};

namespace {

// "sentence_setting" as an object, or a text that holds one; anything else gives nothing.
std::optional<JsonMap> getInfoSentenceSetting(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        return JsonMap(value);
    }
    // Null, numbers, booleans and arrays end here. The check also guards the get_ref below, which
    // throws if the value is not a string.
    if (!value.is_string()) {
        return std::nullopt;
    }
    // Trimming makes a text of blanks count as empty, so it gives nothing without reaching the
    // parser.
    const QString text = QString::fromStdString(value.get_ref<const std::string&>()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    auto decoded = BoundedJson::tryParse<nlohmann::ordered_json>(text.toStdString());
    // Text can decode to something other than an object: {"a":1} gives a map, while [1] or 5 gives
    // nothing.
    return decoded.is_object() ? std::optional(JsonMap(decoded)) : std::nullopt;
}

}  // namespace

GetInfoDataDuxueParam GetInfoDataDuxueParam::fromJson(const nlohmann::ordered_json& json) {
    // find is called only on an object; for other JSON, end() stands for "no such key" and the
    // generic reader gets the input unchanged.
    const auto setting = json.is_object() ? json.find("sentence_setting") : json.end();
    if (setting == json.end()) {
        return records::read<GetInfoDataDuxueParam>(json);
    }
    // The generic reader takes only objects; the settings text is read here instead.
    nlohmann::ordered_json others = json;
    // Erasing needs a copy, as json is const. setting points into json and not into this copy, so
    // it stays valid for use below.
    others.erase("sentence_setting");
    GetInfoDataDuxueParam param = records::read<GetInfoDataDuxueParam>(others);
    // When the setting gives nothing, sentenceSetting keeps what the read produced with the key
    // absent.
    if (auto map = getInfoSentenceSetting(*setting)) {
        param.sentenceSetting = std::move(*map);
    }
    return param;
}

nlohmann::ordered_json GetInfoDataDuxueParam::toJson() const {
    return records::write(*this);
}

QString GetInfoDataDuxueParam::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<UserInfo> {
    // coupon, usedCoupon and couponUsedTimes are three separate entries that are easily confused.
    static constexpr auto fields = std::tuple{
        field("point", &UserInfo::point),
        field("userId", &UserInfo::userId),
        field("classId", &UserInfo::classId),
        field("phone", &UserInfo::phone),
        field("onlineAvatar", &UserInfo::onlineAvatar),
        field("usedCoupon", &UserInfo::usedCoupon),
        field("createDate", &UserInfo::createDate),
        field("hp", &UserInfo::hp),
        field("haveInvitedBroadcast", &UserInfo::haveInvitedBroadcast),
        field("havePhone", &UserInfo::havePhone),
        field("ljUserAuth", &UserInfo::ljUserAuth),
        field("duxueTestMachineCount", &UserInfo::duxueTestMachineCount),
        field("duxueParam", &UserInfo::duxueParam),
        field("baseScore", &UserInfo::baseScore),
        field("nickName", &UserInfo::nickName),
        field("studentName", &UserInfo::studentName),
        field("signDate", &UserInfo::signDate),
        field("signNum", &UserInfo::signNum),
        field("coupon", &UserInfo::coupon),
        field("couponUsedTimes", &UserInfo::couponUsedTimes),
        field("duxueUserOrg", &UserInfo::duxueUserOrg),
        field("duration", &UserInfo::duration),
        field("day", &UserInfo::day),
        field("region", &UserInfo::region),
        field("duxueTotalPoints", &UserInfo::duxueTotalPoints),
        field("duxueTotalStudyDuration", &UserInfo::duxueTotalStudyDuration),
        field("studentResetPass", &UserInfo::studentResetPass),
        field("studentNumber", &UserInfo::studentNumber),
        field("duxueStudentTodayStudyDuration", &UserInfo::duxueStudentTodayStudyDuration),
    };
};

RECORD_JSON_IO(UserInfo)

template <>
struct records::RecordFields<GetInfoModel> {
    static constexpr auto fields = std::tuple{
        field("code", &GetInfoModel::code),
        field("msg", &GetInfoModel::msg),
        field("success", &GetInfoModel::success),
        field("data", &GetInfoModel::data),
    };
};

RECORD_JSON_IO(GetInfoModel)

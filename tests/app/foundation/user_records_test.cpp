#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "entity/invite_user_detail.h"
#include "entity/oss_sts_credential_model.h"
#include "entity/test_user_entity.h"
#include "entity/user_invite_info.h"
#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/required_field.h"
#include "new/model/get_binding_model.h"
#include "new/model/get_info_model.h"
#include "new/model/quick_login_model.h"
#include "new/model/register_model.h"
#include "new/model/sign_model.h"
#include "new/model/user_by_device_id_model.h"
#include "support/record_fields.h"

using Json = nlohmann::ordered_json;

namespace {

const std::vector<std::string> kUserInfoKeys = {"point",
                                                "userId",
                                                "classId",
                                                "phone",
                                                "onlineAvatar",
                                                "usedCoupon",
                                                "createDate",
                                                "hp",
                                                "haveInvitedBroadcast",
                                                "havePhone",
                                                "ljUserAuth",
                                                "duxueTestMachineCount",
                                                "duxueParam",
                                                "baseScore",
                                                "nickName",
                                                "studentName",
                                                "signDate",
                                                "signNum",
                                                "coupon",
                                                "couponUsedTimes",
                                                "duxueUserOrg",
                                                "duration",
                                                "day",
                                                "region",
                                                "duxueTotalPoints",
                                                "duxueTotalStudyDuration",
                                                "studentResetPass",
                                                "studentNumber",
                                                "duxueStudentTodayStudyDuration"};

// A profile as the service sends it, numbers partly as texts.
Json profile() {
    return {{"point", "120"},
            {"userId", 90017},
            {"classId", "c-3"},
            {"phone", "13800000000"},
            {"usedCoupon", false},
            {"hp", 0},
            {"havePhone", true},
            {"duxueParam",
             {{"deduct_ratio", "1.2_1.1_1"},
              {"deduct_range", "60_80"},
              {"idle_timeout", 15},
              {"sentence_setting", R"({"mode": 2, "repeat": [1, 2]})"},
              {"test_machine_max_count", ""},
              {"oss_log_enabled", "true"}}},
            {"baseScore", "86.5"},
            {"nickName", "小李"},
            {"signNum", 12.9},
            {"coupon", "ABCD"},
            {"duxueUserOrg", 31},
            {"region", "浙江"},
            {"duxueTotalStudyDuration", 3600},
            {"duxueStudentTodayStudyDuration", {{"minutes", 25}}}};
}

TEST(UserRecords, UserInfoWritesItsKeysInOrderAndReadsBackEqual) {
    const UserInfo user = UserInfo::fromJson(profile());
    EXPECT_EQ(user.point, 120);
    EXPECT_EQ(user.userId, "90017");
    EXPECT_FALSE(user.usedCoupon);
    EXPECT_FALSE(user.hp);
    EXPECT_EQ(user.baseScore, 86.5);
    EXPECT_EQ(user.signNum, 12);
    ASSERT_TRUE(user.duxueParam);
    EXPECT_EQ(user.duxueParam->idleTimeout, "15");
    EXPECT_TRUE(user.duxueParam->ossLogEnabled);
    EXPECT_EQ(user.duxueParam->sentenceSetting.json(), (Json{{"mode", 2}, {"repeat", {1, 2}}}));

    const Json written = user.toJson();
    EXPECT_EQ(jsonKeys(written), kUserInfoKeys);
    // Stored as text under "userInfo" and read again, as the session holder does.
    const UserInfo again = UserInfo::fromJson(Json::parse(user.toString().toStdString()));
    EXPECT_EQ(again, user);
    EXPECT_EQ(again.toJson(), written);
    // The settings text comes back as the object it held.
    EXPECT_TRUE(written["duxueParam"]["sentence_setting"].is_object());
}

TEST(UserRecords, AnEmptyProfileHoldsTheInitialValues) {
    const UserInfo user = UserInfo::fromJson(Json::object());
    const Json written = user.toJson();
    EXPECT_EQ(jsonKeys(written), kUserInfoKeys);
    EXPECT_EQ(written["hp"], true);
    EXPECT_EQ(written["usedCoupon"], true);
    EXPECT_EQ(written["studentResetPass"], -1);
    EXPECT_EQ(written["baseScore"], 0.0);
    EXPECT_TRUE(written["baseScore"].is_number_float());
    EXPECT_TRUE(written["duxueParam"].is_null());
    EXPECT_TRUE(written["duxueStudentTodayStudyDuration"].is_null());
    EXPECT_EQ(UserInfo::fromJson({{"duxueParam", nullptr}, {"hp", nullptr}}), user);
}

TEST(UserRecords, ValuesThatDoNotConvertKeepTheInitialValue) {
    JsonConvertDebugCapture capture;
    const UserInfo user =
        UserInfo::fromJson({{"point", "many"}, {"baseScore", "n/a"}, {"duxueParam", "[1]"}});
    EXPECT_EQ(user.point, 0);
    EXPECT_EQ(user.baseScore, 0.0);
    EXPECT_FALSE(user.duxueParam);
}

TEST(UserRecords, SentenceSettingTakesOnlyObjects) {
    const std::vector<std::pair<Json, Json>> cases = {
        {Json{{"a", 1}}, Json{{"a", 1}}},
        {" {\"a\": 1} ", Json{{"a", 1}}},
        {"   ", Json::object()},
        {"[1, 2]", Json::object()},
        {"{not json", Json::object()},
        {"\"text\"", Json::object()},
        {12, Json::object()},
        {nullptr, Json::object()},
    };
    for (const auto& [given, kept] : cases) {
        const auto param = GetInfoDataDuxueParam::fromJson(
            {{"idle_timeout", "5"}, {"sentence_setting", given}, {"oss_log_enabled", true}});
        EXPECT_EQ(param.sentenceSetting.json(), kept) << given.dump();
        EXPECT_EQ(param.idleTimeout, "5");
        EXPECT_TRUE(param.ossLogEnabled);
    }
    EXPECT_EQ(GetInfoDataDuxueParam().toJson().dump(),
              R"({"deduct_ratio":"","deduct_range":"","province_area_pinyin":"","idle_timeout":"",)"
              R"("sentence_setting":{},"self_study_min_duration":"","test_machine_max_count":"",)"
              R"("oss_log_enabled":false})");
}

TEST(UserRecords, ProfileAnswerAndBindingsReadThroughTheConverter) {
    const std::any model = jsonConvert.fromJsonAsT(
        "GetInfoModel", Json{{"code", 200}, {"msg", "ok"}, {"data", profile()}});
    ASSERT_TRUE(model.has_value());
    const auto& info = std::any_cast<const GetInfoModel&>(model);
    EXPECT_TRUE(info.success);
    ASSERT_TRUE(info.data);
    EXPECT_EQ(info.data->region, "浙江");
    EXPECT_EQ(jsonKeys(GetInfoModel().toJson()),
              (std::vector<std::string>{"code", "msg", "success", "data"}));

    const auto bindings = GetBindingModel::fromJson(
        {{"code", 200},
         {"data", {{{"title", "手机号码"}, {"info", "138"}, {"bindValue", {1, 2}}}}}});
    ASSERT_EQ(bindings.data.size(), 1);
    EXPECT_EQ(bindings.data[0].info, "138");
    EXPECT_EQ(bindings.data[0].bindValue.json(), (Json{1, 2}));
    EXPECT_TRUE(GetBindingModel::fromJson({{"code", 200}, {"data", nullptr}}).data.empty());
    JsonConvertDebugCapture capture;
    EXPECT_THROW(GetBindingModel::fromJson({{"data", {"x"}}}), JsonConvertError);
    EXPECT_THROW(GetBindingModel::fromJson({{"data", "x"}}), JsonConvertError);
}

TEST(UserRecords, LoginAnswerNeedsItsUser) {
    const auto answer = QuickLoginModel::fromJson({{"code", 200}, {"msg", ""}});
    EXPECT_FALSE(answer.user.isSet());
    EXPECT_THROW(answer.toJson(), UnsetFieldError);

    const auto login = QuickLoginModel::fromJson(
        {{"msg", "ok"}, {"code", "200"}, {"user", {{"userId", "u1"}, {"havePhone", true}}}});
    EXPECT_EQ(login.code.json(), "200");
    EXPECT_EQ(login.user->userId, "u1");
    EXPECT_EQ(login.toJson()["user"]["havePhone"], true);
}

TEST(UserRecords, CredentialsNeverShowInTextForms) {
    const Json served = {{"code", 200},
                         {"data",
                          {{"accessKeyId", "STS.idValue123"},
                           {"accessKeySecret", "secretValue456"},
                           {"securityToken", "tokenValue789"},
                           {"expiration", "2026-12-15T08:00:00Z"}}}};
    const auto model = OssStsCredentialModel::fromJson(served);
    EXPECT_EQ(model.data->accessKeySecret, "secretValue456");
    const std::any converted = jsonConvert.fromJsonAsT("OssStsCredentialModel", served);
    ASSERT_TRUE(converted.has_value());
    for (const QString& text :
         {model.toString(), model.data->toString(),
          std::any_cast<const OssStsCredentialModel&>(converted).toString()}) {
        for (const char* secret : {"STS.idValue123", "secretValue456", "tokenValue789"}) {
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
        }
        EXPECT_TRUE(text.contains("2026-12-15T08:00:00Z"));
    }
    EXPECT_EQ(model.toString(),
              R"({"code":200,"data":{"accessKeyId":"[REDACTED]","accessKeySecret":"[REDACTED]",)"
              R"("securityToken":"[REDACTED]","expiration":"2026-12-15T08:00:00Z"}})");
    // An empty value has nothing to hide.
    EXPECT_EQ(OssStsCredentialData::fromJson({{"accessKeySecret", "s"}}).toString(),
              R"({"accessKeyId":"","accessKeySecret":"[REDACTED]","securityToken":"",)"
              R"("expiration":""})");
    EXPECT_EQ(OssStsCredentialData::fromJson(Json::object()).toJson(),
              (Json{{"accessKeyId", ""},
                    {"accessKeySecret", ""},
                    {"securityToken", ""},
                    {"expiration", ""}}));
    EXPECT_THROW(OssStsCredentialModel::fromJson({{"code", 200}}).toString(), UnsetFieldError);
}

TEST(UserRecords, AccountRepliesKeepTheirKinds) {
    const auto device = UserByDeviceIdModel::fromJson(
        {{"userId", 55}, {"remark", {{"x", 1}}}, {"onlineAvatar", "https://a/b.png"}});
    EXPECT_EQ(device.userId, "55");
    EXPECT_EQ(device.remark.json(), (Json{{"x", 1}}));
    EXPECT_TRUE(device.toJson()["localAvatar"].is_null());
    EXPECT_EQ(device.toJson().size(), 12);

    EXPECT_TRUE(RegisterModel::fromJson({{"code", 1}}).data.empty());
    JsonConvertDebugCapture capture;
    EXPECT_THROW(RegisterModel::fromJson({{"data", {{{"title", "a"}}, 3}}}), JsonConvertError);
    EXPECT_EQ(SignModel::fromJson({{"signNum", "4"}, {"state", 1}}).toString(),
              R"({"signNum":4,"state":"1","signDate":"","message":""})");
}

TEST(UserRecords, InvitationRecordsTakeOnlyTheirOwnKinds) {
    EXPECT_EQ(InviteUserDetail::fromJson(nullptr).toJson(),
              (Json{{"nickName", ""}, {"point", false}, {"createTime", 0}, {"avatar", ""}}));
    const auto invitee = InviteUserDetail::fromJson(
        {{"nickName", "小王"}, {"point", true}, {"createTime", 1700000000}, {"avatar", nullptr}});
    EXPECT_TRUE(invitee.point);
    EXPECT_EQ(invitee.createTime, 1700000000);
    const std::vector<Json> wrongKinds = {
        {{"point", 1}}, {{"createTime", "17"}}, {{"nickName", 3}}, {{"createTime", 1.5}}};
    for (const Json& wrong : wrongKinds) {
        EXPECT_THROW(InviteUserDetail::fromJson(wrong), JsonConvertError) << wrong.dump();
    }

    const auto summary =
        UserInviteInfoModel::fromJson({{"point", 100}, {"inviteCount", 3}, {"rules", "a\\nb"}});
    EXPECT_EQ(summary.invitePoints, 0);
    EXPECT_EQ(summary.inviteCount, 3);
    EXPECT_EQ(UserInviteInfoModel::fromJson(nullptr).rules, "");
    EXPECT_THROW(UserInviteInfoModel::fromJson({{"point", "100"}}), JsonConvertError);
    EXPECT_THROW(UserInviteInfoModel::fromJson({{"rules", 5}}), JsonConvertError);
}

TEST(UserRecords, TestUserRowUsesItsColumnNames) {
    TestUserEntity entity;
    EXPECT_EQ(entity.toRow(), (Json{{"user_id", 0}, {"userName", ""}, {"age", 0}}));
    entity.userName.reset();
    entity.id = 4;
    EXPECT_EQ(entity.toRow(), (Json{{"user_id", 4}, {"age", 0}}));
}

}  // namespace

namespace {

// The converter reaches these records by name, as the HTTP stacks ask for them.
TEST(UserRecords, AccountAndCourseRecordsAreRegistered) {
    for (const char* name : {"GetBindingModel",
                             "GetBindingData",
                             "GetCourseJoinModel",
                             "GetCourseJoinData",
                             "GetInfoModel",
                             "UserInfo",
                             "GetInfoDataDuxueParam",
                             "ListCourseJoinModel",
                             "ListCourseJoinData",
                             "ListCourseJoinDataCourseRegion",
                             "OssStsCredentialModel",
                             "OssStsCredentialData",
                             "QuickLoginModel",
                             "RegionTestMachineModel",
                             "RegionTestMachineData",
                             "RegisterModel",
                             "RegisterData",
                             "SecretBookModel",
                             "SignModel",
                             "UserByDeviceIdModel"}) {
        EXPECT_TRUE(jsonConvert.classCollection().containsKey(name)) << name;
    }
    const std::any users = jsonConvert.fromJsonAsT("List<UserInfo>", Json::array({{{"day", 3}}}));
    ASSERT_TRUE(users.has_value());
    EXPECT_EQ(std::any_cast<const std::vector<UserInfo>&>(users).at(0).day, 3);
}

}  // namespace

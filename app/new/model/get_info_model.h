#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"

// The supervised-study parameters of the learner's organisation. The service sends most numbers
// as texts; readers parse them where they are used.
struct GetInfoDataDuxueParam {
    RECORD_JSON_API(GetInfoDataDuxueParam)

    QString deductRatio;
    QString deductRange;
    QString provinceAreaPinyin;
    QString idleTimeout;
    // The sentence-800 settings; also taken from a text that holds a JSON object.
    JsonMap sentenceSetting;
    QString selfStudyMinDuration;
    QString testMachineMaxCount;
    bool ossLogEnabled = false;

    bool operator==(const GetInfoDataDuxueParam&) const = default;
};

// The signed-in learner; an empty userId means nobody is signed in.
struct UserInfo {
    RECORD_JSON_API(UserInfo)

    int64_t point = 0;
    QString userId;
    QString classId;
    QString phone;
    QString onlineAvatar;
    bool usedCoupon = true;
    QString createDate;
    bool hp = true;
    bool haveInvitedBroadcast = false;
    bool havePhone = false;
    bool ljUserAuth = false;
    int64_t duxueTestMachineCount = 0;
    std::optional<GetInfoDataDuxueParam> duxueParam;
    double baseScore = 0.0;
    QString nickName;
    QString studentName;
    QString signDate;
    int64_t signNum = 0;
    QString coupon;
    int64_t couponUsedTimes = 0;
    int64_t duxueUserOrg = 0;
    int64_t duration = 0;
    int64_t day = 0;
    QString region;
    int64_t duxueTotalPoints = 0;
    int64_t duxueTotalStudyDuration = 0;
    int64_t studentResetPass = -1;
    QString studentNumber;
    std::optional<JsonMap> duxueStudentTodayStudyDuration;

    bool operator==(const UserInfo&) const = default;
};

// The profile answer.
struct GetInfoModel {
    RECORD_JSON_API(GetInfoModel)

    int64_t code = 0;
    QString msg;
    bool success = true;
    std::optional<UserInfo> data;
};

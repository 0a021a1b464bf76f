/*
 * Holds the deduction settings as plain data, usable with its defaults as soon as it is made. Step
 * lists stay as text and nothing here parses or checks them, so the code that reads them has to
 * split them at "_". TopicDeductionContext carries one such set by value.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// The rules of the proposition-speaking deduction: switches, warning thresholds and, per
// deduction, a levels and a scores step list ("_"-separated). Every field holds a value.
struct TopicCourseTestOP {
    RECORD_JSON_API(TopicCourseTestOP)

    bool mainTagSwitch = true;
    bool keyWordSwitch = true;
    int64_t keyWordTimes = 3;
    // These scores fall as the levels rise; in the other pairs both lists rise.
    QString keyWordReduceScore = QStringLiteral("15_8_5_0");
    QString keyWordReduceLevel = QStringLiteral("0_1_2_3");
    bool effectiveTimeSwitch = true;
    int64_t effectiveTimes = 160;
    bool invalidSwitch = true;
    int64_t invalidTimes = 5;
    QString invalidReduceScore = QStringLiteral("2.5_5");
    QString invalidReduceLevel = QStringLiteral("5_10");
    bool pauseSwitch = true;
    int64_t pauseTimes = 5;
    QString pauseReduceScore = QStringLiteral("2.5_5_7.5");
    QString pauseReduceLevel = QStringLiteral("5_7_10");
    bool repeatSwitch = true;
    QString repeatReduceScore = QStringLiteral("2.5_5_7.5_10_100");
    QString repeatReduceLevel = QStringLiteral("5_7_10_15_20");
    bool dialectWordSwitch = true;
    bool dialectWordSwitchV2 = true;
    // Five scores stand against four levels here, while the other default pairs match in length.
    QString dialectWordReduceScore = QStringLiteral("0_0.5_1_2_3");
    QString dialectWordReduceLevel = QStringLiteral("1_5_10_15");
    int64_t lossNum = 15;
    double lossRatio = 10.0;
    double lotLossRatio = 60.0;
    // Message text, not a switch: it says that this speaking recording is not saved.
    QString closeTencentEngineStr = QStringLiteral("注：本次命题说话录音不保存");
    bool scoreCardSwitch = true;
    bool scoreSpeedSwitch = true;
    bool scoreVolumeSwitch = true;
    bool scoreCompleteSwitch = true;
    // One range joined by "-", unlike the "_" step lists.
    QString circleRange = QStringLiteral("60-80");
    bool specialScoreSwitch = true;
    bool specialScoreConsonantSwitch = true;
    bool specialScoreRhymeSwitch = true;
    bool specialScoreToneSwitch = true;
    bool specialScoreVolumeSwitch = true;
    bool specialScoreSpeedSwitch = true;
    int64_t feedbackSize = 2;
    bool similarityReduceSwitch = true;
    QString similarityReduceLevel = QStringLiteral("60_70_80");
    QString similarityReduceScore = QStringLiteral("9_12_15");

    // Compares all members, the step lists as text: "2.5_5" and "2.50_5" count as different.
    friend bool operator==(const TopicCourseTestOP&, const TopicCourseTestOP&) = default;
};

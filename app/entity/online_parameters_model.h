#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"
#include "generated/json/base/required_field.h"

// The sectioned remote parameter document; each section holds its built-in defaults until read.

struct OnlineParametersConfigModel {
    RECORD_JSON_API(OnlineParametersConfigModel)

    QString homeTitle = QStringLiteral("OravinSonaraVessa版");
    std::vector<QString> homeSubTitle{QStringLiteral("专注Sonara11年"),
                                      QStringLiteral("3000万用户"), QStringLiteral("官方大纲题库")};
    // One tag per practice tab position, empty for none.
    std::vector<QString> homePracticeTabTags{QString(), QString(), QStringLiteral("100%真题"),
                                             QStringLiteral("即测即评"), QString()};
};

struct OnlineParametersTesselEvalModel {
    RECORD_JSON_API(OnlineParametersTesselEvalModel)

    bool openKt = true;  // engine switch of the mock exam
    bool online = false;
};

struct OnlineParametersTestProcessModel {
    RECORD_JSON_API(OnlineParametersTestProcessModel)

    bool openTestGuidedTalk = true;  // skip action during the fourth part of a full test
};

struct RegionalCoursesAndVolumeModel {
    RECORD_JSON_API(RegionalCoursesAndVolumeModel)

    bool openRegionalCourses = true;
    bool openRegionalVolume = true;
};

struct OnlineParametersPropositionSpeakingResultModel {
    RECORD_JSON_API(OnlineParametersPropositionSpeakingResultModel)

    QString circleRange = QStringLiteral("60-80");  // low/middle/high band edges
    // The switches and the rating limit have no built-in value: unset when the document
    // lacks them.
    std::optional<bool> specialScoreSwitch;
    std::optional<bool> specialScoreConsonantSwitch;
    std::optional<bool> specialScoreRhymeSwitch;
    std::optional<bool> specialScoreToneSwitch;
    std::optional<bool> specialScoreVolumeSwitch;
    std::optional<bool> specialScoreSpeedSwitch;
    std::optional<int64_t> feedbackSize;  // -1: always offer the feedback sheet
};

struct OnlineParametersShortTextErrorsModel {
    RECORD_JSON_API(OnlineParametersShortTextErrorsModel)

    QString courseSelectionAdvisoriesTitle = QStringLiteral("选课·2025年新纲短文朗读");
};

// A home-page statement dialog; no section holds it and nothing reads it, so its values are
// kept as they came.
struct OnlineParametersDialogNyHomeStatementModel {
    RECORD_JSON_API(OnlineParametersDialogNyHomeStatementModel)

    JsonValue open;
    JsonValue content;
};

struct OnlineParametersTaskModel {
    RECORD_JSON_API(OnlineParametersTaskModel)

    bool openTaskNotifyShow = true;
    int64_t taskNotifyShowTime = 5;
    int64_t taskCompleteDialogClosTime = 5;
};

// The sections; one the document lacks stays unset.
struct OnlineParams {
    RECORD_JSON_API(OnlineParams)

    records::Required<OnlineParametersConfigModel, "config"> config;
    records::Required<OnlineParametersTesselEvalModel, "tesselEval"> tesselEval;
    records::Required<OnlineParametersTestProcessModel, "testProcess"> testProcess;
    records::Required<RegionalCoursesAndVolumeModel, "regionalCoursesAndVolume">
        regionalCoursesAndVolume;
    records::Required<OnlineParametersPropositionSpeakingResultModel, "propositionSpeakingResult">
        propositionSpeakingResult;
    records::Required<OnlineParametersShortTextErrorsModel, "shortTextErrors"> shortTextErrors;
    records::Required<OnlineParametersTaskModel, "task"> task;

    // Every section holding its built-in defaults: what stands in when the document fails.
    static OnlineParams withDefaults();
};

struct OnlineParametersModel {
    RECORD_JSON_API(OnlineParametersModel)

    QString state;
    records::Required<OnlineParams, "params"> params;
};

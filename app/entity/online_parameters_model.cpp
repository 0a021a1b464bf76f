#include "entity/online_parameters_model.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<OnlineParametersConfigModel> {
    static constexpr auto fields = std::tuple{
        field("homeTitle", &OnlineParametersConfigModel::homeTitle),
        field("homeSubTitle", &OnlineParametersConfigModel::homeSubTitle),
        field("homePracticeTabTags", &OnlineParametersConfigModel::homePracticeTabTags),
    };
};

template <>
struct records::RecordFields<OnlineParametersTesselEvalModel> {
    static constexpr auto fields = std::tuple{
        field("openKt", &OnlineParametersTesselEvalModel::openKt),
        field("online", &OnlineParametersTesselEvalModel::online),
    };
};

template <>
struct records::RecordFields<OnlineParametersTestProcessModel> {
    static constexpr auto fields = std::tuple{
        field("openTestGuidedTalk", &OnlineParametersTestProcessModel::openTestGuidedTalk),
    };
};

template <>
struct records::RecordFields<RegionalCoursesAndVolumeModel> {
    static constexpr auto fields = std::tuple{
        field("openRegionalCourses", &RegionalCoursesAndVolumeModel::openRegionalCourses),
        field("openRegionalVolume", &RegionalCoursesAndVolumeModel::openRegionalVolume),
    };
};

template <>
struct records::RecordFields<OnlineParametersPropositionSpeakingResultModel> {
    using P = OnlineParametersPropositionSpeakingResultModel;
    static constexpr auto fields = std::tuple{
        field("circleRange", &P::circleRange),
        field("specialScoreSwitch", &P::specialScoreSwitch),
        field("specialScoreConsonantSwitch", &P::specialScoreConsonantSwitch),
        field("specialScoreRhymeSwitch", &P::specialScoreRhymeSwitch),
        field("specialScoreToneSwitch", &P::specialScoreToneSwitch),
        field("specialScoreVolumeSwitch", &P::specialScoreVolumeSwitch),
        field("specialScoreSpeedSwitch", &P::specialScoreSpeedSwitch),
        field("feedbackSize", &P::feedbackSize),
    };
};

template <>
struct records::RecordFields<OnlineParametersShortTextErrorsModel> {
    static constexpr auto fields = std::tuple{
        field("courseSelectionAdvisoriesTitle",
              &OnlineParametersShortTextErrorsModel::courseSelectionAdvisoriesTitle),
    };
};

template <>
struct records::RecordFields<OnlineParametersDialogNyHomeStatementModel> {
    static constexpr auto fields = std::tuple{
        field("open", &OnlineParametersDialogNyHomeStatementModel::open),
        field("content", &OnlineParametersDialogNyHomeStatementModel::content),
    };
};

template <>
struct records::RecordFields<OnlineParametersTaskModel> {
    static constexpr auto fields = std::tuple{
        field("openTaskNotifyShow", &OnlineParametersTaskModel::openTaskNotifyShow),
        field("taskNotifyShowTime", &OnlineParametersTaskModel::taskNotifyShowTime),
        field("taskCompleteDialogClosTime", &OnlineParametersTaskModel::taskCompleteDialogClosTime),
    };
};

template <>
struct records::RecordFields<OnlineParams> {
    static constexpr auto fields = std::tuple{
        field("config", &OnlineParams::config),
        field("tesselEval", &OnlineParams::tesselEval),
        field("testProcess", &OnlineParams::testProcess),
        field("regionalCoursesAndVolume", &OnlineParams::regionalCoursesAndVolume),
        field("propositionSpeakingResult", &OnlineParams::propositionSpeakingResult),
        field("shortTextErrors", &OnlineParams::shortTextErrors),
        field("task", &OnlineParams::task),
    };
};

template <>
struct records::RecordFields<OnlineParametersModel> {
    static constexpr auto fields = std::tuple{
        field("state", &OnlineParametersModel::state),
        field("params", &OnlineParametersModel::params),
    };
};

OnlineParams OnlineParams::withDefaults() {
    OnlineParams params;
    params.config = OnlineParametersConfigModel();
    params.tesselEval = OnlineParametersTesselEvalModel();
    params.testProcess = OnlineParametersTestProcessModel();
    params.regionalCoursesAndVolume = RegionalCoursesAndVolumeModel();
    params.propositionSpeakingResult = OnlineParametersPropositionSpeakingResultModel();
    params.shortTextErrors = OnlineParametersShortTextErrorsModel();
    params.task = OnlineParametersTaskModel();
    return params;
}

RECORD_JSON_IO(OnlineParametersConfigModel)
RECORD_JSON_IO(OnlineParametersTesselEvalModel)
RECORD_JSON_IO(OnlineParametersTestProcessModel)
RECORD_JSON_IO(RegionalCoursesAndVolumeModel)
RECORD_JSON_IO(OnlineParametersPropositionSpeakingResultModel)
RECORD_JSON_IO(OnlineParametersShortTextErrorsModel)
RECORD_JSON_IO(OnlineParametersDialogNyHomeStatementModel)
RECORD_JSON_IO(OnlineParametersTaskModel)
RECORD_JSON_IO(OnlineParams)
RECORD_JSON_IO(OnlineParametersModel)

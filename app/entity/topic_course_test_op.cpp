/*
 * Gives the deduction rules their JSON form by listing, for each setting, a key and the member
 * that holds it. The table is the single link between the two: reading and writing are both
 * generated from it, and no setting has a column or a short key.
 */
#include "entity/topic_course_test_op.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<TopicCourseTestOP> {
    using T = TopicCourseTestOP;
    // Each key repeats the member's name, and every member of the struct has an entry. A member
    // added to the struct without one here would still compile and still count in operator==, yet
    // stay out of the JSON. A tuple holds the entries because their types differ with the member
    // type: bool, int64_t, double or QString.
    static constexpr auto fields = std::tuple{
        field("mainTagSwitch", &T::mainTagSwitch),
        field("keyWordSwitch", &T::keyWordSwitch),
        field("keyWordTimes", &T::keyWordTimes),
        field("keyWordReduceScore", &T::keyWordReduceScore),
        field("keyWordReduceLevel", &T::keyWordReduceLevel),
        field("effectiveTimeSwitch", &T::effectiveTimeSwitch),
        field("effectiveTimes", &T::effectiveTimes),
        field("invalidSwitch", &T::invalidSwitch),
        field("invalidTimes", &T::invalidTimes),
        field("invalidReduceScore", &T::invalidReduceScore),
        field("invalidReduceLevel", &T::invalidReduceLevel),
        field("pauseSwitch", &T::pauseSwitch),
        field("pauseTimes", &T::pauseTimes),
        field("pauseReduceScore", &T::pauseReduceScore),
        field("pauseReduceLevel", &T::pauseReduceLevel),
        field("repeatSwitch", &T::repeatSwitch),
        field("repeatReduceScore", &T::repeatReduceScore),
        field("repeatReduceLevel", &T::repeatReduceLevel),
        field("dialectWordSwitch", &T::dialectWordSwitch),
        field("dialectWordSwitchV2", &T::dialectWordSwitchV2),
        field("dialectWordReduceScore", &T::dialectWordReduceScore),
        field("dialectWordReduceLevel", &T::dialectWordReduceLevel),
        field("lossNum", &T::lossNum),
        field("lossRatio", &T::lossRatio),
        field("lotLossRatio", &T::lotLossRatio),
        field("closeTencentEngineStr", &T::closeTencentEngineStr),
        field("scoreCardSwitch", &T::scoreCardSwitch),
        field("scoreSpeedSwitch", &T::scoreSpeedSwitch),
        field("scoreVolumeSwitch", &T::scoreVolumeSwitch),
        field("scoreCompleteSwitch", &T::scoreCompleteSwitch),
        field("circleRange", &T::circleRange),
        field("specialScoreSwitch", &T::specialScoreSwitch),
        field("specialScoreConsonantSwitch", &T::specialScoreConsonantSwitch),
        field("specialScoreRhymeSwitch", &T::specialScoreRhymeSwitch),
        field("specialScoreToneSwitch", &T::specialScoreToneSwitch),
        field("specialScoreVolumeSwitch", &T::specialScoreVolumeSwitch),
        field("specialScoreSpeedSwitch", &T::specialScoreSpeedSwitch),
        field("feedbackSize", &T::feedbackSize),
        field("similarityReduceSwitch", &T::similarityReduceSwitch),
        field("similarityReduceLevel", &T::similarityReduceLevel),
        field("similarityReduceScore", &T::similarityReduceScore),
    };
};

// Stands after the table because an explicit specialization must be declared before the first use
// that would instantiate it.
RECORD_JSON_IO(TopicCourseTestOP)

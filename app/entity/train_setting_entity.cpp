/*
 * Ties the display settings of the training pages to their JSON keys through one field table.
 */
#include "entity/train_setting_entity.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<TrainSettingEntity> {
    using T = TrainSettingEntity;
    // TrainData::setWeekStrongTag uses text, numF and tagCount for weak cards, and text1, numF1
    // and tagCount1 for strong ones. With the default counts of 0 no card is tagged. The key
    // select_need_wrong_count is in snake case, unlike its member and the other keys.
    static constexpr auto fields = std::tuple{
        field("subRatio", &T::subRatio),
        field("effectScore", &T::effectScore),
        field("text", &T::text),
        field("text1", &T::text1),
        field("numF", &T::numF),
        field("numF1", &T::numF1),
        field("tagCount", &T::tagCount),
        field("tagCount1", &T::tagCount1),
        field("select_need_wrong_count", &T::selectNeedWrongCount),
        field("showPinDefault", &T::showPinDefault),
        field("playAutoDefault", &T::playAutoDefault),
        field("lowScore", &T::lowScore),
        field("wordViewTimeDefault", &T::wordViewTimeDefault),
        field("wordViewTimeStep", &T::wordViewTimeStep),
        field("wordViewTimeMin", &T::wordViewTimeMin),
        field("wordViewTimeMax", &T::wordViewTimeMax),
    };
};

// Placed after the table, since the specialization must be declared before its first use.
RECORD_JSON_IO(TrainSettingEntity)

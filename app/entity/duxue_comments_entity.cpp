/*
 * Binds the JSON keys of a teacher comment to its members and lets RECORD_JSON_IO supply the
 * functions. Three members are whole result records of their own, nested under wordsScore, bcscore
 * and score.
 */
#include "entity/duxue_comments_entity.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<DuxueCommentsEntity> {
    using T = DuxueCommentsEntity;
    static constexpr auto fields = std::tuple{
        field("createTime", &T::createTime),
        field("adminName", &T::adminName),
        field("commentTitle", &T::commentTitle),
        field("commentContent", &T::commentContent),
        field("commentAudio", &T::commentAudio),
        field("wordsScore", &T::wordsScore),
        field("bcscore", &T::bcscore),
        field("score", &T::score),
        field("commentPosition", &T::commentPosition),
        field("commentPositionType", &T::commentPositionType),
    };
};

// Has to stay below the field table, which must be specialized before it is used.
RECORD_JSON_IO(DuxueCommentsEntity)

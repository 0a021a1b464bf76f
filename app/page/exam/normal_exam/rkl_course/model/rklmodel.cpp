/*
 * Maps the tongue-twister course and its response envelope to and from JSON. One field table per
 * record drives both the reader and the writer, so a key is added or renamed in a single place.
 * The records nest from course to chapter to category to content, and the course can flatten that
 * tree into one list.
 */
#include "page/exam/normal_exam/rkl_course/model/rklmodel.h"

#include "generated/json/base/record_io.h"

using records::field;

// Declared in the writer's order; the reader finds its keys in any order.
template <>
struct records::RecordFields<RklContent> {
    static constexpr auto fields = std::tuple{
        field("contentName", &RklContent::contentName), field("category", &RklContent::category),
        field("audioUrl", &RklContent::audioUrl),       field("txtUrl", &RklContent::txtUrl),
        field("difficulty", &RklContent::difficulty),   field("contentId", &RklContent::contentId),
    };
};

// Each table has to be specialised before the conversions below use its record.
template <>
struct records::RecordFields<RklCategories> {
    static constexpr auto fields = std::tuple{
        field("category", &RklCategories::category),
        field("rkls", &RklCategories::rkls),
    };
};

template <>
struct records::RecordFields<Chapter> {
    static constexpr auto fields = std::tuple{
        field("chapterName", &Chapter::chapterName),
        field("rklCategories", &Chapter::rklCategories),
    };
};

template <>
struct records::RecordFields<RklCourse> {
    static constexpr auto fields = std::tuple{
        field("courseId", &RklCourse::courseId),
        field("chapters", &RklCourse::chapters),
    };
};

template <>
struct records::RecordFields<Shell> {
    static constexpr auto fields = std::tuple{
        field("code", &Shell::code),
        field("msg", &Shell::msg),
        field("data", &Shell::data),
    };
};

RklContent RklContent::fromJson(const nlohmann::ordered_json& json) {
    return records::readComplete<RklContent>(json);
}

nlohmann::ordered_json RklContent::toJson() const {
    return records::write(*this);
}

RklCategories RklCategories::fromJson(const nlohmann::ordered_json& json) {
    return records::readComplete<RklCategories>(json);
}

nlohmann::ordered_json RklCategories::toJson() const {
    return records::write(*this);
}

Chapter Chapter::fromJson(const nlohmann::ordered_json& json) {
    return records::readComplete<Chapter>(json);
}

nlohmann::ordered_json Chapter::toJson() const {
    return records::write(*this);
}

RklCourse RklCourse::fromJson(const nlohmann::ordered_json& json) {
    return records::readComplete<RklCourse>(json);
}

nlohmann::ordered_json RklCourse::toJson() const {
    return records::write(*this);
}

// Contents come out in chapter order, then category order, and a content listed under two
// categories appears twice. Categories of 3, 2 and 4 contents give 9 entries. Category entries are
// dereferenced unchecked, so none may be null.
RklContentList RklCourse::allContents() const {
    RklContentList contents;
    for (const Chapter& chapter : chapters) {
        for (const auto& category : chapter.rklCategories) {
            contents.insert(contents.end(), category->rkls.begin(), category->rkls.end());
        }
    }
    return contents;
}

Shell Shell::fromJson(const nlohmann::ordered_json& json) {
    Shell shell = records::readComplete<Shell>(json);
    const auto success = json.find("success");
    // "success" is outside the field table, so it is tested by hand. Only its presence and type
    // count: false passes like true, while a missing key, null or 1 throws.
    if (success == json.end() || !success->is_boolean()) {
        throw JsonConvertError("Shell: \"success\" is not a truth value");
    }
    return shell;
}

nlohmann::ordered_json Shell::toJson() const {
    return records::write(*this);
}

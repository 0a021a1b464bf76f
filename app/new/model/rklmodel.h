#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The tongue-twister course as the course service sends it: chapters of categories of
// contents. A reply is read once into a fresh tree; the pages opened from the catalogue hold
// the same category and content objects, so what the catalogue writes at run time (order,
// durations, positions) reaches them.
//
// Every reader below needs every key of its record, each with a value of its kind; anything
// else throws JsonConvertError and gives no partial record.

// One tongue twister.
struct RklContent {
    static constexpr std::string_view typeName = "RklContent";

    QString contentName;
    QString category;  // "必练" or "拓展"
    QString audioUrl;
    int64_t difficulty = 0;  // 1 simple, 2 normal, anything else hard
    QString contentId;
    QString txtUrl;
    // Filled by the catalogue, never read from or written to JSON.
    int64_t lastDuration = 0;  // milliseconds of the newest stored test, 0 when none is known
    int64_t sectionIndex = 0;
    int64_t rowIndex = 0;

    static RklContent fromJson(const nlohmann::ordered_json& json);
    // The six keys of the reply; the run-time fields are left out.
    nlohmann::ordered_json toJson() const;

    // The difficulty as the lists show it: "简单", "普通" or "困难".
    QString difficultyName() const;
};

using RklContentList = std::vector<std::shared_ptr<RklContent>>;

// One category of a chapter.
struct RklCategories {
    static constexpr std::string_view typeName = "RklCategories";

    // Whether the category's rows count in the chapter table's offsets; not in the JSON.
    bool expanded = true;
    QString category;
    RklContentList rkls;

    static RklCategories fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

using RklCategoriesList = std::vector<std::shared_ptr<RklCategories>>;

// One chapter of the course.
struct Chapter {
    static constexpr std::string_view typeName = "Chapter";

    QString chapterName;
    RklCategoriesList rklCategories;

    static Chapter fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

// One course.
struct RklCourse {
    static constexpr std::string_view typeName = "RklCourse";

    QString courseId;
    std::vector<Chapter> chapters;

    static RklCourse fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    // Every content of every category of every chapter, in order.
    RklContentList allContents() const;
};

// The reply envelope of the course request. Its "success" must be a truth value; it is not kept.
struct Shell {
    static constexpr std::string_view typeName = "Shell";

    int64_t code = 0;
    QString msg;
    RklCourse data;

    static Shell fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

// A content's place in a chapter: its category index and its index within the category.
struct IndexPath {
    int64_t section = 0;
    int64_t row = 0;
};

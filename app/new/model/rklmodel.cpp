/*
 * Maps the course tree to and from JSON. Each record has one table of keys and members, which the
 * writer, the reader and the check for missing keys all share. Every fromJson goes through
 * rklReadComplete, so adding a field to a table also makes its key compulsory in replies. Shell
 * adds a check of its own, and allContents flattens the finished tree.
 */
#include "new/model/rklmodel.h"

#include "generated/json/base/record_io.h"

// Declared in the writer's order; the reader finds its keys in any order.
template <>
struct records::RecordFields<RklContent> {
    // lastDuration, sectionIndex and rowIndex must stay out of this table: once listed, a reply
    // without them would be refused.
    static constexpr auto fields = std::tuple{
        field("contentName", &RklContent::contentName), field("category", &RklContent::category),
        field("audioUrl", &RklContent::audioUrl),       field("txtUrl", &RklContent::txtUrl),
        field("difficulty", &RklContent::difficulty),   field("contentId", &RklContent::contentId),
    };
};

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
    // "success" has no member to point to, so Shell::fromJson checks it separately and toJson does
    // not write it.
    static constexpr auto fields = std::tuple{
        field("code", &Shell::code),
        field("msg", &Shell::msg),
        field("data", &Shell::data),
    };
};

namespace {

// The strict reader of a record whose every key is required: a key that is missing or null
// throws JsonConvertError naming it, as does a value not of its field's kind.
template <typename R>
R rklReadComplete(const nlohmann::ordered_json& object) {
    // The record is built first and then checked key by key. A content without "txtUrl" ends in
    // the error `RklContent: "txtUrl" is missing or null`, and the half-checked record is dropped
    // with the throw.
    R record = records::readStrict<R>(object);
    records::detail::forEachField<R>([&](const auto& field) {
        const auto it = object.find(std::string(field.longKey));
        // The end test must come first, as an end iterator may not be dereferenced.
        if (it == object.end() || it->is_null()) {
            throw JsonConvertError(std::string(R::typeName) + ": \"" + std::string(field.longKey) +
                                   "\" is missing or null");
        }
    });
    return record;
}

}  // namespace

RklContent RklContent::fromJson(const nlohmann::ordered_json& json) {
    return rklReadComplete<RklContent>(json);
}

nlohmann::ordered_json RklContent::toJson() const {
    return records::write(*this);
}

QString RklContent::difficultyName() const {
    switch (difficulty) {
        case 1:
            return QStringLiteral("简单");
        case 2:
            return QStringLiteral("普通");
        // Also takes 0, the value of a content that was never read.
        default:
            return QStringLiteral("困难");
    }
}

RklCategories RklCategories::fromJson(const nlohmann::ordered_json& json) {
    return rklReadComplete<RklCategories>(json);
}

nlohmann::ordered_json RklCategories::toJson() const {
    return records::write(*this);
}

Chapter Chapter::fromJson(const nlohmann::ordered_json& json) {
    return rklReadComplete<Chapter>(json);
}

nlohmann::ordered_json Chapter::toJson() const {
    return records::write(*this);
}

RklCourse RklCourse::fromJson(const nlohmann::ordered_json& json) {
    return rklReadComplete<RklCourse>(json);
}

nlohmann::ordered_json RklCourse::toJson() const {
    return records::write(*this);
}

RklContentList RklCourse::allContents() const {
    RklContentList contents;
    for (const Chapter& chapter : chapters) {
        for (const auto& category : chapter.rklCategories) {
            // Only the shared pointers are copied, so the list and the tree hold the same contents
            // and a change through one shows in the other. Categories of 3 and 2 contents give 5
            // entries in that order. Every category pointer must be set.
            contents.insert(contents.end(), category->rkls.begin(), category->rkls.end());
        }
    }
    return contents;
}

Shell Shell::fromJson(const nlohmann::ordered_json& json) {
    Shell shell = rklReadComplete<Shell>(json);
    const auto success = json.find("success");
    // Only the kind is checked: false passes, while 1 or "true" throws. A Shell that was read is
    // therefore no proof that the request succeeded.
    if (success == json.end() || !success->is_boolean()) {
        throw JsonConvertError("Shell: \"success\" is not a truth value");
    }
    return shell;
}

nlohmann::ordered_json Shell::toJson() const {
    return records::write(*this);
}

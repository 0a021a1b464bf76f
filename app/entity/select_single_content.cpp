/*
 * Converts one chosen item to and from JSON through a single field table, and to a one-line text.
 */
#include "entity/select_single_content.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<SelectSingleContent> {
    // Reading and writing share this table, so a changed key affects both directions.
    static constexpr auto fields = std::tuple{
        field("content", &SelectSingleContent::content),
        field("index", &SelectSingleContent::index),
        field("title", &SelectSingleContent::title),
    };
};

SelectSingleContent SelectSingleContent::fromJson(const nlohmann::ordered_json& json) {
    return records::read<SelectSingleContent>(json);
}

nlohmann::ordered_json SelectSingleContent::toJson() const {
    return records::write(*this);
}

// The values are joined without quotes or escapes, so this text is not JSON and cannot be parsed
// back reliably.
QString SelectSingleContent::toString() const {
    return QStringLiteral("SelectSingleContent(content: ") + content + QStringLiteral(", index: ") +
           QString::number(index) + QStringLiteral(", title: ") + title + QStringLiteral(")");
}

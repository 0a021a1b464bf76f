/*
 * Maps the passage parameters and the answer around them to and from JSON through two field
 * tables. Each fromJson and toJson only hands over to records::read or records::write, which find
 * the keys and members in the table of that type.
 */
#include "entity/article_pause_model.h"

#include "generated/json/base/record_io.h"

// The specializations stand above the functions because a template must be specialized before its
// first use. A member left out of its table is neither read nor written.
template <>
struct records::RecordFields<ArticlePauseModelData> {
    using D = ArticlePauseModelData;
    static constexpr auto fields = std::tuple{
        field("id", &D::id),         field("param1", &D::param1),
        field("param2", &D::param2), field("segmentationUrl", &D::segmentationUrl),
        field("title", &D::title),
    };
};

template <>
struct records::RecordFields<ArticlePauseModel> {
    using M = ArticlePauseModel;
    static constexpr auto fields = std::tuple{
        field("success", &M::success),
        field("data", &M::data),
        field("code", &M::code),
        field("msg", &M::msg),
    };
};

ArticlePauseModelData ArticlePauseModelData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ArticlePauseModelData>(json);
}

nlohmann::ordered_json ArticlePauseModelData::toJson() const {
    return records::write(*this);
}

ArticlePauseModel ArticlePauseModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ArticlePauseModel>(json);
}

nlohmann::ordered_json ArticlePauseModel::toJson() const {
    return records::write(*this);
}

#include "entity/score_comment_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<ScoreCommentModel> {
    static constexpr auto fields = std::tuple{
        field("msg", &ScoreCommentModel::msg),
        field("code", &ScoreCommentModel::code),
        field("success", &ScoreCommentModel::success),
        field("data", &ScoreCommentModel::data),
    };
};

ScoreCommentModel ScoreCommentModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ScoreCommentModel>(json);
}

nlohmann::ordered_json ScoreCommentModel::toJson() const {
    return records::write(*this);
}

QString ScoreCommentModel::toString() const {
    return QString::fromStdString(toJson().dump());
}

/*
 * Completes a training card from its kind, word group and score, and writes it as JSON. The
 * creator of a card sets those three first and then calls initData, which derives the kind name,
 * icon and, for regular cards, the advice and sub-types. Changing the group or score afterwards
 * does not refresh the derived fields until initData runs again.
 */
#include "entity/train_type_model_entity.h"

#include "generated/json/base/record_io.h"
#include "utils/test/train_utils.h"

using records::field;

template <>
struct records::RecordFields<TrainTypeModelEntity> {
    using T = TrainTypeModelEntity;
    static constexpr auto fields = std::tuple{
        field("type", &T::type),
        field("wordType", &T::wordType),
        field("subTypeList", &T::subTypeList),
        field("selectSingleContentList", &T::selectSingleContentList),
        field("typeName", &T::typeName),
        field("wordTypeName", &T::wordTypeName),
        field("iconId", &T::iconId),
        field("paperId", &T::paperId),
        field("combinePy", &T::combinePy),
        field("content", &T::content),
        field("wordCount", &T::wordCount),
        field("score", &T::score),
        field("tag", &T::tag),
        field("tagStr", &T::tagStr),
        field("isCanChange", &T::isCanChange),
    };
};

namespace {

std::optional<QString> trainTypeRegularIcon(int64_t group) {
    // The position is the word group, so the order is fixed: 0 is the overall card, 1 to 6 are the
    // sound groups and 7 is the single-item card.
    static const char* const icons[] = {
        "assets/image/train/train_ic_overall.png", "assets/image/train/train_ic_pqs.png",
        "assets/image/train/train_ic_qhb.png",     "assets/image/train/train_ic_nlnf.png",
        "assets/image/train/train_ic_jqx.png",     "assets/image/train/train_ic_other.png",
        "assets/image/train/train_ic_sd.png",      "assets/image/train/train_ic_sole.png"};
    // Both bounds are needed because the signed group is used directly as an array index.
    if (group < 0 || group >= static_cast<int64_t>(std::size(icons))) {
        return std::nullopt;
    }
    return QString::fromLatin1(icons[group]);
}

std::optional<QString> trainTypeIntensiveIcon(int64_t group) {
    switch (group) {
        case 0:
            return QStringLiteral("assets/image/train/train_ic_errorword.png");
        case 1:
            return QStringLiteral("assets/image/train/train_ic_collectword.png");
        default:
            return std::nullopt;
    }
}

}  // namespace

void TrainTypeModelEntity::initData() {
    // A regular card without a group is treated as the overall one.
    const int64_t group = wordType.value_or(0);
    // An absent kind equals neither 1 nor 2, so such a card is left as it is.
    if (type == 1) {
        typeName = QStringLiteral("常规训练");
        content = TrainUtils::getTrainAdvice(group, score.value_or(0.0));
        // The overall and single-item cards stand for no one sound group and so get no sub-types.
        if (group != 0 && group != 7) {
            const QStringList subTypes = TrainUtils::getSubTypeList(group);
            subTypeList = std::vector<QString>(subTypes.begin(), subTypes.end());
        }
        // An unknown group keeps the icon the card already had instead of clearing it.
        if (auto icon = trainTypeRegularIcon(group)) {
            iconId = std::move(icon);
        }
    } else if (type == 2) {
        typeName = QStringLiteral("强化训练");
        // The fallback is -1 and not 0, because 0 is a real intensive group; a missing group thus
        // picks no icon.
        if (auto icon = trainTypeIntensiveIcon(wordType.value_or(-1))) {
            iconId = std::move(icon);
        }
    }
}

nlohmann::ordered_json TrainTypeModelEntity::toJson() const {
    return records::write(*this);
}

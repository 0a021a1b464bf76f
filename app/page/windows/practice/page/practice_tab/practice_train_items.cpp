/*
 * Turns the learner's averages into the ordered list of training tiles. The six sound groups are
 * made first, sorted by score when at least one is above 0, and then tagged through TrainData's
 * rule. The two general tiles are put in front last, so neither the sorting nor the tagging
 * touches them.
 */
#include "page/windows/practice/page/practice_tab/practice_train_items.h"

#include <algorithm>

#include "entity/train_data.h"
#include "entity/train_setting_entity.h"
#include "entity/train_type_model_entity.h"

namespace {

PracticeTrainItem practiceTrainItem(BasicTrainType type, const char16_t* name, const char* icon,
                                    double score) {
    PracticeTrainItem item;
    item.type = type;
    item.name = QString::fromUtf16(name);
    item.icon =
        QStringLiteral("assets/image/train/") + QString::fromLatin1(icon) + QStringLiteral(".png");
    item.score = score;
    return item;
}

// The weak and good tags follow the rule of the training cards, applied to the tiles' scores.
void practiceTagItems(std::vector<PracticeTrainItem>& items, const TrainSettingEntity* setting) {
    // The rule works on card entities, so the scores go into temporary cards and the tags come
    // back by position. This relies on the rule leaving the cards in their order.
    std::vector<TrainTypeModelEntity> cards(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        cards[i].score = items[i].score;
    }
    TrainData::setWeekStrongTag(cards, setting);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].tag = static_cast<int>(cards[i].tag.value_or(0));
        items[i].tagText = items[i].tag == 0 ? QString() : cards[i].tagStr.value_or(QString());
    }
}

}  // namespace

std::vector<PracticeTrainItem> practiceTrainItems(const TrainData& data,
                                                  const TrainSettingEntity* setting) {
    std::vector<PracticeTrainItem> items{
        practiceTrainItem(BasicTrainType::flatTongue, u"平翘舌", "train_ic_pqs", data.avgZcsScore),
        practiceTrainItem(BasicTrainType::nasalSound, u"前后鼻音", "train_ic_qhb",
                          data.avgNasalScore),
        practiceTrainItem(BasicTrainType::nlhf, u"nl/hf", "train_ic_nlnf", data.avgNlhfScore),
        practiceTrainItem(BasicTrainType::jqx, u"jqx", "train_ic_jqx", data.avgJqxScore),
        practiceTrainItem(BasicTrainType::other, u"其他", "train_ic_other", data.avgOtherScore),
        practiceTrainItem(BasicTrainType::tone, u"声调", "train_ic_sd", data.avgToneScore),
    };
    // With no score at all the groups stay in the order written above.
    const bool anyScored = std::any_of(
        items.begin(), items.end(), [](const PracticeTrainItem& item) { return item.score > 0; });
    if (anyScored) {
        // Untrained groups count as 0 and so come first, and equal scores keep their order. Scores
        // 80, 0, 60, 0, 0, 90 give nasalSound, jqx, other, nlhf, flatTongue, tone.
        std::stable_sort(items.begin(), items.end(),
                         [](const PracticeTrainItem& a, const PracticeTrainItem& b) {
                             return a.score < b.score;
                         });
    }
    practiceTagItems(items, setting);
    // Each insert goes to the front, so `single` is added before `all` to end up second.
    items.insert(items.begin(),
                 practiceTrainItem(BasicTrainType::single, u"单项训练", "train_ic_sole", 0));
    items.insert(items.begin(), practiceTrainItem(BasicTrainType::all, u"综合训练",
                                                  "train_ic_overall", data.avgScore));
    return items;
}

/*
 * Keeps a learner's totals as one row keyed by user and turns the averages into the list of
 * regular-training cards. One field table serves both the JSON and the row code, so renaming an
 * entry touches both. Building the list goes from averages to group cards, then sorting, tagging,
 * adding the leading cards and filling in texts and icons. Tagging goes by position in the sorted
 * list, so these steps depend on their order.
 */
#include "entity/train_data.h"

#include <algorithm>

#include "entity/train_ai_paper.h"
#include "entity/train_params_entity.h"
#include "entity/train_setting_entity.h"
#include "generated/json/base/dart_number.h"
#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<TrainData> {
    using T = TrainData;
    // Pairs an outside name with a member. userId identifies the row; the other entries are
    // ordinary columns.
    static constexpr auto fields = std::tuple{
        field("userId", &T::userId).primaryKey(),
        field("totalDuration", &T::totalDuration).column(),
        field("currentMonthDuration", &T::currentMonthDuration).column(),
        field("totalWordCount", &T::totalWordCount).column(),
        field("totalExamCount", &T::totalExamCount).column(),
        field("badgeType", &T::badgeType).column(),
        field("levelProcess", &T::levelProcess).column(),
        field("totalWrongCount", &T::totalWrongCount).column(),
        field("totalCorrectCount", &T::totalCorrectCount).column(),
        field("wordsScoreUrl", &T::wordsScoreUrl).column(),
        field("trainCount1", &T::trainCount1).column(),
        field("trainCount2", &T::trainCount2).column(),
        field("avgScore1", &T::avgScore1).column(),
        field("avgScore2", &T::avgScore2).column(),
        field("wordCount1", &T::wordCount1).column(),
        field("wordCount2", &T::wordCount2).column(),
        field("avgScore", &T::avgScore).column(),
        field("avgZcsScore", &T::avgZcsScore).column(),
        field("avgNasalScore", &T::avgNasalScore).column(),
        field("avgToneScore", &T::avgToneScore).column(),
        field("avgNlhfScore", &T::avgNlhfScore).column(),
        field("avgJqxScore", &T::avgJqxScore).column(),
        field("avgOtherScore", &T::avgOtherScore).column(),
        field("aiPaperCount", &T::aiPaperCount).column(),
        field("weekAvgScore", &T::weekAvgScore).column(),
        field("feedbackTimes", &T::feedbackTimes).column(),
        field("dataLoaded", &T::dataLoaded).column(),
    };
};

// The macros stand below the table because an explicit specialization must be declared before its
// first use.
RECORD_JSON_IO(TrainData)
RECORD_TABLE_IO(TrainData)

namespace {

// Sets the score even when it is 0, which lets the sort in getTrainTypes read it without a check.
TrainTypeModelEntity trainDataRegularCard(int64_t group, const QString& title, double score) {
    TrainTypeModelEntity card;
    card.type = 1;
    card.wordType = group;
    card.wordTypeName = title;
    card.score = score;
    return card;
}

}  // namespace

nlohmann::ordered_json TrainData::toRow() const {
    return records::row(*this);
}

std::vector<TrainTypeModelEntity> TrainData::getTrainTypes(
    const TrainSettingEntity* trainSetting,
    const SingleTrainParamsEntity* singleTrainParams) const {
    // The numbers are the word groups by which initData later picks advice, sub-types and icon, so
    // number, title and average have to stay matched.
    std::vector<TrainTypeModelEntity> cards{
        trainDataRegularCard(1, QStringLiteral("平翘舌"), avgZcsScore),
        trainDataRegularCard(2, QStringLiteral("前后鼻音"), avgNasalScore),
        trainDataRegularCard(3, QStringLiteral("nl/hf"), avgNlhfScore),
        trainDataRegularCard(4, QStringLiteral("jqx"), avgJqxScore),
        trainDataRegularCard(5, QStringLiteral("其他"), avgOtherScore),
        trainDataRegularCard(6, QStringLiteral("声调"), avgToneScore),
    };
    // The tone average alone does not order the cards.
    const bool anyGroupScored = avgZcsScore > 0 || avgNasalScore > 0 || avgNlhfScore > 0 ||
                                avgJqxScore > 0 || avgOtherScore > 0;
    // When none of these five has a score, the cards keep group order 1 to 6, even if tones have
    // one.
    if (anyGroupScored) {
        // Lowest first, and stable so that equal scores keep group order. Unscored groups count as
        // 0 and lead: averages of 80 for group 1, 60 for group 2 and 0 elsewhere give the order 3,
        // 4, 5, 6, 2, 1.
        std::stable_sort(cards.begin(), cards.end(),
                         [](const auto& a, const auto& b) { return *a.score < *b.score; });
    }
    // Runs while the list holds just the six groups; the cards inserted below would otherwise take
    // up the first places.
    setWeekStrongTag(cards, trainSetting);
    if (singleTrainParams && singleTrainParams->switchBool()) {
        cards.insert(cards.begin(), trainDataRegularCard(7, QStringLiteral("单项训练"), 0.0));
    }
    // Inserted after the single-item card so that it ends up ahead of it.
    cards.insert(cards.begin(), trainDataRegularCard(0, QStringLiteral("综合训练"), avgScore));
    for (auto& card : cards) {
        card.initData();
    }
    return cards;
}

void TrainData::setWeekStrongTag(std::vector<TrainTypeModelEntity>& cards,
                                 const TrainSettingEntity* trainSetting) {
    if (!trainSetting) {
        return;
    }
    // The clamp keeps the indexes inside the list: with six cards a setting of 10 becomes 6 and a
    // negative one 0.
    const auto weakCount =
        std::clamp<int64_t>(trainSetting->tagCount, 0, static_cast<int64_t>(cards.size()));
    for (int64_t i = 0; i < weakCount; ++i) {
        auto& card = cards[static_cast<std::size_t>(i)];
        const double score = card.score.value_or(0.0);
        // An unscored card gets no tag but still uses up a place: with tagCount 2, numF 60 and
        // first scores of 0 and 45, just the second card is tagged.
        if (score < static_cast<double>(trainSetting->numF) && score > 0) {
            card.tag = -1;
            card.tagStr = trainSetting->text;
        }
    }
    const auto strongCount =
        std::clamp<int64_t>(trainSetting->tagCount1, 0, static_cast<int64_t>(cards.size()));
    for (int64_t i = 0; i < strongCount; ++i) {
        // Counts back from the end, where sorting puts the highest scores. This pass runs second,
        // so a card that meets both conditions ends up strong.
        auto& card = cards[cards.size() - 1 - static_cast<std::size_t>(i)];
        if (card.score.value_or(0.0) > static_cast<double>(trainSetting->numF1)) {
            card.tag = 1;
            card.tagStr = trainSetting->text1;
        }
    }
}

void TrainData::updateData(const TrainAiPaper& paper) {
    // A kind other than 2 counts as basic. The averages keep their values here.
    if (paper.trainType == 2) {
        trainCount2 += 1;
    } else {
        trainCount1 += 1;
    }
    totalDuration += paper.duration;
    totalWordCount += paper.wordCount;
    totalCorrectCount += paper.correctCount;
    totalExamCount += 1;
}

int64_t TrainData::getLowestPhonemeIndex() const {
    const double averages[] = {avgZcsScore, avgNasalScore, avgNlhfScore, avgJqxScore,
                               avgOtherScore};
    // With this start and a strict comparison, five averages of 100 give group 1, while an
    // unscored group, at 0, beats groups with a positive average.
    double lowest = 100;
    int64_t index = 0;
    for (std::size_t i = 0; i < std::size(averages); ++i) {
        if (averages[i] < lowest) {
            lowest = averages[i];
            index = static_cast<int64_t>(i);
        }
    }
    // The array follows card groups 1 to 5, so index 0 becomes group 1.
    return index + 1;
}

int64_t TrainData::getBadgeImgId(int64_t badgeType) {
    // Values outside 2 to 6 fall back to image 1: both 0 and 7 give 1.
    return badgeType >= 2 && badgeType <= 6 ? badgeType : 1;
}

int64_t TrainData::getDurationSec() const {
    // Adding half a minute before the cut rounds to the nearest minute: 89 seconds give 119 / 60 =
    // 1, and 90 give 120 / 60 = 2.
    return dart::truncatingDivide(totalDuration + 30, 60);
}

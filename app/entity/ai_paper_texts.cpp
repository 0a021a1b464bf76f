/*
 * Turns a paper's stored scores, speeds and volumes into the texts and levels shown to the user.
 * Missing optionals become 0, -1 or an empty string before they are judged, so a sparse paper
 * still yields a text. The overall speed comes out of termResult, which is parsed on first need
 * and cached in terms; this is why the speed methods are not const. Volume and part speeds are
 * read straight from their own fields, and the tip methods map a level to a sentence.
 */
#include <QStringList>

#include "entity/ai_paper.h"
#include "generated/json/base/dart_number.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/score_result/score_utils.h"
#include "utils/test/test_utils.h"

// The read-only texts and levels a paper offers its pages.

QString AiPaper::getSubTitle() const {
    // A missing subIndex becomes -1, which matches no case and so gets the general title in the
    // default branch, as does any index above 3.
    switch (subIndex.value_or(-1)) {
        case 0:
            return QStringLiteral("单音节字词");
        case 1:
            return QStringLiteral("多音节词语");
        case 2:
            return QStringLiteral("朗读短文");
        case 3:
            return topicTitle.value_or(QString());
        default:
            return QStringLiteral("测评得分");
    }
}

bool AiPaper::isFull() const {
    // Both bounds are exclusive, so engines 11 to 19 count as full and a missing engine, read as
    // 0, does not.
    const int64_t code = engine.value_or(0);
    return code > 10 && code < 20;
}

void AiPaper::splitTermResult() {
    // Returning early leaves terms unset rather than zeroed, so speed() answers 0 now and tries
    // the parse again on its next call.
    if (version.value_or(0) < 5 || !termResult || termResult->isEmpty()) {
        return;
    }
    std::vector<int64_t> numbers(3, 0);
    // For example "120;45;x" gives {120, 45, 0}, and "120" alone gives {120, 0, 0}, so terms has
    // three entries once it is set.
    const QStringList pieces = termResult->split(u';');
    // Pieces beyond the third and pieces that are no integer leave their slot at 0.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, pieces.size()); ++i) {
        numbers[size_t(i)] = dart::tryParseInt(pieces[i]).value_or(0);
    }
    terms = numbers;
}

int64_t AiPaper::speed() {
    // The parse happens once. If termResult changes after terms is set, this keeps returning the
    // number from the earlier text until terms is cleared.
    if (!terms) {
        splitTermResult();
    }
    return terms && terms->size() > 1 ? (*terms)[1] : 0;
}

QString AiPaper::getScoreBottomStr() const {
    // The bands include their lower bound: 80 falls in the top one, 79.9 in the middle one and
    // 59.9 in the last.
    if (score >= 80) {
        return QStringLiteral("成绩击败了") + QString::number(defeatPercent.value_or(0)) +
               QStringLiteral("%的用户");
    }
    if (score >= 60) {
        return QStringLiteral("推荐使用LirvoAPP提升");
    }
    return QStringLiteral("分数异常？请尝试重测");
}

QString AiPaper::getScoreForecastStr() const {
    return QStringLiteral("预估分数") + dart::toStringAsFixed(score, 2) + QStringLiteral("分");
}

QString AiPaper::getTopicResultEvaluate() const {
    // The limit sits two seconds under the three minutes named in the text, so 178 s passes and
    // 177 s does not. A missing duration counts as 0 and is therefore short.
    const bool shortTime = topicSpeakSec.value_or(0) < 178;
    const bool recited = topicRepetitionRate > 80;
    if (shortTime && recited) {
        return QStringLiteral(
            "第四题[命题说话]不满三分钟，属于[缺时]，同时还存在[背稿]痕迹，"
            "可能背范文或书面语过多了，要注意改进。");
    }
    if (shortTime) {
        return QStringLiteral("第四题[命题说话]未满3分钟，要重视起来。");
    }
    // With enough time and a repetition rate of 80 or less there is nothing to say, and the caller
    // gets an empty string.
    return recited ? QStringLiteral("第四题[命题说话]朗读范文或书面语过重，都会扣分。") : QString();
}

QString AiPaper::getTopicResultEvaluate2() const {
    // The same two limits as in getTopicResultEvaluate, written out again, so a change to one
    // method has to be made in the other for both texts to agree.
    const bool shortTime = topicSpeakSec.value_or(0) < 178;
    const bool recited = topicRepetitionRate > 80;
    if (shortTime && recited) {
        return QStringLiteral(
            "失分率过高，说话不满三分钟，属于[缺时]，同时还存在[背稿]痕迹，"
            "可能背范文或书面语过多了，要注意改进。");
    }
    if (shortTime) {
        return QStringLiteral("失分率过高，说话[未满3分钟]，日常多用普通话，才熟能生巧。");
    }
    return recited ? QStringLiteral("失分率过高，[朗读范文或书面语过重]，都会扣分。") : QString();
}

QString AiPaper::getAiTestGrade() const {
    return ScoreUtils::getRatingByScore(score);
}

int64_t AiPaper::speedLevel(const QString& speedDividers) {
    // The dividers reach PhonemeUtils::getSpeed as one underscore-separated string; an empty
    // argument selects the built-in set.
    return PhonemeUtils::getSpeed(
        speed(), speedDividers.isEmpty() ? QStringLiteral("32_42_55_65") : speedDividers);
}

int64_t AiPaper::getSpeedLevel(int64_t partIndex, const KtOnlineParamModel& engine,
                               const QString& speedDividers) {
    // Index -1 stands for the whole paper and is graded with speedDividers. Any other index is
    // graded from a stored part speed and the engine parameter, and then speedDividers has no
    // effect. That parameter hides the paper's own engine field here.
    if (partIndex == -1) {
        return speedLevel(speedDividers);
    }
    const int64_t partSpeeds[] = {speed1, speed2, speed3, speed4};
    const int64_t partSpeed = partIndex >= 0 && partIndex < 3 ? partSpeeds[partIndex] : speed4;
    return TestUtils::getSpeedLevel(partSpeed, 0, partIndex, engine);
}

int64_t AiPaper::getVolumeLevel(int64_t partIndex, const QString& volumeDividers) const {
    const std::optional<int64_t> partVolumes[] = {volume1, volume2, volume3};
    // Indexes 0 to 2 pick a part, and any other index, -1 included, picks the overall volume. The
    // optional is unwrapped only after the choice, so a part without a volume is graded as 0 and
    // does not fall back to the overall one.
    const std::optional<int64_t> chosen =
        partIndex >= 0 && partIndex < 3 ? partVolumes[partIndex] : volume;
    return TestUtils::getVolumeLevel(chosen.value_or(0), volumeDividers);
}

namespace {

// Shared by getSpeedTip and readTips so both word a level alike. Any level outside 0 to 3, even a
// negative one, gets the "too fast" sentence.
QString aiPaperSpeedTip(int64_t level) {
    switch (level) {
        case 0:
            return QStringLiteral("语速偏慢，易造成超时丢分，建议调整语速。");
        case 1:
            return QStringLiteral("语速较慢，易造成拖音丢分，建议调整语速。");
        case 2:
            return QStringLiteral("语速合适，继续保持！");
        case 3:
            return QStringLiteral("语速较快，易造成音程不饱满，建议调整语速。");
        default:
            return QStringLiteral("语速太快了，易吞字丢分，建议调整语速。");
    }
}

}  // namespace

QString AiPaper::getSpeedTip(int64_t partIndex, const KtOnlineParamModel& engine,
                             const QString& speedDividers) {
    return aiPaperSpeedTip(getSpeedLevel(partIndex, engine, speedDividers));
}

QString AiPaper::getVolumeTip(int64_t partIndex, const QString& volumeDividers) const {
    switch (getVolumeLevel(partIndex, volumeDividers)) {
        case 0:
            return QStringLiteral("音量偏小，不清晰会导致分数误判！");
        case 1:
            return QStringLiteral("音量较小，调整音量以防分数误判。");
        case 2:
            return QStringLiteral("声量适中，继续保持！");
        default:
            return QStringLiteral("音量偏大，易造成破音或爆音。");
    }
}

QString AiPaper::readTips(const QString& speedDividers, const QString& volumeDividers) {
    // Both halves describe the whole paper, through -1 for the volume and speedLevel for the
    // speed. The volume sentence comes first, although its dividers are the second argument.
    return getVolumeTip(-1, volumeDividers) + u' ' + aiPaperSpeedTip(speedLevel(speedDividers));
}

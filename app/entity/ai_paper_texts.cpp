#include <QStringList>

#include "entity/ai_paper.h"
#include "utils/dart_number.h"

// The read-only texts and levels a paper offers its pages.

QString AiPaper::getSubTitle() const {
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
    const int64_t code = engine.value_or(0);
    return code > 10 && code < 20;
}

void AiPaper::splitTermResult() {
    if (version.value_or(0) < 5 || !termResult || termResult->isEmpty()) {
        return;
    }
    std::vector<int64_t> numbers(3, 0);
    const QStringList pieces = termResult->split(u';');
    // Pieces beyond the third and pieces that are no integer leave their slot at 0.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, pieces.size()); ++i) {
        numbers[size_t(i)] = dart::tryParseInt(pieces[i]).value_or(0);
    }
    terms = numbers;
}

int64_t AiPaper::speed() {
    if (!terms) {
        splitTermResult();
    }
    return terms && terms->size() > 1 ? (*terms)[1] : 0;
}

QString AiPaper::getScoreBottomStr() const {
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
    return recited ? QStringLiteral("第四题[命题说话]朗读范文或书面语过重，都会扣分。") : QString();
}

QString AiPaper::getTopicResultEvaluate2() const {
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

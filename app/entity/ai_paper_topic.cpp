/*
 * Computes an estimated speaking score from the three reading parts, builds the warning sentence
 * for the speaking part, and measures the word overlap of two texts. The three calculations do not
 * call one another and leave the paper unchanged. The estimate throws std::invalid_argument on
 * unusable settings or missing part scores, while the warning treats missing values as 0.
 */
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

#include "entity/ai_paper.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"

// The proposition-speaking estimate, warning and similarity of a paper.

double AiPaper::calTopicEstimateScore(const QString& estimateTypeRatio,
                                      const QString& estimateRatio) const {
    clog(QStringLiteral("命题说话使用预估分"));
    std::vector<double> ratios;
    QStringList shown;
    // Splitting an empty string would give one empty piece, so the empty setting is turned into an
    // empty list and fails at the count check below instead of at the number parsing.
    const QStringList parts =
        estimateTypeRatio.isEmpty() ? QStringList() : estimateTypeRatio.split(u'_');
    for (const QString& part : parts) {
        const auto ratio = dart::tryParseDouble(part);
        if (!ratio) {
            throw std::invalid_argument("estimate_type_ratio is not numeric: " +
                                        estimateTypeRatio.toStdString());
        }
        ratios.push_back(*ratio);
        shown.append(dart::doubleToString(*ratio));
    }
    const auto coefficient = dart::tryParseDouble(estimateRatio);
    if (!coefficient) {
        throw std::invalid_argument("estimate_ratio is not numeric: " +
                                    estimateRatio.toStdString());
    }
    clog(QStringLiteral("命题说话预估分比例: [") + shown.join(QStringLiteral(", ")) + u']');
    clog(QStringLiteral("命题说话扣分系数: ") + dart::doubleToString(*coefficient));
    // Checked before ratios[0] to ratios[2] are read. Ratios past the third are accepted, but they
    // must still be numeric and have no effect on the result.
    if (ratios.size() < 3) {
        throw std::invalid_argument("estimate_type_ratio needs three ratios");
    }
    // A part score of 0 is accepted; only an absent one throws, since treating it as 0 would
    // silently lower the estimate.
    if (!wordScore || !termScore || !articleScore) {
        throw std::invalid_argument("the estimate needs the scores of the three reading parts");
    }
    // With ratios "0.2_0.3_0.5", part scores 80, 90 and 70 and a coefficient of 0.9, the sum is 16
    // + 27 + 35 = 78 and the estimate is 70.2.
    const double estimate =
        (*wordScore * ratios[0] + *termScore * ratios[1] + *articleScore * ratios[2]) *
        *coefficient;
    clog(QStringLiteral("命题说话预估分: ") + dart::doubleToString(estimate));
    return estimate;
}

QString AiPaper::getTopicWarning(double invalidWordReduce, QStringList tips,
                                 int64_t lowScoreGrade) const {
    static const QString shortTime = QStringLiteral("录音有效时长过短");
    static const QString recited = QStringLiteral("可能存在读范文的情况");
    static const QString invalidCorpus = QStringLiteral("无效语料过多");
    static const QString similar = QStringLiteral("内容雷同");
    static const QString shortAndInvalid = QStringLiteral("有效录音时长过短，无效语料过多");
    QStringList pieces;
    if (topicSpeakSec.value_or(0) < 178) {
        pieces.append(shortTime);
    }
    if (topicRepetitionRate > 80) {
        pieces.append(recited);
    }
    QString text = pieces.join(u'，');
    // Puts a full-width comma before a piece only when text already holds something, so the
    // sentence never starts with a comma.
    const auto append = [&text](const QString& piece) {
        text += text.isEmpty() ? piece : u'，' + piece;
    };
    if (invalidWordReduce > 100) {
        if (text.contains(shortTime)) {
            text.replace(shortTime, shortAndInvalid);
        } else {
            append(shortAndInvalid);
        }
    }
    // A missing topicScore counts as 0, so it draws this hint whenever lowScoreGrade is 0 or more.
    // A score equal to the grade draws it too.
    if (topicScore.value_or(0) <= double(lowScoreGrade)) {
        append(QStringLiteral("请按命题说话要求进行测试"));
    }
    if (tips.contains(shortTime) && text.contains(shortTime)) {
        tips.removeAll(shortTime);
    }
    // The tip must equal the phrase exactly, while text only has to contain it, so the combined
    // phrase added above is enough to drop this tip. tips is a by-value copy, and the caller's
    // list keeps its entries.
    if (tips.contains(invalidCorpus) && text.contains(invalidCorpus)) {
        tips.removeAll(invalidCorpus);
    }
    // The firm finding takes the place of the cautious one and leaves tips, so it is said once.
    // With 200 s, a rate of 85, a score above the grade and this single tip, the result is
    // "内容雷同。".
    if (tips.contains(similar) && text.contains(recited)) {
        text.replace(recited, similar);
        tips.removeAll(similar);
    }
    if (!tips.isEmpty()) {
        append(tips.join(u'，'));
    }
    return text.isEmpty() ? text : text + u'。';
}

double AiPaper::jaccardSimilarity(const QString& text1, const QString& text2) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const auto tokens = [](const QString& text) {
        // Words are split at white space only, so a Chinese text without spaces is one single
        // token and matches only an identical text. The set drops repeats: "a a b" counts a once.
        const QStringList parts = text.toLower().split(blanks);
        return QSet<QString>(parts.begin(), parts.end());
    };
    const QSet<QString> first = tokens(text1);
    const QSet<QString> second = tokens(text2);
    const qsizetype unionSize = QSet<QString>(first).unite(second).size();
    if (unionSize == 0) {
        return 0;
    }
    // The sets are copied because unite and intersect change the set they are called on. "a b c"
    // against "b c d" shares 2 of 4 words and gives 0.5.
    return double(QSet<QString>(first).intersect(second).size()) / double(unionSize);
}

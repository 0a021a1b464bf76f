/*
 * Writes the review of an exam result as one Chinese sentence made of fragments. Each score is
 * mapped to one of five bands, and the band picks a fixed text or one that names the weakest
 * phonemes or tone found in the marks. The fragments are collected in the order erhua, initials
 * and finals, tones or neutral tone, then speed; empty ones are dropped and the rest joined by
 * commas.
 */
#include <iterator>

#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

// A text per score band, the bands at least 90, 85, 80 and 60, then below 60.
using ReviewBands = const char* const[5];

// The lower limits are inclusive: 85 gives band 1 and 84.9 gives band 2. The result indexes the
// five-entry tables below, so their order must stay best to worst. NaN fails each comparison and
// lands in band 4.
int reviewBand(double score) {
    if (score >= 90) {
        return 0;
    }
    if (score >= 85) {
        return 1;
    }
    if (score >= 80) {
        return 2;
    }
    return score >= 60 ? 3 : 4;
}

// Bands 2 and 3 are each written as two adjacent literals that join into one entry. A comma
// between them would make an extra entry and the array would no longer compile.
constexpr ReviewBands kErhuaReview = {
    "儿化发音精准自然，在日常对话与朗读中灵活适配语境，起到自然的语气调节作用，无刻意雕琢感",
    "儿化发音基本准确，多数常用儿化词发音标准，建议对个别复杂韵母儿化继续学习",
    "儿化局部偏差，卷舌力度不足或过度。儿化规则掌握不熟练，有漏用或滥用情况。建议标注短文中必读儿"
    "化词汇强化记忆",
    "儿化发音系统性不足，卷舌动作僵硬或缺失，无法区分不同韵母儿化的发音规律，建议先多听儿化词语表，"
    "加深整体概念",
    "儿化发音未形成正确认知，基本无卷舌动作或卷舌位置错误，建议先系统学习关于儿化的课程~"};

constexpr ReviewBands kNeutralToneReview = {
    "必读轻声自然弱化、音长精准，轻重对比鲜明；后期可尝试通过“好的”“是的”轻读差异强化语境适配",
    "必读轻声词弱化到位，但有些等双音节词轻声偶音长偏长，语速快时易带原调痕迹，记住“前字重后字轻”"
    "的节奏",
    "一些常用必读轻声词轻重不稳；建议再多听几遍范音，或标注短文中的必读轻声词",
    "多数必读轻声词未弱化，会出现例如“子”“们”后缀读成原调，“爸爸”“妈妈”等叠词轻重不分的问题；听"
    "轻声词表，逐个练习“前字稍重读、后字又轻又短”的发音",
    "无必读轻声概念，大部分必读轻声均读原调，完全忽略固定轻声规则；先熟记高频必读轻声词表，模仿标准"
    "音频练“耳朵”“眼睛”等简单词的轻读弱化"};

QString reviewInitialsAndFinals(double score, const DyeWordPinList& pins) {
    const int band = reviewBand(score);
    // Bands 3 and 4 name no letters, so they return before the marks are searched.
    if (band == 3) {
        return QStringLiteral("方言腔调较明显，注意加强练习");
    }
    if (band == 4) {
        return QStringLiteral("声韵母错误明显，方言调严重");
    }
    // With no syllable to name (nothing was scored), the sentence closes its gap.
    const QString letters = PhonemeUtils::getLowestSYScoreLetters(pins).join(u'/');
    // With the letters zh and ang the gap is filled by "zh/ang"; without letters the third text is
    // used whole, so no stray spaces remain.
    const auto naming = [&letters](QString before, QString after, QString withoutLetters) {
        return letters.isEmpty() ? withoutLetters : before + letters + after;
    };
    if (band == 0) {
        return naming(QStringLiteral("声韵母发音 "), QStringLiteral(" 有待加强，需多注意小细节"),
                      QStringLiteral("声韵母发音有待加强，需多注意小细节"));
    }
    if (band == 1) {
        return naming(QStringLiteral("声韵母偶尔存在失误，"), QStringLiteral(" 需注意练习"),
                      QStringLiteral("声韵母偶尔存在失误，需注意练习"));
    }
    // Only band 2 is left at this point.
    return naming(QStringLiteral("某些难点音失误较多 "), QStringLiteral(" 错误明显"),
                  QStringLiteral("某些难点音失误较多，错误明显"));
}

QString reviewTones(double score, const DyeWordPinList& pins) {
    const int band = reviewBand(score);
    if (band == 0) {
        // The best band has nothing to criticise. The empty string is removed by the caller before
        // joining.
        return QString();
    }
    if (band == 4) {
        return QStringLiteral("声调问题严重，建议系统性学习声调发音");
    }
    // Looked up only for bands 1 to 3, whose texts name a tone.
    const QString tone = PhonemeUtils::getLowestToneScoreTone(pins);
    if (band == 1) {
        return QStringLiteral("注意个别声调发音，") + tone + QStringLiteral("调值有失误");
    }
    if (band == 2) {
        return QStringLiteral("声调有待加强，") + tone + QStringLiteral("失误较多");
    }
    return QStringLiteral("声调错误较多，") + tone + QStringLiteral("失误较明显");
}

}  // namespace

QString PhonemeUtils::getNormalExamResultReview(const DyeWordPinList& pins, int speedLevel,
                                                const QString& contentId, const QString& title,
                                                double syScore, double toneScore, double erhuaScore,
                                                double tone0Score) {
    clog(QStringLiteral("课程详情 ") + contentId + u' ' + title + u' ' +
         dart::doubleToString(tone0Score) + u' ' + dart::doubleToString(erhuaScore));
    // The title alone does not switch on the erhua or neutral tone texts; the content id must also
    // start with one of these prefixes. A title holding both words switches on both.
    const bool specialCourse = contentId.startsWith(QStringLiteral("QSEH1511")) ||
                               contentId.startsWith(QStringLiteral("QSEH231013"));
    const bool neutralToneCourse = specialCourse && title.contains(QStringLiteral("轻声"));
    const bool erhuaCourse = specialCourse && title.contains(QStringLiteral("儿化"));

    QStringList parts;
    if (erhuaCourse) {
        parts.append(QString::fromUtf8(kErhuaReview[reviewBand(erhuaScore)]));
    }
    parts.append(reviewInitialsAndFinals(syScore, pins));
    // In a neutral tone course this text takes the place of the general tone review, so toneScore
    // is then not used.
    parts.append(neutralToneCourse ? QString::fromUtf8(kNeutralToneReview[reviewBand(tone0Score)])
                                   : reviewTones(toneScore, pins));
    static const char* const kSpeedReview[] = {"注意停连，不要出现字化现象", "注意停连，让语句连贯",
                                               "不急不缓，节奏稳定", "语速较快，注意保持字音准确",
                                               "语速很快，优先保证字音清晰准"};
    // A speed level outside 0 to 4 is logged and leaves out the speed fragment; the rest of the
    // review is still returned.
    if (speedLevel >= 0 && speedLevel < int(std::size(kSpeedReview))) {
        parts.append(QString::fromUtf8(kSpeedReview[speedLevel]));
    } else {
        clog(QStringLiteral("getNormalExamResultReview speed review error : speed level ") +
             QString::number(speedLevel) + QStringLiteral(" is outside 0 to 4"));
    }
    // Must run before join, or an empty tone review would leave two commas in a row.
    parts.removeAll(QString());
    return parts.join(QStringLiteral("，"));
}
